#pragma once

#include <cstdint>

#include "kernel/element_kinds.h"
#include "model/AObj.h"

namespace Ao {

// What every stored element kind declares the same way: its object class,
// first type code, file code and record size, as the kind's row in the kind
// table gives them, and the record size the base operations ask for. A kind
// derives from KindRecord<its kind> (a figure from KindRecord<kind, Geo>, a
// body from KindRecord<kind, SolidBody>) and adds its fields, its Fields
// and its load constructor (which must stay the kind's own, see OTyp).
template <ElementKind K, class Base = OTyp>
class KindRecord : public Base {
 public:
  static constexpr ElementKind kKind = K;
  static constexpr int32_t kObjClass = DescriptorOf(K).objClass;
  static constexpr int32_t kTypeCode = DescriptorOf(K).typeFirst;
  static constexpr int32_t kFileCode = DescriptorOf(K).fileCode;
  static constexpr int32_t kRecordSize = DescriptorOf(K).recordSize;

  int32_t RecordSize() const override { return kRecordSize; }
};

}  // namespace Ao

// The signatures of the kernel's record routines that every kind with
// attribute codes offers under names of its own (every argument by
// reference): deleting the record (what it owns is freed, the handle
// becomes 0), reading an attribute code (-1 for a code the kind does not
// have) and writing one (such a code writes nothing).
using RecordDelete = void(int32_t& record);
using AttributeGet = int32_t(const int32_t& record, const int32_t& code);
using AttributeSet = void(const int32_t& record, const int32_t& code, const int32_t& value);
