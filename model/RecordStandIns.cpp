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

void PointFileArea(int32_t area, int32_t file, int32_t& error) {
  AreaFields f;
  Records().getArea(area, f);
  error = 0;
  int32_t cursor = f.outline, fig = 0;
  while (error == 0 && MemListNext(cursor, fig) != 0) {
    int32_t subtype = 0, pen = 0, lineType = 0, points[4];
    if (Records().getFig(fig, subtype, pen, lineType, points, 4) < 1) continue;
    double xyz[3];
    PktMemGet(points[0], xyz[0], xyz[1], xyz[2]);
    CADWRITEDA(file, xyz, 3, error);
  }
}

}  // namespace Ao::standin
