#pragma once

// A shape of a world or a cell that is no triangle cluster (mirror quad, sky
// box, overlay): drawn as a whole, measured from its reference point, and
// edited by the host's object id it carries.

#include "Core/CullingMode.h"
#include "Core/RenderGLInterface.h"
#include "Vexa/Object.h"
#include "Vexa/Types.h"

#include <cstdint>

namespace dadozur {

class CoreTexture;

class ShapeInterface : public virtual VexaObject, public RenderGLInterface {
 public:
  VEXA_CLASS_NAME(ShapeInterface)

  explicit ShapeInterface(int32_t objectId) : objectId(objectId) {}

  int32_t getObjectId() const { return objectId; }
  void setObjectId(int32_t id) { objectId = id; }

  // From the point to the shape's reference point.
  virtual double distance(const Vec3d& point) const = 0;
  virtual double squaredDistance(const Vec3d& point) const = 0;
  // Each changes the shape only when the id is its own.
  virtual void updateDiffuse(int32_t id, const Color4f& rgba) = 0;
  virtual void updateTexture(int32_t id, CoreTexture* texture) = 0;
  virtual void updateTransparency(int32_t id, double transparency) = 0;
  virtual void updateCullingMode(int32_t id, CullingMode mode) = 0;

  int32_t objectId;
};

}  // namespace dadozur
