#pragma once

// The program's side of the light-map computation: the user's light-map
// parameters handed to the engine, a memory check that lowers the photon
// count and the pixel size when the run would not fit, the sun, sky and
// ambient lights with their groups, and the run under a wait strip that
// shows progress and lets the user cancel. Free functions with
// process-wide state, on the user-interface thread, inside the OpenGL
// context of the real-time view.

#include <cstdint>
#include <string>
#include <vector>

namespace LightmapBridge {

// The wait strip of a run (the GUI installs one; without it a run shows nothing).
class WaitHost {
 public:
  virtual ~WaitHost() = default;
  // keepGoing is 1 when the strip opens; Cancel sets it to 0.
  virtual void Open(int* keepGoing, const std::string& message) = 0;
  virtual void SetProgress(int percent) = 0;
  virtual void SetMessage(const std::string& message) = 0;
  // Lets waiting window messages through (a Cancel click among them).
  virtual void Pump() = 0;
  virtual void Close() = 0;
};
void SetWaitHost(WaitHost* host);

// The light count of the current computation: one more for each engine
// light made (the model's lights add theirs as they are made).
void CountLight();
int LightCount();

void VlmSetParameters();
// 1 when smaller photon count and pixel size were found and sent, else 0.
int VlmSetParameterMini();
// 1 when at least one light exists.
int VlmCreateLights();
// Mode 1 the first run, 2 the run with corrected settings; 1 on success without cancel.
int VlmCreatePhotonMapDlg(int mode);
int VlmCreateLightmapsDlg();
int VlmProgressCallback(int phase, void* data);
void VlmClearAll();

// The light-map file at path (UTF-8) saved or loaded under the wait strip
// ("Sichern %s", "Laden %s" with the file's name): 0, or message 10090
// (save) or 10092 (load) when the engine failed or the user cancelled. A
// load first checks that the file's light maps fit into memory.
int32_t VlmSaveFile(const std::string& path);
int32_t VlmLoadFile(const std::string& path);

// The sky of the real-time view's background kind: 4 sky dome, 5 panorama
// picture (parameters 5796 to 5808); any other kind removes it. A kind
// already set up keeps its sky: new values take effect after a call with
// another kind. The sky box call's result where one is made, else false.
bool VlmSetSkyBackground(int32_t kind);
// The engine light of the background's sky, -1 without one.
int SkyBackgroundLight();
// A new sky-dome light lit by the sun in direction (x, y, z), of the given
// turbidity, over a floor of that colour reaching up to floorAngle.
int CreateSkyDomeLight(double x, double y, double z, double turbidity, const double floor[3], double floorAngle);
// After the engine's lights were all deleted: the sky's light is gone, and
// the next set-up of the same kind makes the sky again (an id kept would
// name a later light).
void ForgetSkyBackgroundLight();

bool PhotonMapReady();
bool LightmapsReady();

// The memory check's correction (the ComputeCS steps) on given figures:
// photon count c and pixel size d in, corrected values out; figures as the
// engine reports them. True when a correction fits.
struct MemoryFigures {
  uint32_t photonCount = 0;
  uint32_t sizeOfPhoton = 36;
  float bytesPerLMTexel = 0.0f;
  int32_t lmTextureCount = 0;
  int32_t maxLmRes = 0;
  int64_t available = 0;
};
bool ComputeCorrection(const MemoryFigures& figures, int32_t& c, double& d);

}  // namespace LightmapBridge
