#pragma once

// A GL cube-map texture of six 2D faces sharing one GL name: face 0 makes
// (and on a new upload replaces) the name, the other five upload into it.
// An environment cube map renders the scene from a fixed point into its
// faces in update; a static one is built from six images.

#include "Texture/CoreTexture.h"
#include "Texture/Texture2d.h"
#include "Vexa/Pointer.h"

#include <GL/glew.h>

namespace dadozur {

class TextureCubeMap : public CoreTexture {
public:
    VEXA_CLASS_NAME(TextureCubeMap)

    // Draws the scene of a render state for update in place of the render
    // state's world (tests draw a scene of their own); null: the world.
    using SceneRenderer = void (*)(RenderState& state);
    static void setSceneRenderer(SceneRenderer renderer);

    // Empty faces, not registered (for reading a scene).
    TextureCubeMap();
    // An environment map rendered from camPos into square faces of edge + 2 * border.
    TextureCubeMap(const Vec3f& camPos, int32_t edge, bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter,
                   float borderR, float borderG, float borderB, float borderA, int32_t border);
    // A static map of six images in the order +X, -X, +Y, -Y, +Z, -Z.
    TextureCubeMap(VexaImage* const images[6], bool repeatS, bool repeatT, GLenum minFilter, GLenum magFilter,
                   float borderR, float borderG, float borderB, float borderA, int32_t border);
    ~TextureCubeMap() override;

    unsigned getOpenGLId() override;
    void enable(RenderState& state) override;
    void disable(RenderState& state) override;
    // Renders the six faces from camPos (environment maps only).
    void update(RenderState& state) override;
    Url getUrl() override { return face(0)->getUrl(); }
    void setUrl(const Url& url) override { face(0)->setUrl(url); }
    void getImageData(const uint8_t*& data, int32_t& colorType, Vec2i& size) override
    {
        face(0)->getImageData(data, colorType, size);
    }
    Vec2i getSize() override { return face(0)->getSize(); }
    VexaImage* getImage() override { return face(0)->getImage(); }
    Color4f sample(float u, float v) override { return face(0)->sample(u, v); }
    Color4f sampleLightmap(float u, float v) override { return face(0)->sampleLightmap(u, v); }
    bool perturbNormal(Vec3f&, const CoreTriangleF&, float, float, float) override { return false; }
    bool usesTexCoords() override { return face(0)->usesTexCoords(); }
    bool usesLightmapTexCoords() override { return face(0)->usesLightmapTexCoords(); }
    void invalidate() override;
    bool isTransparent() override;
    // The sum of the faces' hashes (modulo 2^32).
    uint32_t hash() const override;

    void initFromXml(SaveContext& context) override;
    void save(SaveContext& context) override;

    // Face i (NullPointerException when it is empty).
    Texture2d* face(int i) const;
    bool getAutoUpdate() const { return m_autoUpdate; }
    const Vec3f& getCamPos() const { return m_camPos; }

private:
    void setUpFaces();
    void prepareUpload();

    Pointer<Texture2d> m_faces[6];
    bool m_autoUpdate = false;
    Vec3f m_camPos{0.0f, 0.0f, 0.0f};
};

// The scene-file reader's cube map (OutOfMemoryException when it cannot be made).
TextureCubeMap* createTextureCubeMap();

} // namespace dadozur
