#include "model/LineTypeMarks.h"

namespace {

struct LineTypeMarks {
  LineTypeMarks() {
    for (int32_t i = 0; i <= kLineTypeTableSize; ++i) mapping[i] = i;
  }
  bool used[kLineTypeTableSize + 1] = {};
  int32_t mapping[kLineTypeTableSize + 1] = {};
};

LineTypeMarks& Marks() {
  static LineTypeMarks marks;
  return marks;
}

}  // namespace

void LTYPUSED(const int32_t& lineType) {
  if (lineType >= 1 && lineType <= kLineTypeTableSize) Marks().used[lineType] = true;
}

int32_t LTYPMAP(const int32_t& lineType) {
  if (lineType <= 32) return lineType;
  if (lineType > kLineTypeTableSize) return 1;
  const int32_t mapped = Marks().mapping[lineType];
  return mapped > 0 ? mapped : 1;
}

int32_t LineTypeIsUsed(int32_t lineType) {
  return lineType >= 1 && lineType <= kLineTypeTableSize && Marks().used[lineType] ? 1 : 0;
}

void ClearLineTypeUsed() {
  for (bool& used : Marks().used) used = false;
}

void SetLineTypeMapping(int32_t lineType, int32_t newNumber) {
  if (lineType >= 1 && lineType <= kLineTypeTableSize) Marks().mapping[lineType] = newNumber;
}
