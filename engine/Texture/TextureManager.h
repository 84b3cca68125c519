#pragma once

// Handles of textures: 32-bit numbers that the scene file and the exported
// interface use in place of texture addresses.

#include <cstdint>

namespace dadozur {

class CoreTexture;

class TextureManager {
public:
    // The texture's handle, given out from a counter on first request (never 0).
    static uint32_t getHandle(CoreTexture* texture);
    // The texture of a handle; 0 or a handle never given out yields the
    // runtime's default texture.
    static CoreTexture* getTexture(uint32_t handle);
    // Called by a texture that goes away, so its handle never names another.
    static void forget(CoreTexture* texture);
};

} // namespace dadozur
