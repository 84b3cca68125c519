#include "Scene/Quad.h"

#include "Core/CoreRuntime.h"
#include "Scene/RenderState.h"

#include <GL/glew.h>

#include <iostream>

namespace dadozur {

Quad::Quad() : ShapeInterface(0) {}

Quad::Quad(int32_t objectId, const Vec3d corners[4])
    : ShapeInterface(objectId), color(1.0f, 1.0f, 1.0f, 0.0f), texture(coreDefaultTexture()) {
  const Vec3d normal = unitCross(corners[0], corners[1], corners[3]);
  for (int i = 0; i < 4; ++i) {
    p[i] = corners[i];
    n[i] = normal;
    t[i] = Vec2f(0.0f, 0.0f);
    t2[i] = Vec2f(0.0f, 0.0f);
  }
  area = areaOf(p);
}

Quad::Quad(int32_t objectId, const Vec3d corners[4], const Vec3d normals[4], const Vec2f texCoords[4],
           const Color4f& colour, CoreTexture* quadTexture, CullingMode culling)
    : ShapeInterface(objectId), color(colour), texture(quadTexture), cullingMode(culling) {
  for (int i = 0; i < 4; ++i) {
    p[i] = corners[i];
    n[i] = normals[i];
    t[i] = texCoords[i];
    t2[i] = Vec2f(0.0f, 0.0f);
  }
  area = areaOf(p);
}

double Quad::areaOf(const Vec3d corners[4]) {
  const Vec3d a = (corners[1] - corners[0]).cross(corners[3] - corners[0]);
  const Vec3d b = (corners[2] - corners[1]).cross(corners[3] - corners[1]);
  return 0.5 * (a.length() + b.length());
}

Vec3d Quad::unitCross(const Vec3d& origin, const Vec3d& a, const Vec3d& b) {
  Vec3d normal = (a - origin).cross(b - origin);
  const double length = normal.length();
  if (length > 0.0) normal /= length;
  return normal;
}

double Quad::distance(const Vec3d& point) const { return (point - p[0]).length(); }

double Quad::squaredDistance(const Vec3d& point) const { return (point - p[0]).length2(); }

void Quad::updateDiffuse(int32_t id, const Color4f& rgba) {
  if (id == objectId) color = rgba;
}

void Quad::updateTexture(int32_t id, CoreTexture* newTexture) {
  if (id == objectId) texture = newTexture;
}

void Quad::updateTransparency(int32_t id, double transparency) {
  if (id == objectId) color.a = 1.0f - static_cast<float>(transparency);
}

void Quad::updateCullingMode(int32_t id, CullingMode mode) {
  if (id == objectId) cullingMode = mode;
}

CoreTexture* Quad::drawingTexture() const { return texture.get() ? texture.get() : coreDefaultTexture(); }

bool Quad::canMergeWith(const Quad* other) const {
  if (!other || !isTriangle() || !other->isTriangle()) return false;
  if (other->objectId != objectId || other->color != color || other->texture.get() != texture.get() ||
      other->cullingMode != cullingMode)
    return false;
  if (p[0] != other->p[0] || p[2] != other->p[1] || n[0] != other->n[0] || n[2] != other->n[1]) return false;
  CoreTexture* tex = drawingTexture();
  if (tex->usesTexCoords() && (t[0] != other->t[0] || t[2] != other->t[1])) return false;
  if (tex->usesLightmapTexCoords() && (t2[0] != other->t2[0] || t2[2] != other->t2[1])) return false;
  return true;
}

void Quad::mergeTriangle(const Quad& other) {
  p[3] = other.p[2];
  n[3] = other.n[2];
  t[3] = other.t[2];
  t2[3] = other.t2[2];
  area += other.area;
}

void Quad::renderGL(RenderState& state) {
  CoreTexture* tex = drawingTexture();
  const bool savedSecond = state.secondTexCoords;
  state.secondTexCoords = tex->usesLightmapTexCoords();
  setCullingMode(cullingMode, state);
  tex->enable(state);
  drawQuad(state);
  tex->disable(state);
  state.secondTexCoords = savedSecond;
  state.textureStateChanged = true;
}

void Quad::drawQuad(RenderState& state) const {
  GLCallOverrides& hooks = *state.glCallOverrides;
  glBegin(GL_TRIANGLES);
  for (int k : {0, 1, 2, 0, 2, 3}) {
    hooks.texCoord2fv(&t[k].x);
    if (state.secondTexCoords) hooks.multiTexCoord2fv(GL_TEXTURE1, &t2[k].x);
    glNormal3dv(&n[k].x);
    glVertex3dv(&p[k].x);
  }
  glEnd();
}

// The alpha test is off meanwhile: the current colour may be any leftover,
// even a transparent one, and the outline must reach stencil and depth.
void Quad::drawPositions() const {
  const bool alphaTest = glIsEnabled(GL_ALPHA_TEST);
  if (alphaTest) glDisable(GL_ALPHA_TEST);
  glBegin(GL_TRIANGLES);
  for (int k : {0, 1, 2, 0, 2, 3}) glVertex3dv(&p[k].x);
  glEnd();
  if (alphaTest) glEnable(GL_ALPHA_TEST);
}

void setCullingMode(CullingMode mode, const RenderState& state) {
  int32_t m = mode.getRenderCM();
  if (state.mirrored && (m == 1 || m == 3)) {
    m = 4 - m;
  } else if (m == 2) {
    glDisable(GL_CULL_FACE);
    return;
  }
  glEnable(GL_CULL_FACE);
  switch (m) {
    case 1:
      glCullFace(GL_BACK);
      break;
    case 3:
      glCullFace(GL_FRONT);
      break;
    case 4:
      glCullFace(GL_FRONT_AND_BACK);
      break;
    default:
      std::cerr << "setCullingMode: Culling mode not supported!" << std::endl;
      glCullFace(GL_BACK);
      break;
  }
}

}  // namespace dadozur
