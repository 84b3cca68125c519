#include "kernel/control_plan.h"

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/element_list.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kSlot = 4;

}  // namespace

void KTRLREFPKT(const int32_t& list, const int32_t& mode) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj <= 0) continue;
    int32_t cls = 0, type = 0, activity = 0, record = 0;
    GETOBJ(obj, cls, type, activity, record);
    if (activity > 0) REFPKTELE(cls, type, record, mode);
  }
}

void KTRLSTART() { KTRLREFPKT(GETOBJLIS(), 1); }

void KTRLENDE(int32_t& list) {
  int32_t marked = 0;
  NIMMMARKLIS(marked, kSlot);
  if (marked != 0 && marked != list) DELLIS(marked);
  DELLIS(list);
  list = 0;
  KTRLREFPKT(GETOBJLIS(), 0);
}

void KTRLVERSCHIEB(const double& x, const double& y, int32_t& list) {
  int32_t marked = 0;
  NIMMMARKLIS(marked, kSlot);
  if (marked != 0 && marked != list) DELLIS(marked);
  if (list == 0) return;
  int32_t obj = 0;
  list = LISPOP(list, obj);
  DELLIS(list);
  list = 0;
  const int32_t point = obj > 0 ? GETATT(obj, att::kRefPoint) : 0;
  if (point < 1) return;
  Services().ZEIGELEM(obj, 0);
  double vx = 0, vy = 0, vz = 0;
  GETPKT(point, vx, vy, vz);
  double nx = x, ny = y;
  RPROJSCHR(nx, ny, vz);
  PUTPKT(point, nx, ny, vz);
  Services().ZEIGELEM(obj, 1);
}
