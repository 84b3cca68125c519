#pragma once

// What a geometry cell offers to the scene.

#include "Core/RenderGLInterface.h"
#include "Core/StatsInterface.h"
#include "Vexa/Object.h"

#include <cstdint>

namespace dadozur {

class CoreCell;

class CellInterface : public virtual VexaObject, public virtual RenderGLInterface, public virtual StatsInterface {
 public:
  VEXA_CLASS_NAME(CellInterface)

  // The object that created the cell (the world passes itself).
  explicit CellInterface(VexaObject* cellOwner) : owner(cellOwner) {}

  // Buffers for every cluster that has none yet, when the driver has them.
  virtual void createVertexBufferObjects() = 0;
  // Every primitive and shape of the object goes to the target.
  virtual void moveObjectTo(int32_t id, CellInterface* target) = 0;
  // Everything goes to the target; this cell holds nothing afterwards.
  virtual void moveAllTo(CellInterface* target) = 0;
  virtual CoreCell* getCoreCell() = 0;
  virtual void clear() = 0;
  virtual bool isEmpty() = 0;

  VexaObject* owner;
};

}  // namespace dadozur
