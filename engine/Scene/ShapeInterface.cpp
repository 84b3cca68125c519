#include "Scene/ShapeInterface.h"

#include "Core/CoreRuntime.h"
#include "Scene/RenderState.h"

#include <GL/glew.h>

namespace dadozur {

void PerfectMirrorQuad::updateColor(int32_t id, float r, float g, float b, float a) {
  if (id != getObjectId()) return;
  color = Color3f(r, g, b);
  alpha = a;
}

void PerfectMirrorQuad::updateTexture(int32_t id, CoreTexture* t) {
  if (id == getObjectId()) texture = t;
}

void PerfectMirrorQuad::updateTransparency(int32_t id, double transparency) {
  if (id == getObjectId()) alpha = 1.0f - static_cast<float>(transparency);
}

void PerfectMirrorQuad::updateCullingMode(int32_t id, CullingMode mode) {
  if (id == getObjectId()) cullingMode = mode;
}

void PerfectMirrorQuad::render(RenderState& state) {
  CoreTexture* t = texture.get() ? texture.get() : coreDefaultTexture();
  t->enable(state);
  glBegin(GL_QUADS);
  for (int k = 0; k < 4; ++k) {
    glColor4f(color.x, color.y, color.z, alpha);
    glNormal3d(normals[k].x, normals[k].y, normals[k].z);
    state.hooks->texCoord2fv(&texCoords[k].x);
    glVertex3d(corners[k].x, corners[k].y, corners[k].z);
  }
  glEnd();
  t->disable(state);
  state.drawn = true;
}

}  // namespace dadozur
