#include "Scene/ShapeInterface.h"

#include "Core/CoreRuntime.h"
#include "APIs/TirkCamera.h"
#include "Core/CoreXmlHelpers.h"
#include "File/File.h"
#include "Scene/MirrorRegistry.h"
#include "Scene/RenderState.h"
#include "Status/Exception.h"
#include "Xml/XmlNode.h"
#include "Scene/World.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <algorithm>
#include <iostream>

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

bool PerfectMirrorQuad::canMergeWith(const PerfectMirrorQuad* other) const {
  if (!other || !isTriangle() || !other->isTriangle()) return false;
  if (other->getObjectId() != getObjectId() || !(other->color == color) || other->alpha != alpha) return false;
  if (other->texture.get() != texture.get() || !(other->cullingMode == cullingMode)) return false;
  if (other->reflectivity != reflectivity) return false;
  return corners[0] == other->corners[0] && corners[2] == other->corners[1] && normals[0] == other->normals[0] &&
         normals[2] == other->normals[1] && texCoords[0] == other->texCoords[0] &&
         texCoords[2] == other->texCoords[1];
}

void PerfectMirrorQuad::mergeTriangle(const PerfectMirrorQuad& other) {
  corners[3] = other.corners[2];
  normals[3] = other.normals[2];
  texCoords[3] = other.texCoords[2];
}

int32_t PerfectMirrorQuad::setReflectivity(int32_t id, float value) {
  if (id == getObjectId()) reflectivity = value;
  return getObjectId();
}

namespace {

// The unit normal of the corners 0, 1 and 2 (zero for a degenerate face).
Vec3d crossNormal(const Vec3d* corners) {
  Vec3d n = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
  const double length = n.length();
  if (length > 0) n /= length;
  return n;
}

}  // namespace

void PerfectMirrorQuad::initFromXml(SaveContext& context) {
  XmlNode* element = context.node;
  if (context.cancelled || !element || element->getName() != "perfectMirrorQuad") return;
  context.report(-1.0);
  XmlNode* vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = element->getChild(("vertex" + childStep(i)).c_str());
    if (!vertices[i] || vertices[i]->getName() != "vertex")
      throw new InvalidArgumentException("Scene/PerfectMirrorQuad", __LINE__,
                                         String("perfectMirrorQuad: corner ") + String(std::to_string(i).c_str()) +
                                             String(" missing"));
  }
  setObjectId(element->getAttributeInt("id", 0));
  const Color4f c = element->getAttributeColor4f("color", Color4f(1.0f, 1.0f, 1.0f, 1.0f));
  color = Color3f(c.r, c.g, c.b);
  reflectivity = element->getAttributeFloat("reflectivity", 0.0f);
  float transparency = element->getAttributeFloat("tirkTransparency", 0.0f);
  transparency = element->getAttributeFloat("transparency", transparency);
  alpha = 1.0f - transparency;
  const XmlAttributeNode* on = element->getAttribute("enabled");
  enabled = !on || on->getValue() == "true";
  cullingMode = CullingMode(element->getAttributeInt("cullingMode", CullingMode().getCM()));
  texture = readTexRef(element->getChild("texRef"));
  for (int i = 0; i < 4; ++i) {
    corners[i] = vertices[i]->getAttributeVec3d("p", Vec3d(0.0, 0.0, 0.0));
    texCoords[i] = vertices[i]->getAttributeVec2f("t", Vec2f(0.0f, 0.0f));
    lightmapCoords[i] = vertices[i]->getAttributeVec2f("t2", Vec2f(0.0f, 0.0f));
  }
  const XmlAttributeNode* normal = element->getAttribute("normal");
  const Vec3d fallback = normal ? normal->asVec3d() : crossNormal(corners);
  for (int i = 0; i < 4; ++i) normals[i] = vertices[i]->getAttributeVec3d("n", fallback);
  clipPlaneEnabled = true;
  drawSurface = true;
  MirrorRegistry::instance().registerMirror(this);
}

void PerfectMirrorQuad::save(SaveContext& context) {
  if (context.cancelled) return;
  context.report(-1.0);
  File& file = *context.file;
  file.writeLine("<perfectMirrorQuad ");
  file.writeAttribute("id", getObjectId());
  file.writeAttribute("color", Color4f(color.x, color.y, color.z, alpha));
  file.writeAttribute("normal", crossNormal(corners));
  file.writeAttribute("transparency", 1.0f - alpha);
  file.writeAttribute("reflectivity", reflectivity);
  file.writeAttribute("cullingMode", cullingMode.getCM());
  file.writeAttribute("enabled", enabled);
  file.writeLine(">");
  writeTexRef(context, texture.get());
  for (int i = 0; i < 4; ++i) {
    file.writeLine("<vertex ");
    file.writeAttribute("p", corners[i]);
    file.writeAttribute("n", normals[i]);
    file.writeAttribute("t", texCoords[i]);
    file.writeAttribute("t2", lightmapCoords[i]);
    file.writeLine("/>");
  }
  file.writeLine("</perfectMirrorQuad>");
}

double PerfectMirrorQuad::area() const {
  const Vec3d a = (corners[1] - corners[0]).cross(corners[3] - corners[0]);
  const Vec3d b = (corners[2] - corners[1]).cross(corners[3] - corners[1]);
  return 0.5 * (a.length() + b.length());
}

namespace {

struct MirrorPlane {
  Vec3d n;
  double d;
  double reflection[16];
};

MirrorPlane planeOf(const Vec3d* corners) {
  MirrorPlane plane;
  Vec3d n = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
  if (n.length() != 0.0) n.normalize();
  plane.n = n;
  plane.d = -n.dot(corners[0]);
  const double a = n.x, b = n.y, c = n.z, d = plane.d;
  const double m[16] = {1 - 2 * a * a, -2 * a * b,    -2 * a * c,    0,  //
                        -2 * a * b,    1 - 2 * b * b, -2 * b * c,    0,  //
                        -2 * a * c,    -2 * b * c,    1 - 2 * c * c, 0,  //
                        -2 * d * a,    -2 * d * b,    -2 * d * c,    1};
  std::copy(m, m + 16, plane.reflection);
  return plane;
}

// The outline alone, for the stencil and depth passes. The alpha test is
// off meanwhile: the current colour may be any leftover, even transparent.
void drawPositions(const Vec3d* corners) {
  const bool alphaTest = glIsEnabled(GL_ALPHA_TEST);
  if (alphaTest) glDisable(GL_ALPHA_TEST);
  glBegin(GL_TRIANGLES);
  for (int k : {0, 1, 2, 0, 2, 3}) glVertex3d(corners[k].x, corners[k].y, corners[k].z);
  glEnd();
  if (alphaTest) glEnable(GL_ALPHA_TEST);
}

}  // namespace

void PerfectMirrorQuad::drawQuad(RenderState& state) {
  GLCallOverrides& hooks = *state.glCallOverrides;
  glBegin(GL_TRIANGLES);
  for (int k : {0, 1, 2, 0, 2, 3}) {
    hooks.texCoord2fv(&texCoords[k].x);
    glNormal3d(normals[k].x, normals[k].y, normals[k].z);
    glVertex3d(corners[k].x, corners[k].y, corners[k].z);
  }
  glEnd();
}

void PerfectMirrorQuad::renderGL(RenderState& state) {
  if (!enabled) return;
  const MirrorPlane plane = planeOf(corners);
  const Vec3d eye(state.eye[0], state.eye[1], state.eye[2]);
  const bool behind = static_cast<float>(plane.n.dot(eye) + plane.d) < -0.001f;
  const bool seenBehind = state.mirrored ? !behind : behind;
  switch (cullingMode.getRenderCM()) {
    case 1:
      if (seenBehind) return;
      break;
    case 3:
      if (!seenBehind) return;
      break;
    case 2:
      break;
    case 4:
      return;
    default:
      std::cerr << "warning: not supported culling mode in PerfectMirrorQuad::renderGL()" << std::endl;
      if (behind) return;
      break;
  }
  const bool reflect = runtimeInstance && runtimeInstance->settings.drawReflections && !isNotReflective() &&
                       state.nestingDepth == 0 && area() > 0.01 && !behind && state.sceneRoot;
  if (reflect) {
    beginMirrorPass(state, plane.reflection, plane.n, plane.d);
    RenderState inner = state;
    inner.nestingDepth += 1;
    inner.currentMirror = this;
    const double distance = plane.n.dot(eye) + plane.d;
    const Vec3d reflectedEye = eye - 2 * distance * plane.n;
    const Vec3d forward(state.forward[0], state.forward[1], state.forward[2]);
    const Vec3d reflectedForward = -(forward - 2 * plane.n.dot(forward) * plane.n);
    for (int i = 0; i < 3; ++i) {
      inner.eye[i] = static_cast<float>(reflectedEye[i]);
      inner.forward[i] = reflectedForward[i];
    }
    inner.mirrored = !state.mirrored;
    state.sceneRoot->renderGL(inner);
    endMirrorPass(state, plane.reflection);
  }
  drawSurfaceOf(state, reflect);
  if (reflect) glDisable(GL_STENCIL_TEST);
}

void PerfectMirrorQuad::beginMirrorPass(RenderState& state, const double* reflection, const Vec3d& n, double d) {
  glClear(GL_STENCIL_BUFFER_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glStencilFunc(GL_ALWAYS, 1, 1);
  glStencilOp(GL_KEEP, GL_ZERO, GL_REPLACE);
  drawPositions(corners);
  glStencilFunc(GL_EQUAL, 1, 1);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthRange(1.0, 1.0);
  glDepthFunc(GL_ALWAYS);
  float clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  glColor4fv(clear);
  const bool lighting = glIsEnabled(GL_LIGHTING);
  if (lighting) glDisable(GL_LIGHTING);
  drawPositions(corners);
  if (lighting) glEnable(GL_LIGHTING);
  glDepthRange(0.0, 1.0);
  glDepthFunc(GL_LEQUAL);
  if (state.camera) state.camera->setDepthRange(0.1, 10000.0);
  glMultMatrixd(reflection);
  if (clipPlaneEnabled) {
    const double equation[4] = {n.x, n.y, n.z, d};
    glEnable(GL_CLIP_PLANE0);
    glClipPlane(GL_CLIP_PLANE0, equation);
  }
}

void PerfectMirrorQuad::endMirrorPass(RenderState& state, const double* reflection) {
  glMultMatrixd(reflection);
  if (state.camera) state.camera->reloadProjection();
  glCullFace(GL_BACK);
  if (clipPlaneEnabled) glDisable(GL_CLIP_PLANE0);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthFunc(GL_ALWAYS);
  drawPositions(corners);
  glDepthFunc(GL_LEQUAL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void PerfectMirrorQuad::drawSurfaceOf(RenderState& state, bool reflected) {
  const bool on = runtimeInstance && runtimeInstance->settings.drawReflections;
  if (!on || reflectivity == 0.0f || reflectivity < 1.0f - alpha) return;
  if (state.currentMirror != this) {
    const bool culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    CoreTexture* t = texture.get() ? texture.get() : coreDefaultTexture();
    const bool savedSecond = state.secondTexCoords;
    state.secondTexCoords = t->usesLightmapTexCoords();
    float a = 1.0f;
    float colour[4] = {color.x, color.y, color.z, 1.0f};
    bool blending = false;
    if (reflected && reflectivity > 0.0f) {
      a = 1.0f - reflectivity;
      colour[3] = a;
      blending = true;
      glEnable(GL_BLEND);
      glDepthFunc(GL_ALWAYS);
      if (!t->isTransparent()) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      } else if (GLEW_ARB_imaging) {
        glBlendColor(1.0f, 1.0f, 1.0f, a);
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
      } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(0.0f, 0.0f, 0.0f, a);
        drawPositions(corners);
        for (float& c : colour) c *= a;
        glBlendFunc(GL_ONE, GL_ONE);
      }
    }
    if (drawSurface) {
      t->enable(state);
      glColor4fv(colour);
      drawQuad(state);
      t->disable(state);
    }
    if (blending) {
      glDisable(GL_BLEND);
      glDepthFunc(GL_LEQUAL);
    }
    state.secondTexCoords = savedSecond;
    if (culling) glEnable(GL_CULL_FACE);
  }
  state.textureStateChanged = true;
}

}  // namespace dadozur
