#pragma once

// The engine's ordinary texture: an engine image in memory with the GL
// sampling settings it is drawn with and the GL texture object it is
// uploaded to (on first use with a current context, again after invalidate).

#include "DataStructures/Url.h"
#include "Texture/CoreTexture.h"
#include "Vexa/Pointer.h"

#include <GL/glew.h>

#include <cstdint>

namespace dadozur {

class VexaImage;

class Texture2d : public CoreTexture {
public:
    VEXA_CLASS_NAME(Texture2d)

    // All settings at their defaults, no image (for reading a scene).
    Texture2d();
    // image may be null; the texture takes a reference to it.
    Texture2d(VexaImage* image, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter, float borderR,
              float borderG, float borderB, float borderA, int32_t border);
    Texture2d(const Url& url, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter, float borderR,
              float borderG, float borderB, float borderA, int32_t border);
    ~Texture2d() override;

    unsigned getOpenGLId() override;
    // Binds and enables the texture (uploading first); with no GL name it
    // switches texturing off. Colour material is switched on either way.
    void enable(RenderState& state) override;
    void disable(RenderState& state) override;
    void update(RenderState&) override {}
    Url getUrl() override { return m_url; }
    void setUrl(const Url& url) override { m_url = url; }
    void getImageData(const uint8_t*& data, int32_t& colorType, Vec2i& size) override;
    Vec2i getSize() override { return Vec2i(m_width, m_height); }
    VexaImage* getImage() override { return m_inMemory.get(); }
    // The image colour; repeating axes wrap, others give (1, 1, 1, 0) outside 0..1.
    Color4f sample(float u, float v) override;
    Color4f sampleLightmap(float, float) override { return Color4f(1.0f, 1.0f, 1.0f, 0.0f); }
    bool perturbNormal(Vec3f&, const CoreTriangleF&, float, float, float) override { return false; }
    bool usesTexCoords() override { return true; }
    bool usesLightmapTexCoords() override { return false; }
    void invalidate() override { m_needsUpload = true; }
    // Computed once over the texels of the last upload, then kept.
    bool isTransparent() override;
    bool maySubsampleOnLoad() override { return m_maySubsampleOnLoad; }
    uint32_t hash() const override { return m_hash; }

    void initFromXml(SaveContext& context) override;
    void save(SaveContext& context) override;

    // Uploads when there is no GL name yet or the image changed.
    void load();
    // The upload itself; needs a current GL context, else does nothing.
    void registerWithOpenGL();
    // Deletes an owned GL name and forgets the name (context current only).
    void releaseOpenGLTexture();
    // load, then whether there is a GL name.
    bool isLoaded();
    void setMinFilter(GLenum filter) { m_minFilter = filter; }
    void setMagFilter(GLenum filter) { m_magFilter = filter; }
    void setMaySubsampleOnLoad(bool on) { m_maySubsampleOnLoad = on; }

    GLuint getId() const { return m_id; }
    bool getNeedsUpload() const { return m_needsUpload; }
    void setId(GLuint id) { m_id = id; }
    GLenum getBindTarget() const { return m_bindTarget; }
    GLenum getImageTarget() const { return m_imageTarget; }
    int32_t getUploadedColorType() const { return m_colorType; }
    GLenum getWrapS() const { return m_wrapS; }
    GLenum getWrapT() const { return m_wrapT; }
    GLenum getMinFilter() const { return m_minFilter; }
    // How a cube map sets up its faces.
    void makeCubeMapFace(GLenum imageTarget, bool ownsName);

private:
    void uploadImage(bool mipmaps, bool automaticMipmaps);
    void uploadLevels(bool mipmaps, bool automaticMipmaps, GLint internalFormat, GLenum format, GLenum type);
    void convertInMemory(int32_t colorType, const char* warning);

    int32_t m_transparencyState = -1;
    bool m_needsUpload = false;
    GLuint m_id = 0;
    uint32_t m_hash = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_colorType = 0;
    Url m_url;
    Pointer<VexaImage> m_inMemory;
    GLenum m_wrapS = GL_REPEAT;
    GLenum m_wrapT = GL_REPEAT;
    GLenum m_minFilter = GL_LINEAR_MIPMAP_LINEAR;
    GLenum m_magFilter = GL_LINEAR;
    float m_borderColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_border = 0;
    GLenum m_bindTarget = GL_TEXTURE_2D;
    GLenum m_imageTarget = GL_TEXTURE_2D;
    bool m_ownsOpenGLName = true;
    bool m_maySubsampleOnLoad = false;
};

// A new texture over the image (OutOfMemoryException when it cannot be made).
Texture2d* createTexture2d(VexaImage* image, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter,
                           float borderR, float borderG, float borderB, float borderA, int32_t border);
// A new texture with the default settings and no image, for reading a scene.
Texture2d* createTexture2d();

} // namespace dadozur
