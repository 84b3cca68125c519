// The light-map bridge drawn by the engine into an EGL pbuffer: the sky
// background of the real-time view made of the engine's sky lights, and a
// light-map run from the model's own lamps.

#include "engine/GlContextFixture.h"
#include "ModelSceneTest.h"
#include "PbufferSurface.h"
#include "io/DrawingTestEnv.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "graphics/MPic32.h"
#include "support/TempFile.h"
#include "app/gui/WxPicCodec.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/realtime/EngineBridge.h"
#include "graphics/realtime/LightmapBridge.h"
#include "graphics/realtime/Ogl3D.h"
#include "graphics/realtime/VlmInfo.h"
#include "kernel/PolyhedronBodies.h"
#include "kernel/module_body.h"
#include "graphics/ScreenGeomServices.h"
#include "model/light/AoLQuSP.h"
#include "model/light/LightColour.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 100;

vexatest::GlContext& Context() { return vexatest::ProcessContext<kWidth, kHeight>(); }

class LightmapGl : public ModelSceneTest {
 protected:
  void SetUp() override {
    ModelSceneTest::SetUp();
    ASSERT_TRUE(Context().valid()) << Context().error();
    surface = std::make_unique<vexatest::PbufferSurface>(Context());
    view.Attach(surface.get());
    ASSERT_EQ(view.IsActive(), 1);
    ClearPendingError();
    // A quick run: few photons, coarse texels.
    SetParInt(5742, 32);
    SetParInt(5745, 10000);
    SetParInt(5746, 50);
    FindParameter(5747)->SetDouble(0.5);
    // A room without a roof: the floor 0..6 x 0..5, its top at z 0, and
    // walls 2.5 high round it. The sun from the south-west shades the floor
    // near those walls.
    services_.intParams = {{7, 1}, {16, 0}};
    planbodies::AddOpenRoom();
  }
  void TearDown() override {
    LightmapBridge::VlmClearAll();
    view.Detach();
    ClearPendingError();
    ModelSceneTest::TearDown();
  }

  int32_t AddLamp(double x, double y, double z, int32_t intensity) {
    int32_t record = 0;
    PUTLQUSP(record, 1, 2, NewPoint(x, y, z), NewPoint(x, y, z + 0.1), Ao::PackLightColour(255, 255, 255, intensity), 0, 0);
    int32_t obj = 0;
    NEWOBJ(obj, Ao::LQuSP::kObjClass, Ao::LQuSP::kTypeCode, 1, record);
    ADDOBJ(obj);
    return obj;
  }

  // The light maps computed as the light-map command runs them, then the
  // floor seen from above; false when the run failed.
  bool Compute(std::vector<uint8_t>& rgba) {
    view.ClearScene();
    LightmapBridge::VlmClearAll();
    if (view.BuildScene() != 1) return false;
    VexaDll::vlmInfo.Clear();
    LightmapBridge::VlmSetParameters();
    if (LightmapBridge::VlmCreateLights() != 1) return false;
    if (LightmapBridge::VlmCreatePhotonMapDlg(1) != 1) return false;
    if (LightmapBridge::VlmCreateLightmapsDlg() != 1) return false;
    VexaDll::vlmInfo.ApplyIntensities();
    Viewport();
    EngineBridge::SetOrthogonalProjection(-2, 2, -2, 2, 0.1, 1000);
    EngineBridge::SetCamera(3, 2.5, 50, 3, 2.5, 0, 0, 1, 0);
    rgba = Drawn();
    return true;
  }
  // Looking level along x from the origin, inside the sky box.
  std::vector<uint8_t> LookLevel() {
    Viewport();
    EngineBridge::SetPerspectiveProjection(-1, 1, -1, 1, 1, 3000);
    EngineBridge::SetCamera(0, 0, 0, 1, 0, 0, 0, 0, 1);
    return Drawn();
  }
  // The whole picture on a black background.
  static void Viewport() {
    EngineBridge::SetViewport(0, 0, kWidth, kHeight);
    EngineBridge::SetBackgroundColour(0, 0, 0, 1);
  }
  // The scene drawn once, as the view draws a frame, and its pixels read back.
  static std::vector<uint8_t> Drawn() {
    EngineBridge::RenderBegin();
    EngineBridge::Render();
    EngineBridge::RenderEnd();
    return Context().readPixels();
  }
  static const uint8_t* At(const std::vector<uint8_t>& rgba, int x, int y) {
    return &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
  }
  // The brightness of the floor at (x, y) in world units.
  static int Brightness(const std::vector<uint8_t>& rgba, double x, double y) {
    const int px = static_cast<int>((x - 1) / 4 * kWidth), py = static_cast<int>((y - 0.5) / 4 * kHeight);
    const size_t i = (static_cast<size_t>(py) * kWidth + px) * 4;
    return rgba[i] + rgba[i + 1] + rgba[i + 2];
  }

  std::unique_ptr<vexatest::PbufferSurface> surface;
  Ogl3D view;
};

}  // namespace

// The sky dome of the real-time view from the engine's sky light: sky
// above the horizon, the floor colour below it; set up again with the same
// kind it stays the same sky; another kind takes it away.
TEST_F(LightmapGl, TheSkyDomeIsTheEnginesSkyLight) {
  SetParInt(5797, 200);
  SetParInt(5798, 40);
  SetParInt(5799, 10);
  SetParInt(5805, 2);
  ASSERT_TRUE(LightmapBridge::VlmSetSkyBackground(4));
  const int sky = LightmapBridge::SkyBackgroundLight();
  EXPECT_GE(sky, 0);
  EXPECT_FALSE(LightmapBridge::VlmSetSkyBackground(4)) << "no second sky";
  EXPECT_EQ(LightmapBridge::SkyBackgroundLight(), sky);
  std::vector<uint8_t> rgba = LookLevel();
  const uint8_t* above = At(rgba, kWidth / 2, kHeight - 3);
  const uint8_t* below = At(rgba, kWidth / 2, 3);
  EXPECT_GT(above[2], above[0]) << "blue above";
  EXPECT_GT(below[0], below[2] + 50) << "the floor's red below";
  LightmapBridge::VlmSetSkyBackground(0);
  EXPECT_EQ(LightmapBridge::SkyBackgroundLight(), -1);
  rgba = LookLevel();
  EXPECT_EQ(At(rgba, kWidth / 2, kHeight - 3)[2], 0) << "no sky";
  // Every light deleted (the light-map command's clearing): the sky is made
  // again by the next set-up of its kind, and another kind still takes it away.
  ASSERT_TRUE(LightmapBridge::VlmSetSkyBackground(4));
  LightmapBridge::VlmClearAll();
  EXPECT_EQ(LightmapBridge::SkyBackgroundLight(), -1);
  EXPECT_TRUE(LightmapBridge::VlmSetSkyBackground(4)) << "made again";
  EXPECT_GE(LightmapBridge::SkyBackgroundLight(), 0);
  LightmapBridge::VlmClearAll();
  LightmapBridge::VlmSetSkyBackground(0);
  rgba = LookLevel();
  EXPECT_EQ(At(rgba, kWidth / 2, kHeight - 3)[2], 0) << "no sky after the lights went and the kind changed";
}

// A panorama picture: its sky once per file; a file that does not load
// leaves the view without a sky.
TEST_F(LightmapGl, ThePanoramaIsLoadedOncePerFile) {
  wxInitializer wx;
  LoadPicLib();
  TempDir pictures("panorama");
  const std::string previous = GetPfad(47);
  SetPfad(47, pictures.Path().string());
  MPic32 picture;
  ASSERT_EQ(picture.Create(64, 16), 1);
  for (int i = 0; i < 64 * 16; ++i) {
    uint8_t* p = picture.Bits() + 4 * i;
    p[0] = 0, p[1] = 160, p[2] = 0, p[3] = 255;
  }
  ASSERT_EQ(picture.Save((pictures.Path() / "rund.bmp").string().c_str()), 0u);
  FindParameter(5796)->SetText("fehlt.bmp");
  EXPECT_FALSE(LightmapBridge::VlmSetSkyBackground(5));
  EXPECT_EQ(LightmapBridge::SkyBackgroundLight(), -1);
  LightmapBridge::VlmSetSkyBackground(0);
  FindParameter(5796)->SetText("rund.bmp");
  EXPECT_TRUE(LightmapBridge::VlmSetSkyBackground(5));
  const int sky = LightmapBridge::SkyBackgroundLight();
  EXPECT_GE(sky, 0);
  EXPECT_FALSE(LightmapBridge::VlmSetSkyBackground(5));
  EXPECT_EQ(LightmapBridge::SkyBackgroundLight(), sky);
  const std::vector<uint8_t> rgba = LookLevel();
  const uint8_t* seen = At(rgba, kWidth / 2, kHeight / 2);
  EXPECT_GT(seen[1], seen[0] + 50) << "the picture's green round the horizon";
  LightmapBridge::VlmSetSkyBackground(0);
  SetPfad(47, previous);
  FreePicLib();
}

// With the sun and the sky, a lamp 1.2 above the shaded floor at (2, 1.5):
// the floor under it is brighter than the same floor lit without the lamp,
// and brighter than where the lamp's light has fallen off; the lamp's group
// is listed after the sun's and the sky's, the ambient light's last.
// Dimmed to nothing, the lamp's group leaves the floor as the sun lit it,
// without a new run.
TEST_F(LightmapGl, ALampOfTheModelLightsTheFloorUnderIt) {
  SetParInt(5749, 2);
  std::vector<uint8_t> sunOnly;
  ASSERT_TRUE(Compute(sunOnly));
  AddLamp(2, 1.5, 1.2, 10);
  std::vector<uint8_t> withLamp;
  ASSERT_TRUE(Compute(withLamp));
  ASSERT_EQ(VexaDll::vlmInfo.count, 4);
  EXPECT_EQ(VexaDll::vlmInfo.kinds[0], VexaDll::VlmInfo::kSun);
  EXPECT_EQ(VexaDll::vlmInfo.kinds[1], VexaDll::VlmInfo::kSky);
  EXPECT_EQ(VexaDll::vlmInfo.kinds[2], VexaDll::VlmInfo::kOthers);
  EXPECT_EQ(VexaDll::vlmInfo.kinds[3], VexaDll::VlmInfo::kAmbient);
  const int under = Brightness(withLamp, 2, 1.5), before = Brightness(sunOnly, 2, 1.5);
  const int away = Brightness(withLamp, 4.5, 1.5);
  EXPECT_GT(under, before + 30) << "the lamp adds light under it";
  EXPECT_GT(under, away + 30) << "the lamp's light falls off";
  EXPECT_GT(before, 0) << "the sun lights the floor";
  // The lamp's group dimmed to nothing: its pool goes without a new run.
  VexaDll::vlmInfo.SendIntensity(2, 0.0);
  const std::vector<uint8_t> dimmed = Drawn();
  EXPECT_LT(Brightness(dimmed, 2, 1.5), under - 30) << "the lamp's group dims";
  EXPECT_NEAR(Brightness(dimmed, 2, 1.5), before, 30) << "as if the lamp were not there";
}

// The light-map file: the engine's scene with the groups' block after it,
// read back with the default names of kinds 1 to 4; a damaged file gives
// the read message and an empty list.
TEST_F(LightmapGl, TheLightMapFileKeepsTheSceneAndItsGroups) {
  SetParInt(5749, 1);
  AddLamp(2, 1.5, 1.2, 40);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(Compute(rgba));
  TempDir folder("vlmfile");
  const std::string path = (folder.Path() / "haus.vlm").string();
  EXPECT_EQ(LightmapBridge::VlmSaveFile(path), 0);
  VexaDll::vlmInfo.intensities[0] = 150;
  EXPECT_EQ(VexaDll::vlmInfo.Save(path), 0);
  VexaDll::vlmInfo.Clear();
  EXPECT_EQ(VexaDll::vlmInfo.Load(path), 0);
  ASSERT_EQ(VexaDll::vlmInfo.count, 2);
  EXPECT_EQ(VexaDll::vlmInfo.names[0], u"Sonstige Lichtquellen:");
  EXPECT_EQ(VexaDll::vlmInfo.intensities[0], 150);
  EXPECT_EQ(VexaDll::vlmInfo.names[1], u"Umgebungslicht:");
  EXPECT_EQ(VexaDll::vlmInfo.filePath, path);
  view.ClearScene();
  EXPECT_EQ(LightmapBridge::VlmLoadFile(path), 0);

  const std::string damaged = (folder.Path() / "kaputt.vlm").string();
  std::FILE* f = std::fopen(damaged.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("keine Beleuchtungsdaten", f);
  std::fclose(f);
  EXPECT_EQ(VexaDll::vlmInfo.Load(damaged), 10092);
  EXPECT_EQ(VexaDll::vlmInfo.count, 0);
  EXPECT_EQ(LightmapBridge::VlmLoadFile(damaged), 10092);
}

// A light-map file whose package is sound but whose scene the XML reader
// refuses (a scene of too many distinct names, one cut off, none at all)
// is not read: the load fails with the read message the command shows with
// the file's name, as for a damaged package, where it took an empty scene
// for the file's.
TEST_F(LightmapGl, ALightMapFileWhoseSceneCannotBeReadIsRefused) {
  std::string many = "<scene>";
  for (int i = 0; i < 9000; ++i) many += "<n" + std::to_string(i) + "/>";
  many += "</scene>";
  const struct {
    const char* file;
    std::string scene;
  } cases[] = {{"viele.vlm", many}, {"abgeschnitten.vlm", "<scene><tirkPerContextData>"}, {"ohne.vlm", ""}};
  TempDir folder("vlmscene");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // count, then (name length, name, size, offset) per entry, then the data
    std::vector<std::string> names = {"zzz.tirk"}, data = {"host"};
    if (!c.scene.empty()) {
      names.insert(names.begin(), "scene.xml");
      data.insert(data.begin(), c.scene);
    }
    std::string package;
    auto word = [&](uint32_t v) { package.append(reinterpret_cast<const char*>(&v), 4); };
    word(static_cast<uint32_t>(names.size()));
    uint32_t offset = 4;
    for (const std::string& n : names) offset += static_cast<uint32_t>(n.size()) + 12;
    for (size_t i = 0; i < names.size(); ++i) {
      word(static_cast<uint32_t>(names[i].size()));
      package += names[i];
      word(static_cast<uint32_t>(data[i].size()));
      word(offset);
      offset += static_cast<uint32_t>(data[i].size());
    }
    for (const std::string& d : data) package += d;
    const std::string path = (folder.Path() / c.file).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(package.data(), 1, package.size(), f);
    std::fclose(f);
    EXPECT_EQ(LightmapBridge::VlmLoadFile(path), 10092);
  }
}
