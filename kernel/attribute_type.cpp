#include "kernel/attribute_type.h"

#include "kernel/KernelServices.h"

#include <utility>

namespace {

constexpr int32_t kParAttributeType = 600;
AttributeListReset g_reset = nullptr;

}  // namespace

AttributeListReset SetAttributeListReset(AttributeListReset reset) { return std::exchange(g_reset, reset); }

void ATTRTYPRESET() {
  Services().PUTPARTXT(kParAttributeType, u"");
  if (g_reset) g_reset();
}
