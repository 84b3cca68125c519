#include "Texture/RttmTexture.h"

#include "APIs/TirkReporter.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreXmlHelpers.h"
#include "DataStructures/CFormat.h"
#include "File/File.h"
#include "Image/ColorType.h"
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
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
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

bool s_correctInterpolation = true;
bool s_forceSoftwareFallback = false;

// Equal compositions share one light-mapped texture.
std::unordered_map<uint32_t, Pointer<RttmTexture>>& textureCache()
{
    static auto* cache = new std::unordered_map<uint32_t, Pointer<RttmTexture>>;
    return *cache;
}

// Equal packings of single-light maps share one texture. An entry keeps
// the maps it was packed from, so that no other map can come to bear their
// handles while the entry lives.
struct CombinedLightmap {
    Pointer<CoreTexture> packed;
    std::vector<Pointer<CoreTexture>> sources;
};
std::unordered_map<std::string, CombinedLightmap>& combinedLightmapCache()
{
    static auto* cache = new std::unordered_map<std::string, CombinedLightmap>;
    return *cache;
}

// Software-mixed light maps by key, with the number of textures using each.
struct FallbackUse {
    Pointer<CoreTexture> texture;
    int uses = 0;
};
std::unordered_map<std::string, FallbackUse>& fallbackCache()
{
    static auto* cache = new std::unordered_map<std::string, FallbackUse>;
    return *cache;
}

bool lightmapsShown()
{
    return !runtimeInstance || runtimeInstance->settings.useLightmaps;
}

// The first unit of the light maps on the shader path (after base, detail,
// environment and normal map).
constexpr unsigned kFirstLightmapUnit = 4;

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
    releaseFallbackTexture();
    TextureManager::instance()->removeTexture(this);
}

void RttmTexture::setCorrectInterpolation(bool on)
{
    s_correctInterpolation = on;
}

void RttmTexture::setForceSoftwareFallback(bool on)
{
    s_forceSoftwareFallback = on;
}

bool RttmTexture::correctInterpolation()
{
    return s_correctInterpolation;
}

bool RttmTexture::forceSoftwareFallback()
{
    return s_forceSoftwareFallback;
}

namespace {

VexaImage* imageOf(const LightmapEntry& entry)
{
    VexaImage* image = entry.texture.get() ? entry.texture->getImage() : nullptr;
    if (!image)
        throw new InvalidArgumentException(source, __LINE__, "Lightmap without image in memory!");
    return image;
}

// Replaces the entries at the positions by one whose texture holds their
// first channels, in order; the others are marked for removal (null texture).
void packLightmaps(std::vector<LightmapEntry>& work, const std::vector<size_t>& at, int32_t colourType)
{
    std::string key;
    VexaImage* first = imageOf(work[at[0]]);
    for (size_t k = 0; k < at.size(); ++k) {
        VexaImage* image = imageOf(work[at[k]]);
        if (image->getSize() != first->getSize() || image->getColorType() != first->getColorType())
            throw new InvalidArgumentException(source, 531,
                                               "Color Types or Sizes of Textures to be packed do not match!");
        key += (k ? "_" : "") + std::string(work[at[k]].texture->getUrl().getPath().c_str()) + "#" +
               std::to_string(TextureManager::getHandle(work[at[k]].texture.get()));
    }
    CombinedLightmap& combined = combinedLightmapCache()[key];
    Pointer<CoreTexture>& packed = combined.packed;
    if (!packed.get()) {
        for (size_t k = 0; k < at.size(); ++k)
            combined.sources.push_back(work[at[k]].texture);
        const Vec2i size = first->getSize();
        Pointer<VexaImage> image = new (std::nothrow) VexaImage(colourType, size);
        if (!image.get())
            throw new OutOfMemoryException(source, __LINE__);
        const int32_t channelSize = channelSizeOfColorType(colourType);
        const int32_t sourceChannel = channelSizeOfColorType(first->getColorType());
        const int32_t channels = channelCountOfColorType(colourType);
        for (int32_t y = 0; y < size.y; ++y)
            for (int32_t x = 0; x < size.x; ++x) {
                uint8_t* to = image->getPixel(x, y);
                for (int32_t c = 0; c < channels; ++c) {
                    uint8_t* channel = to + c * channelSize;
                    if (static_cast<size_t>(c) < at.size() && sourceChannel == channelSize)
                        std::memcpy(channel, imageOf(work[at[c]])->getPixel(x, y), static_cast<size_t>(channelSize));
                    else
                        std::memset(channel, 0, static_cast<size_t>(channelSize));
                }
            }
        const GLenum filter = s_correctInterpolation ? GL_NEAREST : GL_LINEAR;
        Texture2d* texture = createTexture2d(image.get(), false, false, filter, filter, 1, 1, 1, 1, 0);
        texture->setUrl(Url(("CombinedRTTMTexture_" + std::to_string(texture->hash())).c_str()));
        texture->setMaySubsampleOnLoad(true);
        packed = texture;
    }
    LightmapEntry& last = work[at.back()];
    int32_t keys[4] = {-1, -1, -1, -1};
    Color3f colours[4] = {Color3f(0, 0, 0), Color3f(0, 0, 0), Color3f(0, 0, 0), Color3f(0, 0, 0)};
    for (size_t k = 0; k < at.size() && k < 4; ++k) {
        keys[k] = work[at[k]].lightKeys[0];
        colours[k] = work[at[k]].colours[0];
    }
    for (int k = 0; k < 4; ++k) {
        last.lightKeys[k] = keys[k];
        last.colours[k] = colours[k];
    }
    last.texture = packed.get();
    for (size_t k = 0; k + 1 < at.size(); ++k)
        work[at[k]].texture = nullptr;
}

// Packs the single-light maps of one kind in groups of `group`; the
// remaining ones into the type for their number.
void packKind(std::vector<LightmapEntry>& work, bool isFloat, size_t group, const int32_t remainderType[4])
{
    std::vector<size_t> pending;
    for (size_t i = 0; i < work.size(); ++i) {
        if (!work[i].texture.get() || !work[i].isPacked || work[i].isFloat != isFloat)
            continue;
        pending.push_back(i);
        if (pending.size() == group) {
            packLightmaps(work, pending, remainderType[0]);
            pending.clear();
        }
    }
    if (!pending.empty())
        packLightmaps(work, pending, remainderType[pending.size()]);
    work.erase(std::remove_if(work.begin(), work.end(), [](const LightmapEntry& e) { return !e.texture.get(); }),
               work.end());
}

} // namespace

RttmTexture* RttmTexture::create(CoreTexture* base, const std::vector<LightmapEntry>& entries)
{
    base = orDefault(base);
    std::vector<LightmapEntry> work;
    for (const LightmapEntry& entry : entries)
        if (entry.texture.get())
            work.push_back(entry);
    const int32_t byteTypes[4] = {ColorType::rgba_4x8bit, ColorType::L_1x8bit, ColorType::LL_2x8bit,
                                  ColorType::rgb_3x8bit};
    packKind(work, false, 4, byteTypes);
    const int32_t floatTypes[4] = {ColorType::rgb_3x16bit, ColorType::L_1x16bit, ColorType::rgb_3x16bit,
                                   ColorType::rgb_3x16bit};
    packKind(work, true, 3, floatTypes);
    std::vector<CoreTexture*> lists[4]; // packed 8-bit, packed 16-bit, unpacked 8-bit, unpacked float
    for (const LightmapEntry& entry : work)
        lists[entry.isPacked ? (entry.isFloat ? 1 : 0) : (entry.isFloat ? 3 : 2)].push_back(entry.texture.get());
    std::string text;
    for (const auto& list : lists)
        text += std::to_string(list.size()) + "_";
    text += std::to_string(static_cast<uint32_t>(TextureManager::getHandle(base))) + "_";
    for (int list : {1, 0, 2, 3})
        for (CoreTexture* texture : lists[list])
            text += std::to_string(static_cast<uint32_t>(TextureManager::getHandle(texture))) + "_";
    const uint32_t code = String(text.c_str()).hash();
    auto& cache = textureCache();
    if (auto found = cache.find(code); found != cache.end())
        return found->second.get();
    auto* texture = new (std::nothrow) RttmTexture(base, work);
    if (!texture)
        throw new OutOfMemoryException(source, __LINE__);
    cache[code] = texture;
    return texture;
}

void RttmTexture::clearCaches()
{
    textureCache().clear();
    combinedLightmapCache().clear();
    shaderCache().clear();
}

RttmTexture::RttmTexture(CoreTexture* base, const std::vector<LightmapEntry>& entries)
    : m_base(getNoTexture()), m_detail(getNoTexture()), m_environment(getNoTexture()), m_normal(getNoTexture()),
      m_noLightmaps(false)
{
    base = orDefault(base);
    if (auto* shaderTexture = dynamic_cast<RttmTexture*>(base)) {
        m_base = shaderTexture->m_base;
        m_detail = shaderTexture->m_detail;
        m_combined = shaderTexture->m_combined;
        m_baseTexScale = shaderTexture->m_baseTexScale;
        m_environment = shaderTexture->m_environment;
        m_reflectivity = shaderTexture->m_reflectivity;
        m_normal = shaderTexture->m_normal;
        m_bumpiness = shaderTexture->m_bumpiness;
        m_bumpScale = shaderTexture->m_bumpScale;
        m_localAmbientLight = shaderTexture->m_localAmbientLight;
    } else {
        m_base = base;
    }
    const size_t slots = 4 * entries.size();
    m_fallbackLightColours.assign(3 * slots, 0.0f);
    m_lightColours.assign(3 * slots, 0.0f);
    m_fallbackIntensities.assign(slots, 0.0f);
    m_lightIntensities.assign(slots, 0.0f);
    const GLenum filter = s_correctInterpolation ? GL_NEAREST : GL_LINEAR;
    std::vector<std::array<int32_t, 4>> packedByteKeys, packedFloatKeys;
    std::vector<int32_t> unpackedByteKeys, unpackedFloatKeys;
    for (const LightmapEntry& entry : entries) {
        if (auto* texture2d = dynamic_cast<Texture2d*>(entry.texture.get())) {
            texture2d->setMinFilter(filter);
            texture2d->setMagFilter(filter);
        }
        if (entry.isPacked) {
            (entry.isFloat ? m_packedFloat : m_packedByte).push_back(entry.texture);
            VexaImage* image = entry.texture->getImage();
            const int32_t channels = image ? channelCountOfColorType(image->getColorType()) : 4;
            for (int32_t c = std::min(channels, 4) - 1; c >= 0; --c)
                if (entry.lightKeys[c] >= 0) {
                    m_packedLightColours.push_back(entry.colours[c]);
                    m_packedLightKeys.push_back(entry.lightKeys[c]);
                }
            (entry.isFloat ? packedFloatKeys : packedByteKeys)
                .push_back({entry.lightKeys[0], entry.lightKeys[1], entry.lightKeys[2], entry.lightKeys[3]});
        } else {
            (entry.isFloat ? m_unpackedFloat : m_unpackedByte).push_back(entry.texture);
            (entry.isFloat ? unpackedFloatKeys : unpackedByteKeys).push_back(entry.lightKeys[0]);
        }
    }
    assignLightSlots(packedByteKeys, packedFloatKeys, unpackedByteKeys, unpackedFloatKeys);
    m_colourCount = 4 * static_cast<int32_t>(m_packedByte.size() + m_packedFloat.size());
    m_slotCount = static_cast<uint32_t>(m_colourCount) +
                  static_cast<uint32_t>(m_unpackedByte.size() + m_unpackedFloat.size());
    for (size_t k = 0; k < m_packedLightKeys.size(); ++k)
        setLightColour(m_packedLightKeys[k], m_packedLightColours[k]);
    for (const auto* list : {&m_packedByte, &m_packedFloat, &m_unpackedByte, &m_unpackedFloat})
        for (const Pointer<CoreTexture>& texture : *list)
            if (VexaImage* image = texture->getImage())
                m_textureSize = image->getSize();
    TextureManager::instance()->registerTexture(this);
}

void RttmTexture::assignLightSlots(const std::vector<std::array<int32_t, 4>>& packedByte,
                                   const std::vector<std::array<int32_t, 4>>& packedFloat,
                                   const std::vector<int32_t>& unpackedByte, const std::vector<int32_t>& unpackedFloat)
{
    m_shaderSlots.clear();
    m_fallbackSlots.clear();
    uint32_t s = 0;
    const auto both = [&](int32_t key, uint32_t slot) {
        m_shaderSlots[key] = slot;
        m_fallbackSlots[key] = slot;
    };
    const auto packed = [&](const std::vector<std::array<int32_t, 4>>& maps,
                            const std::vector<Pointer<CoreTexture>>& textures, bool isFloat) {
        for (size_t m = 0; m < maps.size(); ++m) {
            const auto& k = maps[m];
            VexaImage* image = textures[m]->getImage();
            int n = image ? channelCountOfColorType(image->getColorType()) : 4;
            if (n > 3 && k[3] < 0)
                n = k[2] < 0 ? 2 : 3;
            else if (n > 2 && k[2] < 0)
                n = 2;
            if (n > 1 && k[1] < 0)
                n = k[0] >= 0 ? 1 : 0;
            else if (n > 0 && k[0] < 0)
                n = 0;
            if (n >= 1)
                both(k[0], s);
            if (n == 2) {
                const bool threeChannels = image && channelCountOfColorType(image->getColorType()) == 3;
                if (isFloat && threeChannels) {
                    both(k[1], s + 1);
                } else {
                    if (isFloat) {
                        std::printf("WARNING: Two channel Float-Luminance format used, this may lead to "
                                    "inconsistency on different hardware!");
                        std::fflush(stdout);
                    }
                    if (isFloat && !GLEW_ATI_texture_float && GLEW_NV_float_buffer) {
                        both(k[1], s + 1);
                    } else {
                        m_fallbackSlots[k[1]] = s + 1;
                        m_shaderSlots[k[1]] = s + 3;
                    }
                }
            }
            if (n >= 3) {
                both(k[1], s + 1);
                both(k[2], s + 2);
            }
            if (n == 4)
                both(k[3], s + 3);
            s += 4;
        }
    };
    packed(packedByte, m_packedByte, false);
    packed(packedFloat, m_packedFloat, true);
    for (int32_t key : unpackedByte)
        both(key, s++);
    for (int32_t key : unpackedFloat)
        both(key, s++);
}

void RttmTexture::clearLightmaps()
{
    m_packedByte.clear();
    m_packedFloat.clear();
    m_unpackedByte.clear();
    m_unpackedFloat.clear();
}

void RttmTexture::setLightIntensity(int32_t key, float value)
{
    const auto shaderSlot = m_shaderSlots.find(key);
    if (shaderSlot == m_shaderSlots.end() || shaderSlot->second >= m_slotCount ||
        m_lightIntensities[shaderSlot->second] == value)
        return;
    m_lightIntensities[shaderSlot->second] = value;
    if (const auto fallbackSlot = m_fallbackSlots.find(key);
        fallbackSlot != m_fallbackSlots.end() && fallbackSlot->second < m_slotCount)
        m_fallbackIntensities[fallbackSlot->second] = value;
    m_fallbackDirty = true;
}

void RttmTexture::setLightColour(int32_t key, Color3f colour)
{
    const auto shaderSlot = m_shaderSlots.find(key);
    if (shaderSlot == m_shaderSlots.end() || shaderSlot->second >= static_cast<uint32_t>(m_colourCount))
        return;
    const float length = std::sqrt(colour.x * colour.x + colour.y * colour.y + colour.z * colour.z);
    if (length > 0.0f)
        colour /= length;
    const auto fallbackSlot = m_fallbackSlots.find(key);
    const uint32_t f = fallbackSlot != m_fallbackSlots.end() ? fallbackSlot->second : shaderSlot->second;
    if (f < static_cast<uint32_t>(m_colourCount) && m_fallbackLightColours[3 * f] == colour.x &&
        m_fallbackLightColours[3 * f + 1] == colour.y && m_fallbackLightColours[3 * f + 2] == colour.z)
        return;
    if (f < static_cast<uint32_t>(m_colourCount)) {
        m_fallbackLightColours[3 * f] = colour.x;
        m_fallbackLightColours[3 * f + 1] = colour.y;
        m_fallbackLightColours[3 * f + 2] = colour.z;
    }
    const uint32_t at = shaderSlot->second;
    m_lightColours[3 * at] = colour.x;
    m_lightColours[3 * at + 1] = colour.y;
    m_lightColours[3 * at + 2] = colour.z;
    m_fallbackDirty = true;
}

void RttmTexture::setAmbientColour(const Color3f& colour)
{
    if (colour == m_ambientColour)
        return;
    m_ambientColour = colour;
    m_fallbackDirty = true;
}

void RttmTexture::setToneMappingType(int32_t type)
{
    if (type == m_toneMappingType)
        return;
    m_toneMappingType = type;
    m_shaderDirty = true;
    m_fallbackDirty = true;
}

#define RTTM_TONE_SETTER(Name, field)                                                                                 \
    void RttmTexture::Name(float value)                                                                               \
    {                                                                                                                 \
        if (value != field) {                                                                                         \
            field = value;                                                                                            \
            m_fallbackDirty = true;                                                                                   \
        }                                                                                                             \
    }
RTTM_TONE_SETTER(setLdmax, m_ldmax)
RTTM_TONE_SETTER(setLwmax, m_lwmax)
RTTM_TONE_SETTER(setBias, m_bias)
RTTM_TONE_SETTER(setExposure, m_exposure)
#undef RTTM_TONE_SETTER

float RttmTexture::inverseToneMap(float t)
{
    return -std::log(std::max(1.0f - t, 0.003221f));
}

Color3f RttmTexture::toneMap(const Color3f& c) const
{
    if (m_toneMappingType == 0)
        return Color3f(1.0f - std::exp(-m_exposure * c.x), 1.0f - std::exp(-m_exposure * c.y),
                       1.0f - std::exp(-m_exposure * c.z));
    if (m_toneMappingType == 1) {
        const float lw = 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
        if (lw <= 0.0f)
            return Color3f(0.0f, 0.0f, 0.0f); // black stays black
        const float ld = (std::log(lw + 1.0f) / std::log10(m_ldmax + 1.0f)) /
                         std::log(2.0f + 8.0f * std::pow(lw / m_lwmax, std::log(m_bias) / std::log(0.5f)));
        return c * (ld / lw);
    }
    std::printf("Warning: wrong toneMAppingType in RttmTexture::toneMap().\n");
    std::fflush(stdout);
    return Color3f(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f), std::clamp(c.z, 0.0f, 1.0f));
}

template <class Read> void RttmTexture::accumulateLight(Color3f& sum, Read read) const
{
    uint32_t s = 0;
    const auto packed = [&](const std::vector<Pointer<CoreTexture>>& maps, bool isFloat) {
        for (const Pointer<CoreTexture>& map : maps) {
            Color3f l[4];
            bool any = false;
            for (uint32_t c = 0; c < 4; ++c) {
                const float intensity = m_fallbackIntensities[s + c];
                l[c] = Color3f(m_fallbackLightColours[3 * (s + c)], m_fallbackLightColours[3 * (s + c) + 1],
                               m_fallbackLightColours[3 * (s + c) + 2]) *
                       intensity;
                any = any || l[c] != Color3f(0, 0, 0);
            }
            if (any) {
                Color4f v;
                if (read(map.get(), v)) {
                    const float channel[4] = {v.r, v.g, v.b, v.a};
                    for (int c = 0; c < 4; ++c)
                        sum += l[c] * (isFloat ? 3.0f * channel[c] : inverseToneMap(3.0f * channel[c]));
                }
            }
            s += 4;
        }
    };
    packed(m_packedByte, false);
    packed(m_packedFloat, true);
    const auto unpacked = [&](const std::vector<Pointer<CoreTexture>>& maps, bool isFloat) {
        for (const Pointer<CoreTexture>& map : maps) {
            const float intensity = m_fallbackIntensities[s++];
            Color4f v;
            if (intensity == 0.0f || !read(map.get(), v))
                continue;
            if (isFloat)
                sum += Color3f(v.r, v.g, v.b) * intensity;
            else
                sum += Color3f(inverseToneMap(v.r), inverseToneMap(v.g), inverseToneMap(v.b)) * intensity;
        }
    };
    unpacked(m_unpackedByte, false);
    unpacked(m_unpackedFloat, true);
}

std::string RttmTexture::fallbackKeyText() const
{
    std::vector<std::pair<uint32_t, std::string>> parts;
    uint32_t s = 0;
    const auto number = [](float x) {
        std::ostringstream out;
        out << x;
        return out.str();
    };
    const auto packed = [&](const std::vector<Pointer<CoreTexture>>& maps, const char* kind) {
        for (const Pointer<CoreTexture>& map : maps) {
            const uint32_t hash = map->hash();
            std::string part = kind + std::to_string(hash) + ":";
            for (uint32_t c = 0; c < 4; ++c) {
                const float i = m_fallbackIntensities[s + c];
                part += "(" + number(i * m_fallbackLightColours[3 * (s + c)]) + " " +
                        number(i * m_fallbackLightColours[3 * (s + c) + 1]) + " " +
                        number(i * m_fallbackLightColours[3 * (s + c) + 2]) + "),";
            }
            parts.emplace_back(hash, part);
            s += 4;
        }
    };
    packed(m_packedByte, "PB");
    packed(m_packedFloat, "PF");
    const auto unpacked = [&](const std::vector<Pointer<CoreTexture>>& maps, const char* kind) {
        for (const Pointer<CoreTexture>& map : maps) {
            const uint32_t hash = map->hash();
            parts.emplace_back(hash, kind + std::to_string(hash) + ":" + number(m_fallbackIntensities[s++]) + ",");
        }
    };
    unpacked(m_unpackedByte, "UB");
    unpacked(m_unpackedFloat, "UF");
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (size_t k = 0; k < parts.size(); ++k)
        if (k == 0 || parts[k].first != parts[k - 1].first)
            text += parts[k].second;
    text += "_(" + number(m_ambientColour.x + m_localAmbientLight) + " " +
            number(m_ambientColour.y + m_localAmbientLight) + " " + number(m_ambientColour.z + m_localAmbientLight) +
            ");" + std::to_string(m_toneMappingType) + "," + number(m_ldmax) + "," + number(m_lwmax) + "," +
            number(m_bias) + "," + number(m_exposure);
    // The maps themselves: two textures of equal hash must not share a mix.
    for (const auto* list : {&m_packedByte, &m_packedFloat, &m_unpackedByte, &m_unpackedFloat})
        for (const Pointer<CoreTexture>& map : *list)
            text += "#" + std::to_string(TextureManager::getHandle(map.get()));
    return text;
}

void RttmTexture::releaseFallbackTexture()
{
    auto& cache = fallbackCache();
    const auto found = cache.find(m_fallbackKey);
    if (found == cache.end())
        return;
    if (--found->second.uses <= 0)
        cache.erase(found);
}

void RttmTexture::updateFallbackTexture()
{
    if (!m_fallbackDirty)
        return;
    m_fallbackDirty = false;
    releaseFallbackTexture();
    m_fallbackKey = fallbackKeyText();
    auto& cache = fallbackCache();
    if (auto found = cache.find(m_fallbackKey); found != cache.end()) {
        ++found->second.uses;
        m_fallbackTexture = found->second.texture;
        return;
    }
    const Vec2i size(std::max(1, m_textureSize.x), std::max(1, m_textureSize.y));
    Pointer<VexaImage> image = new (std::nothrow) VexaImage(ColorType::rgb_3x8bit, size);
    if (!image.get())
        throw new OutOfMemoryException(source, __LINE__);
    const Color3f ambient = m_ambientColour + Color3f(m_localAmbientLight, m_localAmbientLight, m_localAmbientLight);
    for (int32_t y = 0; y < size.y; ++y)
        for (int32_t x = 0; x < size.x; ++x) {
            Color3f sum = ambient;
            accumulateLight(sum, [&](CoreTexture* map, Color4f& v) {
                VexaImage* mapImage = map->getImage();
                if (!mapImage || x >= mapImage->getSize().x || y >= mapImage->getSize().y)
                    return false;
                mapImage->getColor(v, x, y);
                return true;
            });
            const Color3f c = toneMap(sum);
            image->setColor(Color3f(std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f),
                                    std::clamp(c.z, 0.0f, 1.0f)),
                            x, y);
        }
    m_fallbackImage = image;
    Texture2d* texture = createTexture2d(image.get(), false, false, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
    texture->setUrl(Url(("Rttm_FallbackTexture" + std::to_string(texture->hash())).c_str()));
    m_fallbackTexture = texture;
    cache[m_fallbackKey] = FallbackUse{m_fallbackTexture, 1};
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
    // Every light map needs a texture unit of its own after the four of
    // the components: with more maps than units the processor mixes them.
    const size_t maps = m_packedByte.size() + m_packedFloat.size() + m_unpackedByte.size() + m_unpackedFloat.size();
    GLint imageUnits = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &imageUnits);
    if (maps > 0 && static_cast<size_t>(std::max(imageUnits, 0)) < kFirstLightmapUnit + maps)
        return nullptr;
    desc.packedByteCount = static_cast<int32_t>(m_packedByte.size());
    desc.packedFloatCount = static_cast<int32_t>(m_packedFloat.size());
    desc.unpackedByteCount = static_cast<int32_t>(m_unpackedByte.size());
    desc.unpackedFloatCount = static_cast<int32_t>(m_unpackedFloat.size());
    desc.samplerKind = GLEW_ATI_texture_float || !GLEW_NV_float_buffer ? "tex2d" : "texrect";
    desc.bilinear = false;
    desc.fourTapMerge = s_correctInterpolation;
    desc.modulateVertexColour = true;
    // (the adaptive logarithm has its own block: with the exponential one
    // and no exposure the surface would be black)
    desc.toneMapping = !m_noLightmaps && m_toneMappingType == 1 ? "adaptive log" : "exponential";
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
    releaseFallbackTexture();
    m_fallbackKey.clear();
    m_fallbackTexture = nullptr;
    m_fallbackImage = nullptr;
    m_fallbackDirty = true;
    const bool lightmaps = !m_noLightmaps;
    const bool mapsShown = lightmapsShown();
    std::vector<unsigned> lightmapIds;
    if (lightmaps)
        for (const auto* list : {&m_packedByte, &m_packedFloat, &m_unpackedByte, &m_unpackedFloat})
            for (const Pointer<CoreTexture>& map : *list)
                lightmapIds.push_back(mapsShown ? map->getOpenGLId() : getWhiteTexture()->getOpenGLId());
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
    m_lightmapUnits = 0;
    if (!lightmaps)
        return;
    const float ambient[3] = {m_ambientColour.x + m_localAmbientLight, m_ambientColour.y + m_localAmbientLight,
                              m_ambientColour.z + m_localAmbientLight};
    m_shader->setFloat3("lmParams.ambientColor", ambient);
    if (m_slotCount > 0)
        m_shader->setFloatArray("lmParams.lightIntensities[0]", static_cast<int>(m_slotCount),
                                m_lightIntensities.data());
    if (!m_packedByte.empty() || !m_packedFloat.empty())
        m_shader->setFloat3Array("lmParams.packedLightsColors[0]", m_colourCount, m_lightColours.data());
    m_shader->setFloat("textureSize", static_cast<float>(m_textureSize.x));
    m_shader->setFloat("lmParams.textureSize", static_cast<float>(m_textureSize.x));
    const char* names[4] = {"lmParams.packedLights_byte[%d]", "lmParams.packedLights_float[%d]",
                            "lmParams.unpackedLights_byte[%d]", "lmParams.unpackedLights_float[%d]"};
    const std::vector<Pointer<CoreTexture>>* lists[4] = {&m_packedByte, &m_packedFloat, &m_unpackedByte,
                                                         &m_unpackedFloat};
    unsigned unit = kFirstLightmapUnit;
    size_t id = 0;
    for (int list = 0; list < 4; ++list)
        for (size_t k = 0; k < lists[list]->size(); ++k, ++id) {
            char name[64];
            std::snprintf(name, sizeof name, names[list], static_cast<int>(k));
            m_shader->setSampler(name, lightmapIds[id], unit++);
        }
    m_lightmapUnits = unit - kFirstLightmapUnit;
    if (m_toneMappingType == 0) {
        m_shader->setFloat("tmParams.exposure", m_exposure);
    } else if (m_toneMappingType == 1) {
        m_shader->setFloat("tmParams.log_bias", std::log(m_bias) / std::log(0.5f));
        m_shader->setFloat("tmParams.LdmaxScaled", 1.0f / std::log10(m_ldmax + 1.0f));
        m_shader->setFloat("tmParams.Lwmax", m_lwmax);
    }
}

void RttmTexture::enable(RenderState& state)
{
    if (!texturingOn())
        return;
    if (m_shaderDirty && !s_forceSoftwareFallback) {
        m_shaderDirty = false;
        m_shader = acquireShader(state);
    }
    if (m_shader.get() && !s_forceSoftwareFallback) {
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
    if (m_shader.get() && !s_forceSoftwareFallback) {
        m_shader->unbind();
        if (m_unitsBound) {
            for (unsigned unit : {kDetailUnit, kNormalUnit}) {
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, 0);
            }
            for (unsigned unit = 0; unit < m_lightmapUnits; ++unit) {
                glActiveTexture(GL_TEXTURE0 + kFirstLightmapUnit + unit);
                glBindTexture(GL_TEXTURE_2D, 0);
            }
            m_lightmapUnits = 0;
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
    lightmap = lightmap && caps.multitexture && !m_noLightmaps && lightmapsShown();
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
    if (lightmap) {
        updateFallbackTexture();
        if (unit < 4)
            m_glCallOverrides.unitCoordSet[unit] = 1;
        activeUnit(caps, unit);
        m_fallbackTexture->enable(state);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        ++unit;
    }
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
    if (lightmap && m_fallbackTexture.get()) {
        activeUnit(caps, unit);
        m_fallbackTexture->disable(state);
        ++unit;
    }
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
    File* file = TirkReporter::saveStep(context);
    if (!file)
        return;
    file->write("<rttmTexture ");
    file->writeAttribute("noLightmaps", m_noLightmaps);
    file->writeAttribute("baseTexScale", m_baseTexScale);
    file->writeAttribute("reflectivity", m_reflectivity);
    file->writeAttribute("bumpiness", m_bumpiness);
    file->writeAttribute("bumpScale", m_bumpScale);
    file->writeAttribute("localAmbientLight", m_localAmbientLight);
    file->writeLine(">");
    for (size_t k = 0; k < m_packedLightColours.size() && k < m_packedLightKeys.size(); ++k) {
        const Color3f& c = m_packedLightColours[k];
        file->writeLine(formatCString("<packed_light_color color=\"%f %f %f\" key=\"%d\" />", c.x, c.y, c.z,
                                     m_packedLightKeys[k])
                           .c_str());
    }
    const std::pair<const char*, CoreTexture*> components[4] = {{"texture", m_base.get()},
                                                                {"detailTex", m_detail.get()},
                                                                {"envTex", m_environment.get()},
                                                                {"normalTex", m_normal.get()}};
    for (const auto& [name, texture] : components) {
        file->writeLine(formatCString("<%s>", name).c_str());
        writeTexRef(context, texture);
        file->writeLine(formatCString("</%s>", name).c_str());
    }
    const std::pair<const char*, const std::vector<Pointer<CoreTexture>>*> lightmaps[4] = {
        {"lightmap_packed_byte", &m_packedByte},
        {"lightmap_packed_float", &m_packedFloat},
        {"lightmap_unpacked_byte", &m_unpackedByte},
        {"lightmap_unpacked_float", &m_unpackedFloat}};
    for (const auto& [name, list] : lightmaps)
        for (const Pointer<CoreTexture>& map : *list) {
            file->writeLine(formatCString("<%s>", name).c_str());
            writeTexRef(context, map.get());
            file->writeLine(formatCString("</%s>", name).c_str());
        }
    for (const auto& [key, slot] : m_shaderSlots)
        file->writeLine(formatCString("<hash_entry key=\"%d\" value=\"%u\" > </hash_entry>", key, slot).c_str());
    for (const auto& [key, slot] : m_fallbackSlots)
        file->writeLine(
            formatCString("<hash_entry_fallback key=\"%d\" value=\"%u\" > </hash_entry_fallback>", key, slot)
                .c_str());
    file->writeLine("</rttmTexture>");
}

void RttmTexture::initFromXml(SaveContext& context)
{
    XmlNode* element = TirkReporter::loadStep(context, "rttmTexture");
    if (!element)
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
    // The light maps, their lights and slots.
    std::vector<Pointer<CoreTexture>> lists[4];
    std::vector<Color3f> colours;
    std::vector<int32_t> keys;
    std::unordered_map<int32_t, uint32_t> shaderSlots, fallbackSlots;
    Vec2i textureSize(1, 1);
    const char* listNames[4] = {"lightmap_packed_byte", "lightmap_packed_float", "lightmap_unpacked_byte",
                                "lightmap_unpacked_float"};
    const auto mapOf = [&](XmlNode& child) -> CoreTexture* {
        XmlNode* ref = child.getChildCount() > 0 ? dynamic_cast<XmlNode*>(child.getChildAt(0)) : nullptr;
        CoreTexture* map = readTexRef(ref);
        VexaImage* image = map ? map->getImage() : nullptr;
        if (!image)
            throw new FileException(source, __LINE__, "rttmTexture: Lichtkarte ohne Bild.", nullptr);
        textureSize = image->getSize();
        return map;
    };
    const auto integer = [](const XmlNode& node, const char* name, long long& value) {
        const XmlAttributeNode* attribute = node.getAttribute(name);
        if (!attribute)
            return false;
        const std::string& text = attribute->getValue();
        char* end = nullptr;
        errno = 0;
        value = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || value < INT32_MIN ||
            value > INT32_MAX)
            throw new FileException(source, __LINE__,
                                    formatCString("rttmTexture: Attribut %s ist keine ganze Zahl.", name).c_str(),
                                    nullptr);
        return true;
    };
    for (int k = 0; k < element->getChildCount(); ++k) {
        auto* child = dynamic_cast<XmlNode*>(element->getChildAt(k));
        if (!child)
            continue;
        const std::string name = child->getName().c_str();
        bool listed = false;
        for (int list = 0; list < 4 && !listed; ++list)
            if (name == listNames[list]) {
                lists[list].push_back(mapOf(*child));
                listed = true;
            }
        if (listed)
            continue;
        if (name == "lightmap") {
            CoreTexture* map = mapOf(*child);
            const int32_t type = map->getImage()->getColorType();
            const bool isFloat = type >= ColorType::L_1x16bit && type <= ColorType::rgba_4x32bit;
            lists[isFloat ? 3 : 2].push_back(map);
            shaderSlots[0] = 0;
            fallbackSlots[0] = 0;
        } else if (name == "packed_light_color") {
            long long key = 0;
            const XmlAttributeNode* colour = child->getAttribute("color");
            if (!colour || !integer(*child, "key", key))
                continue;
            float rgb[3];
            char tail = 0;
            if (std::sscanf(colour->getValue().c_str(), "%f %f %f %c", &rgb[0], &rgb[1], &rgb[2], &tail) != 3 ||
                !std::isfinite(rgb[0]) || !std::isfinite(rgb[1]) || !std::isfinite(rgb[2]))
                throw new FileException(source, __LINE__, "rttmTexture: Farbe ist keine Zahlenfolge.", nullptr);
            colours.emplace_back(rgb[0], rgb[1], rgb[2]);
            keys.push_back(static_cast<int32_t>(key));
        } else if (name == "hash_entry" || name == "hash_entry_fallback") {
            long long key = 0, slot = 0;
            if (!integer(*child, "key", key) || !integer(*child, "value", slot))
                continue;
            if (slot < 0)
                throw new FileException(source, __LINE__, "rttmTexture: negativer Lichtplatz.", nullptr);
            (name == "hash_entry" ? shaderSlots : fallbackSlots)[static_cast<int32_t>(key)] =
                static_cast<uint32_t>(slot);
        }
    }
    m_fallbackDirty = true;
    m_shaderDirty = true;
    releaseFallbackTexture();
    m_fallbackKey.clear();
    m_fallbackTexture = nullptr;
    m_fallbackImage = nullptr;
    m_noLightmaps = noLightmaps;
    m_packedByte = lists[0];
    m_packedFloat = lists[1];
    m_unpackedByte = lists[2];
    m_unpackedFloat = lists[3];
    m_packedLightColours.clear();
    m_packedLightKeys.clear();
    m_shaderSlots = shaderSlots;
    m_fallbackSlots = fallbackSlots;
    m_textureSize = textureSize;
    m_colourCount = 4 * static_cast<int32_t>(m_packedByte.size() + m_packedFloat.size());
    m_slotCount = static_cast<uint32_t>(m_colourCount) +
                  static_cast<uint32_t>(m_unpackedByte.size() + m_unpackedFloat.size());
    m_fallbackLightColours.assign(3 * static_cast<size_t>(m_slotCount), 0.0f);
    m_lightColours.assign(3 * static_cast<size_t>(m_slotCount), 0.0f);
    m_fallbackIntensities.assign(m_slotCount, 0.0f);
    m_lightIntensities.assign(m_slotCount, 0.0f);
    m_ambientColour = Color3f(0.0f, 0.0f, 0.0f);
    m_packedLightColours = colours;
    m_packedLightKeys = keys;
    for (size_t k = 0; k < colours.size(); ++k)
        setLightColour(keys[k], colours[k]);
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
    for (const auto* list : {&m_packedByte, &m_packedFloat, &m_unpackedByte, &m_unpackedFloat})
        for (const Pointer<CoreTexture>& map : *list)
            text += std::string(map->getUrl().getPath().c_str()) + "; ";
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

Color4f RttmTexture::sampleLightmap(float u, float v)
{
    Color3f sum = m_ambientColour + Color3f(m_localAmbientLight, m_localAmbientLight, m_localAmbientLight);
    accumulateLight(sum, [&](CoreTexture* map, Color4f& c) {
        VexaImage* image = map->getImage();
        if (!image)
            return false;
        image->getColor(c, u, v);
        return true;
    });
    return Color4f(sum.x, sum.y, sum.z, 1.0f);
}

bool RttmTexture::usesLightmapTexCoords()
{
    return GLEW_ARB_multitexture != 0;
}

uint32_t RttmTexture::hash() const
{
    const auto handle = [](const Pointer<CoreTexture>& texture) {
        return std::to_string(static_cast<uint32_t>(TextureManager::getHandle(texture.get()))) + "_";
    };
    const auto number = [](float x) { return formatCString("%f", static_cast<double>(x)) + "_"; };
    std::string text;
    for (const auto* list : {&m_packedByte, &m_packedFloat, &m_unpackedByte, &m_unpackedFloat})
        text += std::to_string(list->size()) + "_";
    text += handle(m_base) + handle(m_detail) + number(m_baseTexScale) + handle(m_environment) +
            number(m_reflectivity) + handle(m_normal) + number(m_bumpiness) + number(m_bumpScale) +
            number(m_localAmbientLight);
    for (const auto* list : {&m_packedFloat, &m_packedByte, &m_unpackedByte, &m_unpackedFloat})
        for (const Pointer<CoreTexture>& map : *list)
            text += handle(map);
    return String(text.c_str()).hash();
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
