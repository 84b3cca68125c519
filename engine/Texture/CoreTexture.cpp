#include "Texture/CoreTexture.h"

#include "Status/Exception.h"
#include "Texture/TextureManager.h"

#include <GL/glew.h>

#include <new>

namespace dadozur {

CoreTexture::~CoreTexture()
{
    TextureManager::forget(this);
}

NoTexture* NoTexture::getInstance()
{
    static NoTexture* instance = nullptr;
    if (!instance) {
        instance = new (std::nothrow) NoTexture;
        if (!instance)
            throw new OutOfMemoryException("Texture/Texture", 0);
        // Lives as long as the process; references never delete it.
        instance->makeUncounted();
    }
    return instance;
}

void NoTexture::enable(RenderState&)
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
}

void NoTexture::disable(RenderState&) {}

} // namespace dadozur
