#include "kernel/element_records.h"

#include "store/PktMem.h"

namespace {

constexpr ElementRecords kNone{};
const ElementRecords* g_records = &kNone;

}  // namespace

const ElementRecords& Records() { return *g_records; }

const ElementRecords* SetElementRecords(const ElementRecords* records) {
  const ElementRecords* previous = g_records == &kNone ? nullptr : g_records;
  g_records = records ? records : &kNone;
  return previous;
}

int32_t NewLineOn(int32_t pen, int32_t lineType, int32_t a, int32_t b) {
  PKTREF(a);
  PKTREF(b);
  const int32_t points[2] = {a, b};
  return Records().putLine(pen, lineType, points);
}
