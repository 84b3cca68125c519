#pragma once

// The parallel projection of a view: a box given by its six planes.

#include "Core/RenderGLInterface.h"
#include "Xml/Storable.h"

namespace dadozur {

class OrthogonalProjection : public RenderGLInterface, public Storable {
 public:
  OrthogonalProjection() = default;
  OrthogonalProjection(float left, float right, float bottom, float top, float nearPlane, float farPlane);

  void set(float left, float right, float bottom, float top, float nearPlane, float farPlane);
  void setLeft(float v) { left = v; }
  void setRight(float v) { right = v; }
  void setBottom(float v) { bottom = v; }
  void setTop(float v) { top = v; }
  void setNear(float v) { nearPlane = v; }
  void setFar(float v) { farPlane = v; }

  // Loads glOrtho of the box and an identity model-view.
  void renderGL(RenderState& state) override;
  // Writes the one-line element "orthogonalProjection".
  void save(SaveContext& context) override;
  // Not read back: says so in a message box and reads nothing.
  void initFromXml(SaveContext& context) override;

  float left = -0.5f;
  float right = 0.5f;
  float bottom = -0.5f;
  float top = 0.5f;
  float nearPlane = -0.5f;
  float farPlane = 0.5f;
};

}  // namespace dadozur
