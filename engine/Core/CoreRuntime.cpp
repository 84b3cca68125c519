#include "Core/CoreRuntime.h"

#include "Texture/CoreTexture.h"

#include <GL/glew.h>

namespace dadozur {

namespace {
// Start-up values of the switches the store reads.
struct Switches {
    bool useDisplayLists = false;
    bool useVertexBufferObjects = false;
    bool useOrderingTree = true;
    bool useVertexColors = true;
    bool useLighting = true;
    bool forcePointAttenuation = false;
    bool drawShapes = true;
    bool drawPoints = true;
    bool drawLines = true;
    bool drawTriangles = true;
};
Switches switches;
} // namespace

bool coreUseDisplayLists() { return switches.useDisplayLists; }
bool coreUseVertexBufferObjects() { return switches.useVertexBufferObjects; }
void coreDisableVertexBufferObjects() { switches.useVertexBufferObjects = false; }
bool coreUseOrderingTree() { return switches.useOrderingTree; }
bool coreUseVertexColors() { return switches.useVertexColors; }
bool coreUseLighting() { return switches.useLighting; }
bool coreForcePointAttenuation() { return switches.forcePointAttenuation; }
bool coreDrawShapes() { return switches.drawShapes; }
bool coreDrawPoints() { return switches.drawPoints; }
bool coreDrawLines() { return switches.drawLines; }
bool coreDrawTriangles() { return switches.drawTriangles; }
CoreTexture* coreDefaultTexture() { return NoTexture::getInstance(); }

bool coreHasVertexBufferObjects()
{
    return GLEW_ARB_vertex_buffer_object && glGenBuffersARB != nullptr && glDeleteBuffersARB != nullptr;
}

} // namespace dadozur
