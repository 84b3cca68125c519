#include "PhotonMapping/RttmManager.h"

#include "Core/CoreCell.h"
#include "Core/CoreTriangleData.h"
#include "Image/ColorType.h"
#include "Image/VexaImage.h"
#include "Texture/Texture2d.h"
#include "Texture/TextureManager.h"
#include "Scene/World.h"
#include "Vexa/Runtime.h"
#include "Status/Exception.h"
#include "Status/MemoryStatus.h"
#include "Status/Reporter.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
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
    else
        m_anonymousLights.push_back(light);
    return true;
}

bool RttmManager::addLight(int32_t groupId, int32_t lightId)
{
    auto group = m_groups.find(groupId);
    // -1 stands for every light, also those added later.
    if (group == m_groups.end() || (lightId >= 0 && !m_lights.count(lightId)))
        return false;
    if (group->second.lights.insert(lightId).second)
        group->second.dirty = true;
    return true;
}

void RttmManager::markGroupsOf(int32_t lightId)
{
    for (auto& [id, group] : m_groups)
        if (group.lights.count(lightId) || group.lights.count(-1))
            group.dirty = true;
}

std::vector<PMLightInterface*> RttmManager::groupLights(const LightGroup& group) const
{
    std::vector<PMLightInterface*> found;
    for (int32_t id : group.lights) {
        if (id == -1) {
            for (const auto& [lightId, light] : m_lights)
                found.push_back(light.get());
            for (const auto& light : m_anonymousLights)
                found.push_back(light.get());
        } else if (auto it = m_lights.find(id); it != m_lights.end()) {
            found.push_back(it->second.get());
        }
    }
    return found;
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
    if (group->second.rendered) {
        // Its light leaves the light-mapped textures before the group goes.
        setIntensity(id, 0.0f, false);
        std::cout << "RttmManager::removeLightGroup(id): Removal of rendered LightGroup not implemented. You have "
                     "to recompute the lightmaps!"
                  << std::endl;
    }
    m_groups.erase(id);
    return true;
}

bool RttmManager::enableLightGroup(int32_t id, bool on, bool force)
{
    auto group = m_groups.find(id);
    if (group == m_groups.end())
        return false;
    if (force || group->second.enabled != on)
        group->second.enabled = on;
    applyLighting();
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
    // The light maps stay as they are: only their weight changes.
    if (force || group->second.intensity != value)
        group->second.intensity = value;
    applyLighting();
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
    applyLighting();
}

void RttmManager::setExposure(float exposure, bool force)
{
    if (force || exposure != m_exposure)
        m_exposure = exposure;
    applyLighting();
}

void RttmManager::setCorrectInterpolation(bool on)
{
    m_correctInterpolation = on;
    RttmTexture::setCorrectInterpolation(on);
}

void RttmManager::setForceSoftwareFallback(bool on)
{
    m_forceSoftwareFallback = on;
    RttmTexture::setForceSoftwareFallback(on);
}

void RttmManager::applyLighting()
{
    Color3f ambient(0.0f, 0.0f, 0.0f);
    for (const auto& [id, group] : m_groups)
        if (group.enabled)
            ambient += group.ambientColor * group.intensity;
    // Every light-mapped texture there is: those of the last computation and
    // those read from a light-map scene.
    std::vector<RttmTexture*> textures;
    TextureManager::instance()->forEachTexture([&](CoreTexture* texture) {
        auto* lit = dynamic_cast<RttmTexture*>(texture);
        if (lit && !lit->noLightmaps())
            textures.push_back(lit);
    });
    for (RttmTexture* texture : textures) {
        for (const auto& [id, group] : m_groups) {
            texture->setLightIntensity(id, group.enabled ? group.intensity : 0.0f);
            // (a texture read from a scene keeps the colours it was saved with)
            if (const auto colour = m_groupColours.find(id); colour != m_groupColours.end())
                texture->setLightColour(id, colour->second);
        }
        texture->setAmbientColour(ambient);
        texture->setToneMappingType(m_toneMappingType);
        texture->setExposure(m_exposure);
        texture->setLdmax(m_adaptiveLogLdmax);
        texture->setLwmax(m_adaptiveLogLwmax);
        texture->setBias(m_adaptiveLogBias);
    }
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
    m_progress.setNext(m_reporter);
    m_progress.reset();
    mapper.setReporter(m_reporter ? &m_progress : nullptr);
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
        PhotonMappingReporter::Task task;
        for (PMLightInterface* light : groupLights(group)) {
            if (!light || !light->isEnabled())
                continue;
            light->prepare();
            const int32_t kind = light->kindFlags();
            photonLight = photonLight || !(kind & PMLightInterface::kAmbient);
            // Counted as sun, point, sky or area light; ambient lights shoot no photons.
            if (kind & PMLightInterface::kAmbient)
                continue;
            if (kind & PMLightInterface::kSky)
                ++task.counts[2];
            else if (kind & PMLightInterface::kSun)
                ++task.counts[0];
            else if (light->isSmall())
                ++task.counts[1];
            else
                ++task.counts[3];
        }
        m_progress.tasks().push_back(task);
        if (photonLight)
            bytes += (group.floatTexture ? (half ? 2.0 : 4.0) : 1.3333334f) * (group.packedTexture ? 1 : 3) + 12;
    }
    if (m_memory.packedFloatCount % 3 == 2)
        bytes += half ? 2 : 4;
    bytes += 4;
    m_memory.bytesPerLMTexel = static_cast<float>(bytes);
    if (m_reporter) {
        m_progress.setTaskCount(m_progress.nonEmptyTasks());
        m_progress.beginStep("updateLightmaps", 0);
        m_progress.nextTask();
    }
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
    if (m_memory.neededMemory > m_memory.availableMemory) {
        if (m_reporter) {
            m_progress.endStep();
            m_progress.finish();
        }
        throw new NotEnoughMemoryException(".\\PhotonMapping\\RttmManager", 1026,
                                           static_cast<uint64_t>(m_memory.neededMemory),
                                           static_cast<uint64_t>(std::max<int64_t>(m_memory.availableMemory, 0)));
    }

    if (m_reporter)
        m_progress.computeWeights();
    mapper.buildKdTree();
    if (m_reporter)
        m_progress.endStep();
    std::vector<std::vector<LightmapLayer>> layers(static_cast<size_t>(count));
    for (auto& [gid, group] : m_groups) {
        if (m_reporter)
            m_progress.nextTask();
        group.rendered = true;
        group.dirty = false;
        group.ambientColor = Color3f(0.0f, 0.0f, 0.0f);
        if (group.lights.empty())
            std::cerr << "Warning: LightGroup id=" << gid << " has no Lights!" << std::endl;
        mapper.clearLights();
        Color3f sum(0.0f, 0.0f, 0.0f);
        int32_t photonLights = 0;
        for (PMLightInterface* light : groupLights(group)) {
            if (!light || !light->isEnabled())
                continue;
            if (light->kindFlags() & PMLightInterface::kAmbient) {
                group.ambientColor += light->power();
                continue;
            }
            mapper.addLight(light);
            sum += light->power();
            ++photonLights;
        }
        if (photonLights == 0) {
            if (m_reporter) {
                m_progress.beginSection("No lightmap to compute.");
                m_progress.endSection();
                m_progress.endStep();
            }
            continue;
        }
        Configuration& config = mapper.getConfiguration();
        config.setBool("packedLightmaps", group.packedTexture);
        // The mapper's atlases keep the light itself, in half floats; the
        // group's own textures are made from them when the world is rebuilt.
        config.setBool("floatLightmaps", true);
        config.setBool("flattenTextures", false);
        // The layers keep the irradiance itself: groups are weighted and
        // summed before the tone mapping, when they are baked.
        mapper.tonemappingAlgorithm = 2;
        mapper.buildPhotonMap();
        mapper.buildLightmaps(-1, false);
        m_maxLuminance = mapper.getMaxLuminance();
        group.maxLuminance = m_maxLuminance;
        for (int32_t t = 0; t < count; ++t) {
            TriangleLighting lighting;
            mapper.getTriangleLighting(t, lighting);
            LightmapLayer layer;
            layer.groupId = gid;
            if (lighting.lightmap)
                layer.lightmap = *lighting.lightmap;
            for (int k = 0; k < 3; ++k) {
                layer.texCoords[k] = lighting.texCoords[k];
                layer.atlasCoords[k] = lighting.atlasTexCoords[k];
            }
            if (lighting.region >= 0) {
                layer.packer = mapper.packer();
                layer.region = lighting.region;
            }
            layer.floatTexture = group.floatTexture;
            layer.packedTexture = group.packedTexture;
            layer.colour = sum;
            layers[static_cast<size_t>(t)].push_back(std::move(layer));
        }
        if (m_reporter)
            m_progress.endStep();
    }
    m_litTriangles.resize(static_cast<size_t>(count));
    for (int32_t t = 0; t < count; ++t)
        mapper.getTriangle(t, m_litTriangles[static_cast<size_t>(t)]);
    m_layers = std::move(layers);
    if (!feeder)
        rebuildWorld();
    if (m_reporter)
        m_progress.finish();
}

void RttmManager::rebuildWorld()
{
    World* world = runtimeInstance ? runtimeInstance->currentWorld : nullptr;
    if (!world || m_layers.empty())
        return;
    int32_t page = std::max(2, m_mapper->getConfiguration().getInt("maxLightmapResolution"));
    // The light mapper packed every group's maps in the same order, so a lit
    // triangle has one place, the same in every group's atlases: the first
    // group's packer is the layout.
    m_packer = nullptr;
    struct Placed {
        int32_t id = -1;
    };
    std::vector<Placed> placed(m_layers.size());
    for (size_t t = 0; t < m_layers.size() && t < m_litTriangles.size(); ++t) {
        if (m_litTriangles[t].sourceKind == 2)
            continue;
        for (const LightmapLayer& layer : m_layers[t])
            if (layer.region >= 0 && layer.packer.get()) {
                if (!m_packer)
                    m_packer = layer.packer;
                if (layer.packer.get() == m_packer.get())
                    placed[t].id = layer.region;
                break;
            }
    }
    if (!m_packer)
        m_packer = new TexturePacker(Vec2i(page, page), 0);
    page = m_packer->atlasSize().x;
    auto samePlace = [](const TexturePacker::Region* a, const TexturePacker::Region* b) {
        return a && b && a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height &&
               a->atlas == b->atlas;
    };
    // Each group's light at intensity 1, as 1 - exp(-E) in 8 bits per
    // channel: the light-mapped textures weight and tone-map the groups.
    // A group marked packed keeps only its luminance along the colour of its
    // lights, as (1 - exp(-L)) / 3 in one channel; the textures pack four
    // such groups into one map.
    std::map<std::pair<int32_t, int32_t>, Pointer<VexaImage>> images; // (group, atlas)
    std::map<int32_t, bool> packedGroups, floatGroups;
    m_groupColours.clear();
    std::set<std::pair<int32_t, int32_t>> written; // (group, region)
    for (size_t t = 0; t < placed.size(); ++t) {
        if (placed[t].id < 0)
            continue;
        const TexturePacker::Region* region = m_packer->region(placed[t].id);
        for (const LightmapLayer& layer : m_layers[t]) {
            if (layer.region < 0 || !layer.packer.get())
                continue;
            if (!samePlace(layer.packer->region(layer.region), region)) {
                std::cerr << "Warning: the lightmaps of LightGroup id=" << layer.groupId
                          << " are packed differently; they are left out." << std::endl;
                continue;
            }
            // The sheet's triangles share their region: it is written once.
            if (!written.insert({layer.groupId, placed[t].id}).second)
                continue;
            const bool packed = packedGroups.emplace(layer.groupId, layer.packedTexture).first->second;
            // Half floats hold the light itself; 8 bits its tone-mapped value.
            const bool half = floatGroups.emplace(layer.groupId, layer.floatTexture).first->second;
            Color3f colour = layer.colour;
            const float length = colour.length();
            colour = length > 0.0f ? colour / length : Color3f(1.0f, 1.0f, 1.0f) / std::sqrt(3.0f);
            m_groupColours.emplace(layer.groupId, colour);
            Pointer<VexaImage>& image = images[{layer.groupId, region->atlas}];
            if (!image.get()) {
                const int32_t type = half ? (packed ? ColorType::L_1x16bit : ColorType::rgb_3x16bit)
                                          : (packed ? ColorType::L_1x8bit : ColorType::rgb_3x8bit);
                image = new VexaImage(type, Vec2i(page, page));
                std::fill_n(image->getData(), static_cast<size_t>(page) * page * sizeOfColorType(type), uint8_t(0));
            }
            for (int32_t j = 0; j < region->height; ++j)
                for (int32_t k = 0; k < region->width; ++k) {
                    const Color4f texel = layer.packer->getPixel(layer.region, k, j);
                    // A packed map keeps the luminance in its one channel.
                    const Color3f e = layer.packedTexture ? Color3f(texel.r, texel.r, texel.r)
                                                          : Color3f(texel.r, texel.g, texel.b);
                    if (packed) {
                        const float l = std::max(e.dot(m_groupColours[layer.groupId]), 0.0f);
                        const float v = (half ? l : 1.0f - std::exp(-l)) / 3.0f;
                        image->setColor(Color3f(v, v, v), region->x + k, region->y + j);
                    } else if (half) {
                        image->setColor(Color3f(std::max(e.x, 0.0f), std::max(e.y, 0.0f), std::max(e.z, 0.0f)),
                                        region->x + k, region->y + j);
                    } else {
                        image->setColor(Color3f(1.0f - std::exp(-std::max(e.x, 0.0f)),
                                                1.0f - std::exp(-std::max(e.y, 0.0f)),
                                                1.0f - std::exp(-std::max(e.z, 0.0f))),
                                        region->x + k, region->y + j);
                    }
                }
        }
    }
    std::map<int32_t, std::vector<LightmapEntry>> entriesOfAtlas;
    for (auto& [key, image] : images) {
        LightmapEntry entry;
        entry.lightKeys[0] = key.first;
        entry.texture = createTexture2d(image.get(), false, false, GL_NEAREST, GL_NEAREST, 1, 1, 1, 1, 0);
        entry.isPacked = packedGroups[key.first];
        entry.isFloat = floatGroups[key.first];
        entry.colours[0] = m_groupColours[key.first];
        entriesOfAtlas[key.second].push_back(entry);
    }
    m_rttmTextures.clear();
    std::map<std::pair<CoreTexture*, int32_t>, RttmTexture*> shared;
    Pointer<CoreCell> cell(new CoreCell(nullptr));
    // What is not light-mapped stays: points, lines and shapes (the mirrors).
    if (CoreCell* old = world->getCell()) {
        cell->addPointClusterSet(old->pointsF);
        cell->addPointClusterSet(old->pointsD);
        cell->addLineClusterSet(old->linesF);
        cell->addLineClusterSet(old->linesD);
        for (int32_t i = 0; i < old->getShapeCount(); ++i)
            cell->addShape(old->getShape(i));
    }
    for (size_t t = 0; t < m_layers.size() && t < m_litTriangles.size(); ++t) {
        const LightMapperTriangle& tri = m_litTriangles[t];
        if (tri.sourceKind == 2)
            continue; // a mirror quad's triangle: the mirror shape stays
        CoreTexture* texture = tri.texture.get();
        Vec2f atlasCoords[3] = {Vec2f(0, 0), Vec2f(0, 0), Vec2f(0, 0)};
        if (placed[t].id >= 0) {
            const TexturePacker::Region* region = m_packer->region(placed[t].id);
            for (const LightmapLayer& layer : m_layers[t])
                if (layer.packer.get() == m_packer.get()) {
                    for (int v = 0; v < 3; ++v)
                        atlasCoords[v] = layer.atlasCoords[v];
                    break;
                }
            RttmTexture*& lit = shared[{texture, region->atlas}];
            if (!lit) {
                lit = RttmTexture::create(texture, entriesOfAtlas[region->atlas]);
                m_rttmTextures.push_back(lit);
            }
            texture = lit;
        }
        CoreVertexF v[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = CoreVertexF(tri.positions[k],
                               Color4f(tri.colors[k].x, tri.colors[k].y, tri.colors[k].z, 1.0f - tri.transparency),
                               tri.normals[k], tri.texCoords[k]);
            v[k].t2 = atlasCoords[k];
        }
        cell->addTriangle(CoreTriangleClusterProperties(texture, tri.cullingMode),
                          CoreTriangleF(tri.objectId, v[0], v[1], v[2]));
    }
    applyLighting();
    world->setCell(cell.get());
    runtimeInstance->settings.useLighting = false;
    // The groups' textures hold their light now: the mapper's atlases go.
    for (auto& layers : m_layers)
        for (LightmapLayer& layer : layers)
            layer.packer = nullptr;
    m_packer = nullptr;
}

void RttmManager::reset()
{
    m_groups.clear();
    m_lights.clear();
    m_anonymousLights.clear();
    m_layers.clear();
    m_litTriangles.clear();
    m_rttmTextures.clear();
    m_packer = nullptr;
    RttmTexture::clearCaches();
    m_toneMappingType = 0;
    m_exposure = 1.0f;
    m_correctInterpolation = true;
    m_forceSoftwareFallback = false;
    RttmTexture::setCorrectInterpolation(true);
    RttmTexture::setForceSoftwareFallback(false);
    m_adaptiveLogLdmax = 100.0f;
    m_adaptiveLogLwmax = 1.0f;
    m_adaptiveLogBias = 0.85f;
}

} // namespace dadozur
