#include "Scene/PerfectMirrorQuad.h"

#include "APIs/TirkCamera.h"
#include "APIs/TirkReporter.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreXmlHelpers.h"
#include "File/File.h"
#include "Scene/MirrorRegistry.h"
#include "Scene/RenderState.h"
#include "Scene/World.h"
#include "Status/Exception.h"
#include "Vexa/Runtime.h"
#include "Xml/XmlNode.h"

#include <GL/glew.h>

#include <iostream>

namespace dadozur {

namespace {

// The unit normal of the corners 0, 1 and 2 (zero for a degenerate face).
Vec3d crossNormal(const Vec3d* corners) { return Quad::unitCross(corners[0], corners[1], corners[2]); }

Vec3f toFloat(const Vec3d& v) { return Vec3f(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)); }

bool reflectionsOn() { return runtimeInstance && runtimeInstance->settings.drawReflections; }

}  // namespace

PerfectMirrorQuad::PerfectMirrorQuad() = default;

PerfectMirrorQuad::PerfectMirrorQuad(int32_t objectId, const Vec3d corners[4], const Vec3d normals[4],
                                     const Vec2f texCoords[4], const Color3f& rgb, CoreTexture* quadTexture,
                                     float mirrorReflectivity, float transparency, CullingMode culling)
    : Quad(objectId, corners, normals, texCoords, Color4f(rgb.x, rgb.y, rgb.z, 1.0f - transparency), quadTexture,
           culling),
      reflectivity(mirrorReflectivity) {
  updatePlane();
}

void PerfectMirrorQuad::updatePlane() {
  plane.set(toFloat(p[0]), toFloat(crossNormal(p)));
  area = areaOf(p);
}

int32_t PerfectMirrorQuad::setReflectivity(int32_t id, float value) {
  if (id == objectId) reflectivity = value;
  return objectId;
}

bool PerfectMirrorQuad::canMergeWith(const Quad* other) const {
  const auto* mirror = dynamic_cast<const PerfectMirrorQuad*>(other);
  return mirror && Quad::canMergeWith(other) && plane == mirror->plane &&
         clipPlaneEnabled == mirror->clipPlaneEnabled && drawSurface == mirror->drawSurface &&
         reflectivity == mirror->reflectivity && enabled == mirror->enabled;
}

void PerfectMirrorQuad::initFromXml(SaveContext& context) {
  XmlNode* element = context.node;
  if (context.cancelled || !element || element->getName() != "perfectMirrorQuad") return;
  TirkReporter::report(context, -1.0);
  XmlNode* vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = element->getChild(("vertex" + childStep(i)).c_str());
    if (!vertices[i] || vertices[i]->getName() != "vertex")
      throw new InvalidArgumentException("Scene/PerfectMirrorQuad", __LINE__,
                                         String("perfectMirrorQuad: corner ") + String(std::to_string(i).c_str()) +
                                             String(" missing"));
  }
  objectId = element->getAttributeInt("id", 0);
  color = element->getAttributeColor4f("color", Color4f(1.0f, 1.0f, 1.0f, 1.0f));
  reflectivity = element->getAttributeFloat("reflectivity", 0.0f);
  float transparency = element->getAttributeFloat("tirkTransparency", 0.0f);
  transparency = element->getAttributeFloat("transparency", transparency);
  color.a = 1.0f - transparency;
  const XmlAttributeNode* on = element->getAttribute("enabled");
  enabled = !on || on->getValue() == "true";
  cullingMode = CullingMode(element->getAttributeInt("cullingMode", CullingMode().getCM()));
  texture = readTexRef(element->getChild("texRef"));
  for (int i = 0; i < 4; ++i) {
    p[i] = vertices[i]->getAttributeVec3d("p", Vec3d(0.0, 0.0, 0.0));
    t[i] = vertices[i]->getAttributeVec2f("t", Vec2f(0.0f, 0.0f));
    t2[i] = vertices[i]->getAttributeVec2f("t2", Vec2f(0.0f, 0.0f));
  }
  const XmlAttributeNode* normal = element->getAttribute("normal");
  const Vec3d fallback = normal ? normal->asVec3d() : crossNormal(p);
  for (int i = 0; i < 4; ++i) n[i] = vertices[i]->getAttributeVec3d("n", fallback);
  clipPlaneEnabled = true;
  drawSurface = true;
  updatePlane();
  MirrorRegistry::instance().registerMirror(this);
}

void PerfectMirrorQuad::save(SaveContext& context) {
  File* file = TirkReporter::saveStep(context);
  if (!file) return;
  file->writeLine("<perfectMirrorQuad ");
  file->writeAttribute("id", objectId);
  file->writeAttribute("color", color);
  file->writeAttribute("normal", crossNormal(p));
  file->writeAttribute("transparency", 1.0f - color.a);
  file->writeAttribute("reflectivity", reflectivity);
  file->writeAttribute("cullingMode", cullingMode.getCM());
  file->writeAttribute("enabled", enabled);
  file->writeLine(">");
  writeTexRef(context, texture.get());
  for (int i = 0; i < 4; ++i) {
    file->writeLine("<vertex ");
    file->writeAttribute("p", p[i]);
    file->writeAttribute("n", n[i]);
    file->writeAttribute("t", t[i]);
    file->writeAttribute("t2", t2[i]);
    file->writeLine("/>");
  }
  file->writeLine("</perfectMirrorQuad>");
}

void PerfectMirrorQuad::renderGL(RenderState& state) {
  if (!enabled) return;
  const Vec3f eye(static_cast<float>(state.eye[0]), static_cast<float>(state.eye[1]),
                  static_cast<float>(state.eye[2]));
  const bool behind = plane.signedDistance(Vec3d(eye.x, eye.y, eye.z)) < -0.001;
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
  const bool reflect = reflectionsOn() && !isNotReflective() && state.nestingDepth == 0 && area > 0.01 && !behind &&
                       state.sceneRoot;
  if (reflect) {
    beginMirrorPass(state);
    RenderState inner = state;
    inner.nestingDepth += 1;
    inner.currentMirror = this;
    const Vec3d mirroredEye = plane.reflectPoint(Vec3d(eye.x, eye.y, eye.z));
    const Vec3f reflectedEye(static_cast<float>(mirroredEye.x), static_cast<float>(mirroredEye.y),
                             static_cast<float>(mirroredEye.z));
    const Vec3f forward(static_cast<float>(state.forward[0]), static_cast<float>(state.forward[1]),
                        static_cast<float>(state.forward[2]));
    const Vec3d mirroredForward = plane.reflectVector(Vec3d(forward.x, forward.y, forward.z));
    const Vec3f reflectedForward(-static_cast<float>(mirroredForward.x), -static_cast<float>(mirroredForward.y),
                                 -static_cast<float>(mirroredForward.z));
    for (int i = 0; i < 3; ++i) {
      inner.eye[i] = reflectedEye[i];
      inner.forward[i] = reflectedForward[i];
    }
    inner.mirrored = !state.mirrored;
    state.sceneRoot->renderGL(inner);
    endMirrorPass(state);
  }
  drawSurfaceOf(state, reflect);
  if (reflect) glDisable(GL_STENCIL_TEST);
}

void PerfectMirrorQuad::beginMirrorPass(RenderState& state) {
  glClear(GL_STENCIL_BUFFER_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glStencilFunc(GL_ALWAYS, 1, 1);
  glStencilOp(GL_KEEP, GL_ZERO, GL_REPLACE);
  drawPositions();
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
  drawPositions();
  if (lighting) glEnable(GL_LIGHTING);
  glDepthRange(0.0, 1.0);
  glDepthFunc(GL_LEQUAL);
  if (state.camera) state.camera->setDepthRange(0.1, 10000.0);
  glMultMatrixf(plane.matrix());
  if (clipPlaneEnabled) {
    glEnable(GL_CLIP_PLANE0);
    const double equation[4] = {plane.normal().x, plane.normal().y, plane.normal().z, plane.offset()};
    glClipPlane(GL_CLIP_PLANE0, equation);
  }
}

void PerfectMirrorQuad::endMirrorPass(RenderState& state) {
  glMultMatrixf(plane.matrix());
  if (state.camera) state.camera->reloadProjection();
  glCullFace(GL_BACK);
  if (clipPlaneEnabled) glDisable(GL_CLIP_PLANE0);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthFunc(GL_ALWAYS);
  drawPositions();
  glDepthFunc(GL_LEQUAL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void PerfectMirrorQuad::drawSurfaceOf(RenderState& state, bool reflected) {
  if (!reflectionsOn() || reflectivity == 0.0f || reflectivity < 1.0f - color.a) return;
  if (state.currentMirror != this) {
    const bool culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    CoreTexture* tex = drawingTexture();
    const bool savedSecond = state.secondTexCoords;
    state.secondTexCoords = tex->usesLightmapTexCoords();
    float colour[4] = {color.r, color.g, color.b, 1.0f};
    bool blending = false;
    if (reflected && reflectivity > 0.0f) {
      const float a = 1.0f - reflectivity;
      colour[3] = a;
      blending = true;
      glEnable(GL_BLEND);
      glDepthFunc(GL_ALWAYS);
      if (!tex->isTransparent()) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      } else if (GLEW_ARB_imaging) {
        glBlendColor(1.0f, 1.0f, 1.0f, a);
        glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
      } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(0.0f, 0.0f, 0.0f, a);
        drawPositions();
        for (float& c : colour) c *= a;
        glBlendFunc(GL_ONE, GL_ONE);
      }
    }
    if (drawSurface) {
      tex->enable(state);
      glColor4fv(colour);
      drawQuad(state);
      tex->disable(state);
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
