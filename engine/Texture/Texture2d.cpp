#include "Texture/Texture2d.h"

#include "Image/VexaImage.h"
#include "Status/Exception.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <new>

namespace dadozur {

namespace {

const char* const source = "Texture/Texture";

bool texturesEnabled()
{
    return !runtimeInstance || runtimeInstance->settings.useTextures;
}

bool isMipmapFilter(GLenum filter)
{
    return filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_NEAREST
        || filter == GL_NEAREST_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR;
}

} // namespace

// ---------------------------------------------------------------- Texture2d

Texture2d::Texture2d(VexaImage* image, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter,
                     const float colorParameters[4], int32_t option)
    : m_image(image), m_repeatS(repeatS), m_repeatT(repeatT), m_minFilter(minFilter), m_magFilter(magFilter),
      m_colorParameters{colorParameters[0], colorParameters[1], colorParameters[2], colorParameters[3]},
      m_option(option)
{
    if (!image)
        throw new InvalidArgumentException(source, 120, "no image");
    const int32_t type = image->getColorType();
    if (type < ColorType::L_1x8bit || type > ColorType::rgba_4x32bit)
        throw new UnknownImageColorTypeException(source, 124, type);
}

Texture2d::~Texture2d()
{
    // Without a current context the name is gone with the context anyway.
    if (m_glTexture && glGetString(GL_VERSION))
        glDeleteTextures(1, &m_glTexture);
}

void Texture2d::createGlTexture()
{
    VexaImage* image = m_image.get();
    const int32_t type = image->getColorType();
    static const GLenum formats[] = {GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};
    GLenum format;
    GLenum dataType;
    if (type == ColorType::bgra_4x8bit) {
        format = GL_BGRA;
        dataType = GL_UNSIGNED_BYTE;
    } else {
        format = formats[channelCountOfColorType(type) - 1];
        dataType = isHalfColorType(type) ? GL_HALF_FLOAT : isFloatColorType(type) ? GL_FLOAT : GL_UNSIGNED_BYTE;
    }
    const GLint internalFormat = format == GL_BGRA ? GL_RGBA : static_cast<GLint>(format);

    glGenTextures(1, &m_glTexture);
    glBindTexture(GL_TEXTURE_2D, m_glTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, m_repeatS ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, m_repeatT ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(m_minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(m_magFilter));
    const bool mipmaps = isMipmapFilter(m_minFilter);
    const bool generateLater = mipmaps && glGenerateMipmap != nullptr;
    if (mipmaps && !generateLater)
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int32_t bytesPerPixel = image->getBytesPerPixel();
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bytesPerPixel > 0 ? image->getStride() / bytesPerPixel : 0);
    const Vec2i size = image->getSize();
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.x, size.y, 0, format, dataType, image->getData());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (generateLater)
        glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture2d::enable(RenderState&)
{
    if (!texturesEnabled())
        return;
    if (!m_glTexture)
        createGlTexture();
    if (m_glTexture) {
        glBindTexture(GL_TEXTURE_2D, m_glTexture);
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    glEnable(GL_COLOR_MATERIAL);
}

void Texture2d::disable(RenderState&)
{
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_COLOR_MATERIAL);
}

bool Texture2d::isTransparent()
{
    if (m_transparent >= 0)
        return m_transparent != 0;
    m_transparent = 0;
    VexaImage* image = m_image.get();
    const Vec2i size = image->getSize();
    if (!image->getData())
        return false;
    const float du = size.x >= 1 ? 1.0f / size.x : 1.0f;
    const float dv = size.y >= 1 ? 1.0f / size.y : 1.0f;
    Color4f c;
    for (float u = 0.0f; u <= 1.0f && !m_transparent; u += du) {
        for (float v = 0.0f; v <= 1.0f; v += dv) {
            image->getColor(c, u, v);
            if (c.a > 0.0f && c.a < 1.0f) {
                m_transparent = 1;
                break;
            }
        }
    }
    return m_transparent != 0;
}

Texture2d* createTexture2d(VexaImage* image, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter,
                           float c0, float c1, float c2, float c3, int32_t option)
{
    const float parameters[4] = {c0, c1, c2, c3};
    try {
        return new Texture2d(image, repeatS, repeatT, minFilter, magFilter, parameters, option);
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(source, 215);
    }
}

} // namespace dadozur
