#pragma once

// The texture lit surfaces are drawn with: a base texture with an optional
// detail texture, environment map and normal map and their factors. A
// shader texture (made by the host) holds no light maps and is drawn by a
// generated shader that lights each pixel with the scene light; where no
// shader can run, its base texture is drawn by the fixed-function path.

#include "Texture/CoreTexture.h"
#include "Vexa/Pointer.h"

#include <cstdint>

namespace dadozur {

class CgShader;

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
    ~RttmTexture() override;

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
    bool perturbNormal(Vec3f&, const CoreTriangleF&, float, float, float) override { return false; }
    bool usesTexCoords() override { return m_base->usesTexCoords(); }
    bool usesLightmapTexCoords() override;
    CoreTexture* getBaseTexture() override { return m_base.get(); }
    bool isTransparent() override { return m_base->isTransparent(); }
    uint32_t hash() const override;
    void initFromXml(SaveContext&) override {}
    void save(SaveContext&) override {}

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
    // The texture units the GPU path bound, for disable.
    bool m_unitsBound = false;
};

} // namespace dadozur
