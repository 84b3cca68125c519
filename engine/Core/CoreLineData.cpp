#include "Core/CoreLineData.h"

#include "APIs/TirkReporter.h"
#include "Core/CorePrimitiveDataImpl.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreXmlHelpers.h"
#include "Vexa/MessageBox.h"

#include <cstddef>
#include <cstring>

namespace dadozur {

uint32_t CoreLineClusterProperties::hash() const {
  uint32_t bits;
  std::memcpy(&bits, &width, sizeof bits);
  return bits + (smooth ? 1u : 0u);
}

void CoreLineClusterProperties::save(SaveContext& context) {
  if (context.cancelled) return;
  TirkReporter::report(context, -1.0);
  File& file = *context.file;
  file.write("<coreLineClusterProperties ");
  file.writeAttribute("width", width);
  file.writeAttribute("smooth", smooth);
  file.writeLine(" />");
}

void CoreLineClusterProperties::initFromXml(SaveContext&) {
  showMessageBox("CoreLineClusterProperties::initFromXml() not implemented", "");
}

namespace {

template <typename Cluster>
void renderLineCluster(Cluster& c, RenderState& state) {
  using V = typename Cluster::Vertex;
  constexpr GLsizei stride = sizeof(V);
  constexpr GLenum positionType = sizeof(typename V::scalar_type) == 4 ? GL_FLOAT : GL_DOUBLE;
  GLCallOverrides& hooks = *state.glCallOverrides;

  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_TEXTURE_2D);
  hooks.disableTexCoordArray(GL_TEXTURE0);
  if (c.properties.smooth)
    glEnable(GL_LINE_SMOOTH);
  else
    glDisable(GL_LINE_SMOOTH);
  glLineWidth(c.properties.width);
  if (c.useDisplayList && callOrStartDisplayList(c, state)) return;
  const char* base = reinterpret_cast<const char*>(c.primitives.getData());
  hooks.disableTexCoordArray(GL_TEXTURE1);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  hooks.enableTexCoordArray(GL_TEXTURE0);
  glVertexPointer(3, positionType, stride, base);
  glColorPointer(3, GL_FLOAT, stride, base + offsetof(V, c));
  glNormalPointer(GL_FLOAT, stride, base + offsetof(V, n));
  hooks.texCoordPointer(GL_TEXTURE0, 2, GL_FLOAT, stride, base + offsetof(V, t));
  glDisable(GL_LIGHTING);
  glDrawArrays(GL_LINES, 0, 2 * c.primitives.size());
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  hooks.disableTexCoordArray(GL_TEXTURE0);
  if (coreUseLighting()) glEnable(GL_LIGHTING);
  if (c.useDisplayList) glEndList();
  state.textureStateChanged = true;
}

template <typename P>
void drawTransparentLine(const P& line, const CoreLineClusterProperties& props,
                         const CoreLineClusterProperties* previous, RenderState& state) {
  GLCallOverrides& hooks = *state.glCallOverrides;
  if (!previous || *previous != props) {
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    hooks.disableTexCoordArray(GL_TEXTURE0);
    if (props.smooth)
      glEnable(GL_LINE_SMOOTH);
    else
      glDisable(GL_LINE_SMOOTH);
    glLineWidth(props.width);
  }
  glBegin(GL_LINES);
  for (const auto& v : line.v) {
    glColor4fv(&v.c.r);
    glNormal3fv(&v.n.x);
    hooks.texCoord2fv(&v.t.x);
    glVertexPosition(v.p);
  }
  glEnd();
}

}  // namespace

template <>
void CoreLineClusterF::renderGL(RenderState& state) {
  renderLineCluster(*this, state);
}
template <>
void CoreLineClusterD::renderGL(RenderState& state) {
  renderLineCluster(*this, state);
}
template <>
void CoreLineClusterSetF::renderGL(RenderState& state) {
  renderBlendedSet(*this, state, drawTransparentLine<CoreLineF>);
}
template <>
void CoreLineClusterSetD::renderGL(RenderState& state) {
  renderBlendedSet(*this, state, drawTransparentLine<CoreLineD>);
}

template class CorePrimitiveCluster<CoreLineF, CoreLineClusterProperties>;
template class CorePrimitiveCluster<CoreLineD, CoreLineClusterProperties>;
template class CorePrimitiveClusterSet<CoreLineF, CoreLineClusterProperties>;
template class CorePrimitiveClusterSet<CoreLineD, CoreLineClusterProperties>;

}  // namespace dadozur
