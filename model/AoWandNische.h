#pragma once

#include "kernel/element_kinds.h"

#include "model/AoWandDB.h"

namespace Ao {

// A niche (object class 2, type code 68): an opening that does not pass
// through its wall. Its record is the opening's; a shorter stored image
// keeps the defaults for the rest.
class WandNische : public WandDB {
 public:
  static constexpr int32_t kTypeCode = DescriptorOf(ElementKind::WandNische).typeFirst;

  WandNische() = default;
  explicit WandNische(ObjRef* r) {
    layer = 0;
    second = 3;
    wall = 0;
    figureList = 0;
    Load(r);
  }
};

}  // namespace Ao
