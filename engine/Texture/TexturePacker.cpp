#include "Texture/TexturePacker.h"

#include "Core/CoreXmlHelpers.h"
#include "Image/ColorType.h"
#include "Image/VexaImage.h"
#include "Scene/RenderState.h"
#include "Status/Exception.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureManager.h"
#include "Vexa/MessageBox.h"
#include "Vexa/Runtime.h"
#include "Xml/XmlNode.h"

#include <GL/glew.h>

#include <algorithm>
#include <iostream>
#include <new>
#include <string>
#include <unordered_map>

namespace dadozur {

namespace {
const char* const kSource = "Texture/TexturePacker";

CoreTexture* orDefault(CoreTexture* texture) { return texture ? texture : NoTexture::getInstance(); }

// The shared instances by the handles of their two textures; each entry
// holds one reference.
std::unordered_map<int64_t, TextureWithLightmap*>& sharedInstances()
{
    static auto* table = new std::unordered_map<int64_t, TextureWithLightmap*>();
    return *table;
}

int64_t sharedKeyOf(CoreTexture* texture, CoreTexture* lightmap)
{
    const auto handle = [](CoreTexture* t) { return static_cast<uint32_t>(TextureManager::getHandle(t)); };
    return static_cast<int64_t>(handle(texture) | (handle(lightmap) << 22));
}

void deleteImage(VexaImage* image)
{
    if (image)
        image->release();
}
} // namespace

TexturePacker::TexturePacker(const Vec2i& atlasSize, int32_t colourType)
    : m_atlasWidth(atlasSize.x), m_atlasHeight(atlasSize.y), m_colourType(colourType)
{
}

TexturePacker::~TexturePacker() = default;

void TexturePacker::addAtlas()
{
    const int32_t atlas = static_cast<int32_t>(m_atlasImages.size());
    if (m_colourType != 0) {
        auto* image = new (std::nothrow) VexaImage(m_colourType, Vec2i(m_atlasWidth, m_atlasHeight));
        if (!image)
            throw new OutOfMemoryException(kSource, __LINE__);
        image->addRef();
        for (int32_t y = 0; y < m_atlasHeight; ++y)
            for (int32_t x = 0; x < m_atlasWidth; ++x)
                image->setColor(Color4f(0, 0, 0, 1), x, y);
        Texture2d* texture = createTexture2d(image, false, false, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
        const std::string extension = (m_colourType == ColorType::rgb_3x8bit || m_colourType == ColorType::rgba_4x8bit)
                                          ? "png"
                                          : colorTypeName(m_colourType);
        texture->setUrl(Url(("CompoundTexture_" + std::to_string(texture->hash()) + "." + extension).c_str()));
        m_atlasTextures.emplace_back(texture);
        m_atlasImages.push_back(image);
        m_ownedImages.emplace_back(image, deleteImage);
    } else {
        m_atlasTextures.emplace_back(nullptr);
        m_atlasImages.push_back(nullptr);
    }
    m_free.push_back(Region{0, 0, m_atlasWidth, m_atlasHeight, m_nextId++, -1, atlas});
}

int32_t TexturePacker::allocate(int32_t w, int32_t h, int32_t key)
{
    if (w > m_atlasWidth || h > m_atlasHeight || w < 1 || h < 1)
        throw new InvalidArgumentException(
            kSource, __LINE__,
            String(("Invalid lightmap size requested: " + std::to_string(w) + ", " + std::to_string(h)).c_str()));
    if (m_free.empty())
        addAtlas();
    int64_t chosen = -1;
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        for (size_t i = 0; i < m_free.size(); ++i) {
            const Region& r = m_free[i];
            if (r.width < w || r.height < h)
                continue;
            if (chosen < 0) {
                chosen = static_cast<int64_t>(i);
                continue;
            }
            const Region& c = m_free[static_cast<size_t>(chosen)];
            if (r.width == c.width || r.height == c.height) {
                chosen = static_cast<int64_t>(i);
                break;
            }
            if (static_cast<int64_t>(r.width) * r.height < static_cast<int64_t>(c.width) * c.height)
                chosen = static_cast<int64_t>(i);
        }
        if (chosen < 0)
            addAtlas();
    }
    Region r = m_free[static_cast<size_t>(chosen)];
    m_free[static_cast<size_t>(chosen)] = m_free.back();
    m_free.pop_back();
    if (r.width != w || r.height != h) {
        const int32_t dw = r.width - w, dh = r.height - h;
        const int64_t a = static_cast<int64_t>(dw - h) * (dw - h) + static_cast<int64_t>(r.width - dh) * (r.width - dh);
        const int64_t b =
            static_cast<int64_t>(dw - r.height) * (dw - r.height) + static_cast<int64_t>(w - dh) * (w - dh);
        Region right{r.x + w, r.y, dw, a < b ? h : r.height, 0, -1, r.atlas};
        Region bottom{r.x, r.y + h, a < b ? r.width : w, dh, 0, -1, r.atlas};
        if (dw > 1) {
            right.id = m_nextId++;
            m_free.push_back(right);
        }
        if (dh > 1) {
            bottom.id = m_nextId++;
            m_free.push_back(bottom);
        }
        r.width = w;
        r.height = h;
    }
    r.key = key;
    m_regionById[r.id] = r;
    if (key >= 0)
        m_idsByKey.emplace(key, r.id);
    return r.id;
}

const TexturePacker::Region* TexturePacker::region(int32_t id) const
{
    auto it = m_regionById.find(id);
    return it == m_regionById.end() ? nullptr : &it->second;
}

const TexturePacker::Region& TexturePacker::checked(int32_t id, int32_t x, int32_t y) const
{
    auto it = m_regionById.find(id);
    if (it == m_regionById.end())
        throw new IndexOutOfRangeException(kSource, __LINE__, id);
    const Region& r = it->second;
    if (x < 0 || y < 0 || x >= r.width || y >= r.height)
        throw new InvalidArgumentException(
            kSource, __LINE__, String(("Invalid position: " + std::to_string(x) + ", " + std::to_string(y)).c_str()));
    return r;
}

Color4f TexturePacker::getPixel(int32_t id, int32_t x, int32_t y) const
{
    const Region& r = checked(id, x, y);
    Color4f c(0, 0, 0, 0);
    if (VexaImage* image = m_atlasImages[static_cast<size_t>(r.atlas)])
        image->getColor(c, r.x + x, r.y + y);
    return c;
}

void TexturePacker::setPixel(int32_t id, int32_t x, int32_t y, const Color4f& colour)
{
    const Region& r = checked(id, x, y);
    const Color4f c(std::max(colour.r, 0.001f), std::max(colour.g, 0.001f), std::max(colour.b, 0.001f), colour.a);
    if (VexaImage* image = m_atlasImages[static_cast<size_t>(r.atlas)])
        image->setColor(c, r.x + x, r.y + y);
}

void TexturePacker::getTexCoords(int32_t id, Vec2f& lower, Vec2f& upper) const
{
    const Region& r = checked(id, 0, 0);
    const float du = 1.0f / m_atlasWidth, dv = 1.0f / m_atlasHeight;
    lower = Vec2f(du * 0.5f + du * r.x, dv * 0.5f + dv * r.y);
    upper = Vec2f(du * 0.5f + du * (r.x + r.width - 1), dv * 0.5f + dv * (r.y + r.height - 1));
}

CoreTexture* TexturePacker::getTexture(int32_t id) const
{
    auto it = m_regionById.find(id);
    if (it == m_regionById.end()) {
        std::cerr << "ERROR: TexturePacker::getTexture(" << id << ")" << std::endl;
        showMessageBox("ERROR: TexturePacker::getTexture()", "Error");
        return NoTexture::getInstance();
    }
    return m_atlasTextures[static_cast<size_t>(it->second.atlas)].get();
}

void TexturePacker::markChanged(int32_t id)
{
    auto it = m_regionById.find(id);
    if (it != m_regionById.end())
        if (Texture2d* texture = m_atlasTextures[static_cast<size_t>(it->second.atlas)].get())
            texture->invalidate();
}

void TexturePacker::release(int32_t key)
{
    if (key < 0)
        return;
    auto range = m_idsByKey.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        auto region = m_regionById.find(it->second);
        if (region == m_regionById.end())
            continue;
        m_free.push_back(region->second);
        m_regionById.erase(region);
    }
    m_idsByKey.erase(key);
}

TextureWithLightmap::TextureWithLightmap()
    : m_texture(NoTexture::getInstance()), m_lightmap(NoTexture::getInstance())
{
    TextureManager::instance()->registerTexture(this);
}

TextureWithLightmap::TextureWithLightmap(CoreTexture* texture, CoreTexture* lightmap)
    : m_texture(orDefault(texture)), m_lightmap(orDefault(lightmap))
{
    TextureManager::instance()->registerTexture(this);
}

TextureWithLightmap::~TextureWithLightmap()
{
    if (m_sharedKey >= 0) {
        auto& table = sharedInstances();
        if (auto it = table.find(m_sharedKey); it != table.end() && it->second == this)
            table.erase(it);
    }
    if (TextureManager* manager = TextureManager::instance())
        manager->removeTexture(this);
}

TextureWithLightmap* TextureWithLightmap::getShared(CoreTexture* texture, CoreTexture* lightmap)
{
    texture = orDefault(texture);
    lightmap = orDefault(lightmap);
    const int64_t key = sharedKeyOf(texture, lightmap);
    auto& table = sharedInstances();
    if (auto it = table.find(key); it != table.end())
        return it->second;
    auto* shared = new (std::nothrow) TextureWithLightmap(texture, lightmap);
    if (!shared)
        throw new OutOfMemoryException(kSource, __LINE__);
    shared->m_sharedKey = key;
    shared->addRef();
    table.emplace(key, shared);
    return shared;
}

void TextureWithLightmap::releaseShared()
{
    auto& table = sharedInstances();
    while (!table.empty()) {
        TextureWithLightmap* shared = table.begin()->second;
        table.erase(table.begin());
        shared->m_sharedKey = -1;
        shared->release();
    }
}

size_t TextureWithLightmap::sharedCount() { return sharedInstances().size(); }

bool TextureWithLightmap::usesLightmapTexCoords() { return glewGetExtension("GL_ARB_multitexture"); }

void TextureWithLightmap::enable(RenderState& state)
{
    const bool multitexture = glewGetExtension("GL_ARB_multitexture");
    if (multitexture) {
        glActiveTexture(GL_TEXTURE1);
        if (!runtimeInstance || runtimeInstance->settings.useLightmaps)
            m_lightmap->enable(state);
        else
            NoTexture::getInstance()->enable(state);
        glActiveTexture(GL_TEXTURE0);
    }
    if (!runtimeInstance || runtimeInstance->settings.useBaseTextures)
        m_texture->enable(state);
    else
        NoTexture::getInstance()->enable(state);
}

void TextureWithLightmap::disable(RenderState&)
{
    if (glewGetExtension("GL_ARB_multitexture")) {
        glActiveTexture(GL_TEXTURE1);
        glDisable(GL_TEXTURE_2D);
        glActiveTexture(GL_TEXTURE0);
    }
    glDisable(GL_TEXTURE_2D);
}

Url TextureWithLightmap::getUrl()
{
    const String a = m_texture ? m_texture->getUrl().getPath() : String("NULL");
    const String b = m_lightmap ? m_lightmap->getUrl().getPath() : String("NULL");
    return Url(a + "; " + b);
}

void TextureWithLightmap::clearLightmaps() { m_lightmap = NoTexture::getInstance(); }

uint32_t TextureWithLightmap::hash() const
{
    const auto handle = [](CoreTexture* t) { return static_cast<uint32_t>(TextureManager::getHandle(t)); };
    return handle(m_texture.get()) | (handle(m_lightmap.get()) << 22);
}

void TextureWithLightmap::save(SaveContext& context)
{
    if (context.cancelled || !context.file)
        return;
    File& f = *context.file;
    f.writeLine("<textureWithLightmap>");
    f.writeLine("<texture>");
    writeTexRef(context, m_texture.get());
    f.writeLine("</texture>");
    f.writeLine("<lightmap>");
    writeTexRef(context, m_lightmap.get());
    f.writeLine("</lightmap>");
    f.writeLine("</textureWithLightmap>");
}

void TextureWithLightmap::initFromXml(SaveContext& context)
{
    if (context.cancelled || !context.node || !(context.node->getName() == "textureWithLightmap"))
        return;
    auto firstChildOf = [&](const char* name) -> const XmlNode* {
        const XmlNode* child = context.node->getChild(name);
        return child ? child->getChild("[0]") : nullptr;
    };
    m_texture = orDefault(readTexRef(firstChildOf("texture")));
    CoreTexture* lightmap = orDefault(readTexRef(firstChildOf("lightmap")));
    if (lightmap == this) {
        // A light map drawn with itself would recurse without end: keep none.
        showMessageBox("TextureWithLightmap::initFromXml", "Recursion");
        lightmap = NoTexture::getInstance();
    }
    m_lightmap = lightmap;
}

} // namespace dadozur
