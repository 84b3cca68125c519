// The sky background of the real-time view: the sky dome and the panorama
// picture as the engine's sky lights, shown as the world's sky box.

#include "graphics/realtime/LightmapBridge.h"

#include "app/PathTable.h"
#include "engine/APIs/Vlm.h"
#include "graphics/MPic32.h"
#include "kernel/light/sun.h"
#include "params/ParamRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <strings.h>

namespace LightmapBridge {

namespace {

constexpr int32_t kSlotBackgrounds = 47;
constexpr double kToDegrees = 180.0 / 3.14159265358979323846;

struct Sky {
  int32_t kind = -1;
  int light = -1;
  std::unique_ptr<MPic32> panorama;
  std::string panoramaPath;
};
Sky& TheSky() {
  static Sky sky;
  return sky;
}

double ParDegrees(int32_t id) { return ParDouble(id, 0.0) * kToDegrees; }

void ParColour(int32_t first, double rgb[3]) {
  for (int i = 0; i < 3; ++i) rgb[i] = ParInt(first + i, 0) / 255.0;
}

}  // namespace

int SkyBackgroundLight() { return TheSky().light; }

void ForgetSkyBackgroundLight() {
  Sky& sky = TheSky();
  sky.light = -1;
  sky.panorama.reset();
  sky.panoramaPath.clear();
}

int CreateSkyDomeLight(double x, double y, double z, double turbidity, const double floor[3], double floorAngle) {
  const int light = vlmCreateLight(0x2006);
  vlmSet(0x2300, light, 0x2302);
  vlmSet(0x2101, light, 8.0, 8.0, 8.0);
  vlmSet(0x2105, light, -x, -y, -z);
  vlmSet(0x2111, light, turbidity);
  vlmSet(0x2103, light, 200);
  vlmSet(0x2104, light, 100);
  vlmSet(0x2112, light, floor[0], floor[1], floor[2]);
  vlmSet(0x2113, light, floorAngle);
  return light;
}

bool VlmSetSkyBackground(int32_t kind) {
  Sky& sky = TheSky();
  bool result = false;
  if (kind != sky.kind) {
    if (sky.light >= 0) vlmDeleteLight(sky.light);
    // (also when the light went with all others: its box stays in the world)
    if (sky.light >= 0 || sky.kind == 4 || sky.kind == 5) vlmCreateSkyBox(0, 0);
    sky.light = -1;
    sky.panorama.reset();
    sky.panoramaPath.clear();
  }
  sky.kind = kind;
  double x = 0, y = 0, z = 0;
  if (kind == 4 && sky.light < 0) {
    double floor[3];
    ParColour(5797, floor);
    const double floorAngle = ParDegrees(5800);
    GETSONNE(x, y, z);
    const double t = std::clamp(ParDouble(5805, 2.0), 2.0, 16.0);
    const int light = CreateSkyDomeLight(x, y, z, t, floor, std::max(floorAngle, 0.001));
    result = vlmCreateSkyBox(light, 256);
    sky.light = light;
  } else if (kind == 5) {
    const Parameter* name = FindParameter(5796);
    const std::string path = MakePfadFileName(kSlotBackgrounds, name ? name->GetText(0) : std::string());
    if (!sky.panorama) sky.panorama = std::make_unique<MPic32>();
    if (strcasecmp(path.c_str(), sky.panoramaPath.c_str()) != 0 && sky.panorama->Load(path.c_str(), 32) == 0 &&
        sky.panorama->BitCount() == 32 && sky.panorama->Width() > 0 && sky.panorama->Height() != 0) {
      sky.panoramaPath = path;
      double floor[3], zenith[3];
      ParColour(5797, floor);
      ParColour(5801, zenith);
      double start = ParDegrees(5808) - 180.0;
      if (start <= -360.0) start += 360.0;
      const int light = vlmCreateLight(0x2006);
      vlmSet(0x2300, light, 0x2303);
      vlmSet(0x2101, light, 8.0, 8.0, 8.0);
      vlmSet(0x2103, light, 200);
      vlmSet(0x2104, light, 100);
      vlmSetImage(0x2114, light, sky.panorama->Bits(), sky.panorama->Width(), std::abs(sky.panorama->Height()), 0x4000,
                  0x4100);
      vlmSet(0x2400, light, 0x2403);
      vlmSet(0x2112, light, floor[0], floor[1], floor[2]);
      vlmSet(0x2113, light, ParDegrees(5800));
      vlmSet(0x2117, light, zenith[0], zenith[1], zenith[2]);
      vlmSet(0x2118, light, ParDegrees(5804));
      vlmSet(0x2119, light, start);
      vlmSet(0x2115, light, ParDouble(5806, 0.5));
      vlmSet(0x2116, light, ParDouble(5807, 1.0));
      result = vlmCreateSkyBox(light, 256);
      sky.light = light;
    }
  }
  return result;
}

}  // namespace LightmapBridge
