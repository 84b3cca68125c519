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
  File* file = TirkReporter::saveStep(context);
  if (!file) return;
  file->write("<corePointClusterProperties ");
  file->writeAttribute("radius", radius);
  file->writeAttribute("smooth", smooth);
  file->writeAttribute("attenuation", attenuation);
  file->writeLine(" />");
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

void setPointState(GLCallOverrides& hooks, const CorePointClusterProperties& props, void (*pointParameters)(bool),
                   bool attenuation) {
  drawUntextured(hooks);
  pointParameters(attenuation);
  glDisable(GL_LIGHTING);
  setEnabled(GL_POINT_SMOOTH, props.smooth);
  glPointSize(props.radius);
}

}  // namespace

template <>
struct CoreKindDrawing<CorePointClusterProperties> : CoreBlendedDrawing<CoreKindDrawing<CorePointClusterProperties>> {
  template <typename Cluster>
  static void drawCluster(Cluster& c, RenderState& state) {
    GLCallOverrides& hooks = *state.glCallOverrides;
    if (c.primitives.size() == 0) return;
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    setPointState(hooks, c.properties, arbPointParameters, c.properties.attenuation || coreForcePointAttenuation());

    if (coreUseVertexBufferObjects() && c.vertexBufferObject == 0) {
      c.createVertexBufferObject();
      if (c.vertexBufferObject == 0) {
        std::cerr << "ERROR: createVertexBufferObject() failed, disabling VBOs" << std::endl;
        coreDisableVertexBufferObjects();
      }
    }
    // From the buffer object (null: its start), or from the primitives themselves.
    const auto draw = [&](const char* from) {
      setVertexArrays<typename Cluster::Vertex>(hooks, from);
      hooks.disableTexCoordArray(GL_TEXTURE1);
      glEnableClientState(GL_VERTEX_ARRAY);
      glEnableClientState(GL_COLOR_ARRAY);
      glDrawArrays(GL_POINTS, 0, c.primitives.size());
      glDisableClientState(GL_VERTEX_ARRAY);
      glDisableClientState(GL_COLOR_ARRAY);
    };
    if (coreUseVertexBufferObjects()) {
      glBindBufferARB(GL_ARRAY_BUFFER_ARB, c.vertexBufferObject);
      draw(nullptr);
      glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
      state.textureStateChanged = true;
      return;
    }
    if (c.useDisplayList && callOrStartDisplayList(c, state)) return;
    draw(reinterpret_cast<const char*>(c.primitives.getData()));
    endClientArrayDraw(c, state);
  }

  template <typename P>
  static void drawTransparent(const P& point, const CorePointClusterProperties& props,
                              const CorePointClusterProperties* previous, RenderState& state) {
    GLCallOverrides& hooks = *state.glCallOverrides;
    if (!previous || *previous != props) setPointState(hooks, props, extPointParameters, props.attenuation);
    drawImmediate(GL_POINTS, point, hooks);
  }
};

template class CorePrimitiveCluster<CorePointF, CorePointClusterProperties>;
template class CorePrimitiveCluster<CorePointD, CorePointClusterProperties>;
template class CorePrimitiveClusterSet<CorePointF, CorePointClusterProperties>;
template class CorePrimitiveClusterSet<CorePointD, CorePointClusterProperties>;

}  // namespace dadozur
