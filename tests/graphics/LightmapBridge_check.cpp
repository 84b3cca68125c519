// The light-map bridge: the memory check's correction of photon count and
// pixel size, and the wait strip's progress and cancel.
#include "graphics/realtime/LightmapBridge.h"


#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LightmapBridge::MemoryFigures;

// Figures whose light maps need about 100 MB: 20 bytes per texel, 76 atlases of 256 x 256.
MemoryFigures Figures(int64_t available) {
  MemoryFigures f;
  f.photonCount = 1500000;
  f.sizeOfPhoton = 36;
  f.bytesPerLMTexel = 20.0f;
  f.lmTextureCount = 76;
  f.maxLmRes = 256;
  f.available = available;
  return f;
}

class RecordingHost : public LightmapBridge::WaitHost {
 public:
  void Open(int* keepGoing, const std::string& message) override {
    flag = keepGoing;
    messages.push_back(message);
    if (cancelAtOnce) *flag = 0;
  }
  void SetProgress(int percent) override { progress.push_back(percent); }
  void SetMessage(const std::string& message) override { messages.push_back(message); }
  void Pump() override { ++pumps; }
  void Close() override { ++closes; }
  int* flag = nullptr;
  bool cancelAtOnce = false;
  std::vector<std::string> messages;
  std::vector<int> progress;
  int pumps = 0, closes = 0;
};

}  // namespace

TEST(LightmapBridge, MemoryCheckLowersPhotonsAndPixelSizeStepByStep) {
  // 1.5 million photons at 0.1: the first step does not apply, the second
  // tries a million and, when that fits, settles halfway.
  int32_t c = 1500000;
  double d = 0.1;
  EXPECT_TRUE(LightmapBridge::ComputeCorrection(Figures(int64_t(1) << 40), c, d));
  EXPECT_EQ(c, 1250000);
  EXPECT_DOUBLE_EQ(d, 0.1);

  // Halfway does not fit but the step's own limits do.
  const double lightmaps = 20.0 * 256 * 256 * 76;
  const int64_t justMillion = static_cast<int64_t>(1.25 * (lightmaps + 36.0 * 1000000) + 31457280.0) + 1000;
  c = 1500000;
  d = 0.1;
  EXPECT_TRUE(LightmapBridge::ComputeCorrection(Figures(justMillion), c, d));
  EXPECT_EQ(c, 1000000);

  // Nothing fits in 10 MB: every step fails, the last one widens the pixels fourfold.
  c = 1500000;
  d = 0.1;
  EXPECT_FALSE(LightmapBridge::ComputeCorrection(Figures(10 << 20), c, d));
  EXPECT_EQ(c, 100000);
  EXPECT_DOUBLE_EQ(d, 0.4);
}

TEST(LightmapBridge, ProgressWithoutStripGoesOnAndCancelIsSeenByTheFlag) {
  double progress = 0.5;
  EXPECT_EQ(LightmapBridge::VlmProgressCallback(5, &progress), 0x3104);

  RecordingHost host;
  LightmapBridge::SetWaitHost(&host);
  // A run cancelled while it starts: the engine still answers success.
  host.cancelAtOnce = true;
  EXPECT_EQ(LightmapBridge::VlmCreatePhotonMapDlg(1), 0);
  EXPECT_FALSE(LightmapBridge::PhotonMapReady());
  EXPECT_EQ(host.closes, 1);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.front(), "Analyse ...");

  host.cancelAtOnce = false;
  EXPECT_EQ(LightmapBridge::VlmCreatePhotonMapDlg(1), 1);
  EXPECT_TRUE(LightmapBridge::PhotonMapReady());
  EXPECT_EQ(host.progress.back(), 100);
  EXPECT_EQ(LightmapBridge::VlmCreateLightmapsDlg(), 1);
  EXPECT_EQ(host.messages.back(), "Erstelle LightMaps");
  LightmapBridge::VlmClearAll();
  EXPECT_FALSE(LightmapBridge::PhotonMapReady());
  LightmapBridge::SetWaitHost(nullptr);
}
