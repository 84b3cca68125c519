#pragma once

// The engine's texture objects: the abstract texture every geometry piece,
// mirror, sky box and overlay refers to, and the empty texture that stands
// wherever no texture was given (drawing with it switches texturing off).
// Textures enter the texture manager in their constructors and leave it in
// their destructors; the handle the manager gives is what leaves the engine.

#include "Core/CoreVertex.h"
#include "DataStructures/String.h"
#include "DataStructures/Url.h"
#include "Vexa/Object.h"
#include "Vexa/Types.h"
#include "Xml/Storable.h"

#include <cstdint>

namespace dadozur {

struct RenderState;
class VexaImage;

// What a shader needs of a texture: the GL name to set a sampler to.
class CgSamplerInterface {
public:
    // 0 means there is nothing to bind.
    virtual unsigned getOpenGLId() = 0;

protected:
    ~CgSamplerInterface() = default;
};

class CoreTexture : public CgSamplerInterface, public virtual VexaObject, public HashInterface, public Storable {
public:
    VEXA_CLASS_NAME(CoreTexture)

    // The GL name to bind; uploads first when needed.
    unsigned getOpenGLId() override { return 0; }
    // Makes the texture current for the following drawing, and undoes that.
    virtual void enable(RenderState& state) = 0;
    virtual void disable(RenderState& state) = 0;
    // Preparation before the main pass of a frame in which the world changed.
    virtual void update(RenderState& state) = 0;
    virtual Url getUrl() = 0;
    virtual void setUrl(const Url& url) = 0;
    // Raw pixels of the image in memory; data is null when there is none.
    virtual void getImageData(const uint8_t*& data, int32_t& colorType, Vec2i& size) = 0;
    // Size of the image last uploaded.
    virtual Vec2i getSize() = 0;
    virtual VexaImage* getImage() = 0;
    virtual Color4f sample(float u, float v) = 0;
    // (1, 1, 1, 0) for textures without light map.
    virtual Color4f sampleLightmap(float u, float v) = 0;
    // The shading normal at barycentric (b0, b1, b2) of the triangle from a
    // normal map; false when the caller must interpolate the vertex normals.
    virtual bool perturbNormal(Vec3f& normal, const CoreTriangleF& triangle, float b0, float b1, float b2) = 0;
    // Whether drawing needs the first (or the light-map) texture coordinates.
    virtual bool usesTexCoords() = 0;
    virtual bool usesLightmapTexCoords() = 0;
    // The texture whose image is the surface colour.
    virtual CoreTexture* getBaseTexture() { return this; }
    virtual void clearLightmaps() {}
    // The image in memory changed: upload again before the next use.
    virtual void invalidate() {}
    // Whether some texel is partly transparent.
    virtual bool isTransparent() = 0;
    // Whether loading a scene may reduce the image to save memory.
    virtual bool maySubsampleOnLoad() { return false; }

protected:
    CoreTexture() = default;
    ~CoreTexture() override = default;
};

class NoTexture : public CoreTexture {
public:
    VEXA_CLASS_NAME(NoTexture)

    // The one NoTexture of the process, made on the first call.
    static NoTexture* getInstance();

    // glDisable(GL_TEXTURE_2D), glEnable(GL_COLOR_MATERIAL).
    void enable(RenderState& state) override;
    void disable(RenderState&) override {}
    void update(RenderState&) override {}
    Url getUrl() override { return Url("NoTexture"); }
    void setUrl(const Url&) override {}
    void getImageData(const uint8_t*& data, int32_t& colorType, Vec2i& size) override;
    Vec2i getSize() override { return Vec2i(0, 0); }
    VexaImage* getImage() override { return nullptr; }
    Color4f sample(float, float) override { return Color4f(1.0f, 1.0f, 1.0f, 1.0f); }
    Color4f sampleLightmap(float, float) override { return Color4f(1.0f, 1.0f, 1.0f, 0.0f); }
    bool perturbNormal(Vec3f&, const CoreTriangleF&, float, float, float) override { return false; }
    bool usesTexCoords() override { return false; }
    bool usesLightmapTexCoords() override { return false; }
    bool isTransparent() override { return false; }
    uint32_t hash() const override { return 0; }
    void initFromXml(SaveContext&) override {}
    // The line "<noTexture />".
    void save(SaveContext& context) override;

private:
    NoTexture();
    ~NoTexture() override;
};

// The one NoTexture (the name the texture code uses).
inline NoTexture* getNoTexture() { return NoTexture::getInstance(); }

// Whether an OpenGL context is current on this thread.
bool hasCurrentGlContext();

// Switches the active texture unit where multitexturing exists; else nothing.
void selectTextureUnit(unsigned unit);

} // namespace dadozur
