#pragma once

// A shape of a world (perfect-mirror quad, sky box): drawn as a whole and
// edited by the object id it carries.

#include "Core/CullingMode.h"
#include "Core/CoreVertex.h"
#include "Core/RenderGLInterface.h"
#include "Texture/CoreTexture.h"
#include "Vexa/Object.h"
#include "Vexa/Pointer.h"
#include "Xml/Storable.h"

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
class PerfectMirrorQuad : public ShapeInterface, public Storable {
 public:
  VEXA_CLASS_NAME(PerfectMirrorQuad)

  explicit PerfectMirrorQuad(int32_t objectId) : ShapeInterface(objectId) {}

  // The element "perfectMirrorQuad" of the scene file. Reading takes the
  // context's element (another element is left alone), enters the mirror
  // into the mirror registry, and refuses an element that lacks one of its
  // four corners or holds a value that is no number (InvalidArgumentException).
  void initFromXml(SaveContext& context) override;
  void save(SaveContext& context) override;

  void updateColor(int32_t id, float r, float g, float b, float a) override;
  void updateTexture(int32_t id, CoreTexture* t) override;
  void updateTransparency(int32_t id, double transparency) override;
  void updateCullingMode(int32_t id, CullingMode mode) override;
  // Draws the scene reflected in its plane inside its own outline (stencil),
  // then its surface over it, weighted by the reflectivity.
  void renderGL(RenderState& state) override;

  // A triangle handed in as a quad: corner 2 equals corner 3.
  bool isTriangle() const { return corners[2] == corners[3]; }
  // Whether this triangle and the next one form one quad (same object,
  // colour, texture, culling, reflectivity and plane; shared edge 0-2 / 0-1).
  bool canMergeWith(const PerfectMirrorQuad* other) const;
  // Takes the other's corner 2 as this quad's corner 3.
  void mergeTriangle(const PerfectMirrorQuad& other);
  // Reflectivity 0, or below the transparency.
  bool isNotReflective() const { return reflectivity == 0.0f || reflectivity < 1.0f - alpha; }
  // Sets the reflectivity when the id is its own; answers the quad's id.
  int32_t setReflectivity(int32_t id, float value);
  // Half the lengths of the diagonals' cross products.
  double area() const;

  bool clipPlaneEnabled = true;
  bool drawSurface = true;
  // A disabled mirror draws nothing.
  bool enabled = true;

 private:
  void drawQuad(RenderState& state);
  void beginMirrorPass(RenderState& state, const double* reflection, const Vec3d& n, double d);
  void endMirrorPass(RenderState& state, const double* reflection);
  void drawSurfaceOf(RenderState& state, bool reflected);

 public:

  Vec3d corners[4];
  Vec3d normals[4];
  Vec2f texCoords[4];
  // The light-map coordinates of the corners (kept for the scene file).
  Vec2f lightmapCoords[4];
  Color3f color{1.0f, 1.0f, 1.0f};
  float alpha = 1.0f;
  float reflectivity = 0.0f;
  Pointer<CoreTexture> texture;
  CullingMode cullingMode;
};

}  // namespace dadozur
