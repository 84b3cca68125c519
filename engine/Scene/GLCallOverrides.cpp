#include "Scene/RenderState.h"

namespace dadozur {

namespace {
bool hasMultitexture() { return GLEW_ARB_multitexture && glClientActiveTextureARB != nullptr; }

GLCallOverridesDefault defaultHooks;
}  // namespace

GLCallOverridesDefault& GLCallOverridesDefault::instance() { return defaultHooks; }

void GLCallOverridesDefault::texCoord2f(float s, float t) { glTexCoord2f(s, t); }

void GLCallOverridesDefault::texCoord2fv(const float* st) { glTexCoord2fv(st); }

void GLCallOverridesDefault::multiTexCoord2f(GLenum unit, float s, float t) {
  if (unit == GL_TEXTURE0)
    glTexCoord2f(s, t);
  else if (hasMultitexture())
    glMultiTexCoord2fARB(unit, s, t);
}

void GLCallOverridesDefault::multiTexCoord2fv(GLenum unit, const float* st) {
  if (unit == GL_TEXTURE0)
    glTexCoord2fv(st);
  else if (hasMultitexture())
    glMultiTexCoord2fvARB(unit, st);
}

void GLCallOverridesDefault::texCoordPointer(GLenum unit, GLint size, GLenum type, GLsizei stride,
                                             const void* pointer) {
  if (unit == GL_TEXTURE0) {
    glTexCoordPointer(size, type, stride, pointer);
  } else if (hasMultitexture()) {
    glClientActiveTextureARB(unit);
    glTexCoordPointer(size, type, stride, pointer);
    glClientActiveTextureARB(GL_TEXTURE0);
  }
}

void GLCallOverridesDefault::enableTexCoordArray(GLenum unit) {
  if (unit == GL_TEXTURE0) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  } else if (hasMultitexture()) {
    glClientActiveTextureARB(unit);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glClientActiveTextureARB(GL_TEXTURE0);
  }
}

void GLCallOverridesDefault::disableTexCoordArray(GLenum unit) {
  if (unit == GL_TEXTURE0) {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  } else if (hasMultitexture()) {
    glClientActiveTextureARB(unit);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glClientActiveTextureARB(GL_TEXTURE0);
  }
}

}  // namespace dadozur
