#pragma once

// A planar quad that shows the scene reflected in its plane: it marks its
// outline in the stencil buffer, draws the world again through the plane's
// reflection matrix inside that outline, then lays its own surface over the
// reflection, weighted by its reflectivity. Written to and read from a scene
// as "perfectMirrorQuad".

#include "PhotonMapping/PhotonMapUtils.h"
#include "Scene/Quad.h"
#include "Xml/Storable.h"

namespace dadozur {

class PerfectMirrorQuad : public Quad, public Storable {
 public:
  VEXA_CLASS_NAME(PerfectMirrorQuad)

  // For the scene-file reader: initFromXml sets everything.
  PerfectMirrorQuad();
  // A mirror as the host describes it; opacity 1 - transparency, the plane
  // through corner 0 with the normal (p1 - p0) x (p2 - p0).
  PerfectMirrorQuad(int32_t objectId, const Vec3d corners[4], const Vec3d normals[4], const Vec2f texCoords[4],
                    const Color3f& rgb, CoreTexture* texture, float reflectivity, float transparency,
                    CullingMode cullingMode);

  // The element "perfectMirrorQuad" of the scene file. Reading takes the
  // context's element (another element is left alone), enters the mirror
  // into the mirror registry, and refuses an element that lacks one of its
  // four corners or holds a value that is no number (InvalidArgumentException).
  void initFromXml(SaveContext& context) override;
  void save(SaveContext& context) override;

  // Draws the scene reflected in its plane inside its own outline (stencil),
  // then its surface over it, weighted by the reflectivity.
  void renderGL(RenderState& state) override;
  // Also needs the other to be a mirror of the same plane, switches and
  // reflectivity.
  bool canMergeWith(const Quad* other) const override;

  // Reflectivity 0, or below the transparency: shown as plain triangles.
  bool isNotReflective() const { return reflectivity == 0.0f || reflectivity < 1.0f - color.a; }
  // Sets the reflectivity when the id is its own; answers the mirror's id.
  int32_t setReflectivity(int32_t id, float value);
  void setEnabled(bool on) { enabled = on; }
  void setTransparency(float value) { color.a = 1.0f - value; }
  // The plane (through corner 0, normal (p1 - p0) x (p2 - p0)) and the area
  // of the corners as they are now.
  void updatePlane();

  MirrorPlane plane;
  bool clipPlaneEnabled = true;
  bool drawSurface = true;
  float reflectivity = 0.0f;
  // A disabled mirror draws nothing.
  bool enabled = true;

 private:
  void beginMirrorPass(RenderState& state);
  void endMirrorPass(RenderState& state);
  void drawSurfaceOf(RenderState& state, bool reflected);
};

}  // namespace dadozur
