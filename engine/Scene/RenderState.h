#pragma once

// The record of one frame being drawn, handed to every render operation, and
// the hooks through which drawing code issues its texture-coordinate calls so
// that a texture can redirect them to other texture units.

#include <GL/glew.h>

namespace dadozur {

class GLCallOverrides {
 public:
  virtual void texCoord2f(float s, float t) = 0;
  virtual void texCoord2fv(const float* st) = 0;
  virtual void multiTexCoord2f(GLenum unit, float s, float t) = 0;
  virtual void multiTexCoord2fv(GLenum unit, const float* st) = 0;
  virtual void texCoordPointer(GLenum unit, GLint size, GLenum type, GLsizei stride, const void* pointer) = 0;
  virtual void enableTexCoordArray(GLenum unit) = 0;
  virtual void disableTexCoordArray(GLenum unit) = 0;

 protected:
  ~GLCallOverrides() = default;
};

class GLCallOverridesDefault : public GLCallOverrides {
 public:
  void texCoord2f(float s, float t) override;
  void texCoord2fv(const float* st) override;
  void multiTexCoord2f(GLenum unit, float s, float t) override;
  void multiTexCoord2fv(GLenum unit, const float* st) override;
  void texCoordPointer(GLenum unit, GLint size, GLenum type, GLsizei stride, const void* pointer) override;
  void enableTexCoordArray(GLenum unit) override;
  void disableTexCoordArray(GLenum unit) override;

  // The process's default hooks, created when the library is loaded.
  static GLCallOverridesDefault& instance();
};

class VexaView;
class RenderingContext;
class World;
class TirkCamera;
class PerfectMirrorQuad;

// One render pass. The frame functions fill it; a mirror pass draws with a
// copy (deeper nesting, reflected eye, mirrored faces).
struct RenderState {
  VexaView* view = nullptr;
  RenderingContext* renderingContext = nullptr;
  World* sceneRoot = nullptr;
  int nestingDepth = 0;  // 0 in the main pass
  double eye[3] = {0.0, 0.0, 0.0};
  double forward[3] = {0.0, 1.0, 0.0};
  // Set by drawing code that bound textures of its own.
  bool textureStateChanged = false;
  TirkCamera* camera = nullptr;
  bool secondTexCoords = false;
  PerfectMirrorQuad* currentMirror = nullptr;
  float alphaRef = 0.5f;  // alpha-test reference of cut-out textures
  GLCallOverrides* glCallOverrides = &GLCallOverridesDefault::instance();
  // While drawing a reflected image: front and back faces are exchanged.
  bool mirrored = false;
};

}  // namespace dadozur
