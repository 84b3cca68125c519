#pragma once

#include "Texture/CoreTexture.h"
#include "Vexa/Object.h"
#include "Vexa/Pointer.h"
#include "Vexa/Types.h"
#include "Xml/Storable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// Many small light maps in a few large atlas textures: a guillotine packer
// over free rectangles, best fit first. Colour type 0 keeps only the
// bookkeeping (the light mapper's dry run).
namespace dadozur {

class Texture2d;
class VexaImage;

class TexturePacker : public VexaObject {
public:
    VEXA_CLASS_NAME(TexturePacker)

    TexturePacker(const Vec2i& atlasSize, int32_t colourType);
    ~TexturePacker() override;
    TexturePacker(const TexturePacker&) = delete;
    TexturePacker& operator=(const TexturePacker&) = delete;

    // A width x height rectangle in some atlas; a key of 0 or more files it for release.
    int32_t allocate(int32_t width, int32_t height, int32_t key);
    Color4f getPixel(int32_t id, int32_t x, int32_t y) const;
    // Channels r, g, b below 0.001 are raised to it.
    void setPixel(int32_t id, int32_t x, int32_t y, const Color4f& colour);
    // The centres of the region's first and last texel.
    void getTexCoords(int32_t id, Vec2f& lower, Vec2f& upper) const;
    CoreTexture* getTexture(int32_t id) const;
    void markChanged(int32_t id);
    void release(int32_t key);
    using VexaObject::release;
    int32_t atlasCount() const { return static_cast<int32_t>(m_atlasImages.size()); }
    Vec2i atlasSize() const { return Vec2i(m_atlasWidth, m_atlasHeight); }

    struct Region {
        int32_t x, y, width, height, id, key;
        int32_t atlas;
    };
    const Region* region(int32_t id) const;
    size_t freeRegionCount() const { return m_free.size(); }

private:
    void addAtlas();
    const Region& checked(int32_t id, int32_t x, int32_t y) const;

    int32_t m_atlasWidth;
    int32_t m_atlasHeight;
    int32_t m_colourType;
    std::vector<Region> m_free;
    std::map<int32_t, Region> m_regionById;
    std::multimap<int32_t, int32_t> m_idsByKey;
    std::vector<Pointer<Texture2d>> m_atlasTextures;
    std::vector<VexaImage*> m_atlasImages; // held by the textures (or owned when there is none)
    std::vector<std::unique_ptr<VexaImage, void (*)(VexaImage*)>> m_ownedImages;
    int32_t m_nextId = 0;
};

// A base texture on unit 0 and a light map on unit 1 with the second set of
// texture coordinates.
class TextureWithLightmap : public CoreTexture {
public:
    VEXA_CLASS_NAME(TextureWithLightmap)

    TextureWithLightmap();
    TextureWithLightmap(CoreTexture* texture, CoreTexture* lightmap);
    ~TextureWithLightmap() override;

    void enable(RenderState& state) override;
    void disable(RenderState& state) override;
    void update(RenderState&) override {}
    Url getUrl() override;
    void setUrl(const Url&) override {}
    void getImageData(const uint8_t*& data, int32_t& colorType, Vec2i& size) override
    {
        m_texture->getImageData(data, colorType, size);
    }
    Vec2i getSize() override { return m_texture->getSize(); }
    VexaImage* getImage() override { return nullptr; }
    Color4f sample(float u, float v) override { return m_texture->sample(u, v); }
    Color4f sampleLightmap(float u, float v) override { return m_lightmap->sample(u, v); }
    bool perturbNormal(Vec3f&, const CoreTriangleF&, float, float, float) override { return false; }
    bool usesTexCoords() override { return m_texture->usesTexCoords(); }
    bool usesLightmapTexCoords() override;
    CoreTexture* getBaseTexture() override { return m_texture.get(); }
    void clearLightmaps() override;
    bool isTransparent() override { return m_texture->isTransparent(); }
    uint32_t hash() const override;

    void initFromXml(SaveContext& context) override;
    void save(SaveContext& context) override;

    CoreTexture* lightmap() const { return m_lightmap.get(); }

    // One instance per pair of textures, held by a process-wide table; the
    // caller takes its own reference when it keeps the instance.
    static TextureWithLightmap* getShared(CoreTexture* texture, CoreTexture* lightmap);
    // Drops the table's hold on every shared instance and empties the table;
    // instances still used elsewhere live on until their last holder lets go.
    static void releaseShared();
    static size_t sharedCount();

private:
    Pointer<CoreTexture> m_texture;
    Pointer<CoreTexture> m_lightmap;
    int64_t m_sharedKey = -1;
};

} // namespace dadozur
