#include "Vexa/Runtime.h"

#include "Image/VexaImage.h"
#include "Status/Exception.h"
#include "Texture/CoreTexture.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureManager.h"
#include "Thread/Semaphore.h"
#include "Vexa/GraphicsCapabilities.h"

#include <GL/glew.h>

#include <new>
#include <vector>

namespace dadozur {

namespace {

const char* const source = "Vexa/Runtime";

CoreTexture* makePlainTexture(float grey, const char* name, int32_t line)
{
    VexaImage* image;
    try {
        image = new VexaImage(ColorType::rgba_4x8bit, Vec2i(2, 2));
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(source, line);
    }
    const Color4f colour(grey, grey, grey, 1.0f);
    image->setColor(colour, 0, 0);
    image->setColor(colour, 1, 0);
    image->setColor(colour, 0, 1);
    image->setColor(colour, 1, 1);
    Texture2d* texture = createTexture2d(image, true, true, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 1.0f, 1.0f, 1.0f, 1.0f, 0);
    texture->makeUncounted();
    texture->setUrl(Url(name));
    return texture;
}

// Default textures outlive their runtime (holders may still point at them):
// a released runtime leaves them here rather than freeing them.
std::vector<CoreTexture*>& retiredTextures()
{
    static auto* retired = new std::vector<CoreTexture*>;
    return *retired;
}

} // namespace

Runtime* runtimeInstance = nullptr;

Runtime::Runtime()
    : version("1.8.2.0"),
      rightsNotice("Copyright (c) the Dadozur developers. All rights reserved."),
      nameAndVersion("Dadozur " + version)
{
    credits = rightsNotice + "\n"
        + "Rendering engine of Tirk3d; distributed with the program under its licence.\n"
        + "Contributors: the Tirk3d engine team";
    renderingContextLock = new (std::nothrow) Semaphore();
    if (!renderingContextLock)
        throw new OutOfMemoryException(source, 99);
    defaultTexture = NoTexture::getInstance();
    defaultTexture->makeUncounted();
}

Runtime::~Runtime()
{
    // The default textures and the world are not released. The textures
    // leave the registry, though: the next runtime's scenes hold no texture
    // of this one.
    TextureManager* manager = TextureManager::instance();
    for (CoreTexture* texture : {whiteTexture, grayTexture})
        if (texture) {
            retiredTextures().push_back(texture);
            if (manager)
                manager->removeTexture(texture);
        }
    delete renderingContextLock;
}

void ensureRuntime()
{
    if (!runtimeInstance)
        createRuntime();
}

Runtime* createRuntime()
{
    auto* runtime = new (std::nothrow) Runtime();
    if (!runtime)
        throw new OutOfMemoryException(source, 48);
    runtimeInstance = runtime;
    runtime->makeUncounted();
    return runtime;
}

void destroyRuntime()
{
    delete runtimeInstance;
    runtimeInstance = nullptr;
}

CoreTexture* getWhiteTexture()
{
    ensureRuntime();
    if (!runtimeInstance->whiteTexture)
        runtimeInstance->whiteTexture = makePlainTexture(1.0f, "whiteTexture.png", 121);
    return runtimeInstance->whiteTexture;
}

CoreTexture* getGrayTexture()
{
    ensureRuntime();
    if (!runtimeInstance->grayTexture)
        runtimeInstance->grayTexture = makePlainTexture(0.5f, "grayTexture.png", 143);
    return runtimeInstance->grayTexture;
}

} // namespace dadozur
