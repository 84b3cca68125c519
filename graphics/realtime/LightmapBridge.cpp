#include "graphics/realtime/LightmapBridge.h"

#include "graphics/realtime/VisitorVlm.h"
#include "graphics/realtime/VlmInfo.h"

#include "app/DebugLog.h"
#include "app/Settings.h"
#include "app/MissingFile.h"
#include "engine/APIs/Vlm.h"
#include "engine/APIs/VlmFile.h"
#include "kernel/light/sun.h"
#include "params/ParamRegistry.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstring>

namespace LightmapBridge {
namespace {

constexpr int kSuccess = 0x3100;
constexpr int kGoOn = 0x3104;
constexpr int kCancel = 0x3105;

struct State {
  WaitHost* host = nullptr;
  bool dialogOpen = false;
  int keepGoing = 0;
  int lastPercent = 0;
  int mode = 0;
  int messageStep = 0;
  bool photonMapReady = false;
  bool lightmapsReady = false;
  int lightCount = 0;
  int sunGroup = -1, skyGroup = -1, ambientGroup = -1;
};
State& S() {
  static State state;
  return state;
}

std::string Message(int id) { return std::string(tirk::res::Text(id)); }

// The engine's memory record: ten 32-bit words.
struct Needs {
  uint32_t photonCount;
  uint32_t sizeOfPhoton;
  float bytesPerLMTexel;
  int32_t packedFloatCount;
  int32_t lmTextureCount;
  int32_t maxLmRes;
  int64_t neededMemory;
  int64_t availableMemory;
};
static_assert(sizeof(Needs) == 40);

Needs ReadNeeds() {
  Needs n{};
  vlmGetMemoryNeeds(&n);
  return n;
}

MemoryFigures FiguresOf(const Needs& n) {
  MemoryFigures f;
  f.photonCount = n.photonCount;
  f.sizeOfPhoton = n.sizeOfPhoton;
  f.bytesPerLMTexel = n.bytesPerLMTexel;
  f.lmTextureCount = n.lmTextureCount;
  f.maxLmRes = n.maxLmRes;
  f.available = n.availableMemory;
  return f;
}

int64_t WithReserve(double nm) { return static_cast<int64_t>(1.25 * nm + 31457280.0); }

// Runs one engine call under the wait strip.
int UnderStrip(const std::string& message, const std::function<int()>& call) {
  State& s = S();
  s.keepGoing = 1;
  s.lastPercent = 0;
  if (s.host) {
    s.host->Open(&s.keepGoing, message);
    s.dialogOpen = true;
    s.host->SetProgress(0);
    s.host->Pump();
  }
  const int r = call();
  if (r == kSuccess) {
    s.lastPercent = 100;
    if (s.dialogOpen) s.host->SetProgress(100);
  } else {
    s.keepGoing = 0;
  }
  if (s.dialogOpen) s.host->Pump();
  const bool ok = s.keepGoing == 1;
  if (s.dialogOpen) {
    s.dialogOpen = false;
    s.host->Close();
  }
  s.keepGoing = 0;
  return ok ? 1 : 0;
}

}  // namespace

void SetWaitHost(WaitHost* host) { S().host = host; }
void CountLight() { ++S().lightCount; }
int LightCount() { return S().lightCount; }

bool PhotonMapReady() { return S().photonMapReady; }
bool LightmapsReady() { return S().lightmapsReady; }

void VlmSetParameters() {
  vlmRegisterCallback(VlmProgressCallback);
  const int32_t resolution = ParInt(5742, 512), recursion = ParInt(5743, 2), photons = ParInt(5745, 100000),
                samples = ParInt(5746, 1000);
  const double pixel = ParDouble(5747, 0.1), exposure = ParDouble(5752, 1.0);
  DebugLog("\n---VLM_Parameter\n");
  DebugLog("VLM_MAX_LIGHTMAP_RESOLUTION : %d\n", resolution);
  DebugLog("VLM_MAX_RECURSION           : %d\n", recursion);
  DebugLog("VLM_PHOTON_COUNT            : %d\n", photons);
  DebugLog("VLM_PHOTON_SAMPLE           : %d\n", samples);
  DebugLog("VLM_PIXEL_SIZE              : %lf\n", pixel);
  DebugLog("VLM_TONEMAPPER_EXPOSURE     : %lf\n", exposure);
  vlmSet(0x1001, static_cast<int>(resolution));
  vlmSet(0x1002, static_cast<int>(recursion));
  vlmSet(0x1004, static_cast<int>(photons));
  vlmSet(0x1005, static_cast<int>(samples));
  vlmSet(0x1006, pixel);
  vlmSet(0x100E, true);
  vlmSet(0x1011, exposure);
  vlmSet(0x1009, true);
}

bool ComputeCorrection(const MemoryFigures& f, int32_t& c, double& d) {
  const double base = static_cast<double>(f.bytesPerLMTexel) * f.maxLmRes * f.maxLmRes;
  const struct {
    int32_t n;
    double dLimit;
  } steps[4] = {{2000000, 0.05}, {1000000, 0.075}, {100000, 0.1}, {100000, -1.0}};
  for (int k = 0; k < 4; ++k) {
    const int32_t N = steps[k].n;
    const double D = steps[k].dLimit < 0 ? 4.0 * d : steps[k].dLimit;
    DebugLog("ComputeCS: nca: %ld, dsa: %lf\n", static_cast<long>(c), d);
    DebugLog("         : nc:  %ld, ds:  %lf\n", static_cast<long>(N), D);
    const double nm = base * f.lmTextureCount + static_cast<double>(f.photonCount) * f.sizeOfPhoton;
    DebugLog("nm : %lld, nms: %lld\n", static_cast<long long>(nm), static_cast<long long>(WithReserve(nm)));
    if (c <= N && d >= D) {
      DebugLog("        ncneu:  %ld, ds:  %lf\n", static_cast<long>(c), d);
      continue;
    }
    const int32_t c1 = std::min(c, N);
    const double d1 = std::max(d, D);
    const double l1 = std::ceil(f.lmTextureCount / (d1 / d));
    const double nm1 = base * l1 + static_cast<double>(f.sizeOfPhoton) * c1;
    const int64_t nms1 = WithReserve(static_cast<double>(static_cast<int64_t>(nm1)));
    DebugLog("nm1: %lld, nms: %lld, %lf\n", static_cast<long long>(nm1), static_cast<long long>(nms1), l1);
    if (nms1 >= f.available) {
      c = c1;
      d = d1;
      DebugLog("        ncneu:  %ld, ds:  %lf\n", static_cast<long>(c), d);
      continue;
    }
    const int32_t ch = (c + c1) / 2;
    const double dh = (d + d1) / 2;
    const double lh = std::ceil(f.lmTextureCount / (dh / d));
    const double nmh = base * lh + static_cast<double>(f.sizeOfPhoton) * ch;
    const int64_t nmsh = WithReserve(static_cast<double>(static_cast<int64_t>(nmh)));
    DebugLog("nmh: %lld, nms: %lld, %lf\n", static_cast<long long>(nmh), static_cast<long long>(nmsh), lh);
    if (nmsh < f.available) {
      c = ch;
      d = dh;
    } else {
      c = c1;
      d = d1;
    }
    DebugLog("        ncneu:  %ld, ds:  %lf\n", static_cast<long>(c), d);
    return true;
  }
  return false;
}

int VlmSetParameterMini() {
  const Needs n = ReadNeeds();
  DebugLog("VlmSetParameterMini: \n");
  DebugLog("   neededMemory:     %lld\n", static_cast<long long>(n.neededMemory));
  DebugLog("   availableMemory:  %lld\n", static_cast<long long>(n.availableMemory));
  DebugLog("   photonCount:      %lu\n", static_cast<unsigned long>(n.photonCount));
  DebugLog("   sizeOfPhoton:     %lu\n", static_cast<unsigned long>(n.sizeOfPhoton));
  DebugLog("   bytesPerLMTexel:  %f\n", n.bytesPerLMTexel);
  DebugLog("   packedFloatCount: %ld\n", static_cast<long>(n.packedFloatCount));
  DebugLog("   lmTextureCount:   %ld\n", static_cast<long>(n.lmTextureCount));
  DebugLog("   maxLmRes:         %ld\n", static_cast<long>(n.maxLmRes));
  vlmDeletePhotonMap();
  State& s = S();
  VexaDll::VlmInfo& info = VexaDll::vlmInfo;
  for (int32_t i = info.count - 1; i >= 0; --i) vlmDeleteLightGroup(info.GetGroupId(i));
  info.Clear();
  vlmDeleteLights();
  ForgetSkyBackgroundLight();
  s.lightCount = 0;
  if (n.neededMemory < n.availableMemory) return 0;
  int32_t c = ParInt(5745, 100000);
  double d = ParDouble(5747, 0.1);
  if (!ComputeCorrection(FiguresOf(n), c, d)) return 0;
  vlmSet(0x1004, static_cast<int>(c));
  vlmSet(0x1006, d);
  return 1;
}

int VlmCreateLights() {
  State& s = S();
  s.lightCount = 0;
  s.sunGroup = s.skyGroup = s.ambientGroup = -1;
  if (ParInt(5749, 1) == 2) {
    DebugLog("\nVlmSunLight\n");
    s.sunGroup = vlmCreateLightGroup();
    VexaDll::vlmInfo.AddGroup(s.sunGroup, VexaDll::VlmInfo::kSun, u"", ParInt(5952, 100));
    vlmSet(0x5101, s.sunGroup, true);
    vlmSet(0x5102, s.sunGroup, true);
    const int sun = vlmCreateLight(0x2005);
    vlmAddLightToGroup(s.sunGroup, sun);
    double x = 0, y = 0, z = 0;
    GETSONNE(x, y, z);
    vlmSet(0x2105, sun, -x, -y, -z);
    vlmSet(0x2101, sun, 50.0, 50.0, 50.0);
    ++s.lightCount;
    const int32_t skyKind = IniReadAllgemeinInt("VLM_Sky_Light", 1);
    if (skyKind == 1) {
      s.skyGroup = vlmCreateLightGroup();
      VexaDll::vlmInfo.AddGroup(s.skyGroup, VexaDll::VlmInfo::kSky, u"", ParInt(5953, 100));
      vlmSet(0x5101, s.skyGroup, true);
      vlmSet(0x5102, s.skyGroup, true);
      const int sky = vlmCreateLight(0x2006);
      vlmAddLightToGroup(s.skyGroup, sky);
      vlmSet(0x2300, sky, 0x2301);
      vlmSet(0x2101, sky, 12.0, 12.0, 12.0);
      ++s.lightCount;
    } else if (skyKind == 2) {
      const double t = std::clamp(ParDouble(5805, 3.0), 2.0, 16.0);
      const double noFloor[3] = {0.0, 0.0, 0.0};
      vlmCreateSkyBox(CreateSkyDomeLight(x, y, z, t, noFloor, 20.0), 256);
      ++s.lightCount;
    }
  }
  VlmCollectLights();
  if (s.lightCount < 1) return 0;
  s.ambientGroup = vlmCreateLightGroup();
  VexaDll::vlmInfo.AddGroup(s.ambientGroup, VexaDll::VlmInfo::kAmbient, u"", 20);
  const int ambient = vlmCreateLight(0x2007);
  vlmSet(0x2101, ambient, 4.0, 4.0, 4.0);
  vlmAddLightToGroup(s.ambientGroup, ambient);
  ++s.lightCount;
  return 1;
}

int VlmProgressCallback(int, void* data) {
  State& s = S();
  if (!s.dialogOpen) return kGoOn;
  if (s.mode > 0) {
    if (s.messageStep == 0) {
      s.host->SetMessage(Message(s.mode == 1 ? 13845 : 13846));
      s.messageStep = 1;
    }
    if (s.messageStep == 1) {
      struct {
        int32_t phase;
        float level[3];
        int32_t job, jobs, task, tasks;
      } info{};
      static_assert(sizeof(info) == 32);
      if (vlmGetProgressInfo(1, &info) == kSuccess && (info.task > 0 || info.job > 1)) {
        s.host->SetMessage(Message(s.mode == 1 ? 13622 : 13847));
        s.messageStep = 2;
      }
    }
  }
  const double progress = data ? *static_cast<const double*>(data) : 0.0;
  const int percent = static_cast<int>(100.0 * progress);
  if (percent != s.lastPercent) {
    s.lastPercent = percent;
    s.host->SetProgress(std::clamp(percent, 0, 100));
  }
  s.host->Pump();
  return s.keepGoing == 0 ? kCancel : kGoOn;
}

int VlmCreatePhotonMapDlg(int mode) {
  State& s = S();
  s.mode = mode;
  s.messageStep = 0;
  const int ok = UnderStrip(Message(13845), [] { return vlmCreatePhotonMap(); });
  if (ok) s.photonMapReady = true;
  s.mode = 0;
  return ok;
}

int VlmCreateLightmapsDlg() {
  const int ok = UnderStrip(Message(13623), [] { return vlmCreateLightmaps(); });
  if (ok) S().lightmapsReady = true;
  return ok;
}

namespace {

// "Sichern %s" or "Laden %s" with the file's name and extension.
std::string FileMessage(int id, const std::string& path) {
  std::string name;
  SplitPath(path, nullptr, &name);
  const std::string format = Message(id);
  const size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + name + format.substr(at + 2);
}

}  // namespace

int32_t VlmSaveFile(const std::string& path) {
  vlmRegisterCallback(VlmProgressCallback);
  const int ok = UnderStrip(FileMessage(13624, path), [&] { return vlmSaveToFile(path.c_str()); });
  return ok ? 0 : 10090;
}

int32_t VlmLoadFile(const std::string& path) {
  vlmRegisterCallback(VlmProgressCallback);
  const int ok = UnderStrip(FileMessage(13625, path), [&] { return vlmLoadFromFile(path.c_str(), true); });
  return ok ? 0 : 10092;
}

void VlmClearAll() {
  State& s = S();
  vlmDeleteLightmaps();
  s.lightmapsReady = false;
  vlmDeletePhotonMap();
  s.photonMapReady = false;
  vlmClear();
  ForgetSkyBackgroundLight();
  s.lightCount = 0;
  VexaDll::vlmInfo.Clear();
}

}  // namespace LightmapBridge
