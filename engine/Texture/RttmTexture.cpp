#include "Texture/RttmTexture.h"

#include "Scene/RenderState.h"
#include "Texture/CgShader.h"
#include "Texture/LightmapShaderDesc.h"
#include "Texture/TextureManager.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <cstdio>
#include <new>
#include <string>
#include <unordered_map>

namespace dadozur {

namespace {

constexpr unsigned kBaseUnit = 0;
constexpr unsigned kDetailUnit = 1;
constexpr unsigned kNormalUnit = 3;

// One compiled shader per variant for the process; a variant that failed is
// kept as null, so that it is not compiled again.
std::unordered_map<int32_t, Pointer<CgShader>>& shaderCache()
{
    static auto* cache = new std::unordered_map<int32_t, Pointer<CgShader>>;
    return *cache;
}

bool texturingOn()
{
    return !runtimeInstance || runtimeInstance->settings.useTextures;
}

bool texturesShown()
{
    return !runtimeInstance || runtimeInstance->settings.useBaseTextures;
}

CoreTexture* orDefault(CoreTexture* texture)
{
    return texture ? texture : getNoTexture();
}

} // namespace

RttmTexture::RttmTexture(CoreTexture* base, CoreTexture* detail, float baseTexScale, CoreTexture* environment,
                         float reflectivity, CoreTexture* normal, float bumpiness, float bumpScale)
    : m_base(orDefault(base)), m_detail(orDefault(detail)), m_environment(orDefault(environment)),
      m_normal(orDefault(normal)), m_baseTexScale(baseTexScale), m_reflectivity(reflectivity),
      m_bumpiness(bumpiness), m_bumpScale(bumpScale)
{
    TextureManager::instance()->registerTexture(this);
}

RttmTexture::~RttmTexture()
{
    TextureManager::instance()->removeTexture(this);
}

bool RttmTexture::isDefault(const Pointer<CoreTexture>& texture) const
{
    return texture.get() == nullptr || texture.get() == getNoTexture();
}

bool RttmTexture::environmentActive() const
{
    return GLEW_ARB_texture_cube_map && !isDefault(m_environment) && m_reflectivity != 0.0f;
}

bool RttmTexture::normalActive() const
{
    return !isDefault(m_normal) && m_bumpiness != 0.0f && (m_noLightmaps || environmentActive());
}

CgShader* RttmTexture::acquireShader(RenderState& state)
{
    if (!GLEW_ARB_multitexture)
        return nullptr;
    LightmapShaderDesc desc;
    desc.perPixelLighting = m_noLightmaps;
    desc.baseTexture = !isDefault(m_base);
    desc.detailTexture = !isDefault(m_detail);
    // The programs written have no environment lookup: the reflection of a
    // shader texture is not drawn.
    desc.environmentMap = false;
    desc.bumpMap = normalActive();
    desc.samplerKind = GLEW_ATI_texture_float || !GLEW_NV_float_buffer ? "tex2d" : "texrect";
    desc.bilinear = false;
    desc.modulateVertexColour = true;
    desc.toneMapping = "exponential";
    const int32_t variant = desc.variantNumber();
    auto& cache = shaderCache();
    if (auto found = cache.find(variant); found != cache.end())
        return found->second.get();
    desc.generate();
    Pointer<CgShader> shader = new (std::nothrow) CgShader(desc.vertexSource, desc.fragmentSource);
    if (!shader.get())
        throw new OutOfMemoryException("Texture/RttmTexture", __LINE__);
    try {
        shader->bind(state);
        shader->unbind();
    } catch (CgException* e) {
        std::printf("\nWarning: Software fallback for lightmap-mixing enabled!\n");
        std::fflush(stdout);
        delete e;
        shader = nullptr;
    }
    cache[variant] = shader;
    return shader.get();
}

void RttmTexture::enableShader(RenderState& state)
{
    const bool shown = texturesShown();
    const bool base = !isDefault(m_base), detail = !isDefault(m_detail), bump = normalActive();
    // Uploaded before the program is bound, so that binding samplers never
    // uploads in between.
    const unsigned baseId = base ? (shown ? m_base->getOpenGLId() : getWhiteTexture()->getOpenGLId()) : 0;
    const unsigned detailId = detail ? (shown ? m_detail->getOpenGLId() : getGrayTexture()->getOpenGLId()) : 0;
    const unsigned normalId = bump ? m_normal->getOpenGLId() : 0;
    m_shader->bind(state);
    m_unitsBound = true;
    if (base) {
        m_shader->setSampler("baseTex", baseId, kBaseUnit);
        m_shader->setFloat("baseTexScale", m_baseTexScale);
    }
    if (detail)
        m_shader->setSampler("detailTex", detailId, kDetailUnit);
    if (bump) {
        m_shader->setSampler("normalTex", normalId, kNormalUnit);
        m_shader->setFloat("bumpiness", m_bumpiness);
        m_shader->setFloat("bumpScale", m_bumpScale);
    }
}

void RttmTexture::enable(RenderState& state)
{
    if (!texturingOn())
        return;
    if (m_shaderDirty) {
        m_shaderDirty = false;
        m_shader = acquireShader(state);
    }
    if (m_shader.get()) {
        try {
            enableShader(state);
            return;
        } catch (CgException* e) {
            delete e;
            m_shader->unbind();
            m_shader = nullptr;
            std::printf("\n Warning: Software fallback for lightmap-mixing enabled! \n");
            std::fflush(stdout);
        }
    }
    // Fixed-function path: the base texture alone.
    m_base->enable(state);
}

void RttmTexture::disable(RenderState& state)
{
    if (m_shader.get()) {
        m_shader->unbind();
        if (m_unitsBound) {
            for (unsigned unit : {kDetailUnit, kNormalUnit}) {
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, 0);
            }
            glActiveTexture(GL_TEXTURE0);
            m_unitsBound = false;
        }
        return;
    }
    m_base->disable(state);
}

Url RttmTexture::getUrl()
{
    std::string text = "RttmTexture: ";
    text += isDefault(m_base) ? "NULL" : m_base->getUrl().getPath().c_str();
    text += "; ";
    return Url(text.c_str());
}

void RttmTexture::getImageData(const uint8_t*& data, int32_t& colorType, Vec2i& size)
{
    m_base->getImageData(data, colorType, size);
}

Color4f RttmTexture::sample(float u, float v)
{
    Color4f c = m_base->sample(u / m_baseTexScale, v / m_baseTexScale);
    if (!isDefault(m_detail)) {
        const Color4f d = m_detail->sample(u, v);
        c.r += d.r - 0.5f;
        c.g += d.g - 0.5f;
        c.b += d.b - 0.5f;
    }
    return c;
}

Color4f RttmTexture::sampleLightmap(float, float)
{
    return Color4f(m_localAmbientLight, m_localAmbientLight, m_localAmbientLight, 1.0f);
}

bool RttmTexture::usesLightmapTexCoords()
{
    return GLEW_ARB_multitexture != 0;
}

uint32_t RttmTexture::hash() const
{
    char text[256];
    std::snprintf(text, sizeof text, "0_0_0_0_%p_%p_%f_%p_%f_%p_%f_%f_%f_", static_cast<void*>(m_base.get()),
                  static_cast<void*>(m_detail.get()), m_baseTexScale, static_cast<void*>(m_environment.get()),
                  m_reflectivity, static_cast<void*>(m_normal.get()), m_bumpiness, m_bumpScale,
                  m_localAmbientLight);
    return String(text).hash();
}

bool RttmTexture::setComponent(int32_t key, CoreTexture* texture)
{
    Pointer<CoreTexture>* slot = key == kBase          ? &m_base
                                 : key == kDetail      ? &m_detail
                                 : key == kEnvironment ? &m_environment
                                 : key == kNormal      ? &m_normal
                                                       : nullptr;
    if (!slot)
        return false;
    *slot = orDefault(texture);
    m_shaderDirty = true;
    return true;
}

CoreTexture* RttmTexture::getComponent(int32_t key) const
{
    switch (key) {
    case kBase: return m_base.get();
    case kDetail: return m_detail.get();
    case kEnvironment: return m_environment.get();
    case kNormal: return m_normal.get();
    default: return nullptr;
    }
}

bool RttmTexture::setFactor(int32_t key, float value)
{
    switch (key) {
    case kBaseTexScale: m_baseTexScale = value; return true;
    case kReflectivity: m_reflectivity = value; m_shaderDirty = true; return true;
    case kBumpiness: m_bumpiness = value; m_shaderDirty = true; return true;
    case kBumpScale: m_bumpScale = value; return true;
    case kLocalAmbientLight:
        if (value != m_localAmbientLight)
            m_fallbackDirty = true;
        m_localAmbientLight = value;
        return true;
    default: return false;
    }
}

float RttmTexture::getFactor(int32_t key) const
{
    switch (key) {
    case kBaseTexScale: return m_baseTexScale;
    case kReflectivity: return m_reflectivity;
    case kBumpiness: return m_bumpiness;
    case kBumpScale: return m_bumpScale;
    case kLocalAmbientLight: return m_localAmbientLight;
    default: return 0.0f;
    }
}

} // namespace dadozur
