#include "Texture/Texture2d.h"

#include "APIs/TirkReporter.h"
#include "DataStructures/CFormat.h"
#include "File/File.h"
#include "File/FileManager.h"
#include "File/TempFolder.h"
#include "Image/ImageFileFormat.h"
#include "Image/VexaImage.h"
#include "OrbelOld/Basics/Crc32.h"
#include "Status/Exception.h"
#include "Texture/TextureManager.h"
#include "Vexa/MessageBox.h"
#include "Vexa/Runtime.h"
#include "Xml/XmlNode.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <new>
#include <thread>

namespace dadozur {

namespace {

const char* const source = "Texture/Texture2d";

bool texturingOn()
{
    return !runtimeInstance || runtimeInstance->settings.useTextures;
}

void printGlError(const char* where)
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        std::fprintf(stderr, "OPENGL ERROR in %s: %d\n", where, static_cast<int>(error));
}

uint32_t hashOf(const char* first, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter, const float c[4],
                int32_t border)
{
    const std::string text = std::string(first)
        + formatCString("%d%d%u%u%f%f%f%f%d", repeatS ? 1 : 0, repeatT ? 1 : 0, minFilter, magFilter,
                        static_cast<double>(c[0]), static_cast<double>(c[1]), static_cast<double>(c[2]),
                        static_cast<double>(c[3]), border)
              .c_str();
    return crc32Text(text.c_str());
}

// Where the ATI float formats (checked first) or the NV float rectangles exist.
bool atiFloat()
{
    return GLEW_ATI_texture_float;
}
bool nvFloat()
{
    return GLEW_NV_float_buffer;
}
bool halfFloatPixels()
{
    return GLEW_ARB_half_float_pixel || GLEW_NV_half_float;
}
bool automaticMipmapsExist()
{
    return GLEW_SGIS_generate_mipmap;
}

} // namespace

// ---------------------------------------------------------------- construction

Texture2d::Texture2d()
{
    TextureManager::instance()->registerTexture(this);
}

Texture2d::Texture2d(VexaImage* image, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter,
                     float borderR, float borderG, float borderB, float borderA, int32_t border)
    : m_inMemory(image), m_wrapS(repeatS ? GL_REPEAT : GL_CLAMP_TO_EDGE),
      m_wrapT(repeatT ? GL_REPEAT : GL_CLAMP_TO_EDGE), m_minFilter(minFilter), m_magFilter(magFilter),
      m_borderColor{borderR, borderG, borderB, borderA}, m_border(border)
{
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(image));
    m_hash = hashOf(address, repeatS, repeatT, minFilter, magFilter, m_borderColor, border);
    TextureManager::instance()->registerTexture(this);
}

Texture2d::Texture2d(const Url& url, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter, float borderR,
                     float borderG, float borderB, float borderA, int32_t border)
    : m_url(url), m_wrapS(repeatS ? GL_REPEAT : GL_CLAMP_TO_EDGE), m_wrapT(repeatT ? GL_REPEAT : GL_CLAMP_TO_EDGE),
      m_minFilter(minFilter), m_magFilter(magFilter), m_borderColor{borderR, borderG, borderB, borderA},
      m_border(border)
{
    m_hash = hashOf(url.toString().c_str(), repeatS, repeatT, minFilter, magFilter, m_borderColor, border);
    TextureManager::instance()->registerTexture(this);
}

Texture2d::~Texture2d()
{
    releaseOpenGLTexture();
    if (TextureManager* manager = TextureManager::instance())
        manager->removeTexture(this);
}

Texture2d* createTexture2d(VexaImage* image, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter,
                           float borderR, float borderG, float borderB, float borderA, int32_t border)
{
    auto* texture = new (std::nothrow)
        Texture2d(image, repeatS, repeatT, minFilter, magFilter, borderR, borderG, borderB, borderA, border);
    if (!texture)
        throw new OutOfMemoryException(source, 47);
    return texture;
}

Texture2d* createTexture2d()
{
    auto* texture = new (std::nothrow) Texture2d();
    if (!texture)
        throw new OutOfMemoryException(source, 47);
    return texture;
}

void Texture2d::makeCubeMapFace(GLenum imageTarget, bool ownsName)
{
    m_bindTarget = GL_TEXTURE_CUBE_MAP;
    m_imageTarget = imageTarget;
    m_ownsOpenGLName = ownsName;
}

// ---------------------------------------------------------------- texture operations

unsigned Texture2d::getOpenGLId()
{
    if (!texturingOn())
        return 0;
    load();
    return m_id;
}

void Texture2d::enable(RenderState&)
{
    if (!texturingOn())
        return;
    load();
    if (m_id == 0) {
        glDisable(m_bindTarget);
    } else {
        glBindTexture(m_bindTarget, m_id);
        glEnable(m_bindTarget);
    }
    glEnable(GL_COLOR_MATERIAL);
}

void Texture2d::disable(RenderState&)
{
    glDisable(m_bindTarget);
    glEnable(GL_COLOR_MATERIAL);
}

void Texture2d::getImageData(const uint8_t*& data, int32_t& colorType, Vec2i& size)
{
    VexaImage* image = m_inMemory.get();
    if (!image) {
        data = nullptr;
        return;
    }
    data = image->getData();
    colorType = image->getColorType();
    size = image->getSize();
}

Color4f Texture2d::sample(float u, float v)
{
    VexaImage* image = m_inMemory.get();
    if (!image)
        return Color4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (m_wrapS == GL_REPEAT)
        u = static_cast<float>(static_cast<double>(u) - std::floor(static_cast<double>(u)));
    if (m_wrapT == GL_REPEAT)
        v = static_cast<float>(static_cast<double>(v) - std::floor(static_cast<double>(v)));
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f))
        return Color4f(1.0f, 1.0f, 1.0f, 0.0f);
    Color4f c;
    image->getColor(c, u, v);
    return c;
}

bool Texture2d::isTransparent()
{
    if (m_transparencyState != -1)
        return m_transparencyState != 0;
    m_transparencyState = 0;
    // The size of the last upload; before any upload the image's own size,
    // so that a texture asked before its first use sees every texel.
    Vec2i size(m_width, m_height);
    if ((size.x <= 0 || size.y <= 0) && m_inMemory.get())
        size = m_inMemory->getSize();
    const float du = size.x > 0 ? 1.0f / static_cast<float>(size.x) : 1.0f;
    const float dv = size.y > 0 ? 1.0f / static_cast<float>(size.y) : 1.0f;
    for (float u = 0.0f; u <= 1.0f; u += du) {
        for (float v = 0.0f; v <= 1.0f; v += dv) {
            const float a = sample(u, v).a;
            if (a != 0.0f && a != 1.0f) {
                m_transparencyState = 1;
                return true;
            }
        }
    }
    return false;
}

bool Texture2d::isLoaded()
{
    load();
    return m_id != 0;
}

// ---------------------------------------------------------------- upload

void Texture2d::load()
{
    if ((m_id != 0 && !m_needsUpload) || !m_inMemory.get())
        return;
    if (m_inMemory->getColorType() == ColorType::unknown_colortype) {
        std::cerr << "[Texture2d::load: unknown colortype]" << std::endl;
        return;
    }
    registerWithOpenGL();
}

void Texture2d::releaseOpenGLTexture()
{
    if (m_id == 0 || !hasCurrentGlContext())
        return;
    if (m_ownsOpenGLName)
        glDeleteTextures(1, &m_id);
    m_id = 0;
}

void Texture2d::registerWithOpenGL()
{
    if ((m_id != 0 && !m_needsUpload) || !m_inMemory.get() || !hasCurrentGlContext())
        return;
    const GLuint old = m_id;
    GLuint name = m_id;
    if (m_ownsOpenGLName)
        glGenTextures(1, &name);
    printGlError("Texture2d::registerWithOpenGL()");
    if (name == 0) {
        std::fprintf(stderr, "[Texture2d::load: ERROR: ogl m_id == %d, hglrc = %d]\n", 0, hasCurrentGlContext() ? 1 : 0);
        return;
    }
    const int32_t type = m_inMemory->getColorType();
    const bool floatType = type >= ColorType::L_1x16bit && type <= ColorType::rgba_4x32bit;
    const bool mipmaps = m_bindTarget != GL_TEXTURE_CUBE_MAP && !floatType;
    if (floatType && nvFloat() && !atiFloat()) {
        m_bindTarget = GL_TEXTURE_RECTANGLE_NV;
        m_imageTarget = GL_TEXTURE_RECTANGLE_NV;
    } else if (m_bindTarget != GL_TEXTURE_CUBE_MAP) {
        m_bindTarget = GL_TEXTURE_2D;
        m_imageTarget = GL_TEXTURE_2D;
    }
    glBindTexture(m_bindTarget, name);
    if (!glIsTexture(name))
        showMessageBox("ogl texture bind error", "Debug");
    glTexParameteri(m_bindTarget, GL_TEXTURE_WRAP_S, static_cast<GLint>(m_wrapS));
    glTexParameteri(m_bindTarget, GL_TEXTURE_WRAP_T, static_cast<GLint>(m_wrapT));
    glTexParameteri(m_bindTarget, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(m_magFilter));
    // Without a chain of smaller levels a mipmap filter would leave the
    // texture incomplete (drawn as no texture): its plain form is used.
    GLenum minFilter = m_minFilter;
    if (!mipmaps)
        minFilter = minFilter == GL_NEAREST_MIPMAP_NEAREST || minFilter == GL_NEAREST_MIPMAP_LINEAR ? GL_NEAREST
            : minFilter == GL_LINEAR_MIPMAP_NEAREST || minFilter == GL_LINEAR_MIPMAP_LINEAR       ? GL_LINEAR
                                                                                                  : minFilter;
    glTexParameteri(m_bindTarget, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    const bool automatic = automaticMipmapsExist();
    if (mipmaps && automatic)
        glTexParameteri(m_bindTarget, GL_GENERATE_MIPMAP_SGIS, 1);
    if (type < ColorType::L_1x8bit || type > ColorType::rgba_4x32bit)
        throw new UnknownImageColorTypeException(source, 479, type);
    try {
        uploadImage(mipmaps, automatic);
    } catch (...) {
        // The name made for this upload is not kept.
        if (m_ownsOpenGLName && name != old)
            glDeleteTextures(1, &name);
        throw;
    }
    if (automatic && m_bindTarget != GL_TEXTURE_RECTANGLE_NV)
        glTexParameteri(m_bindTarget, GL_GENERATE_MIPMAP_SGIS, 0);
    const Vec2i size = m_inMemory->getSize();
    m_id = name;
    m_width = size.x;
    m_height = size.y;
    m_colorType = m_inMemory->getColorType();
    m_needsUpload = false;
    if (old != 0 && m_ownsOpenGLName && old != name)
        glDeleteTextures(1, &old);
    printGlError("Texture2d::registerWithOpenGL()");
}

void Texture2d::convertInMemory(int32_t colorType, const char* warning)
{
    VexaImage* converted = m_inMemory->convertTo(colorType);
    std::cout << warning;
    if (converted && converted != m_inMemory.get())
        m_inMemory = converted;
}

void Texture2d::uploadImage(bool mipmaps, bool automatic)
{
    using namespace ColorType;
    const int32_t type = m_inMemory->getColorType();
    const char* const noFloat = "No floating-point texture format supported!";
    const char* const twoChannels =
        "Warning: Upload of two channel RG-float textures on NVidia NV30 hardware not supported - converting to RGB\n";
    auto upload = [&](GLint internalFormat, GLenum format, GLenum dataType) {
        uploadLevels(mipmaps, automatic, internalFormat, format, dataType);
    };
    switch (type) {
    case L_1x8bit:
        return upload(GL_LUMINANCE8, GL_RED, GL_UNSIGNED_BYTE);
    case LL_2x8bit:
        return upload(GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE);
    case rgb_3x8bit:
        return upload(GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE);
    case rgba_4x8bit:
        return upload(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    case bgra_4x8bit:
        return upload(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE);
    case L_1x16bit:
        if (atiFloat()) {
            if (halfFloatPixels())
                return upload(GL_LUMINANCE_FLOAT16_ATI, GL_LUMINANCE, GL_HALF_FLOAT_ARB);
            convertInMemory(L_1x32bit,
                            "Warning: ARB_half_float_pixel not supported -> converting to colortype_L_1x32bit\n");
            return upload(GL_LUMINANCE_FLOAT16_ATI, GL_LUMINANCE, GL_FLOAT);
        }
        if (nvFloat())
            return upload(GL_FLOAT_R16_NV, GL_RED, GL_HALF_FLOAT_ARB);
        throw new InvalidArgumentException(source, 408, noFloat);
    case LL_2x16bit:
        if (atiFloat()) {
            if (halfFloatPixels())
                return upload(GL_LUMINANCE_ALPHA_FLOAT16_ATI, GL_LUMINANCE_ALPHA, GL_HALF_FLOAT_ARB);
            convertInMemory(LL_2x32bit,
                            "Warning: ARB_half_float_pixel not supported -> converting to colortype_LL_2x32bit\n");
            return upload(GL_LUMINANCE_ALPHA_FLOAT16_ATI, GL_LUMINANCE_ALPHA, GL_FLOAT);
        }
        if (nvFloat()) {
            convertInMemory(rgb_3x16bit, twoChannels);
            return upload(GL_FLOAT_RGB16_NV, GL_RGB, GL_HALF_FLOAT_ARB);
        }
        throw new InvalidArgumentException(source, 432, noFloat);
    case rgb_3x16bit:
        if (atiFloat()) {
            if (halfFloatPixels())
                return upload(GL_RGB_FLOAT16_ATI, GL_RGB, GL_HALF_FLOAT_ARB);
            convertInMemory(rgb_3x32bit,
                            "Warning: ARB_half_float_pixel not supported -> converting to colortype_rgb_3x32bit\n");
            return upload(GL_RGB_FLOAT16_ATI, GL_RGB, GL_FLOAT);
        }
        if (nvFloat())
            return upload(GL_FLOAT_RGB16_NV, GL_RGB, GL_HALF_FLOAT_ARB);
        throw new InvalidArgumentException(source, 451, noFloat);
    case rgba_4x16bit:
        if (atiFloat()) {
            if (halfFloatPixels())
                return upload(GL_RGB_FLOAT16_ATI, GL_RGBA, GL_HALF_FLOAT_ARB);
            convertInMemory(rgba_4x32bit,
                            "Warning: ARB_half_float_pixel not supported -> converting to colortype_rgba_4x32bit\n");
            return upload(GL_RGB_FLOAT16_ATI, GL_RGBA, GL_FLOAT);
        }
        if (nvFloat())
            return upload(GL_FLOAT_RGBA16_NV, GL_RGBA, GL_HALF_FLOAT_ARB);
        throw new InvalidArgumentException(source, 471, noFloat);
    case L_1x32bit:
        if (atiFloat())
            return upload(GL_LUMINANCE_FLOAT32_ATI, GL_LUMINANCE, GL_FLOAT);
        if (nvFloat())
            return upload(GL_FLOAT_R32_NV, GL_RED, GL_FLOAT);
        throw new InvalidArgumentException(source, 356, noFloat);
    case LL_2x32bit:
        if (atiFloat())
            return upload(GL_LUMINANCE_ALPHA_FLOAT32_ATI, GL_LUMINANCE_ALPHA, GL_FLOAT);
        if (nvFloat()) {
            convertInMemory(rgb_3x32bit, twoChannels);
            return upload(GL_FLOAT_RGB32_NV, GL_RGB, GL_FLOAT);
        }
        throw new InvalidArgumentException(source, 370, noFloat);
    case rgb_3x32bit:
        if (atiFloat())
            return upload(GL_RGB_FLOAT16_ATI, GL_RGB, GL_FLOAT);
        if (nvFloat())
            return upload(GL_FLOAT_RGB32_NV, GL_RGB, GL_FLOAT);
        throw new InvalidArgumentException(source, 380, noFloat);
    case rgba_4x32bit:
        if (atiFloat())
            return upload(GL_RGB_FLOAT16_ATI, GL_RGBA, GL_FLOAT);
        if (nvFloat())
            return upload(GL_FLOAT_RGBA16_NV, GL_RGBA, GL_FLOAT);
        throw new InvalidArgumentException(source, 390, noFloat);
    default:
        throw new UnknownImageColorTypeException(source, 479, type);
    }
}

void Texture2d::uploadLevels(bool mipmaps, bool automatic, GLint internalFormat, GLenum format, GLenum dataType)
{
    VexaImage* image = m_inMemory.get();
    const Vec2i size = image->getSize();
    // Rows are packed: no alignment padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int32_t bytesPerPixel = image->getBytesPerPixel();
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bytesPerPixel > 0 ? image->getStride() / bytesPerPixel : 0);
    if (mipmaps && automatic) {
        std::this_thread::yield();
        glTexImage2D(m_imageTarget, 0, internalFormat, size.x, size.y, m_border, format, dataType, image->getData());
        std::this_thread::yield();
    } else if (mipmaps) {
        gluBuild2DMipmaps(m_imageTarget, internalFormat, size.x, size.y, format, dataType, image->getData());
    } else {
        glTexImage2D(m_imageTarget, 0, internalFormat, size.x, size.y, m_border, format, dataType, image->getData());
        printGlError("registerTexImage2D");
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// ---------------------------------------------------------------- scene file

void Texture2d::save(SaveContext& context)
{
    File* file = TirkReporter::saveStep(context);
    if (!file)
        return;
    file->writeLine("<texture2d ");
    file->writeAttribute("id", static_cast<uint32_t>(m_id));
    file->writeAttribute("hash", m_hash);
    file->writeAttribute("size", Vec2i(m_width, m_height));
    file->writeAttribute("colorType", m_colorType);
    file->writeAttribute("url", m_url.toString());
    file->writeAttribute("wrapS", static_cast<uint32_t>(m_wrapS));
    file->writeAttribute("wrapT", static_cast<uint32_t>(m_wrapT));
    file->writeAttribute("minFilter", static_cast<uint32_t>(m_minFilter));
    file->writeAttribute("magFilter", static_cast<uint32_t>(m_magFilter));
    file->writeAttribute("borderColor",
                        Color4f(m_borderColor[0], m_borderColor[1], m_borderColor[2], m_borderColor[3]));
    file->writeAttribute("border", m_border);
    file->writeAttribute("maySubsampleOnLoad", m_maySubsampleOnLoad);
    file->writeLine(">");
    VexaImage* image = m_inMemory.get();
    if (!image) {
        file->writeLine("<nonInMemory />");
    } else if (!context.imageTable.contains(image)) {
        String name;
        if (m_url.getFileName().length() == 0) {
            name = "vexaimage";
            name += static_cast<int32_t>(context.imageTable.size());
            name += ".png";
            m_url = Url(name);
        } else {
            name = m_url.getPath();
        }
        const int32_t type = image->getColorType();
        const bool png = type >= ColorType::L_1x8bit && type <= ColorType::rgba_4x8bit;
        const bool grayToRGB = type >= ColorType::rgb_3x8bit;
        String extension = png ? String(".png") : String(".") + colorTypeName(type);
        if (!name.endsWith(extension))
            name += extension;
        // The image goes to a private scratch folder first, then into the package.
        const String folder = makeScratchFolder();
        if (folder.length() == 0)
            throw new FileException(source, __LINE__, "No temporary folder for a texture image.", nullptr);
        const String temporary = folder + "/tmpobject.dat";
        const bool written = png ? FilePngImage::save(temporary.c_str(), image, grayToRGB)
                                 : image->writeRaw(temporary.c_str());
        file->write("<inMemory ");
        file->writeAttribute("grayToRGB", grayToRGB);
        file->writeAttribute("filename", name);
        file->writeLine(">");
        context.imageTable.insert(image, name);
        try {
            if (!written)
                throw new FileException(source, __LINE__, "The texture image could not be written.", nullptr);
            File temp(temporary.c_str(), 1);
            std::unique_ptr<File> target(context.fileManager->openFile(name.c_str()));
            copyFile(temp, *target);
            target->close();
            temp.close();
        } catch (...) {
            deletePath(folder);
            throw;
        }
        deletePath(folder);
        file->writeLine("</inMemory>");
    }
    file->writeLine("</texture2d>");
}

void Texture2d::initFromXml(SaveContext& context)
{
    XmlNode* element = context.node;
    if (!element || element->getName() != "texture2d")
        return;
    m_id = 0;
    m_hash = static_cast<uint32_t>(std::strtoul(element->getAttributeString("hash", "0").c_str(), nullptr, 10));
    const Vec2i size = element->getAttributeInt2("size", Vec2i(0, 0));
    m_width = size.x;
    m_height = size.y;
    m_colorType = element->getAttributeInt("colorType", 0);
    m_url = Url(element->getAttributeString("url", ""));
    m_wrapS = static_cast<GLenum>(element->getAttributeLong("wrapS", GL_REPEAT));
    m_wrapT = static_cast<GLenum>(element->getAttributeLong("wrapT", GL_REPEAT));
    m_minFilter = static_cast<GLenum>(element->getAttributeLong("minFilter", GL_LINEAR_MIPMAP_LINEAR));
    m_magFilter = static_cast<GLenum>(element->getAttributeLong("magFilter", GL_LINEAR));
    const Color4f border = element->getAttributeColor4f("borderColor", Color4f(1.0f, 1.0f, 1.0f, 1.0f));
    m_borderColor[0] = border.r;
    m_borderColor[1] = border.g;
    m_borderColor[2] = border.b;
    m_borderColor[3] = border.a;
    m_border = element->getAttributeInt("border", 0);
    m_maySubsampleOnLoad = element->getAttributeString("maySubsampleOnLoad", "") == String("true");
    XmlNode* inMemory = element->getChild("inMemory");
    if (!inMemory) {
        m_width = 0;
        m_height = 0;
        return;
    }
    const bool grayToRGB = inMemory->getAttributeString("grayToRGB", "true") == String("true");
    String filename = inMemory->getAttributeString("filename", "");
    if (!context.fileManager)
        throw new FileException(source, __LINE__, "No file manager for the texture images.", nullptr);
    // Earlier saves wrote the UTF-8 name unconverted under the scene's
    // Windows-1252 declaration: it reads as the Windows-1252 characters of
    // its bytes, and its image is stored under those bytes.
    const std::string earlier = toWindows1252(filename.c_str());
    if (!earlier.empty() && earlier != filename.c_str()) {
        std::unique_ptr<File> asRead(context.fileManager->openFile(filename.c_str()));
        std::unique_ptr<File> asWritten(context.fileManager->openFile(earlier.c_str()));
        if (asRead && asWritten && !pathExists(asRead->getPath()) && pathExists(asWritten->getPath()))
            filename = String(earlier.c_str());
    }
    m_url = Url(filename);
    // The payload is copied into a private scratch folder under its own
    // name (the loader chooses the format by the extension).
    const String folder = makeScratchFolder();
    if (folder.length() == 0)
        throw new FileException(source, __LINE__, "No temporary folder for a texture image.", nullptr);
    String copy = folder + "/" + (m_url.getFileName().length() ? m_url.getFileName() : String("image"));
    VexaImage* image = nullptr;
    try {
        std::unique_ptr<File> payload(context.fileManager->openFile(filename.c_str()));
        File target(copy.c_str(), 2);
        copyFile(*payload, target);
        target.close();
        payload->close();
        image = VexaImage::load(copy.c_str(), grayToRGB);
    } catch (Exception* e) {
        // A missing or unreadable image leaves the texture without one: it
        // draws untextured, like the empty texture.
        ExceptionPtr owned(e);
        std::cerr << owned->describe() << std::endl;
    } catch (...) {
        deletePath(folder);
        throw;
    }
    deletePath(folder);
    if (image && image->getColorType() == ColorType::unknown_colortype) {
        std::cerr << "[Texture2d::initFromXml: damaged image " << filename.c_str() << "]" << std::endl;
        Pointer<VexaImage> drop(image);
        image = nullptr;
    }
    m_inMemory = image;
    // Without its image the texture is the empty one, of size 0 by 0 as a
    // texture saved without image reads back: the size the element gave
    // belonged to the image.
    if (!image) {
        m_width = 0;
        m_height = 0;
    }
    if (image && context.samplingLevel > 1 && m_maySubsampleOnLoad) {
        VexaImage* reduced = image->scaleDown(context.samplingLevel, 2);
        if (reduced && reduced != image)
            m_inMemory = reduced;
    }
}

} // namespace dadozur
