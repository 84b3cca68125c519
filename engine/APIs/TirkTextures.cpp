#include "APIs/TirkTextures.h"

#include "APIs/TirkPerContextData.h"

#include "Image/ColorType.h"
#include "Image/VexaImage.h"
#include "PhotonMapping/PMSkyLight.h"
#include "PhotonMapping/RttmManager.h"
#include "Scene/FunctionObjects.h"
#include "Scene/RenderState.h"
#include "Status/Exception.h"
#include "Status/ExceptionGuard.h"
#include "Texture/RttmTexture.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureCubeMap.h"
#include "Texture/TextureManager.h"
#include "Vexa/Pointer.h"
#include "Vexa/Runtime.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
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
    // The per-context render state of the frame functions; before any
    // context record exists, a plain one.
    if (TirkPerContextData* record = findPerContextData())
        return record->renderState;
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

CoreTexture* tirk_create_shader_texture(CoreTexture* base, CoreTexture* detail, float baseTexScale,
                                        CoreTexture* environment, float reflectivity, CoreTexture* normal,
                                        float bumpiness, float bumpScale, float localAmbientLight)
{
    return guardExported<CoreTexture*>(nullptr, [&]() -> CoreTexture* {
        ensureRuntime();
        auto* texture = new (std::nothrow) RttmTexture(resolve(base), resolve(detail), baseTexScale,
                                                       resolve(environment), reflectivity, resolve(normal),
                                                       bumpiness, bumpScale);
        if (!texture)
            throw new OutOfMemoryException(source, 1012);
        texture->setFactor(RttmTexture::kLocalAmbientLight, localAmbientLight);
        texture->addRef(); // the host's reference
        return asHandle(TextureManager::getHandle(texture));
    });
}

CoreTexture* tirk_create_shader_texture(CoreTexture* base, CoreTexture* detail, float baseTexScale,
                                        CoreTexture* environment, float reflectivity, CoreTexture* normal,
                                        float bumpiness, float bumpScale)
{
    return tirk_create_shader_texture(base, detail, baseTexScale, environment, reflectivity, normal, bumpiness,
                                      bumpScale, 0.0f);
}

bool tirk_set_shader_texture_CoreTexture(CoreTexture* shaderTexture, int key, CoreTexture* component)
{
    return guardExported(false, [&] {
        auto* texture = dynamic_cast<RttmTexture*>(resolve(shaderTexture));
        return texture ? texture->setComponent(key, resolve(component)) : false;
    });
}

CoreTexture* tirk_get_shader_texture_CoreTexture(CoreTexture* shaderTexture, int key)
{
    return guardExported<CoreTexture*>(nullptr, [&]() -> CoreTexture* {
        auto* texture = dynamic_cast<RttmTexture*>(resolve(shaderTexture));
        CoreTexture* component = texture ? texture->getComponent(key) : nullptr;
        return component ? asHandle(TextureManager::getHandle(component)) : nullptr;
    });
}

bool tirk_set_shader_texture_float(CoreTexture* shaderTexture, int key, float value)
{
    return guardExported(false, [&] {
        auto* texture = dynamic_cast<RttmTexture*>(resolve(shaderTexture));
        return texture ? texture->setFactor(key, value) : false;
    });
}

float tirk_get_shader_texture_float(CoreTexture* shaderTexture, int key)
{
    return guardExported(0.0f, [&] {
        auto* texture = dynamic_cast<RttmTexture*>(resolve(shaderTexture));
        return texture ? texture->getFactor(key) : 0.0f;
    });
}

CoreTexture* tirk_create_cube_map(float x, float y, float z, int size)
{
    return guardExported<CoreTexture*>(nullptr, [&]() -> CoreTexture* {
        ensureRuntime();
        if (size <= 0)
            return nullptr;
        auto* cube = new (std::nothrow)
            TextureCubeMap(Vec3f(x, y, z), size, false, false, GL_LINEAR, GL_LINEAR, 1.0f, 1.0f, 1.0f, 1.0f, 0);
        if (!cube)
            throw new OutOfMemoryException(source, 1090);
        cube->addRef(); // the host's reference
        return asHandle(TextureManager::getHandle(cube));
    });
}

CoreTexture* tirk_create_cube_map(int skyLightId, int size)
{
    return guardExported<CoreTexture*>(nullptr, [&]() -> CoreTexture* {
        ensureRuntime();
        TextureManager* manager = TextureManager::instance();
        if (!manager || size <= 0)
            return nullptr;
        auto* sky = dynamic_cast<PMSkyLight*>(manager->getRttmManager()->getLight(skyLightId, false));
        if (!sky)
            return nullptr;
        std::unique_ptr<Function<Color3f, Vec3f>> f(sky->makeSkyFunction(Color3f(1.0f, 1.0f, 1.0f)));
        if (!f)
            return nullptr;
        // Faces +X, -X, +Y, -Y, +Z, -Z: the face mappings 6 to 11.
        Pointer<VexaImage> faces[6];
        VexaImage* images[6];
        for (int k = 0; k < 6; ++k) {
            CubicToVector<float, float> face(6 + k);
            FunctionChain<Color3f, Vec3f, Vec2f> chain(f.get(), &face, false, false);
            faces[k] = new VexaImage(ColorType::rgb_3x8bit, Vec2i(size, size));
            faces[k]->fill(chain, Vec2f(-1.0f, -1.0f), Vec2f(1.0f, 1.0f));
            images[k] = faces[k].get();
        }
        auto* cube = new (std::nothrow)
            TextureCubeMap(images, false, false, GL_LINEAR, GL_LINEAR, 1.0f, 1.0f, 1.0f, 1.0f, 0);
        if (!cube)
            throw new OutOfMemoryException(source, 1110);
        cube->addRef(); // the host's reference
        return asHandle(TextureManager::getHandle(cube));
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
    guardExportedVoid([&] { textureExportRenderState().glCallOverrides->texCoord2f(u, v); });
}
