#include "Core/CorePointData.h"

#include "APIs/TirkReporter.h"
#include "Core/CorePrimitiveDataImpl.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreXmlHelpers.h"
#include "Vexa/MessageBox.h"

#include <cstddef>
#include <cstring>
#include <iostream>

namespace dadozur {

uint32_t CorePointClusterProperties::hash() const {
  uint32_t bits;
  std::memcpy(&bits, &radius, sizeof bits);
  return bits + (smooth ? 1u : 0u) + (attenuation ? 2u : 0u);
}

void CorePointClusterProperties::save(SaveContext& context) {
  if (context.cancelled) return;
  TirkReporter::report(context, -1.0);
  File& file = *context.file;
  file.write("<corePointClusterProperties ");
  file.writeAttribute("radius", radius);
  file.writeAttribute("smooth", smooth);
  file.writeAttribute("attenuation", attenuation);
  file.writeLine(" />");
}

void CorePointClusterProperties::initFromXml(SaveContext&) {
  showMessageBox("CorePointClusterProperties::initFromXml() not implemented", "");
}

namespace {

const GLfloat attenuationOn[3] = {0.0f, 0.0f, 0.05f};
const GLfloat attenuationOff[3] = {1.0f, 0.0f, 0.0f};

void arbPointParameters(bool attenuation) {
  if (!GLEW_ARB_point_parameters || !glPointParameterfvARB || !glPointParameterfARB) return;
  glPointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, attenuation ? attenuationOn : attenuationOff);
  glPointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, 10.0f);
}

void extPointParameters(bool attenuation) {
  if (!GLEW_EXT_point_parameters || !glPointParameterfvEXT || !glPointParameterfEXT) return;
  glPointParameterfvEXT(GL_DISTANCE_ATTENUATION_EXT, attenuation ? attenuationOn : attenuationOff);
  glPointParameterfEXT(GL_POINT_FADE_THRESHOLD_SIZE_EXT, 10.0f);
}

template <typename Cluster>
void renderPointCluster(Cluster& c, RenderState& state) {
  using V = typename Cluster::Vertex;
  constexpr GLsizei stride = sizeof(V);
  constexpr GLenum positionType = sizeof(typename V::scalar_type) == 4 ? GL_FLOAT : GL_DOUBLE;
  GLCallOverrides& hooks = *state.glCallOverrides;

  if (c.primitives.size() == 0) return;
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_TEXTURE_2D);
  hooks.disableTexCoordArray(GL_TEXTURE0);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  arbPointParameters(c.properties.attenuation || coreForcePointAttenuation());
  glDisable(GL_LIGHTING);
  if (c.properties.smooth)
    glEnable(GL_POINT_SMOOTH);
  else
    glDisable(GL_POINT_SMOOTH);
  glPointSize(c.properties.radius);

  if (coreUseVertexBufferObjects() && c.vertexBufferObject == 0) {
    c.createVertexBufferObject();
    if (c.vertexBufferObject == 0) {
      std::cerr << "ERROR: createVertexBufferObject() failed, disabling VBOs" << std::endl;
      coreDisableVertexBufferObjects();
    }
  }
  if (coreUseVertexBufferObjects()) {
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, c.vertexBufferObject);
    glVertexPointer(3, positionType, stride, at(0));
    glColorPointer(3, GL_FLOAT, stride, at(offsetof(V, c)));
    glNormalPointer(GL_FLOAT, stride, at(offsetof(V, n)));
    hooks.texCoordPointer(GL_TEXTURE0, 2, GL_FLOAT, stride, at(offsetof(V, t)));
    hooks.disableTexCoordArray(GL_TEXTURE1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDrawArrays(GL_POINTS, 0, c.primitives.size());
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    state.textureStateChanged = true;
    return;
  }
  if (c.useDisplayList && callOrStartDisplayList(c, state)) return;
  const char* base = reinterpret_cast<const char*>(c.primitives.getData());
  hooks.disableTexCoordArray(GL_TEXTURE1);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, positionType, stride, base);
  glColorPointer(3, GL_FLOAT, stride, base + offsetof(V, c));
  glNormalPointer(GL_FLOAT, stride, base + offsetof(V, n));
  hooks.texCoordPointer(GL_TEXTURE0, 2, GL_FLOAT, stride, base + offsetof(V, t));
  glDrawArrays(GL_POINTS, 0, c.primitives.size());
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  if (coreUseLighting()) glEnable(GL_LIGHTING);
  if (c.useDisplayList) glEndList();
  state.textureStateChanged = true;
}

template <typename P>
void drawTransparentPoint(const P& point, const CorePointClusterProperties& props,
                          const CorePointClusterProperties* previous, RenderState& state) {
  GLCallOverrides& hooks = *state.glCallOverrides;
  if (!previous || *previous != props) {
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    hooks.disableTexCoordArray(GL_TEXTURE0);
    extPointParameters(props.attenuation);
    glDisable(GL_LIGHTING);
    if (props.smooth)
      glEnable(GL_POINT_SMOOTH);
    else
      glDisable(GL_POINT_SMOOTH);
    glPointSize(props.radius);
  }
  const auto& v = point.v[0];
  glBegin(GL_POINTS);
  glColor4fv(&v.c.r);
  glNormal3fv(&v.n.x);
  hooks.texCoord2fv(&v.t.x);
  glVertexPosition(v.p);
  glEnd();
}

}  // namespace

template <>
void CorePointClusterF::renderGL(RenderState& state) {
  renderPointCluster(*this, state);
}
template <>
void CorePointClusterD::renderGL(RenderState& state) {
  renderPointCluster(*this, state);
}
template <>
void CorePointClusterSetF::renderGL(RenderState& state) {
  renderBlendedSet(*this, state, drawTransparentPoint<CorePointF>);
}
template <>
void CorePointClusterSetD::renderGL(RenderState& state) {
  renderBlendedSet(*this, state, drawTransparentPoint<CorePointD>);
}

template class CorePrimitiveCluster<CorePointF, CorePointClusterProperties>;
template class CorePrimitiveCluster<CorePointD, CorePointClusterProperties>;
template class CorePrimitiveClusterSet<CorePointF, CorePointClusterProperties>;
template class CorePrimitiveClusterSet<CorePointD, CorePointClusterProperties>;

}  // namespace dadozur
