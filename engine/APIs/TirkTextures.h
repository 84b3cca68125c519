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
// A shader texture: the base texture (its coordinates divided by
// baseTexScale) with a detail texture added less a half, an environment map
// weighted by reflectivity and a normal map of that bumpiness (coordinates
// times bumpScale), lit per pixel by the scene light. Null or unknown
// components are absent. The handle holds one reference.
VEXA_EXPORT dadozur::CoreTexture* tirk_create_shader_texture(dadozur::CoreTexture* base, dadozur::CoreTexture* detail,
                                                            float baseTexScale, dadozur::CoreTexture* environment,
                                                            float reflectivity, dadozur::CoreTexture* normal,
                                                            float bumpiness, float bumpScale,
                                                            float localAmbientLight);
VEXA_EXPORT dadozur::CoreTexture* tirk_create_shader_texture(dadozur::CoreTexture* base, dadozur::CoreTexture* detail,
                                                            float baseTexScale, dadozur::CoreTexture* environment,
                                                            float reflectivity, dadozur::CoreTexture* normal,
                                                            float bumpiness, float bumpScale);
// A shader texture's components (keys 0x10001 base, 0x10002 detail, 0x10003
// environment, 0x10004 normal) and factors (0x10011 base scale, 0x10012
// reflectivity, 0x10013 bumpiness, 0x10014 bump scale, 0x10015 local
// ambient light). Another key, or a texture that is no shader texture:
// false, null or 0.
VEXA_EXPORT bool tirk_set_shader_texture_CoreTexture(dadozur::CoreTexture* shaderTexture, int key,
                                                     dadozur::CoreTexture* component);
VEXA_EXPORT dadozur::CoreTexture* tirk_get_shader_texture_CoreTexture(dadozur::CoreTexture* shaderTexture, int key);
VEXA_EXPORT bool tirk_set_shader_texture_float(dadozur::CoreTexture* shaderTexture, int key, float value);
VEXA_EXPORT float tirk_get_shader_texture_float(dadozur::CoreTexture* shaderTexture, int key);
// An environment cube map whose faces (size x size pixels) show the scene
// as seen from (x, y, z); they are drawn again before each frame in which
// the scene changed. The handle holds one reference.
VEXA_EXPORT dadozur::CoreTexture* tirk_create_cube_map(float x, float y, float z, int size);
// A cube map showing the sky of a sky light of the light-map side, faces of
// size x size pixels; null when skyLightId is no sky light.
VEXA_EXPORT dadozur::CoreTexture* tirk_create_cube_map(int skyLightId, int size);
// A texture coordinate through the current texture-coordinate hooks.
VEXA_EXPORT void tirk_glTexCoord2f(float u, float v);

namespace dadozur {
struct RenderState;
// The render state the texture exports draw with.
RenderState& textureExportRenderState();
} // namespace dadozur
