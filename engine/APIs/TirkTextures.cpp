#include "APIs/TirkTextures.h"

#include "Image/VexaImage.h"
#include "Scene/RenderState.h"
#include "Status/Exception.h"
#include "Status/ExceptionGuard.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureManager.h"
#include "Vexa/Pointer.h"
#include "Vexa/Runtime.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

using namespace dadozur;

namespace {

const char* const source = "APIs/TirkAPI";

CoreTexture* resolve(CoreTexture* handle)
{
    return TextureManager::getTexture(static_cast<int64_t>(reinterpret_cast<intptr_t>(handle)));
}

CoreTexture* asHandle(int32_t handle)
{
    return reinterpret_cast<CoreTexture*>(static_cast<intptr_t>(handle));
}

} // namespace

namespace dadozur {

RenderState& textureExportRenderState()
{
    static RenderState state;
    return state;
}

} // namespace dadozur

CoreTexture* tirk_register_texture_bgra(unsigned char* bgra, int width, int height, bool repeatS, bool repeatT,
                                        const char* name)
{
    return guardExported<CoreTexture*>(nullptr, [&]() -> CoreTexture* {
        ensureRuntime();
        if (!bgra || width <= 0 || height <= 0)
            return nullptr;
        Pointer<VexaImage> wrapper = new (std::nothrow) MemoryBgraImage(bgra, width, height, false);
        if (!wrapper.get())
            throw new OutOfMemoryException(source, 578);
        Pointer<VexaImage> image = wrapper->resizeToPowerOfTwo(2);
        if (!image.get())
            throw new OutOfMemoryException(source, 578);
        const GLenum minFilter = repeatS && repeatT ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        Texture2d* texture = new (std::nothrow)
            Texture2d(image.get(), repeatS, repeatT, minFilter, GL_LINEAR, 1.0f, 1.0f, 1.0f, 1.0f, 0);
        if (!texture)
            throw new OutOfMemoryException(source, 589);
        texture->addRef(); // the host's reference
        texture->setUrl(Url(name ? name : ""));
        return asHandle(TextureManager::getHandle(texture));
    });
}

void tirk_delete_texture32(CoreTexture* handle)
{
    guardExportedVoid([&] { resolve(handle)->release(); });
}

void tirk_enable_texture(CoreTexture* handle)
{
    guardExportedVoid([&] { resolve(handle)->enable(textureExportRenderState()); });
}

void tirk_disable_texture(CoreTexture* handle)
{
    guardExportedVoid([&] { resolve(handle)->disable(textureExportRenderState()); });
}

bool tirk_convert_to_normal_map(CoreTexture* handle)
{
    return guardExported(false, [&] {
        auto* texture = dynamic_cast<Texture2d*>(resolve(handle));
        VexaImage* image = texture ? texture->getImage() : nullptr;
        if (!image || !image->getData() || image->getByteSize() == 0)
            return false;
        const Vec2i size = image->getSize();
        const int32_t w = size.x;
        const int32_t h = size.y;
        Pointer<VexaImage> normals;
        try {
            normals = new VexaImage(image->getColorType(), size);
        } catch (const std::bad_alloc&) {
            return false;
        }
        auto S = [&](int32_t x, int32_t y) {
            const Color4f c = texture->sample((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                              (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            return (c.r + c.g + c.b) / 3.0f;
        };
        for (int32_t x = 0; x < w; ++x) {
            for (int32_t y = 0; y < h; ++y) {
                float nx = S(x - 1, y - 1);
                nx += 2.0f * S(x - 1, y);
                nx += S(x - 1, y + 1);
                nx -= S(x + 1, y - 1);
                nx -= 2.0f * S(x + 1, y);
                nx -= S(x + 1, y + 1);
                float ny = S(x - 1, y + 1);
                ny += 2.0f * S(x, y + 1);
                ny += S(x + 1, y + 1);
                ny -= S(x - 1, y - 1);
                ny -= 2.0f * S(x, y - 1);
                ny -= S(x + 1, y - 1);
                float nz = 1.0f;
                const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
                nx /= length;
                ny /= length;
                nz /= length;
                normals->setColor(Color3f(nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, nz * 0.5f + 0.5f), x, y);
            }
        }
        std::memcpy(image->getData(), normals->getData(), static_cast<size_t>(image->getByteSize()));
        texture->invalidate();
        return true;
    });
}

void tirk_glTexCoord2f(float u, float v)
{
    guardExportedVoid([&] { textureExportRenderState().hooks->texCoord2f(u, v); });
}
