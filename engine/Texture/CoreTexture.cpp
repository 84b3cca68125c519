#include "Texture/CoreTexture.h"

#include "APIs/TirkReporter.h"
#include "File/File.h"
#include "Status/Exception.h"
#include "Texture/TextureManager.h"

#include <GL/glew.h>

#include <new>

namespace dadozur {

bool hasCurrentGlContext()
{
    return glGetString(GL_VERSION) != nullptr;
}

void selectTextureUnit(unsigned unit)
{
    if (GLEW_ARB_multitexture && glActiveTextureARB)
        glActiveTextureARB(unit);
}

NoTexture::NoTexture()
{
    TextureManager::instance()->registerTexture(this);
}

NoTexture::~NoTexture()
{
    TextureManager::instance()->removeTexture(this);
}

NoTexture* NoTexture::getInstance()
{
    static NoTexture* instance = nullptr;
    if (!instance) {
        instance = new (std::nothrow) NoTexture;
        if (!instance)
            throw new OutOfMemoryException("Texture/Texture", 58);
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

void NoTexture::getImageData(const uint8_t*& data, int32_t& colorType, Vec2i& size)
{
    data = nullptr;
    colorType = 0;
    size = Vec2i(0, 0);
}

void NoTexture::save(SaveContext& context)
{
    if (File* file = TirkReporter::saveStep(context))
        file->writeLine("<noTexture />");
}

} // namespace dadozur
