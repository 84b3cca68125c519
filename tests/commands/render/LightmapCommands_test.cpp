// The light-map commands: the order of the computation's steps, the file
// name, loading, rendering without light, the oblique projection, and the
// intensity dialog's handling of the groups.
#include "RenderTestEnv.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "commands/render/LightmapCommands.h"
#include "params/ParamRegistry.h"
#include "support/SceneStateView.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Records the steps in order; answers as a test tells it.
class RecordingLightmapHost : public LightmapHost {
 public:
  void InfoClear() override { steps.push_back("clear"); }
  int32_t InfoSave(const std::string& path) override { return Step("info-save " + path, 0); }
  int32_t InfoLoad(const std::string& path) override { return Step("info-load " + path, infoLoad); }
  void ApplyIntensities() override { steps.push_back("apply"); }
  void SetParameters() override { steps.push_back("parameters"); }
  int32_t SetParameterMini() override { return Step("mini", mini); }
  int32_t CreateLights() override { return Step("lights", lights); }
  int32_t CreatePhotonMapDlg(int32_t mode) override {
    const int32_t r = photonMaps.empty() ? 1 : photonMaps.front();
    if (!photonMaps.empty()) photonMaps.erase(photonMaps.begin());
    return Step("photon-map " + std::to_string(mode), r);
  }
  int32_t CreateLightmapsDlg() override { return Step("light-maps", 1); }
  int32_t SaveFile(const std::string& path) override { return Step("save " + path, save); }
  int32_t LoadFile(const std::string& path) override { return Step("load " + path, load); }
  std::string DrawingPath() override { return drawing; }
  int32_t GroupCount() override { return static_cast<int32_t>(intensities.size()); }
  int32_t GroupIntensity(int32_t i) override { return intensities[i]; }
  void SetGroupIntensity(int32_t i, int32_t percent) override { intensities[i] = percent; }
  void InfoSaveAgain() override { steps.push_back("info-save-again"); }
  int32_t RunIntensityDialog() override {
    for (size_t i = 0; i < intensities.size(); ++i) shown.push_back(ParInt(5243 + static_cast<int32_t>(i), -1));
    if (dialogAnswer == 1) SetParInt(5243, 150);
    return dialogAnswer;
  }

  int32_t Step(const std::string& step, int32_t result) {
    steps.push_back(step);
    return result;
  }
  std::vector<std::string> steps;
  std::vector<int32_t> photonMaps;
  int32_t lights = 1, mini = 0, infoLoad = 0, load = 0, save = 0;
  std::string drawing = "/zeichnungen/haus.3d";
  std::vector<int32_t> intensities;
  std::vector<int32_t> shown;
  int32_t dialogAnswer = 1;
};

class LightmapCommands : public RenderCommands {
 protected:
  void SetUp() override {
    RenderCommands::SetUp();
    previousHost = SetLightmapHost(&lm);
    previousView = SetCurrentRealtimeView(&scene);
    RegisterTableCommands(v.Manager(), {2218, 1701});
    previousSlot = GetPfad(13);
    SetPfad(13, folder.Path().string());
    ClearPendingError();
  }
  void TearDown() override {
    SetPfad(13, previousSlot);
    SetCurrentRealtimeView(previousView);
    SetLightmapHost(previousHost);
    ClearPendingError();
    RenderCommands::TearDown();
  }
  void F1(int32_t action) {
    SetParInt(5755, action);
    Run(2218);
    Key(kCodeF1);
  }
  std::string Path(const std::string& name) const { return folder.Path().string() + "/" + name; }

  RecordingLightmapHost lm;
  SceneStateView scene;
  TempDir folder{"vlm"};
  BoxRecorder boxes;

 private:
  LightmapHost* previousHost = nullptr;
  RealtimeView* previousView = nullptr;
  std::string previousSlot;
};

}  // namespace

TEST_F(LightmapCommands, TheFileIsNamedByItsFieldOrByTheDrawing) {
  EXPECT_EQ(GetVlmFileName(), Path("haus.vlm"));
  FindParameter(5754)->SetText("licht.alt");
  EXPECT_EQ(GetVlmFileName(), Path("licht.vlm"));
  FindParameter(5754)->SetText("");
  lm.drawing.clear();
  EXPECT_EQ(GetVlmFileName(), "");
}

// The steps of a run in their order: the scene built in render mode 1, the
// list cleared, the parameters sent, the lights made, photon map and light
// maps; then the file and its block saved, read back and applied.
TEST_F(LightmapCommands, ARunBuildsTheSceneComputesAndSaves) {
  F1(1);
  const std::string path = Path("haus.vlm");
  EXPECT_EQ(lm.steps, (std::vector<std::string>{"clear", "parameters", "lights", "photon-map 1", "light-maps",
                                                "save " + path, "info-save " + path, "info-load " + path, "apply"}));
  EXPECT_EQ(scene.builds, 1);
  EXPECT_EQ(scene.state, 2);
  EXPECT_EQ(ParInt(5157), 4) << "the render display";
  EXPECT_TRUE(Redrawn());
}

// A light-map file that cannot be written (the engine answers 10090) is
// told with its path, and its block is not read back as if saved; without
// a name and a drawing's file nothing is computed or loaded and that is
// told.
TEST_F(LightmapCommands, AFileThatCannotBeWrittenOrNamedIsTold) {
  lm.save = 10090;
  F1(1);
  const std::string path = Path("haus.vlm");
  EXPECT_EQ(lm.steps.back(), "apply");
  EXPECT_EQ(std::count(lm.steps.begin(), lm.steps.end(), "info-load " + path), 0);
  EXPECT_EQ(scene.state, 2) << "the computed light maps stay in the view";
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Fehler beim Schreiben auf Datei " + path), std::string::npos) << boxes.texts[0];

  lm.steps.clear();
  boxes.texts.clear();
  lm.drawing.clear();
  for (int32_t action : {1, 2}) {
    boxes.texts.clear();
    F1(action);
    EXPECT_TRUE(lm.steps.empty()) << action;
    ASSERT_EQ(boxes.texts.size(), 1u) << action;
    EXPECT_NE(boxes.texts[0].find("Ungültiger Dateiname"), std::string::npos) << boxes.texts[0];
  }
}

// A failed photon map: the memory check finds smaller values, the lights
// are made again and the second attempt runs; when it fails too, the check
// runs once more, the scene goes and nothing is saved.
TEST_F(LightmapCommands, AFailedPhotonMapIsTriedOnceMoreWithCorrectedValues) {
  lm.photonMaps = {0, 1};
  lm.mini = 1;
  F1(1);
  EXPECT_EQ(lm.steps, (std::vector<std::string>{"clear", "parameters", "lights", "photon-map 1", "mini", "lights",
                                                "photon-map 2", "light-maps", "save " + Path("haus.vlm"),
                                                "info-save " + Path("haus.vlm"), "info-load " + Path("haus.vlm"),
                                                "apply"}));
  EXPECT_TRUE(boxes.texts.empty()) << "message 10001 shows nothing";
  lm.steps.clear();
  lm.photonMaps = {0, 0};
  scene.state = 0;
  F1(1);
  EXPECT_EQ(lm.steps, (std::vector<std::string>{"clear", "parameters", "lights", "photon-map 1", "mini", "lights",
                                                "photon-map 2", "mini"}));
  EXPECT_EQ(scene.state, 0) << "the scene is cleared";
  // No lights and no correction: nothing more, and the user is told that
  // there was no light to compute with; with a correction the second
  // attempt finds none either and says the same.
  for (int32_t mini : {0, 1}) {
    lm.steps.clear();
    boxes.texts.clear();
    lm.lights = 0;
    lm.mini = mini;
    F1(1);
    EXPECT_EQ(std::count(lm.steps.begin(), lm.steps.end(), "photon-map 1"), 0) << mini;
    EXPECT_EQ(std::count_if(lm.steps.begin(), lm.steps.end(), [](const std::string& s) { return s.rfind("save", 0) == 0; }), 0);
    ASSERT_EQ(boxes.texts.size(), 1u) << mini;
    EXPECT_NE(boxes.texts[0].find("weder Sonne noch eingeschaltete Lichtquellen"), std::string::npos) << boxes.texts[0];
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << "no light-map file";
}

// An existing file and No to the question: nothing happens. An oblique
// projection: F1 does nothing in any action.
TEST_F(LightmapCommands, AnExistingFileIsKeptUnlessTheUserAgrees) {
  std::ofstream(Path("haus.vlm")) << "alt";
  F1(1);
  EXPECT_TRUE(lm.steps.empty());
  EXPECT_EQ(boxes.texts.size(), 1u) << "the overwrite question";
  SetParInt(5032, 2);
  for (int32_t action : {1, 2, 3}) F1(action);
  EXPECT_TRUE(lm.steps.empty());
  EXPECT_EQ(scene.cleared, 0);
}

// Loading: a missing file gives 10091 and leaves the view; a file whose
// block reads is loaded into a fresh scene, the groups applied; a failed
// engine load shows its message with the path.
TEST_F(LightmapCommands, LoadingTestsTheFileThenLoadsItIntoAFreshScene) {
  scene.state = 1;
  F1(2);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find(Path("haus.vlm")), std::string::npos) << boxes.texts[0];
  EXPECT_EQ(scene.cleared, 0);
  EXPECT_TRUE(lm.steps.empty());
  std::ofstream(Path("haus.vlm")) << "vlm";
  boxes.texts.clear();
  F1(2);
  const std::string path = Path("haus.vlm");
  EXPECT_EQ(lm.steps, (std::vector<std::string>{"info-load " + path, "info-load " + path, "load " + path, "apply"}));
  EXPECT_EQ(scene.state, 2);
  EXPECT_EQ(ParInt(5157), 4);
  EXPECT_TRUE(boxes.texts.empty());
  lm.steps.clear();
  lm.load = 10092;
  F1(2);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Fehler beim Lesen der Datei " + path), std::string::npos) << boxes.texts[0];
  lm.steps.clear();
  boxes.texts.clear();
  lm.infoLoad = 10092;
  F1(2);
  EXPECT_EQ(lm.steps, (std::vector<std::string>{"info-load " + path}));
  EXPECT_EQ(boxes.texts.size(), 1u);
}

// "Ohne Licht": the light maps go; the redraw only in the render display.
TEST_F(LightmapCommands, WithoutLightClearsTheSceneAndRedrawsTheRenderDisplay) {
  scene.state = 2;
  SetParInt(5157, 1);
  F1(3);
  EXPECT_EQ(scene.cleared, 1);
  EXPECT_FALSE(Redrawn());
  scene.state = 2;
  SetParInt(5157, 4);
  F1(3);
  EXPECT_EQ(scene.cleared, 2);
  EXPECT_TRUE(Redrawn());
}

TEST_F(LightmapCommands, ThePromptFollowsTheAction) {
  SetParInt(5755, 2);
  Run(2218);
  EXPECT_EQ(v.prompt, u"VLM-Datei laden --> <F1>");
  SetParInt(5755, 3);
  Changed(5755);
  EXPECT_EQ(v.prompt, u"Rendern Ohne Licht --> <F1>");
}

// The intensity dialog starts from the groups' intensities; OK keeps the
// new ones and writes the block again; Cancel restores the old ones in the
// engine (every group is sent either way) and writes nothing.
TEST_F(LightmapCommands, TheIntensityDialogKeepsOrRestoresTheGroups) {
  lm.intensities = {45, 15, 100};
  Run(1728);
  EXPECT_EQ(lm.shown, (std::vector<int32_t>{45, 15, 100}));
  EXPECT_EQ(lm.intensities, (std::vector<int32_t>{150, 15, 100}));
  EXPECT_EQ(lm.steps, (std::vector<std::string>{"apply", "info-save-again"}));
  EXPECT_TRUE(Redrawn());
  lm.steps.clear();
  lm.dialogAnswer = 2;
  Run(1728);
  EXPECT_EQ(lm.intensities, (std::vector<int32_t>{150, 15, 100}));
  EXPECT_EQ(lm.steps, (std::vector<std::string>{"apply"}));
}
