#include "PhotonMapping/RttmManager.h"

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

void RttmManager::reset()
{
    m_groups.clear();
    m_lights.clear();
    m_toneMappingType = 0;
    m_exposure = 1.0f;
    m_correctInterpolation = true;
    m_forceSoftwareFallback = false;
}

} // namespace dadozur
