#include "Core/CoreRuntime.h"

#include "Texture/CoreTexture.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

namespace dadozur {

namespace {
// The start-up values, read while no runtime exists.
RuntimeSettings& settings() {
  static RuntimeSettings startUp;
  return runtimeInstance ? runtimeInstance->settings : startUp;
}
}  // namespace

bool coreUseDisplayLists() { return settings().useDisplayLists; }
bool coreUseVertexBufferObjects() { return settings().useVertexBufferObjects; }
void coreDisableVertexBufferObjects() { settings().useVertexBufferObjects = false; }
bool coreUseOrderingTree() { return settings().useOrderingTree; }
bool coreUseVertexColors() { return settings().useVertexColors; }
bool coreUseLighting() { return settings().useLighting; }
bool coreForcePointAttenuation() { return settings().forcePointAttenuation; }
bool coreDrawShapes() { return settings().drawShapes; }
bool coreDrawPoints() { return settings().drawPoints; }
bool coreDrawLines() { return settings().drawLines; }
bool coreDrawTriangles() { return settings().drawTriangles; }

CoreTexture* coreDefaultTexture() {
  if (runtimeInstance && runtimeInstance->defaultTexture) return runtimeInstance->defaultTexture;
  return NoTexture::getInstance();
}

bool coreHasVertexBufferObjects() {
  return GLEW_ARB_vertex_buffer_object && glGenBuffersARB != nullptr && glDeleteBuffersARB != nullptr;
}

}  // namespace dadozur
