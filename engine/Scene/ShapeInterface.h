#pragma once

// A shape of a world (perfect-mirror quad, sky box): drawn as a whole and
// edited by the object id it carries.

#include "Core/CullingMode.h"
#include "Core/CoreVertex.h"
#include "Core/RenderGLInterface.h"
#include "Texture/CoreTexture.h"
#include "Vexa/Object.h"
#include "Vexa/Pointer.h"

#include <cstdint>

namespace dadozur {

class ShapeInterface : public virtual VexaObject, public RenderGLInterface {
 public:
  VEXA_CLASS_NAME(ShapeInterface)

  explicit ShapeInterface(int32_t objectId) : m_objectId(objectId) {}

  int32_t getObjectId() const { return m_objectId; }
  void setObjectId(int32_t id) { m_objectId = id; }

  // Each changes the shape only when the id is its own.
  virtual void updateColor(int32_t id, float r, float g, float b, float a) = 0;
  virtual void updateTexture(int32_t id, CoreTexture* texture) = 0;
  virtual void updateTransparency(int32_t id, double transparency) = 0;
  virtual void updateCullingMode(int32_t id, CullingMode mode) = 0;

 private:
  int32_t m_objectId;
};

// The mirror shape as the geometry store reads it: four corners with normals
// and texture coordinates, one colour, reflectivity, texture and culling.
class PerfectMirrorQuad : public ShapeInterface {
 public:
  VEXA_CLASS_NAME(PerfectMirrorQuad)

  explicit PerfectMirrorQuad(int32_t objectId) : ShapeInterface(objectId) {}

  void updateColor(int32_t id, float r, float g, float b, float a) override;
  void updateTexture(int32_t id, CoreTexture* t) override;
  void updateTransparency(int32_t id, double transparency) override;
  void updateCullingMode(int32_t id, CullingMode mode) override;
  // Draws the quad itself; the reflected scene is the scene's business.
  void render(RenderState& state) override;

  Vec3d corners[4];
  Vec3d normals[4];
  Vec2f texCoords[4];
  Color3f color{1.0f, 1.0f, 1.0f};
  float alpha = 1.0f;
  float reflectivity = 0.0f;
  Pointer<CoreTexture> texture;
  CullingMode cullingMode;
};

}  // namespace dadozur
