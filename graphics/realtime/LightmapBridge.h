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

// Turns the model's light sources into engine lights, each in a group of its
// own listed with AddGroup; returns how many it made.
using LightCollector = int (*)();
void SetLightCollector(LightCollector collector);

// The light groups of the current computation, in order: sun, sky, the
// model's lights, ambient.
struct GroupEntry {
  int32_t id = -1;
  int32_t kind = 0;  // 1 sun, 2 sky, 3 ambient, 0 a model light
  std::string name;
  int32_t intensity = 100;  // percent
};
void AddGroup(int32_t id, int32_t kind, const std::string& name, int32_t intensity);
const std::vector<GroupEntry>& Groups();
void ClearGroups();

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
// Each group's intensity (percent) as the engine's light-group intensity.
void ApplyIntensities();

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
