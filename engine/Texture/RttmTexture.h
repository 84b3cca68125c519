#pragma once

// The texture lit surfaces are drawn with: a base texture with an optional
// detail texture, environment map and normal map and their factors. A
// shader texture (made by the host) holds no light maps and is drawn by a
// generated shader that lights each pixel with the scene light; where no
// shader can run, base and detail are combined on fixed-function texture
// units (or baked into one texture when only one unit exists).

#include "Scene/RenderState.h"
#include "Texture/CoreTexture.h"
#include "Vexa/Pointer.h"

#include <cstdint>

namespace dadozur {

class CgShader;

// What the fixed-function path may use of the graphics card.
struct TextureUnitCaps {
    bool shaders = true;
    bool multitexture = false;
    int units = 1;
    bool cubeMap = false;
    bool envCombine = false;
};

// Routes the texture-coordinate calls of the drawing code while an
// RttmTexture is bound: texture unit i receives coordinate set
// unitCoordSet[i] (units 0 to 3).
class RttmTextureGLCallOverrides : public GLCallOverrides {
public:
    void texCoord2f(float s, float t) override;
    void texCoord2fv(const float* st) override;
    void multiTexCoord2f(GLenum unit, float s, float t) override;
    void multiTexCoord2fv(GLenum unit, const float* st) override;
    void texCoordPointer(GLenum unit, GLint size, GLenum type, GLsizei stride, const void* pointer) override;
    void enableTexCoordArray(GLenum unit) override;
    void disableTexCoordArray(GLenum unit) override;

    int unitCoordSet[4] = {0, 1, 2, 3};
    // Whether units 1 to 3 exist (set when the texture is bound).
    bool multitexture = false;

private:
    template <class Call> void forEachUnitOf(GLenum set, Call call);
    // The same for the client-side arrays, the client unit switched per unit.
    template <class Call> void forEachClientUnitOf(GLenum set, Call call);
};

class RttmTexture : public CoreTexture {
public:
    VEXA_CLASS_NAME(RttmTexture)

    // Keys of the components and factors.
    static constexpr int32_t kBase = 0x10001;
    static constexpr int32_t kDetail = 0x10002;
    static constexpr int32_t kEnvironment = 0x10003;
    static constexpr int32_t kNormal = 0x10004;
    static constexpr int32_t kBaseTexScale = 0x10011;
    static constexpr int32_t kReflectivity = 0x10012;
    static constexpr int32_t kBumpiness = 0x10013;
    static constexpr int32_t kBumpScale = 0x10014;
    static constexpr int32_t kLocalAmbientLight = 0x10015;

    // A shader texture; a null component is the default texture.
    RttmTexture(CoreTexture* base, CoreTexture* detail, float baseTexScale, CoreTexture* environment,
                float reflectivity, CoreTexture* normal, float bumpiness, float bumpScale);
    // For the scene-file reader, before initFromXml.
    RttmTexture();
    ~RttmTexture() override;

    // The capabilities read from GLEW, lowered by the override if one is set.
    static TextureUnitCaps unitCaps();
    // Lowers what the fixed-function path and the shader path may use (null
    // goes back to the card's own capabilities).
    static void overrideUnitCaps(const TextureUnitCaps* caps);

    // The GPU path when the variant's shader runs, else the fixed-function
    // path; nothing while texturing is off.
    void enable(RenderState& state) override;
    void disable(RenderState& state) override;
    void update(RenderState&) override {}
    // "RttmTexture: ", the path of the base texture's locator, "; ".
    Url getUrl() override;
    void setUrl(const Url&) override {}
    void getImageData(const uint8_t*& data, int32_t& colorType, Vec2i& size) override;
    Vec2i getSize() override { return m_base->getSize(); }
    VexaImage* getImage() override { return nullptr; }
    // The base at the scaled coordinates, the detail added less a half.
    Color4f sample(float u, float v) override;
    // The local ambient light (a shader texture has no light maps).
    Color4f sampleLightmap(float u, float v) override;
    // The bump-mapped shading normal from the normal map at the weights b0,
    // b1, b2 of the triangle, in the tangent frame of its texture
    // coordinates; false (normal untouched) without normal map or bumpiness.
    bool perturbNormal(Vec3f& normal, const CoreTriangleF& triangle, float b0, float b1, float b2) override;
    bool usesTexCoords() override { return m_base->usesTexCoords(); }
    bool usesLightmapTexCoords() override;
    CoreTexture* getBaseTexture() override { return m_base.get(); }
    bool isTransparent() override { return m_base->isTransparent(); }
    uint32_t hash() const override;
    // The "rttmTexture" element. A damaged element raises FileException and
    // leaves the texture as it was.
    void initFromXml(SaveContext& context) override;
    void save(SaveContext& context) override;

    // The textures the fixed-function path binds; each want flag becomes
    // whether it is bound. Returns the number of units used.
    int chooseTextureUnits(const TextureUnitCaps& caps, bool& base, bool& detail, bool& combined, bool& lightmap,
                           bool& environment, int reservedUnits);
    void bindFixedFunction(RenderState& state, const TextureUnitCaps& caps, bool base, bool detail, bool combined,
                           bool lightmap, bool environment);
    void unbindFixedFunction(RenderState& state, const TextureUnitCaps& caps, bool base, bool detail,
                             bool combined, bool lightmap, bool environment);
    // Every texture unit back to OpenGL's default environment.
    static void resetTextureUnits(const TextureUnitCaps& caps);
    const RttmTextureGLCallOverrides& glCallOverrides() const { return m_glCallOverrides; }
    bool noLightmaps() const { return m_noLightmaps; }

    // Components and factors by key: false (or null, 0) for another key.
    bool setComponent(int32_t key, CoreTexture* texture);
    CoreTexture* getComponent(int32_t key) const;
    bool setFactor(int32_t key, float value);
    float getFactor(int32_t key) const;

    bool shaderDirty() const { return m_shaderDirty; }
    bool fallbackDirty() const { return m_fallbackDirty; }
    // Whether the last enable drew through the shader.
    bool drawnByShader() const { return m_shader.get() != nullptr; }

private:
    CgShader* acquireShader(RenderState& state);
    void enableShader(RenderState& state);
    CoreTexture* makeCombinedTexture();
    bool isDefault(const Pointer<CoreTexture>& texture) const;
    bool environmentActive() const;
    bool normalActive() const;

    Pointer<CgShader> m_shader;
    Pointer<CoreTexture> m_base;
    Pointer<CoreTexture> m_detail;
    Pointer<CoreTexture> m_environment;
    Pointer<CoreTexture> m_normal;
    float m_baseTexScale = 1.0f;
    float m_reflectivity = 0.0f;
    float m_bumpiness = 0.0f;
    float m_bumpScale = 1.0f;
    float m_localAmbientLight = 0.0f;
    bool m_shaderDirty = true;
    bool m_fallbackDirty = true;
    bool m_noLightmaps = true;
    Pointer<CoreTexture> m_combined;
    RttmTextureGLCallOverrides m_glCallOverrides;
    // The texture units the GPU path bound, for disable.
    bool m_unitsBound = false;
    // What the fixed-function path bound, for disable.
    struct FixedParts {
        bool bound = false, base = false, detail = false, combined = false, lightmap = false, environment = false;
    } m_fixed;
};

} // namespace dadozur
