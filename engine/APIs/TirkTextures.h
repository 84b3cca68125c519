#pragma once

// The engine's exported texture functions (C++ linkage, like the rest of the
// interface). Textures reach the host as handles: the number the engine's
// texture manager gives a texture, passed in the place of a texture pointer.
// A null or unknown handle stands for the empty texture, with which drawing
// switches texturing off.

#include "Vexa/VexaExport.h"

namespace dadozur {
class CoreTexture;
}

// A new 2D texture of the host's BGRA pixels (width x height, 4 bytes each),
// resampled to power-of-two sides (each at most 4096) where needed; when no
// resampling is needed the texture reads the host's buffer in place, which
// must then stay valid and unchanged while the texture lives. The handle
// holds one reference, given back by tirk_delete_texture32.
VEXA_EXPORT dadozur::CoreTexture* tirk_register_texture_bgra(unsigned char* bgra, int width, int height, bool repeatS,
                                                            bool repeatT, const char* name);
VEXA_EXPORT void tirk_delete_texture32(dadozur::CoreTexture* handle);
// Bind and unbind a texture for drawing between render begin and end.
VEXA_EXPORT void tirk_enable_texture(dadozur::CoreTexture* handle);
VEXA_EXPORT void tirk_disable_texture(dadozur::CoreTexture* handle);
// Turns the image of a 2D texture into a normal map in place; false for a
// handle without a 2D texture image.
VEXA_EXPORT bool tirk_convert_to_normal_map(dadozur::CoreTexture* handle);
// A texture coordinate through the current texture-coordinate hooks.
VEXA_EXPORT void tirk_glTexCoord2f(float u, float v);

namespace dadozur {
struct RenderState;
// The render state the texture exports draw with.
RenderState& textureExportRenderState();
} // namespace dadozur
