#pragma once

// The scene root of a dataset as far as the geometry store needs it: a
// visible and a hidden geometry cell, both owned by the world.

#include "Vexa/Object.h"
#include "Vexa/Pointer.h"

namespace dadozur {

class CoreCell;

class World : public virtual VexaObject {
 public:
  VEXA_CLASS_NAME(World)

  World();
  ~World() override;

  // The visible cell, without taking a reference.
  CoreCell* getCell() const;
  CoreCell* getHiddenCell() const;

 private:
  Pointer<CoreCell> m_visible;
  Pointer<CoreCell> m_hidden;
};

}  // namespace dadozur
