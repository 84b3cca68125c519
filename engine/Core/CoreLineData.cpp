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
  File* file = TirkReporter::saveStep(context);
  if (!file) return;
  file->write("<coreLineClusterProperties ");
  file->writeAttribute("width", width);
  file->writeAttribute("smooth", smooth);
  file->writeLine(" />");
}

void CoreLineClusterProperties::initFromXml(SaveContext&) {
  showMessageBox("CoreLineClusterProperties::initFromXml() not implemented", "");
}

namespace {

void setLineState(GLCallOverrides& hooks, const CoreLineClusterProperties& props) {
  drawUntextured(hooks);
  setEnabled(GL_LINE_SMOOTH, props.smooth);
  glLineWidth(props.width);
}

}  // namespace

template <>
struct CoreKindDrawing<CoreLineClusterProperties> : CoreBlendedDrawing<CoreKindDrawing<CoreLineClusterProperties>> {
  template <typename Cluster>
  static void drawCluster(Cluster& c, RenderState& state) {
    GLCallOverrides& hooks = *state.glCallOverrides;
    setLineState(hooks, c.properties);
    if (c.useDisplayList && callOrStartDisplayList(c, state)) return;
    hooks.disableTexCoordArray(GL_TEXTURE1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    hooks.enableTexCoordArray(GL_TEXTURE0);
    setVertexArrays<typename Cluster::Vertex>(hooks, reinterpret_cast<const char*>(c.primitives.getData()));
    glDisable(GL_LIGHTING);
    glDrawArrays(GL_LINES, 0, 2 * c.primitives.size());
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    hooks.disableTexCoordArray(GL_TEXTURE0);
    endClientArrayDraw(c, state);
  }

  template <typename P>
  static void drawTransparent(const P& line, const CoreLineClusterProperties& props,
                              const CoreLineClusterProperties* previous, RenderState& state) {
    GLCallOverrides& hooks = *state.glCallOverrides;
    if (!previous || *previous != props) setLineState(hooks, props);
    drawImmediate(GL_LINES, line, hooks);
  }
};

template class CorePrimitiveCluster<CoreLineF, CoreLineClusterProperties>;
template class CorePrimitiveCluster<CoreLineD, CoreLineClusterProperties>;
template class CorePrimitiveClusterSet<CoreLineF, CoreLineClusterProperties>;
template class CorePrimitiveClusterSet<CoreLineD, CoreLineClusterProperties>;

}  // namespace dadozur
