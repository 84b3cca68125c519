#include "kernel/light/light_switch.h"

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "store/MemMem.h"

namespace {
constexpr int32_t kCodeState = 22;
}

void LQUEINAUSUNDO(const int32_t& list) {
  for (int32_t cursor = list, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1) continue;
    PUTATT(obj, kCodeState, -GETATT(obj, kCodeState));
    Services().ZEIGELEM(obj, 1);
  }
}
