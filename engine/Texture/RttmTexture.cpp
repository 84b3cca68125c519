#include "Texture/RttmTexture.h"

#include "APIs/TirkReporter.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreXmlHelpers.h"
#include "DataStructures/CFormat.h"
#include "File/File.h"
#include "Image/VexaImage.h"
#include "Scene/RenderState.h"
#include "Status/Exception.h"
#include "Texture/CgShader.h"
#include "Texture/LightmapShaderDesc.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureCubeMap.h"
#include "Texture/TextureManager.h"
#include "Vexa/Runtime.h"
#include "Xml/XmlNode.h"

#include <GL/glew.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <unordered_map>

namespace dadozur {

namespace {

constexpr unsigned kBaseUnit = 0;
constexpr unsigned kDetailUnit = 1;
constexpr unsigned kEnvironmentUnit = 2;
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

const char* const source = "Texture/RttmTexture";

bool capsOverridden = false;
TextureUnitCaps overriddenCaps;

void activeUnit(const TextureUnitCaps& caps, int unit)
{
    if (caps.multitexture)
        glActiveTextureARB(GL_TEXTURE0_ARB + unit);
}

void setCombiner(GLenum rgbMode, GLenum rgb0, GLenum rgb1, GLenum alphaMode, GLenum alpha0, GLenum alpha1)
{
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, rgbMode);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, rgb0);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, rgb1);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB_ARB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, alphaMode);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA_ARB, alpha0);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA_ARB, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA_ARB, alpha1);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA_ARB, GL_SRC_ALPHA);
}

void loadTextureScale(float scale)
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(scale, scale, scale);
    glMatrixMode(GL_MODELVIEW);
}

// A scene-file number: absent gives the default; text that is no finite
// number raises FileException.
float readFloat(const XmlNode& element, const char* name, float defaultValue)
{
    const XmlAttributeNode* attribute = element.getAttribute(name);
    if (!attribute)
        return defaultValue;
    const std::string& text = attribute->getValue();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        throw new FileException(source, __LINE__,
                                formatCString("rttmTexture: Attribut %s ist keine Zahl.", name).c_str(), nullptr);
    return value;
}

// The component of a child element: the texture of its first child.
CoreTexture* readComponent(XmlNode& element, const char* name, bool cubeMap)
{
    for (int k = 0; k < element.getChildCount(); ++k) {
        auto* child = dynamic_cast<XmlNode*>(element.getChildAt(k));
        if (!child || child->getName() != name)
            continue;
        XmlNode* ref = child->getChildCount() > 0 ? dynamic_cast<XmlNode*>(child->getChildAt(0)) : nullptr;
        CoreTexture* texture = readTexRef(ref);
        const bool isDefault = texture == nullptr || texture == coreDefaultTexture() || texture == getNoTexture();
        if (!isDefault && (dynamic_cast<TextureCubeMap*>(texture) != nullptr) != cubeMap)
            throw new FileException(source, __LINE__,
                                    formatCString("rttmTexture: %s verweist auf eine Textur falscher Art.", name)
                                        .c_str(),
                                    nullptr);
        return texture;
    }
    return getNoTexture();
}

} // namespace

template <class Call> void RttmTextureGLCallOverrides::forEachUnitOf(GLenum set, Call call)
{
    if (set == GL_TEXTURE0_ARB + static_cast<GLenum>(unitCoordSet[0]))
        call(0);
    if (!multitexture)
        return;
    for (int i = 1; i < 4; ++i)
        if (set == GL_TEXTURE0_ARB + static_cast<GLenum>(unitCoordSet[i]))
            call(i);
}

void RttmTextureGLCallOverrides::texCoord2f(float s, float t)
{
    multiTexCoord2f(GL_TEXTURE0_ARB, s, t);
}

void RttmTextureGLCallOverrides::texCoord2fv(const float* st)
{
    multiTexCoord2fv(GL_TEXTURE0_ARB, st);
}

void RttmTextureGLCallOverrides::multiTexCoord2f(GLenum unit, float s, float t)
{
    forEachUnitOf(unit, [&](int i) {
        if (i == 0)
            glTexCoord2f(s, t);
        else
            glMultiTexCoord2fARB(GL_TEXTURE0_ARB + i, s, t);
    });
}

void RttmTextureGLCallOverrides::multiTexCoord2fv(GLenum unit, const float* st)
{
    forEachUnitOf(unit, [&](int i) {
        if (i == 0)
            glTexCoord2fv(st);
        else
            glMultiTexCoord2fvARB(GL_TEXTURE0_ARB + i, st);
    });
}

template <class Call> void RttmTextureGLCallOverrides::forEachClientUnitOf(GLenum set, Call call)
{
    bool switched = false;
    forEachUnitOf(set, [&](int i) {
        if (i > 0) {
            glClientActiveTextureARB(GL_TEXTURE0_ARB + i);
            switched = true;
        }
        call();
    });
    if (switched)
        glClientActiveTextureARB(GL_TEXTURE0_ARB);
}

void RttmTextureGLCallOverrides::texCoordPointer(GLenum unit, GLint size, GLenum type, GLsizei stride,
                                                 const void* pointer)
{
    forEachClientUnitOf(unit, [&] { glTexCoordPointer(size, type, stride, pointer); });
}

void RttmTextureGLCallOverrides::enableTexCoordArray(GLenum unit)
{
    forEachClientUnitOf(unit, [] { glEnableClientState(GL_TEXTURE_COORD_ARRAY); });
}

void RttmTextureGLCallOverrides::disableTexCoordArray(GLenum unit)
{
    forEachClientUnitOf(unit, [] { glDisableClientState(GL_TEXTURE_COORD_ARRAY); });
}

TextureUnitCaps RttmTexture::unitCaps()
{
    TextureUnitCaps caps;
    caps.multitexture = GLEW_ARB_multitexture != 0;
    caps.units = 1;
    if (caps.multitexture) {
        GLint units = 1;
        glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
        caps.units = std::max(1, static_cast<int>(units));
    }
    caps.cubeMap = GLEW_ARB_texture_cube_map != 0;
    caps.envCombine = GLEW_ARB_texture_env_combine != 0;
    caps.shaders = caps.multitexture;
    if (capsOverridden) {
        caps.shaders = caps.shaders && overriddenCaps.shaders;
        caps.multitexture = caps.multitexture && overriddenCaps.multitexture;
        caps.units = caps.multitexture ? std::min(caps.units, std::max(1, overriddenCaps.units)) : 1;
        caps.cubeMap = caps.cubeMap && overriddenCaps.cubeMap;
        caps.envCombine = caps.envCombine && overriddenCaps.envCombine;
    }
    return caps;
}

void RttmTexture::overrideUnitCaps(const TextureUnitCaps* caps)
{
    capsOverridden = caps != nullptr;
    if (caps)
        overriddenCaps = *caps;
}

RttmTexture::RttmTexture(CoreTexture* base, CoreTexture* detail, float baseTexScale, CoreTexture* environment,
                         float reflectivity, CoreTexture* normal, float bumpiness, float bumpScale)
    : m_base(orDefault(base)), m_detail(orDefault(detail)), m_environment(orDefault(environment)),
      m_normal(orDefault(normal)), m_baseTexScale(baseTexScale), m_reflectivity(reflectivity),
      m_bumpiness(bumpiness), m_bumpScale(bumpScale)
{
    TextureManager::instance()->registerTexture(this);
}

RttmTexture::RttmTexture()
    : m_base(getNoTexture()), m_detail(getNoTexture()), m_environment(getNoTexture()), m_normal(getNoTexture()),
      m_noLightmaps(false)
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
    if (!unitCaps().shaders)
        return nullptr;
    LightmapShaderDesc desc;
    desc.perPixelLighting = m_noLightmaps;
    desc.baseTexture = !isDefault(m_base);
    desc.detailTexture = !isDefault(m_detail);
    desc.environmentMap = environmentActive();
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
    const bool environment = environmentActive();
    const unsigned environmentId = environment ? m_environment->getOpenGLId() : 0;
    m_shader->bind(state);
    m_unitsBound = true;
    if (base) {
        m_shader->setSampler("baseTex", baseId, kBaseUnit);
        m_shader->setFloat("baseTexScale", m_baseTexScale);
    }
    if (detail)
        m_shader->setSampler("detailTex", detailId, kDetailUnit);
    if (environment) {
        m_shader->setSampler("envTex", environmentId, kEnvironmentUnit, GL_TEXTURE_CUBE_MAP);
        m_shader->setFloat("reflectivity", m_reflectivity);
    }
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
    const TextureUnitCaps caps = unitCaps();
    bool base = true, detail = true, combined = false, lightmap = true, environment = true;
    chooseTextureUnits(caps, base, detail, combined, lightmap, environment, 0);
    bindFixedFunction(state, caps, base, detail, combined, lightmap, environment);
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
            glActiveTexture(GL_TEXTURE0 + kEnvironmentUnit);
            glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
            glActiveTexture(GL_TEXTURE0);
            m_unitsBound = false;
        }
        return;
    }
    if (m_fixed.bound)
        unbindFixedFunction(state, unitCaps(), m_fixed.base, m_fixed.detail, m_fixed.combined, m_fixed.lightmap,
                            m_fixed.environment);
}

int RttmTexture::chooseTextureUnits(const TextureUnitCaps& caps, bool& base, bool& detail, bool& combined,
                                    bool& lightmap, bool& environment, int reservedUnits)
{
    const int units = (caps.multitexture ? caps.units : 1) - reservedUnits;
    combined = false;
    const bool shown = texturesShown();
    base = base && !isDefault(m_base) && shown;
    detail = detail && !isDefault(m_detail) && shown;
    // This engine holds no light maps yet (every texture draws without
    // them), so no light-map unit is ever wanted.
    lightmap = false;
    environment = environment && caps.cubeMap && !isDefault(m_environment) && m_reflectivity != 0.0f;
    int count = int(base) + int(detail) + int(lightmap) + int(environment);
    if (count <= units)
        return count;
    if (base && detail) {
        base = detail = false;
        combined = true;
        --count;
    }
    if (count > units && environment) {
        environment = false;
        --count;
    }
    if (count > units && lightmap) {
        lightmap = false;
        --count;
    }
    return count;
}

CoreTexture* RttmTexture::makeCombinedTexture()
{
    Vec2i size = m_detail->getSize();
    // A detail texture never uploaded has no size: take the base's, else a
    // small square.
    if (size.x <= 0 || size.y <= 0)
        size = m_base->getSize();
    if (size.x <= 0 || size.y <= 0)
        size = Vec2i(64, 64);
    Pointer<VexaImage> image = new (std::nothrow) VexaImage(ColorType::rgb_3x8bit, size);
    if (!image.get())
        throw new OutOfMemoryException(source, __LINE__);
    // Texel centres, so that each texel gets one sample.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size.x);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size.y);
            Color4f c = sample(u, v);
            c.r = std::clamp(c.r, 0.0f, 1.0f);
            c.g = std::clamp(c.g, 0.0f, 1.0f);
            c.b = std::clamp(c.b, 0.0f, 1.0f);
            image->setColor(c, x, y);
        }
    m_combined = createTexture2d(image.get(), true, true, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 1.0f, 1.0f, 1.0f,
                                 1.0f, 0);
    return m_combined.get();
}

void RttmTexture::bindFixedFunction(RenderState& state, const TextureUnitCaps& caps, bool base, bool detail,
                                    bool combined, bool lightmap, bool environment)
{
    state.glCallOverrides = &m_glCallOverrides;
    m_glCallOverrides.multitexture = caps.multitexture;
    for (int i = 0; i < 4; ++i)
        m_glCallOverrides.unitCoordSet[i] = i;
    const float scale = m_baseTexScale != 0.0f ? 1.0f / m_baseTexScale : 1.0f;
    int unit = 0;
    if (base && detail) {
        activeUnit(caps, 0);
        m_base->enable(state);
        setCombiner(GL_ADD_SIGNED_ARB, GL_TEXTURE0_ARB, GL_TEXTURE1_ARB, GL_REPLACE, GL_TEXTURE0_ARB,
                    GL_TEXTURE0_ARB);
        loadTextureScale(scale);
        m_glCallOverrides.unitCoordSet[1] = 0;
        activeUnit(caps, 1);
        m_detail->enable(state);
        setCombiner(GL_MODULATE, GL_PRIMARY_COLOR_ARB, GL_PREVIOUS_ARB, GL_MODULATE, GL_PRIMARY_COLOR_ARB,
                    GL_PREVIOUS_ARB);
        unit = 2;
    } else if (base) {
        activeUnit(caps, 0);
        m_base->enable(state);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        loadTextureScale(scale);
        unit = 1;
    } else if (detail) {
        activeUnit(caps, 0);
        m_detail->enable(state);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        unit = 1;
    } else if (combined) {
        CoreTexture* texture = m_combined.get() ? m_combined.get() : makeCombinedTexture();
        activeUnit(caps, 0);
        texture->enable(state);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        unit = 1;
    }
    // (A light map is bound here once light-mapped textures exist: none is
    // ever chosen for now.)
    lightmap = false;
    if (environment) {
        activeUnit(caps, unit);
        m_environment->enable(state);
        if (unit < 4)
            m_glCallOverrides.unitCoordSet[unit] = 0;
        for (GLenum coord : {GL_S, GL_T, GL_R})
            glTexGeni(coord, GL_TEXTURE_GEN_MODE, GL_REFLECTION_MAP_ARB);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glEnable(GL_TEXTURE_GEN_R);
        const float colour[4] = {m_reflectivity, m_reflectivity, m_reflectivity, m_reflectivity};
        glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
        setCombiner(GL_INTERPOLATE_ARB, GL_TEXTURE, GL_PREVIOUS_ARB, GL_REPLACE, GL_PREVIOUS_ARB, GL_PREVIOUS_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB_ARB, GL_CONSTANT_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB_ARB, GL_SRC_COLOR);
        float modelview[16];
        glGetFloatv(GL_TRANSPOSE_MODELVIEW_MATRIX_ARB, modelview);
        glMatrixMode(GL_TEXTURE);
        glLoadMatrixf(modelview);
        glMatrixMode(GL_MODELVIEW);
    }
    activeUnit(caps, 0);
    m_fixed = FixedParts{true, base, detail, combined, lightmap, environment};
}

void RttmTexture::unbindFixedFunction(RenderState& state, const TextureUnitCaps& caps, bool base, bool detail,
                                      bool combined, bool lightmap, bool environment)
{
    state.glCallOverrides = &GLCallOverridesDefault::instance();
    resetTextureUnits(caps);
    int unit = 0;
    if (base && detail) {
        activeUnit(caps, 0);
        m_base->disable(state);
        activeUnit(caps, 1);
        m_detail->disable(state);
        unit = 2;
    } else if (base || detail || combined) {
        activeUnit(caps, 0);
        (base ? m_base : detail ? m_detail : m_combined)->disable(state);
        unit = 1;
    }
    (void)lightmap;
    if (environment) {
        activeUnit(caps, unit);
        m_environment->disable(state);
    }
    activeUnit(caps, 0);
    m_fixed = FixedParts{};
}

void RttmTexture::resetTextureUnits(const TextureUnitCaps& caps)
{
    const int units = caps.multitexture ? caps.units : 1;
    for (int unit = 0; unit < units; ++unit) {
        activeUnit(caps, unit);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        if (caps.envCombine) {
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, GL_MODULATE);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, GL_MODULATE);
            const GLenum sources[3] = {GL_TEXTURE, GL_PREVIOUS_ARB, GL_CONSTANT_ARB};
            const GLenum rgbOperands[3] = {GL_SRC_COLOR, GL_SRC_COLOR, GL_SRC_ALPHA};
            for (int k = 0; k < 3; ++k) {
                glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB + k, sources[k]);
                glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA_ARB + k, sources[k]);
                glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB + k, rgbOperands[k]);
                glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA_ARB + k, GL_SRC_ALPHA);
            }
        }
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        glDisable(GL_TEXTURE_2D);
        if (caps.cubeMap)
            glDisable(GL_TEXTURE_CUBE_MAP_ARB);
    }
    activeUnit(caps, 0);
}

void RttmTexture::save(SaveContext& context)
{
    if (context.cancelled)
        return;
    TirkReporter::report(context, -1.0);
    File& file = *context.file;
    file.write("<rttmTexture ");
    file.writeAttribute("noLightmaps", m_noLightmaps);
    file.writeAttribute("baseTexScale", m_baseTexScale);
    file.writeAttribute("reflectivity", m_reflectivity);
    file.writeAttribute("bumpiness", m_bumpiness);
    file.writeAttribute("bumpScale", m_bumpScale);
    file.writeAttribute("localAmbientLight", m_localAmbientLight);
    file.writeLine(">");
    const std::pair<const char*, CoreTexture*> components[4] = {{"texture", m_base.get()},
                                                                {"detailTex", m_detail.get()},
                                                                {"envTex", m_environment.get()},
                                                                {"normalTex", m_normal.get()}};
    for (const auto& [name, texture] : components) {
        file.writeLine(formatCString("<%s>", name).c_str());
        writeTexRef(context, texture);
        file.writeLine(formatCString("</%s>", name).c_str());
    }
    file.writeLine("</rttmTexture>");
}

void RttmTexture::initFromXml(SaveContext& context)
{
    if (context.cancelled)
        return;
    TirkReporter::report(context, -1.0);
    XmlNode* element = context.node;
    if (!element || element->getName() != "rttmTexture")
        return;
    // Everything is read and checked before any field changes.
    const bool noLightmaps = element->getAttributeString("noLightmaps", "") == String("true");
    const float baseTexScale = readFloat(*element, "baseTexScale", 1.0f);
    const float reflectivity = readFloat(*element, "reflectivity", 0.0f);
    const float bumpiness = readFloat(*element, "bumpiness", 0.0f);
    const float bumpScale = readFloat(*element, "bumpScale", 1.0f);
    const float localAmbientLight = readFloat(*element, "localAmbientLight", 0.0f);
    if (baseTexScale == 0.0f)
        throw new FileException(source, __LINE__, "rttmTexture: baseTexScale darf nicht 0 sein.", nullptr);
    CoreTexture* base = readComponent(*element, "texture", false);
    CoreTexture* detail = readComponent(*element, "detailTex", false);
    CoreTexture* environment = readComponent(*element, "envTex", true);
    CoreTexture* normal = readComponent(*element, "normalTex", false);
    m_fallbackDirty = true;
    m_shaderDirty = true;
    // Light maps are not carried by this engine: an element that holds them
    // is drawn as a shader texture.
    (void)noLightmaps;
    m_noLightmaps = true;
    m_baseTexScale = baseTexScale;
    m_reflectivity = reflectivity;
    m_bumpiness = bumpiness;
    m_bumpScale = bumpScale;
    m_localAmbientLight = localAmbientLight;
    m_base = orDefault(base);
    m_detail = orDefault(detail);
    m_environment = orDefault(environment);
    m_normal = orDefault(normal);
    m_combined = nullptr;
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

namespace {

Vec3f normalisedOrZero(const Vec3f& v)
{
    const float length = v.length();
    return length > 0.0f ? v / length : v;
}

} // namespace

bool RttmTexture::perturbNormal(Vec3f& normal, const CoreTriangleF& triangle, float b0, float b1, float b2)
{
    if (isDefault(m_normal) || m_bumpiness == 0.0f)
        return false;
    const CoreVertexF* v = triangle.v;
    Vec3f n = b0 * v[0].n + b1 * v[1].n + b2 * v[2].n;
    const Vec2f uv = b0 * v[0].t + b1 * v[1].t + b2 * v[2].t;
    const Vec3f e1 = v[1].p - v[0].p;
    const Vec3f e2 = v[2].p - v[0].p;
    const Vec2f d1 = v[1].t - v[0].t;
    const Vec2f d2 = v[2].t - v[0].t;
    const Vec3f tangent = normalisedOrZero(e1 * d2.y - e2 * d1.y);
    const Vec3f bitangent = normalisedOrZero(e1 * d2.x - e2 * d1.x);
    n = normalisedOrZero(n);
    const Color4f texel = m_normal->sample(m_bumpScale * uv.x, m_bumpScale * uv.y);
    const float x = texel.r - 0.5f;
    const float y = texel.g - 0.5f;
    const float z = texel.b - 0.5f;
    normal = normalisedOrZero(m_bumpiness * (x * tangent + y * bitangent) + z * n);
    return true;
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
