#pragma once

// The runtime switches and defaults the geometry store reads, in one place.
// While no runtime exists the switches have their start-up values.

namespace dadozur {

class CoreTexture;

bool coreUseDisplayLists();
bool coreUseVertexBufferObjects();
// After a buffer object could not be made: every cluster draws without one.
void coreDisableVertexBufferObjects();
bool coreUseOrderingTree();
bool coreUseVertexColors();
bool coreUseLighting();
bool coreForcePointAttenuation();
bool coreDrawShapes();
bool coreDrawPoints();
bool coreDrawLines();
bool coreDrawTriangles();
// The texture of primitives without one of their own (never null).
CoreTexture* coreDefaultTexture();
// Whether the driver offers buffer objects (loaded through GLEW).
bool coreHasVertexBufferObjects();

}  // namespace dadozur
