#include "kernel/element_kinds.h"

#include <array>

namespace {

using K = ElementKind;

// Kind and type code of a record code (0..127).
struct CodeIndex {
  std::array<int8_t, 128> kind{};
  std::array<int8_t, 128> type{};
  constexpr CodeIndex() {
    kind.fill(-1);
    for (const KindDescriptor& d : kKindDescriptors) {
      if (d.fileCode <= 0) continue;
      kind[d.fileCode] = kind[d.fileCodeLast] = static_cast<int8_t>(d.kind);
      type[d.fileCode] = d.objClass == 5 ? 0 : d.typeFirst;
      type[d.fileCodeLast] = d.objClass == 5 ? 0 : d.typeLast;
    }
  }
};
constexpr CodeIndex kCodes;

}  // namespace

std::span<const KindDescriptor> KindDescriptors() { return kKindDescriptors; }

const char* KindName(ElementKind kind) {
  const int k = static_cast<int>(kind);
  return k >= 0 && k < kElementKinds ? kKindDescriptors[k].name : "?";
}

int32_t FileCodeOf(int32_t objClass, int32_t typeCode) {
  const ElementKind kind = KindOf(objClass, typeCode);
  if (kind == K::None) return 0;
  const KindDescriptor& d = DescriptorOf(kind);
  return typeCode == d.typeLast && d.objClass != 5 ? d.fileCodeLast : d.fileCode;
}

int32_t RecordSizeOf(int32_t objClass, int32_t typeCode) {
  const ElementKind kind = KindOf(objClass, typeCode);
  return kind == K::None ? 0 : DescriptorOf(kind).recordSize;
}

ElementKind KindOfFileCode(int32_t code) {
  return code > 0 && code < 128 ? static_cast<K>(kCodes.kind[code]) : K::None;
}

bool ListLevelKindOf(int32_t code, ElementKind& kind, int32_t& typeCode) {
  kind = KindOfFileCode(code);
  if (kind == K::None || !DescriptorOf(kind).listLevel) return false;
  typeCode = kCodes.type[code];
  return true;
}
