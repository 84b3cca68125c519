#pragma once

namespace dadozur {

struct RenderState;

// Everything drawable draws itself with OpenGL through this one operation.
class RenderGLInterface {
 public:
  virtual void renderGL(RenderState& state) = 0;
  virtual ~RenderGLInterface() = default;
};

}  // namespace dadozur
