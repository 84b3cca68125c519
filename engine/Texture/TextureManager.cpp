#include "Texture/TextureManager.h"

#include "PhotonMapping/RttmManager.h"

#include "Core/CoreRuntime.h"
#include "Core/CoreXmlHelpers.h"
#include "File/File.h"
#include "Image/ColorType.h"
#include "Status/Exception.h"
#include "Texture/CoreTexture.h"
#include "Texture/RttmTexture.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureCubeMap.h"
#include "Texture/TexturePacker.h"
#include "Xml/XmlNode.h"

#include <cctype>
#include <set>
#include <iostream>
#include <new>
#include <string>

namespace dadozur {

TextureManager* TextureManager::instance()
{
    static TextureManager* manager = nullptr;
    if (!manager)
        manager = new (std::nothrow) TextureManager; // lives as long as the process
    return manager;
}

TextureManager::~TextureManager() = default;

RttmManager* TextureManager::getRttmManager()
{
    if (!m_rttmManager)
        m_rttmManager = std::make_unique<RttmManager>();
    return m_rttmManager.get();
}

int32_t TextureManager::getHandle(CoreTexture* texture)
{
    TextureManager* manager = instance();
    if (!texture || !manager)
        return -1;
    return manager->handleOf(texture);
}

CoreTexture* TextureManager::getTexture(int64_t handle)
{
    TextureManager* manager = instance();
    CoreTexture* texture = manager && handle != 0 ? manager->textureOf(handle) : nullptr;
    return texture ? texture : coreDefaultTexture();
}

int32_t TextureManager::handleOf(CoreTexture* texture)
{
    auto known = m_handleOf.find(texture);
    if (known != m_handleOf.end())
        return known->second;
    int32_t h = m_nextHandle;
    while (m_textureOf.count(h))
        ++h;
    m_nextHandle = h + 1;
    m_handleOf.emplace(texture, h);
    m_textureOf.emplace(h, texture);
    return h;
}

CoreTexture* TextureManager::textureOf(int64_t handle) const
{
    if (handle < 0 || handle > INT32_MAX)
        return nullptr;
    auto it = m_textureOf.find(static_cast<int32_t>(handle));
    return it == m_textureOf.end() ? nullptr : it->second;
}

void TextureManager::registerTexture(CoreTexture* texture)
{
    if (!m_loading)
        handleOf(texture);
}

void TextureManager::removeTexture(CoreTexture* texture)
{
    auto it = m_handleOf.find(texture);
    if (it == m_handleOf.end())
        return;
    const int32_t h = it->second;
    m_handleOf.erase(it);
    auto entry = m_textureOf.find(h);
    if (entry != m_textureOf.end() && entry->second == texture)
        m_textureOf.erase(entry);
    m_nextHandle = h;
}

void TextureManager::clear()
{
    m_handleOf.clear();
    m_textureOf.clear();
    m_nextHandle = 0;
    // Handle 0 stays the default texture's: a texture made after the clear
    // gets a number of its own, not the one that resolves to the default.
    handleOf(coreDefaultTexture());
    // Released after the tables are empty: a texture that goes now takes
    // itself out of tables that no longer know it.
    std::vector<Pointer<CoreTexture>> loaded;
    loaded.swap(m_loaded);
    loaded.clear();
}

void TextureManager::prepareTextures(RenderState& state)
{
    // A texture's update may make or drop textures: walk a copy.
    const std::map<int32_t, CoreTexture*> textures = m_textureOf;
    for (const auto& [handle, texture] : textures)
        if (texture && m_textureOf.count(handle))
            texture->update(state);
}

namespace {

// The line numbers are those the allocation failures have always reported.
template <typename T>
T* madeOrThrow(T* texture, int line)
{
    if (!texture)
        throw new OutOfMemoryException("Texture/TextureManager", line);
    return texture;
}

// A new texture read from its element; one that fails to read is dropped.
template <typename T>
CoreTexture* readNew(T* texture, SaveContext& context)
{
    try {
        texture->initFromXml(context);
    } catch (...) {
        delete texture;
        throw;
    }
    return texture;
}

} // namespace

CoreTexture* TextureManager::asCoreTexture(XmlNode* node, SaveContext& context)
{
    if (!node)
        return nullptr;
    SaveContextNodeScope scope(context, node);
    std::string name = node->getName();
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == "TEXREF")
        return readTexRef(node);
    if (name == "NOTEXTURE")
        return coreDefaultTexture();
    // The kinds a scene file names, each read into a new texture.
    static const struct {
        const char* element;
        CoreTexture* (*read)(SaveContext&);
    } kinds[] = {
        {"TEXTURE2D", [](SaveContext& c) { return readNew(createTexture2d(), c); }},
        {"TEXTURECUBEMAP", [](SaveContext& c) { return readNew(createTextureCubeMap(), c); }},
        {"RTTMTEXTURE", [](SaveContext& c) { return readNew(madeOrThrow(new (std::nothrow) RttmTexture(), 153), c); }},
        {"TEXTUREWITHLIGHTMAP",
         [](SaveContext& c) { return readNew(madeOrThrow(new (std::nothrow) TextureWithLightmap(), 165), c); }},
    };
    for (const auto& kind : kinds)
        if (name == kind.element)
            return kind.read(context);
    std::cerr << "Unknown texture name= " << name << " in TextureManager::asCoreTexture()." << std::endl;
    return nullptr;
}

void TextureManager::initFromXml(SaveContext& context)
{
    XmlNode* element = context.node;
    if (!element || (element->getName() != "textureManager" && element->getName() != "tirkTextureManager"))
        return;
    clear();
    m_loading = true;
    try {
        for (int i = 0; i < element->getChildCount(); ++i) {
            auto* child = dynamic_cast<XmlNode*>(element->getChildAt(i));
            if (child && child->getName() == "rttmManager") {
                // Textures the light-map manager makes meanwhile take free handles.
                m_loading = false;
                context.node = child;
                getRttmManager()->initFromXml(context);
                context.node = element;
                m_loading = true;
                continue;
            }
            if (!child || child->getName() != "entry")
                continue;
            const int32_t number = child->getAttributeInt("number", 0);
            XmlNode* first = child->getChildCount() > 0 ? dynamic_cast<XmlNode*>(child->getChildAt(0)) : nullptr;
            CoreTexture* texture = asCoreTexture(first, context);
            if (texture && texture != coreDefaultTexture() &&
                !(first && (first->getName() == "texRef" || first->getName() == "TEXREF")))
                m_loaded.push_back(texture);
            // An entry naming no known kind leaves its number free.
            if (!texture || number < 0)
                continue;
            // A number taken twice by the file is damage: the later texture
            // would take the number from one that others still refer to,
            // which the scene then saves without. Only the default texture
            // gives its number up.
            auto old = m_textureOf.find(number);
            if (old != m_textureOf.end() && old->second != texture) {
                if (old->second != coreDefaultTexture())
                    throw new InvalidArgumentException("Texture/TextureManager", __LINE__, "texture number taken twice");
                m_handleOf.erase(old->second);
            }
            m_handleOf.erase(texture);
            m_textureOf[number] = texture;
            m_handleOf[texture] = number;
        }
    } catch (...) {
        m_loading = false;
        context.node = element;
        throw;
    }
    context.node = element;
    m_loading = false;
}

namespace {

bool isCubeMap(CoreTexture* texture)
{
    return dynamic_cast<TextureCubeMap*>(texture) != nullptr;
}

void writeEntry(SaveContext& context, int32_t handle, CoreTexture* texture)
{
    File& file = *context.file;
    file.writeLine("<entry ");
    file.writeAttribute("number", static_cast<uint32_t>(handle));
    file.writeLine(">");
    texture->save(context);
    file.writeLine("</entry>");
}

} // namespace

void TextureManager::save(SaveContext& context)
{
    File& file = *context.file;
    file.writeLine("<textureManager>");
    uint64_t memNonSubsample = 0;
    uint64_t memSubsample = 0;
    uint64_t memSubsampleHalf = 0;
    // Plain textures first, then the cube maps, then the textures made of
    // others (light maps, bases): each is read after what it refers to.
    const auto composed = [](CoreTexture* texture) {
        return dynamic_cast<RttmTexture*>(texture) != nullptr || dynamic_cast<TextureWithLightmap*>(texture) != nullptr;
    };
    for (const auto& [handle, texture] : m_textureOf) {
        if (isCubeMap(texture) || composed(texture))
            continue;
        writeEntry(context, handle, texture);
        const uint8_t* data = nullptr;
        int32_t type = 0;
        Vec2i size(0, 0);
        texture->getImageData(data, type, size);
        if (!data)
            continue;
        const uint64_t bytes = static_cast<uint64_t>(sizeOfColorType(type)) * static_cast<uint64_t>(size.x)
            * static_cast<uint64_t>(size.y);
        if (!texture->maySubsampleOnLoad())
            memNonSubsample += bytes;
        else if (type >= ColorType::L_1x16bit && type <= ColorType::rgba_4x16bit)
            memSubsampleHalf += bytes;
        else
            memSubsample += bytes;
    }
    for (const auto& [handle, texture] : m_textureOf)
        if (isCubeMap(texture))
            writeEntry(context, handle, texture);
    // The software-mixed light maps the light-mapped textures need, each once.
    uint64_t memRttmFallback = 0;
    std::set<std::string> fallbackKeys;
    for (const auto& [handle, texture] : m_textureOf) {
        if (!composed(texture))
            continue;
        writeEntry(context, handle, texture);
        if (auto* lit = dynamic_cast<RttmTexture*>(texture); lit && fallbackKeys.insert(lit->fallbackKeyText()).second)
            memRttmFallback += static_cast<uint64_t>(lit->textureSize().x) * static_cast<uint64_t>(lit->textureSize().y) * 3;
    }
    getRttmManager()->save(context);
    file.write("<memoryStatistics ");
    file.writeAttribute("memNonSubsampleTextures", memNonSubsample);
    file.writeAttribute("memRttmFallbackTextures", memRttmFallback);
    file.writeAttribute("memSubsampleTextures", memSubsample);
    file.writeAttribute("memSubsampleTexturesHalf", memSubsampleHalf);
    file.writeLine("/>");
    file.writeLine("</textureManager>");
}

} // namespace dadozur
