#pragma once

// The texture lit surfaces are drawn with: a base texture with an optional
// detail texture, environment map and normal map and their factors, and the
// light maps the light mapper computed for the surface. A shader texture
// (made by the host) holds no light maps and is drawn by a generated shader
// that lights each pixel with the scene light. A light-mapped texture
// (made by create) keeps one light map per light (or up to four lights'
// luminances packed in one map) and weights them by the lights' intensities
// and colours when it is drawn: by its generated shader per fragment, or,
// where no shader can run, mixed on the processor into one texture drawn on
// fixed-function texture units. Changing an intensity needs no new light map.

#include "Scene/RenderState.h"
#include "Image/VexaImage.h"
#include "Texture/CoreTexture.h"
#include "Vexa/Pointer.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace dadozur {

class CgShader;
class VexaImage;

// One light map of a surface, as the light-map manager hands it over.
struct LightmapEntry {
    // The lights whose luminance the map holds in R, G, B, A (-1 unused);
    // an unpacked map uses the first only.
    int32_t lightKeys[4] = {-1, -1, -1, -1};
    Pointer<CoreTexture> texture; // a Texture2d with its image in memory
    bool isFloat = false;
    // Luminance only (one channel per light), packable with others.
    bool isPacked = false;
    Color3f colours[4] = {Color3f(0, 0, 0), Color3f(0, 0, 0), Color3f(0, 0, 0), Color3f(0, 0, 0)};
};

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

    // The shared light-mapped texture of a base texture (a plain texture or
    // a shader texture) and a surface's light maps: single-light luminance
    // maps are packed four (8-bit) or three (16-bit) to a texture, and equal
    // compositions give the same instance. The caller takes its own
    // reference. InvalidArgumentException when maps to be packed differ in
    // size or colour type.
    static RttmTexture* create(CoreTexture* base, const std::vector<LightmapEntry>& entries);
    // Empties the caches of light-mapped textures, packed maps and shaders.
    static void clearCaches();
    // The light-map manager's switches: nearest filtering of the light maps
    // and the shader's four-sample merge; never the shader path.
    static void setCorrectInterpolation(bool on);
    static void setForceSoftwareFallback(bool on);
    static bool correctInterpolation();
    static bool forceSoftwareFallback();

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
    // The light at a light-map coordinate, before tone mapping.
    Color4f sampleLightmap(float u, float v) override;
    // The bump-mapped shading normal from the normal map at the weights b0,
    // b1, b2 of the triangle, in the tangent frame of its texture
    // coordinates; false (normal untouched) without normal map or bumpiness.
    bool perturbNormal(Vec3f& normal, const CoreTriangleF& triangle, float b0, float b1, float b2) override;
    bool usesTexCoords() override { return m_base->usesTexCoords(); }
    bool usesLightmapTexCoords() override;
    CoreTexture* getBaseTexture() override { return m_base.get(); }
    void clearLightmaps() override;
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

    // What the light-map manager pushes into the texture.
    void setLightIntensity(int32_t key, float value);
    void setLightColour(int32_t key, Color3f colour);
    void setAmbientColour(const Color3f& colour);
    void setToneMappingType(int32_t type);
    void setLdmax(float value);
    void setLwmax(float value);
    void setBias(float value);
    void setExposure(float value);

    // The processor's tone map of the fallback (0 exponential, 1 adaptive
    // logarithmic).
    Color3f toneMap(const Color3f& c) const;
    // -ln(max(1 - t, 0.003221)): the light an 8-bit light-map value stands for.
    static float inverseToneMap(float t);
    // Mixes the light maps into the fallback texture when something changed.
    virtual void updateFallbackTexture();
    void releaseFallbackTexture();
    // The key of the software-mixed light map this texture needs.
    std::string fallbackKeyText() const;
    CoreTexture* fallbackTexture() const { return m_fallbackTexture.get(); }
    Vec2i textureSize() const { return m_textureSize; }
    uint32_t slotCount() const { return m_slotCount; }
    int32_t colourCount() const { return m_colourCount; }
    const std::unordered_map<int32_t, uint32_t>& shaderSlots() const { return m_shaderSlots; }
    const std::unordered_map<int32_t, uint32_t>& fallbackSlots() const { return m_fallbackSlots; }
    const std::vector<Pointer<CoreTexture>>& packedByteLightmaps() const { return m_packedByte; }
    const std::vector<Pointer<CoreTexture>>& packedFloatLightmaps() const { return m_packedFloat; }
    const std::vector<Pointer<CoreTexture>>& unpackedByteLightmaps() const { return m_unpackedByte; }
    const std::vector<Pointer<CoreTexture>>& unpackedFloatLightmaps() const { return m_unpackedFloat; }

    bool shaderDirty() const { return m_shaderDirty; }
    bool fallbackDirty() const { return m_fallbackDirty; }
    // Whether the last enable drew through the shader.
    bool drawnByShader() const { return m_shader.get() != nullptr; }

private:
    RttmTexture(CoreTexture* base, const std::vector<LightmapEntry>& entries);
    void assignLightSlots(const std::vector<std::array<int32_t, 4>>& packedByte,
                          const std::vector<std::array<int32_t, 4>>& packedFloat,
                          const std::vector<int32_t>& unpackedByte, const std::vector<int32_t>& unpackedFloat);
    // Adds the light of every map at its pixel (the pixel reader gives it).
    template <class Read> void accumulateLight(Color3f& sum, Read read) const;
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
    unsigned m_lightmapUnits = 0;
    // What the fixed-function path bound, for disable.
    struct FixedParts {
        bool bound = false, base = false, detail = false, combined = false, lightmap = false, environment = false;
    } m_fixed;

    // The light maps and their lights.
    std::vector<Pointer<CoreTexture>> m_packedByte;
    std::vector<Pointer<CoreTexture>> m_packedFloat;
    std::vector<Pointer<CoreTexture>> m_unpackedByte;
    std::vector<Pointer<CoreTexture>> m_unpackedFloat;
    std::vector<Color3f> m_packedLightColours;
    std::vector<int32_t> m_packedLightKeys;
    Vec2i m_textureSize{1, 1};
    Color3f m_ambientColour{0.0f, 0.0f, 0.0f};
    std::vector<float> m_fallbackLightColours;
    std::vector<float> m_lightColours;
    std::vector<float> m_fallbackIntensities;
    std::vector<float> m_lightIntensities;
    uint32_t m_slotCount = 0;
    int32_t m_colourCount = 0;
    std::unordered_map<int32_t, uint32_t> m_shaderSlots;
    std::unordered_map<int32_t, uint32_t> m_fallbackSlots;
    std::string m_fallbackKey;
    Pointer<CoreTexture> m_fallbackTexture;
    Pointer<VexaImage> m_fallbackImage;
    int32_t m_toneMappingType = 0;
    float m_ldmax = 100.0f;
    float m_lwmax = 1.0f;
    float m_bias = 0.85f;
    float m_exposure = 1.0f;
};

} // namespace dadozur
