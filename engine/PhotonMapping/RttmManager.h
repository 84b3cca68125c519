#pragma once

#include "PhotonMapping/PMLights.h"
#include "PhotonMapping/PhotonMapper.h"
#include "Texture/RttmTexture.h"
#include "PhotonMapping/PhotonMappingReporter.h"
#include "Texture/TexturePacker.h"
#include "Vexa/Pointer.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

// The engine's one light-map manager: the lights under the host's ids, the
// light groups that are switched and dimmed together, and the light mapper.
namespace dadozur {

class Reporter;
struct RenderState;
class SaveContext;

// What the last computation needed and found: the host's memory record.
struct MemoryNeeds {
    uint32_t photonCount = 0;
    uint32_t sizeOfPhoton = 36;
    float bytesPerLMTexel = 0.0f;
    int32_t packedFloatCount = 0;
    int32_t lmTextureCount = 0;
    int32_t maxLmRes = 0;
    int64_t neededMemory = 0;
    int64_t availableMemory = 0;
};
static_assert(sizeof(MemoryNeeds) == 40, "ten 32-bit words");

// One group's light map of one input triangle.
struct LightmapLayer {
    int32_t groupId = 0;
    TriangleLightmap lightmap;
    Vec2f texCoords[3];
    // Where the light mapper packed it: its atlases, the region and the
    // vertices' atlas coordinates (the same places in every group).
    Pointer<TexturePacker> packer;
    int32_t region = -1;
    Vec2f atlasCoords[3];
    bool floatTexture = false;
    bool packedTexture = false;
    Color3f colour{0.0f, 0.0f, 0.0f}; // the group's photon-emitting lights together
};

struct LightGroup {
    std::set<int32_t> lights;
    bool enabled = true;
    bool dirty = true;
    bool rendered = false;
    bool floatTexture = false;
    bool packedTexture = false;
    float intensity = 1.0f;
    Color3f ambientColor{0.0f, 0.0f, 0.0f};
    float maxLuminance = 0.0f; // of the group's last computed light maps
};

class RttmManager {
public:
    RttmManager();
    ~RttmManager();
    RttmManager(const RttmManager&) = delete;
    RttmManager& operator=(const RttmManager&) = delete;

    // The lowest id not in use.
    int32_t newLightId() const;
    int32_t newLightGroupId() const;
    // Records the light under the id (a reference taken); false when the id is taken.
    bool addLight(int32_t id, PMLightInterface* light);
    bool addLight(int32_t groupId, int32_t lightId);
    bool removeLight(int32_t id);
    void removeAllLights();
    bool removeLightFromGroup(int32_t groupId, int32_t lightId);
    // With markDirty the light's groups are marked for renewal.
    PMLightInterface* getLight(int32_t id, bool markDirty);
    bool createLightGroup(int32_t id);
    bool removeLightGroup(int32_t id);
    bool enableLightGroup(int32_t id, bool on, bool force);
    bool setFloatTexture(int32_t id, bool value, bool force);
    bool setPackedTexture(int32_t id, bool value, bool force);
    bool setIntensity(int32_t id, float value, bool force);
    const LightGroup* getLightGroup(int32_t id) const;
    const std::map<int32_t, LightGroup>& lightGroups() const { return m_groups; }
    const std::map<int32_t, Pointer<PMLightInterface>>& lights() const { return m_lights; }

    void setToneMappingType(int32_t type, bool force);
    void setExposure(float exposure, bool force);
    int32_t toneMappingType() const { return m_toneMappingType; }
    float exposure() const { return m_exposure; }
    // Also the process-wide switches the light-mapped textures read.
    void setCorrectInterpolation(bool on);
    void setForceSoftwareFallback(bool on);

    void setReporter(Reporter* reporter) { m_reporter = reporter; }
    Reporter* reporter() const { return m_reporter; }

    // The element "rttmManager" of the light-map scene: tone mapping, the
    // defaults of new groups, the lights, the light mapper and the groups.
    void save(SaveContext& context);
    // Clears the manager and reads it back; another element is not read.
    void initFromXml(SaveContext& context);
    // Lights registered without an id (read from a scene file).
    const std::vector<Pointer<PMLightInterface>>& anonymousLights() const { return m_anonymousLights; }
    // Draws the enabled lights of the groups that give light (intensity
    // above 0), group by group in the order of their ids.
    void render(RenderState& state);

    // Computes a photon map and light maps per light group over the input the
    // feeder gives the light mapper (the active world's triangles by default).
    // NotEnoughMemoryException before anything large is made when the
    // estimate exceeds the available memory; UserBreakException passes on.
    using Feeder = void (*)(LightMapper* mapper, void* data);
    void computeLightmaps(Feeder feeder = nullptr, void* data = nullptr);
    const MemoryNeeds& memoryNeeds() const { return m_memory; }
    // Per input triangle of the last computation: its record and its layers.
    const std::vector<LightMapperTriangle>& litTriangles() const { return m_litTriangles; }
    const std::vector<std::vector<LightmapLayer>>& layers() const { return m_layers; }
    float maxLuminance() const { return m_maxLuminance; }
    // Packs each group's layers into atlas light maps (the same place in
    // every group's atlas) and gives the active world lit triangles drawn
    // with light-mapped textures of them, one light slot per group.
    void rebuildWorld();
    // The light-mapped textures of the world, in the order they were made.
    const std::vector<Pointer<RttmTexture>>& lightmappedTextures() const { return m_rttmTextures; }
    // Memory the check sees (tests replace it); -1 when unknown.
    static void setAvailableMemoryOverride(int64_t bytes);
    PhotonMapper* getLightMapper() { return m_mapper.get(); }
    // All groups and lights go; the defaults come back.
    void reset();

private:
    // The groups holding the light, or every light (-1), are marked for renewal.
    void markGroupsOf(int32_t lightId);
    // The group's lights in the order of their ids: -1 gives every light
    // with an id and then those without; a light can come twice.
    std::vector<PMLightInterface*> groupLights(const LightGroup& group) const;
    // Pushes the groups' intensities and switches, the ambient light and the
    // tone mapping into the light-mapped textures: no light map is made again.
    void applyLighting();

    std::map<int32_t, Pointer<PMLightInterface>> m_lights;
    std::map<int32_t, LightGroup> m_groups;
    Pointer<PhotonMapper> m_mapper;
    Reporter* m_reporter = nullptr;
    // The run's progress: phases weighted into tasks, tasks into the run.
    PhotonMappingReporter m_progress;
    int32_t m_toneMappingType = 0;
    float m_exposure = 1.0f;
    bool m_correctInterpolation = true;
    bool m_forceSoftwareFallback = false;
    float m_adaptiveLogLdmax = 100.0f;
    float m_adaptiveLogLwmax = 1.0f;
    float m_adaptiveLogBias = 0.85f;
    std::vector<Pointer<PMLightInterface>> m_anonymousLights;
    MemoryNeeds m_memory;
    std::vector<LightMapperTriangle> m_litTriangles;
    std::vector<std::vector<LightmapLayer>> m_layers;
    Pointer<TexturePacker> m_packer;
    std::vector<Pointer<RttmTexture>> m_rttmTextures;
    // The unit colour of each group's lights (the light of packed groups).
    std::map<int32_t, Color3f> m_groupColours;
    float m_maxLuminance = 0.0f;
};

} // namespace dadozur
