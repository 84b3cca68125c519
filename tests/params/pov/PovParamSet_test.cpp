#include "params/pov/PovParamSet.h"

#include "../ParamFakes.h"
#include "app/PathTable.h"
#include "params/ParamBinding.h"
#include "params/ParamRegistry.h"
#include "platform/profile.h"
#include "support/AnsweredFileDialog.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace {

using PovSets = RegisteredDocument;

// The values of a file's section in file order.
std::vector<std::string> Values(const std::filesystem::path& p) {
  std::vector<std::string> out;
  std::istringstream in(FileBytes(p));
  for (std::string line; std::getline(in, line);)
    if (const auto eq = line.find('='); eq != std::string::npos) out.push_back(line.substr(eq + 1));
  return out;
}

TEST(PovPresets, RadiosityQualitiesAndLightingPresets) {
  PovRadiositySettings s;
  s.SetPreset(4);
  EXPECT_EQ(s.alwaysSample, 2);
  EXPECT_EQ(s.count, 400);
  EXPECT_EQ(s.nearestCount, 10);
  EXPECT_EQ(s.recursionLimit, 3);
  EXPECT_DOUBLE_EQ(s.errorBound, 0.1);
  EXPECT_DOUBLE_EQ(s.pretraceEnd, 0.005);
  EXPECT_DOUBLE_EQ(s.pretraceStart, 0.08);
  // An unknown quality is quality 1, which is the record's defaults.
  s.SetPreset(7);
  const PovRadiositySettings defaults;
  EXPECT_EQ(s.count, defaults.count);
  EXPECT_DOUBLE_EQ(s.errorBound, defaults.errorBound);
  EXPECT_EQ(s.alwaysSample, 1);

  struct Case {
    int32_t preset, ambient, diffuse, headlight, sun, radiosity;
  };
  for (const Case& c : {Case{1, 20, 90, 100, 0, 1}, Case{8, 0, 100, 0, 0, 2}, Case{0, 10, 100, 30, 100, 1},
                        Case{9, 10, 100, 30, 100, 1}}) {
    int32_t a = -1, d = -1, h = -1, s2 = -1, r = -1;
    GetPovLightingPreset(c.preset, a, d, h, s2, r);
    EXPECT_EQ((std::vector<int32_t>{a, d, h, s2, r}),
              (std::vector<int32_t>{c.ambient, c.diffuse, c.headlight, c.sun, c.radiosity}))
        << c.preset;
  }
}

TEST_F(PovSets, RadiositySelectorNamesTheSet) {
  PovRadiositySettings s;
  s.SetPreset(3);
  s.ToParameters(5816);
  EXPECT_EQ(ParInt(6046), 120);
  EXPECT_EQ(ParInt(6049), 10);
  EXPECT_EQ(ParInt(6052), 2);
  EXPECT_DOUBLE_EQ(ParDouble(6047), 0.25);
  EXPECT_DOUBLE_EQ(ParDouble(6050), 0.01);
  EXPECT_DOUBLE_EQ(ParDouble(6048), 0.5);
  EXPECT_EQ(ParInt(6056), 35) << "the film set is not touched";
  // Any other selector reads the film set.
  PovRadiositySettings film;
  film.FromParameters(4711);
  EXPECT_EQ(film.count, 35);
  PovRadiositySettings single;
  single.FromParameters(5816);
  EXPECT_EQ(single.count, 120);
}

TEST(PovPresets, SavedDefaultsAndLoadedKeys) {
  TempFile file("presets", ".ASetPovPar");
  PovParamSet set;
  set.Save(file.Name());
  tirk::platform::ProfileDropCache();
  EXPECT_EQ(Values(file.Path()),
            (std::vector<std::string>{"2", "1", "30", "100", "50", "50", "100", "16", "1", "1", "1.000000", "35",
                                      "1.800000", "0.500000", "0.500000", "1.000000", "5", "0.040000", "0.080000",
                                      "1"}));
  EXPECT_NE(FileBytes(file.Path()).find("[PovRay-Parameter]"), std::string::npos);

  // A file of one key loads that key and keeps every other value; a
  // brightness that is no number leaves the value as it was.
  file.Put("[PovRay-Parameter]\ncount=120\nbrightness=hell\n[Andere]\ncount=7\n");
  tirk::platform::ProfileDropCache();
  PovParamSet loaded;
  loaded.Reset();
  loaded.Load(file.Name());
  EXPECT_EQ(loaded.radiosity.count, 120);
  EXPECT_DOUBLE_EQ(loaded.radiosity.brightness, 1.0);
  EXPECT_EQ(loaded.ambient, 30);
  EXPECT_EQ(loaded.lighting, 2);
  EXPECT_EQ(loaded.file, file.Name());
}

// The dialog's load and save through a fake file dialog: the values reach
// the working copies, refused ones stay, the file name and the lighting
// preset go to the document at once.

class PovPresetsDialog : public RegisteredDocument {
 protected:
  void SetUp() override {
    RegisteredDocument::SetUp();
    dialog.emplace("povpresets", "hell.ASetPovPar");
  }
  void TearDown() override {
    dialog.reset();
    tirk::platform::ProfileDropCache();
    RegisteredDocument::TearDown();
  }
  std::optional<AnsweredFileDialog> dialog;
};

TEST_F(PovPresetsDialog, LoadGoesToTheBoundCopiesAndSaveReadsThem) {
  {
    std::ofstream out(dialog->Folder() / dialog->fileName);
    out << "[PovRay-Parameter]\nbeleuchtung=7\nambient=12\ncount=2000\nerror_bound=0.3\nradiosity_on=2\n";
  }
  const PovParamIds& ids = PovSingleParams();
  ParamBinding binding(true);
  std::vector<std::unique_ptr<FakeControl>> controls;
  for (int32_t id : {ids.ambient, ids.radiosityOn, ids.radiosity[2], ids.radiosity[3]}) {
    controls.push_back(std::make_unique<FakeControl>(id));
    ASSERT_NE(binding.Bind(controls.back().get()), nullptr) << id;
  }
  ASSERT_TRUE(LoadPovPresetsInto(binding, ids, nullptr));
  EXPECT_EQ(binding.GetParInt(ids.ambient, 0), 12);
  EXPECT_EQ(binding.GetParInt(ids.radiosityOn, 0), 2);
  EXPECT_EQ(binding.GetParInt(ids.radiosity[2], 0), 35) << "2000 is refused";
  EXPECT_DOUBLE_EQ(binding.GetParDouble(ids.radiosity[3], 0), 0.3);
  EXPECT_EQ(ParInt(ids.ambient), 30) << "the document waits for OK";
  EXPECT_EQ(ParInt(ids.lighting), 7);
  EXPECT_EQ(FindParameter(ids.fileName)->GetText(0), dialog->fileName);

  dialog->fileName = "neu.ASetPovPar";
  ASSERT_TRUE(SavePovPresetsFrom(binding, ids, nullptr));
  tirk::platform::ProfileDropCache();
  const std::string saved = (dialog->Folder() / dialog->fileName).string();
  EXPECT_EQ(tirk::platform::ProfileGetInt(saved, kPovPresetsSection, "ambient", 0), 12);
  EXPECT_EQ(tirk::platform::ProfileGetInt(saved, kPovPresetsSection, "beleuchtung", 0), 7);
  EXPECT_EQ(tirk::platform::ProfileGetString(saved, kPovPresetsSection, "error_bound", ""), "0.300000");

  dialog->confirm = false;
  EXPECT_FALSE(LoadPovPresetsInto(binding, ids, nullptr));
  EXPECT_EQ(FindParameter(ids.fileName)->GetText(0), "neu.ASetPovPar");
}

}  // namespace
