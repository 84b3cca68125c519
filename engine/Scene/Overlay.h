#pragma once

// Screen-space pictures drawn before (depth at most 0) or after the scene,
// laid out in the unit square of the viewport: (0, 0) lower left, (1, 1)
// upper right.

#include "Scene/ShapeInterface.h"
#include "Texture/CoreTexture.h"
#include "Vexa/Pointer.h"

namespace dadozur {

class OverlayInterface : public ShapeInterface {
 public:
  VEXA_CLASS_NAME(OverlayInterface)

  OverlayInterface(int32_t objectId, double depth) : ShapeInterface(objectId), depth(depth) {}
  double getDepth() const { return depth; }

  double depth;
};

// A rectangle filled with a colour and the whole of a texture; the
// background picture.
class BoxOverlay : public OverlayInterface {
 public:
  VEXA_CLASS_NAME(BoxOverlay)

  // A null texture stands for the runtime's default texture.
  BoxOverlay(int32_t objectId, float x0, float y0, float x1, float y1, float r, float g, float b, float a,
             CoreTexture* texture, double depth);

  // Overlays lie on the screen: no distance (-1), and no per-id updates.
  double distance(const Vec3d&) const override { return -1.0; }
  double squaredDistance(const Vec3d&) const override { return -1.0; }
  void updateDiffuse(int32_t, const Color4f&) override {}
  void updateTexture(int32_t, CoreTexture*) override {}
  void updateTransparency(int32_t, double) override {}
  void updateCullingMode(int32_t, CullingMode) override {}
  void renderGL(RenderState& state) override;

  bool enabled = true;
  float color[4];
  float x0, y0, x1, y1;
  Pointer<CoreTexture> texture;
};

}  // namespace dadozur
