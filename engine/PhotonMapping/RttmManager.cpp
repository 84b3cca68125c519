#include "PhotonMapping/RttmManager.h"

#include "Core/CoreCell.h"
#include "Status/Exception.h"
#include "Status/MemoryStatus.h"
#include "Status/Reporter.h"

#include <GL/glew.h>

#include <iostream>

namespace dadozur {

RttmManager::RttmManager() : m_mapper(new PhotonMapper()) {}

RttmManager::~RttmManager() = default;

int32_t RttmManager::newLightId() const
{
    int32_t id = 0;
    while (m_lights.count(id))
        ++id;
    return id;
}

int32_t RttmManager::newLightGroupId() const
{
    int32_t id = 0;
    while (m_groups.count(id))
        ++id;
    return id;
}

bool RttmManager::addLight(int32_t id, PMLightInterface* light)
{
    if (!light || (id >= 0 && m_lights.count(id)))
        return false;
    if (id >= 0)
        m_lights[id] = light;
    return true;
}

bool RttmManager::addLight(int32_t groupId, int32_t lightId)
{
    auto group = m_groups.find(groupId);
    if (group == m_groups.end() || (lightId >= 0 && !m_lights.count(lightId)) || lightId < 0)
        return false;
    if (group->second.lights.insert(lightId).second)
        group->second.dirty = true;
    return true;
}

void RttmManager::markGroupsOf(int32_t lightId)
{
    for (auto& [id, group] : m_groups)
        if (group.lights.count(lightId))
            group.dirty = true;
}

bool RttmManager::removeLight(int32_t id)
{
    if (id >= 0 && !m_lights.count(id))
        return false;
    markGroupsOf(id);
    for (auto& [gid, group] : m_groups)
        group.lights.erase(id);
    m_lights.erase(id);
    return true;
}

void RttmManager::removeAllLights()
{
    for (auto& [gid, group] : m_groups) {
        if (!group.lights.empty())
            group.dirty = true;
        group.lights.clear();
    }
    m_lights.clear();
}

bool RttmManager::removeLightFromGroup(int32_t groupId, int32_t lightId)
{
    auto group = m_groups.find(groupId);
    if (group == m_groups.end())
        return false;
    if (group->second.lights.erase(lightId))
        group->second.dirty = true;
    return true;
}

PMLightInterface* RttmManager::getLight(int32_t id, bool markDirty)
{
    auto it = m_lights.find(id);
    if (it == m_lights.end())
        return nullptr;
    if (markDirty)
        markGroupsOf(id);
    return it->second.get();
}

bool RttmManager::createLightGroup(int32_t id)
{
    if (m_groups.count(id))
        return false;
    m_groups[id] = LightGroup();
    return true;
}

bool RttmManager::removeLightGroup(int32_t id)
{
    auto group = m_groups.find(id);
    if (group == m_groups.end())
        return false;
    if (group->second.rendered)
        std::cout << "RttmManager::removeLightGroup(id): Removal of rendered LightGroup not implemented. You have "
                     "to recompute the lightmaps!"
                  << std::endl;
    m_groups.erase(group);
    return true;
}

bool RttmManager::enableLightGroup(int32_t id, bool on, bool force)
{
    auto group = m_groups.find(id);
    if (group == m_groups.end())
        return false;
    if (force || group->second.enabled != on)
        group->second.enabled = on;
    return true;
}

bool RttmManager::setFloatTexture(int32_t id, bool value, bool force)
{
    auto group = m_groups.find(id);
    if (group == m_groups.end())
        return false;
    if (force || group->second.floatTexture != value) {
        group->second.floatTexture = value;
        group->second.dirty = true;
    }
    return true;
}

bool RttmManager::setPackedTexture(int32_t id, bool value, bool force)
{
    auto group = m_groups.find(id);
    if (group == m_groups.end())
        return false;
    if (force || group->second.packedTexture != value) {
        group->second.packedTexture = value;
        group->second.dirty = true;
    }
    return true;
}

bool RttmManager::setIntensity(int32_t id, float value, bool force)
{
    auto group = m_groups.find(id);
    if (group == m_groups.end())
        return false;
    if (force || group->second.intensity != value) {
        group->second.intensity = value;
        group->second.dirty = true;
    }
    return true;
}

const LightGroup* RttmManager::getLightGroup(int32_t id) const
{
    auto group = m_groups.find(id);
    return group == m_groups.end() ? nullptr : &group->second;
}

void RttmManager::setToneMappingType(int32_t type, bool force)
{
    if (force || type != m_toneMappingType)
        m_toneMappingType = type;
}

void RttmManager::setExposure(float exposure, bool force)
{
    if (force || exposure != m_exposure)
        m_exposure = exposure;
}

namespace {
int64_t availableOverride = -2;

bool halfFloatAvailable()
{
    return glewGetExtension("GL_ARB_half_float_pixel") || glewGetExtension("GL_NV_half_float");
}
} // namespace

void RttmManager::setAvailableMemoryOverride(int64_t bytes) { availableOverride = bytes; }

void RttmManager::computeLightmaps(Feeder feeder, void* data)
{
    PhotonMapper& mapper = *m_mapper;
    mapper.setReporter(m_reporter);
    // One group of every light when the host made none.
    if (m_groups.empty()) {
        createLightGroup(-1);
        for (auto& [id, light] : m_lights)
            m_groups[-1].lights.insert(id);
    } else if (m_groups.size() >= 2 && m_groups.count(-1)) {
        m_groups.erase(-1);
    }
    m_layers.clear();
    m_litTriangles.clear();

    struct Cleanup {
        PhotonMapper& mapper;
        ~Cleanup()
        {
            mapper.releaseLightmaps(-1, false);
            mapper.deletePhotonMap();
            mapper.releaseShootingState();
            mapper.releaseInput();
            mapper.clearLights();
        }
    } cleanup{mapper};

    if (feeder)
        feeder(&mapper, data);
    else
        feedWorldTriangles(&mapper);
    const int32_t count = mapper.getTriangleCount();

    // The memory the run will need, before anything large is made.
    const bool half = halfFloatAvailable();
    m_memory.packedFloatCount = 0;
    double bytes = 0.0;
    for (auto& [gid, group] : m_groups) {
        if (group.packedTexture && group.floatTexture)
            ++m_memory.packedFloatCount;
        bool photonLight = false;
        for (int32_t id : group.lights) {
            auto it = m_lights.find(id);
            if (it == m_lights.end() || !it->second->isEnabled())
                continue;
            it->second->prepare();
            photonLight = photonLight || !(it->second->kindFlags() & PMLightInterface::kAmbient);
        }
        if (photonLight)
            bytes += (group.floatTexture ? (half ? 2.0 : 4.0) : 1.3333334f) * (group.packedTexture ? 1 : 3) + 12;
    }
    if (m_memory.packedFloatCount % 3 == 2)
        bytes += half ? 2 : 4;
    bytes += 4;
    m_memory.bytesPerLMTexel = static_cast<float>(bytes);
    mapper.prepare();
    const Configuration& c = mapper.getConfiguration();
    m_memory.photonCount = static_cast<uint32_t>(c.getInt("photonCount"));
    m_memory.sizeOfPhoton = 36;
    m_memory.lmTextureCount = mapper.neededLightmapTextures();
    m_memory.maxLmRes = c.getInt("maxLightmapResolution");
    const int64_t total = static_cast<int64_t>(m_memory.lmTextureCount) *
                              static_cast<int64_t>(m_memory.bytesPerLMTexel) * m_memory.maxLmRes * m_memory.maxLmRes +
                          static_cast<int64_t>(36) * m_memory.photonCount;
    m_memory.neededMemory = total + total / 4 + 31457280;
    m_memory.availableMemory = availableOverride > -2 ? availableOverride : getAvailableMemory();
    if (m_memory.neededMemory > m_memory.availableMemory)
        throw new NotEnoughMemoryException(".\\PhotonMapping\\RttmManager", 1026,
                                           static_cast<uint64_t>(m_memory.neededMemory),
                                           static_cast<uint64_t>(std::max<int64_t>(m_memory.availableMemory, 0)));

    mapper.buildKdTree();
    std::vector<std::vector<LightmapLayer>> layers(static_cast<size_t>(count));
    for (auto& [gid, group] : m_groups) {
        group.rendered = true;
        group.dirty = false;
        group.ambientColor = Color3f(0.0f, 0.0f, 0.0f);
        if (group.lights.empty())
            std::cerr << "Warning: LightGroup id=" << gid << " has no Lights!" << std::endl;
        mapper.clearLights();
        Color3f sum(0.0f, 0.0f, 0.0f);
        int32_t photonLights = 0;
        for (int32_t id : group.lights) {
            auto it = m_lights.find(id);
            if (it == m_lights.end() || !it->second->isEnabled())
                continue;
            if (it->second->kindFlags() & PMLightInterface::kAmbient) {
                group.ambientColor += it->second->power();
                continue;
            }
            mapper.addLight(it->second.get());
            sum += it->second->power();
            ++photonLights;
        }
        if (photonLights == 0) {
            if (m_reporter)
                m_reporter->beginSection("No lightmap to compute.");
            if (m_reporter)
                m_reporter->endSection();
            continue;
        }
        Configuration& config = mapper.getConfiguration();
        config.setBool("packedLightmaps", group.packedTexture);
        config.setBool("floatLightmaps", group.floatTexture);
        config.setBool("flattenTextures", false);
        mapper.tonemappingAlgorithm = group.floatTexture ? 2 : 1;
        mapper.buildPhotonMap();
        mapper.buildLightmaps(-1, false);
        m_maxLuminance = mapper.getMaxLuminance();
        for (int32_t t = 0; t < count; ++t) {
            TriangleLighting lighting;
            mapper.getTriangleLighting(t, lighting);
            LightmapLayer layer;
            layer.groupId = gid;
            if (lighting.lightmap)
                layer.lightmap = *lighting.lightmap;
            for (int k = 0; k < 3; ++k)
                layer.texCoords[k] = lighting.texCoords[k];
            layer.floatTexture = group.floatTexture;
            layer.packedTexture = group.packedTexture;
            layer.colour = sum;
            layers[static_cast<size_t>(t)].push_back(std::move(layer));
        }
    }
    m_litTriangles.resize(static_cast<size_t>(count));
    for (int32_t t = 0; t < count; ++t)
        mapper.getTriangle(t, m_litTriangles[static_cast<size_t>(t)]);
    m_layers = std::move(layers);
}

void RttmManager::reset()
{
    m_groups.clear();
    m_lights.clear();
    m_layers.clear();
    m_litTriangles.clear();
    m_toneMappingType = 0;
    m_exposure = 1.0f;
    m_correctInterpolation = true;
    m_forceSoftwareFallback = false;
}

} // namespace dadozur
