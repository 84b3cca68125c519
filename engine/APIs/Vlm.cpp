#include "APIs/Vlm.h"

#include "APIs/TirkAPI.h"
#include "APIs/TirkInternal.h"
#include "APIs/TirkPerContextData.h"
#include "APIs/TirkReporter.h"
#include "APIs/VlmContext.h"
#include "APIs/VlmFile.h"
#include "PhotonMapping/PMLights.h"
#include "PhotonMapping/PMSkyLight.h"
#include "PhotonMapping/PhotonMapper.h"
#include "PhotonMapping/RttmManager.h"
#include "Vexa/Runtime.h"
#include "Image/ColorType.h"
#include "Image/VexaImage.h"
#include "Scene/SkyBox.h"
#include "Scene/World.h"
#include "Status/ExceptionGuard.h"
#include "Texture/RttmTexture.h"
#include "Texture/TextureManager.h"
#include "Texture/TexturePacker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace dadozur {
namespace {

constexpr int kSuccess = 0x3100;
constexpr double kDegree = 0.017453292519943295;

RttmManager* manager()
{
    TextureManager* textures = TextureManager::instance();
    return textures ? textures->getRttmManager() : nullptr;
}


Configuration* configurationFor(bool perObject)
{
    RttmManager* m = manager();
    if (!m)
        return nullptr;
    PhotonMapper* mapper = m->getLightMapper();
    VlmContext& context = getVlmContext();
    if (perObject && context.paramTarget == 2)
        return &mapper->getPerExidConfiguration(context.paramTargetKey);
    return &mapper->getConfiguration();
}

template <typename T>
T* lightOf(int id)
{
    RttmManager* m = manager();
    return m ? dynamic_cast<T*>(m->getLight(id, true)) : nullptr;
}

// The row of a key in a table of keyed rows; null for a key it lacks.
template <typename Row, size_t n>
const Row* rowOf(const Row (&rows)[n], int key)
{
    for (const Row& row : rows)
        if (row.key == key)
            return &row;
    return nullptr;
}

// Keys whose value is a setting of the light mapper's configuration: the
// parameter target's where the setting is per object, else the run's.
struct SettingKey {
    int key;
    bool perObject;
    const char* name;
};
constexpr SettingKey kIntSettings[] = {
    {0x1001, true, "maxLightmapResolution"},
    {0x1002, false, "maxRecursion"},
    {0x1004, false, "photonCount"},
    {0x1005, true, "photonSamples"},
};
constexpr SettingKey kDoubleSettings[] = {
    {0x1003, true, "minTextureDeviation"},
    {0x1006, true, "pixelSize"},
};

// The switches of what the light mapper shows.
struct SwitchKey {
    int key;
    bool PhotonMapper::*field;
};
constexpr SwitchKey kMapperSwitches[] = {
    {0x1008, &PhotonMapper::showColors},   {0x1009, &PhotonMapper::showLightmaps},
    {0x100A, &PhotonMapper::showPhotons},  {0x100C, &PhotonMapper::showTextures},
    {0x100D, &PhotonMapper::showTriangles}, {0x100E, &PhotonMapper::targetLightSources},
};

// Fields of the sky light given as they are, or as angles in degrees.
struct SkyFieldKey {
    int key;
    double PMSkyLight::*field;
    double scale;
};
constexpr SkyFieldKey kSkyFields[] = {
    {0x2115, &PMSkyLight::yHorizon, 1.0},
    {0x2116, &PMSkyLight::yScale, 1.0},
    {0x2118, &PMSkyLight::skySeam, kDegree},
    {0x2119, &PMSkyLight::zRotate, kDegree},
};

} // namespace
} // namespace dadozur

using namespace dadozur;

void vlmRegisterCallback(int (*callback)(int phase, void* data))
{
    guardExportedVoid([&] { getVlmContext().callback = callback; });
}

int vlmCreatePhotonMap()
{
    return guardExported(0x3103, [&]() -> int {
        RttmManager* m = manager();
        if (!m)
            return 0x3103;
        m->setReporter(getVlmContext().reporter);
        int result = kSuccess;
        {
            // The mirrors' objects receive and pass on light like any other.
            ReflectivityOn reflectivity;
            try {
                m->computeLightmaps();
            } catch (UserBreakException* e) {
                delete e;
            } catch (Exception* e) {
                delete e;
                result = 0x3103;
            }
        }
        ApiState& api = apiState();
        if (api.activeDatasetId != -1 && api.activeWorld)
            api.activeWorld->resolveMirrorTwins();
        // From now on the light maps carry the lighting.
        if (result == kSuccess && runtimeInstance)
            runtimeInstance->settings.useLighting = false;
        return result;
    });
}

int vlmCreateLightmaps() { return kSuccess; }

int vlmCreateLightmaps(int) { return kSuccess; }

void vlmDeletePhotonMap()
{
    guardExportedVoid([&] {
        if (RttmManager* m = manager())
            m->getLightMapper()->deletePhotonMap();
    });
}

void vlmDeleteLightmaps()
{
    guardExportedVoid([&] {
        if (RttmManager* m = manager())
            m->getLightMapper()->releaseLightmaps(-1, false);
    });
}

void vlmDeleteLightmaps(int key)
{
    guardExportedVoid([&] {
        if (RttmManager* m = manager())
            m->getLightMapper()->releaseLightmaps(key, true);
    });
}

int vlmGetProgressInfo(int kind, void* out)
{
    return guardExported(0x3103, [&]() -> int {
        const TirkReporter::ReportRecord* record = getVlmContext().progress;
        if (!out || !record)
            return 0x3103;
        if (kind == 0) {
            const struct {
                int32_t phase;
                float progress;
            } snapshot{record->phase, record->level3};
            std::memcpy(out, &snapshot, sizeof(snapshot));
            return kSuccess;
        }
        if (kind == 1) {
            std::memcpy(out, record, 32);
            return kSuccess;
        }
        const bool cpu = kind >= 16 && kind <= 18, wall = kind >= 20 && kind <= 22;
        if (!cpu && !wall)
            return 0x3103;
        const int level = cpu ? kind - 16 : kind - 20;
        const float fractions[3] = {record->level1, record->level2, record->level3};
        const int64_t start = record->wallStart[level];
        const int64_t elapsed =
            cpu ? TirkReporter::cpuSeconds() - record->cpuStart[level] : TirkReporter::wallSeconds() - start;
        const ProgressTimes times = vlmFillTimes(start, elapsed, fractions[level]);
        std::memcpy(out, &times, sizeof(times));
        return kSuccess;
    });
}

ProgressTimes dadozur::vlmFillTimes(int64_t start, int64_t elapsed, float fraction)
{
    ProgressTimes t{start, elapsed, -1, -1, -1};
    if (fraction > 0.0f && elapsed > 0) {
        t.total = static_cast<int64_t>(std::ceil(static_cast<double>(elapsed) / std::min(fraction, 1.0f)));
        t.remaining = t.total - elapsed;
        t.end = start + t.total;
    }
    return t;
}

void vlmSet(int, bool, bool) {}
void vlmSet(int, bool, bool, bool) {}
void vlmSet(int, double, double) {}
void vlmSet(int, int, int, int) {}
void vlmSet(int, int, int, int, int) {}
void vlmSet(int, int, bool, bool) {}
void vlmSet(int, int, bool, bool, bool) {}
void vlmSet(int, int, double, double) {}
void vlmSet(int, int, int*) {}
void vlmSet(int, int, double*) {}
void vlmSet(int, int, bool*) {}
void vlmSet(int, int, int, int*) {}
void vlmSet(int, int, int, double*) {}
void vlmSet(int, int, int, bool*) {}

void vlmGetMemoryNeeds(void* out)
{
    guardExportedVoid([&] {
        RttmManager* m = manager();
        if (m && out)
            std::memcpy(out, &m->memoryNeeds(), sizeof(MemoryNeeds));
    });
}

int vlmCreateLight(int type)
{
    return guardExported(-1, [&]() -> int {
        RttmManager* m = manager();
        if (!m)
            return -1;
        Pointer<PMLightInterface> light;
        switch (type) {
        case 0x2001:
        case 0x2003:
        case 0x2004:
            light = new PMAreaSpotLight();
            break;
        case 0x2005:
            light = new PMAreaSpotLight();
            light->setSun(true);
            break;
        case 0x2002:
            light = new PMSphereLight();
            break;
        case 0x2006:
            light = new PMSkyLight();
            break;
        case 0x2007:
            light = new PMAmbientLight(Color3f(1.0f, 1.0f, 1.0f));
            break;
        default:
            return -1;
        }
        const int id = m->newLightId();
        m->addLight(id, light.get());
        return id;
    });
}

void vlmDeleteLight(int id)
{
    guardExportedVoid([&] {
        if (RttmManager* m = manager())
            m->removeLight(id);
    });
}

void vlmDeleteLights()
{
    guardExportedVoid([&] {
        if (RttmManager* m = manager())
            m->removeAllLights();
    });
}

int vlmCreateLightGroup()
{
    return guardExported(-1, [&]() -> int {
        RttmManager* m = manager();
        if (!m)
            return -1;
        const int id = m->newLightGroupId();
        return m->createLightGroup(id) ? id : -1;
    });
}

bool vlmDeleteLightGroup(int id)
{
    return guardExported(false, [&] {
        RttmManager* m = manager();
        return m && m->removeLightGroup(id);
    });
}

bool vlmAddLightToGroup(int groupId, int lightId)
{
    return guardExported(false, [&] {
        RttmManager* m = manager();
        return m && lightId >= 0 && m->addLight(groupId, lightId);
    });
}

bool vlmRemoveLightFromGroup(int groupId, int lightId)
{
    return guardExported(false, [&] {
        RttmManager* m = manager();
        return m && m->removeLightFromGroup(groupId, lightId);
    });
}

void vlmEnable(int key, int groupId)
{
    guardExportedVoid([&] {
        if (RttmManager* m = manager(); m && key == 0x2000)
            m->enableLightGroup(groupId, true, false);
    });
}

void vlmDisable(int key, int groupId)
{
    guardExportedVoid([&] {
        if (RttmManager* m = manager(); m && key == 0x2000)
            m->enableLightGroup(groupId, false, false);
    });
}

void vlmSet(int key, int value)
{
    guardExportedVoid([&] {
        RttmManager* m = manager();
        if (!m)
            return;
        if (const SettingKey* setting = rowOf(kIntSettings, key)) {
            configurationFor(setting->perObject)->setInt(setting->name, value);
            return;
        }
        switch (key) {
        case 1:
            if (value == 3)
                getVlmContext().paramTarget = 3;
            break;
        case 0x5200:
            if (value == 0x5210)
                m->setToneMappingType(0, false);
            break;
        default:
            break;
        }
    });
}

void vlmSet(int key, double value)
{
    guardExportedVoid([&] {
        RttmManager* m = manager();
        if (!m)
            return;
        if (const SettingKey* setting = rowOf(kDoubleSettings, key)) {
            configurationFor(setting->perObject)->setDouble(setting->name, value);
            return;
        }
        switch (key) {
        case 0x1011:
            m->getLightMapper()->tonemappingExposure = static_cast<float>(value);
            break;
        case 0x5211:
            m->setExposure(static_cast<float>(value), false);
            break;
        default:
            break;
        }
    });
}

void vlmSet(int key, bool value)
{
    guardExportedVoid([&] {
        RttmManager* m = manager();
        if (!m)
            return;
        if (const SwitchKey* row = rowOf(kMapperSwitches, key)) {
            m->getLightMapper()->*row->field = value;
            return;
        }
        switch (key) {
        case 0x5001:
            m->setCorrectInterpolation(value);
            break;
        case 0x5002:
            m->setForceSoftwareFallback(value);
            break;
        default:
            break;
        }
    });
}

void vlmSet(int key, double x, double y, double z)
{
    guardExportedVoid([&] {
        RttmManager* m = manager();
        if (!m)
            return;
        if (key == 0x1020)
            m->getLightMapper()->sceneBoxMin = Vec3d(x, y, z);
        else if (key == 0x1021)
            m->getLightMapper()->sceneBoxMax = Vec3d(x, y, z);
    });
}

void vlmSet(int key, int id, int value)
{
    guardExportedVoid([&] {
        if (key == 1) {
            if (id == 2) {
                getVlmContext().paramTarget = 2;
                getVlmContext().paramTargetKey = value;
            }
            return;
        }
        if (key == 0x2103 || key == 0x2104) {
            if (auto* sky = lightOf<PMSkyLight>(id))
                sky->imageResolution[key == 0x2103 ? 0 : 1] = value;
        } else if (key == 0x2200) {
            if (auto* spot = lightOf<PMAreaSpotLight>(id); spot && value >= 0x2201 && value <= 0x2203)
                spot->shape = value - 0x2201;
        } else if (key == 0x2300) {
            if (auto* sky = lightOf<PMSkyLight>(id); sky && value >= 0x2301 && value <= 0x2303)
                sky->skyLightType = value - 0x2301;
        } else if (key == 0x2400) {
            if (auto* sky = lightOf<PMSkyLight>(id); sky && value >= 0x2401 && value <= 0x2403)
                sky->imageMappingType = value - 0x2401;
        }
    });
}

void vlmSet(int key, int id, bool value)
{
    guardExportedVoid([&] {
        RttmManager* m = manager();
        if (!m)
            return;
        if (key == 0x2109) {
            if (auto* spot = lightOf<PMAreaSpotLight>(id))
                spot->lambert = value;
        } else if (key == 0x5101) {
            m->setFloatTexture(id, value, false);
        } else if (key == 0x5102) {
            m->setPackedTexture(id, value, false);
        }
    });
}

void vlmSet(int key, int id, double value)
{
    guardExportedVoid([&] {
        RttmManager* m = manager();
        if (!m)
            return;
        if (const SkyFieldKey* row = rowOf(kSkyFields, key)) {
            if (auto* sky = lightOf<PMSkyLight>(id))
                sky->*row->field = value * row->scale;
            return;
        }
        switch (key) {
        case 0x2102:
            if (auto* sphere = lightOf<PMSphereLight>(id))
                sphere->radius = value;
            break;
        case 0x2107:
            if (auto* spot = lightOf<PMAreaSpotLight>(id))
                spot->minAngle = value;
            break;
        case 0x2108:
            if (auto* spot = lightOf<PMAreaSpotLight>(id))
                spot->maxAngle = value;
            break;
        case 0x2110:
            if (auto* point = lightOf<PMPointLight>(id))
                point->renderRadius = value;
            else if (auto* spot = lightOf<PMAreaSpotLight>(id))
                spot->renderRadius = value;
            break;
        case 0x2111:
            if (auto* sky = lightOf<PMSkyLight>(id))
                sky->setTurbidity(value);
            break;
        case 0x2113:
            if (auto* sky = lightOf<PMSkyLight>(id))
                sky->setFloorSeam(value * kDegree);
            break;
        case 0x5103:
            m->setIntensity(id, static_cast<float>(value), false);
            break;
        default:
            break;
        }
    });
}

void vlmSet(int key, int id, double x, double y, double z)
{
    guardExportedVoid([&] {
        RttmManager* m = manager();
        if (!m)
            return;
        const Vec3d v(x, y, z);
        switch (key) {
        case 0x2100:
            if (PMLightInterface* light = m->getLight(id, true))
                light->setPosition(v);
            break;
        case 0x2101:
            if (PMLightInterface* light = m->getLight(id, true))
                light->setPower(Color3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
            break;
        case 0x2103:
            if (auto* spot = lightOf<PMAreaSpotLight>(id))
                spot->edgeOne = v;
            break;
        case 0x2104:
            if (auto* spot = lightOf<PMAreaSpotLight>(id))
                spot->edgeTwo = v;
            break;
        case 0x2105:
            if (auto* spot = lightOf<PMAreaSpotLight>(id))
                spot->direction = v;
            else if (auto* sky = lightOf<PMSkyLight>(id))
                sky->setSunDirection(Vec3d(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
            break;
        case 0x2112:
            if (auto* sky = lightOf<PMSkyLight>(id))
                sky->setFloorColor(Color3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
            break;
        case 0x2117:
            if (auto* sky = lightOf<PMSkyLight>(id))
                sky->skyColor = Color3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
            break;
        default:
            break;
        }
    });
}

void vlmClear()
{
    guardExportedVoid([&] {
        RttmManager* m = manager();
        if (m)
            m->removeAllLights();
        // The scene and every texture made from its light maps go before the
        // manager forgets them, so nothing drawn later can reach a stale map.
        tirk_clear_scene();
        TextureWithLightmap::releaseShared();
        RttmTexture::clearCaches();
        if (m) {
            m->reset();
            m->getLightMapper()->reset();
        }
        if (runtimeInstance)
            runtimeInstance->settings.useLighting = true;
    });
}

bool vlmSetImage(int key, int lightId, void* pixels, int width, int height, int layout1, int layout2)
{
    return guardExported(false, [&] {
        if (key != 0x2114 || layout1 != 0x4000 || layout2 != 0x4100 || !pixels || width <= 0 || height <= 0)
            return false;
        auto* sky = lightOf<PMSkyLight>(lightId);
        if (!sky)
            return false;
        Pointer<VexaImage> image(new VexaImage(ColorType::bgra_4x8bit, Vec2i(width, height)));
        std::memcpy(image->getData(), pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        sky->setImage(image.get());
        return true;
    });
}

bool vlmCreateSkyBox(int lightId, int size, double r, double g, double b)
{
    return guardExported(false, [&] {
        World* world = runtimeInstance ? runtimeInstance->currentWorld : nullptr;
        if (size <= 0) {
            if (world)
                world->setSkyBox(nullptr);
            return true;
        }
        auto* sky = lightOf<PMSkyLight>(lightId);
        if (!sky || !world)
            return false;
        Pointer<SkyBox> box(new SkyBox(0, Vec3f(0, 0, 0), Vec3f(1000, 1000, 1000), false));
        box->setRenderPainters(true);
        std::unique_ptr<ColorOfDirection> f(sky->makeSkyFunction(
            Color3f(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b))));
        if (!f)
            return false;
        box->createFacesFromFunction(*f, Vec2i(size, size));
        world->setSkyBox(box.get());
        return true;
    });
}

bool vlmCreateSkyBox(int lightId, int size)
{
    return guardExported(false, [&] {
        Color3f scale(1.0f, 1.0f, 1.0f);
        RttmManager* m = manager();
        auto* sky = m ? dynamic_cast<PMSkyLight*>(m->getLight(lightId, false)) : nullptr;
        if (sky && sky->skyLightType == PMSkyLight::kConstant) {
            scale = sky->power();
            const float largest = std::max(scale.x, std::max(scale.y, scale.z));
            if (largest > 1.0f)
                scale /= largest;
        }
        return vlmCreateSkyBox(lightId, size, scale.x, scale.y, scale.z);
    });
}
