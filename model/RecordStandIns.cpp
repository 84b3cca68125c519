#include "model/RecordStandIns.h"

#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace Ao::standin {

namespace {
constexpr int32_t kForegroundClass = 6;
constexpr int32_t kForegroundType = 58;
}  // namespace

void ApplyCurrentMaterial(int32_t) {}

int32_t PutForeground(int32_t value, int32_t figures) {
  const int32_t words[2] = {value, figures};
  int32_t record = 0;
  MEMPUTW(record, words, 2);
  int32_t obj = 0;
  NEWOBJ(obj, kForegroundClass, kForegroundType, 1, record);
  return obj;
}

void GetForeground(int32_t record, int32_t& value, int32_t& figures) {
  int32_t words[2];
  MEMGETW(record, words, 2);
  value = words[0];
  figures = words[1];
}

}  // namespace Ao::standin
