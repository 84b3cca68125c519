// Steps of the input commands on the sample house, each taken back with
// Bearbeiten > Rückgängig: the drawing then saves byte for byte as it saved
// before the step.
#include "app/PathTable.h"
#include "commands/InputTestEnv.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/VisitorDump.h"
#include "io/DrawingFileIO.h"
#include "kernel/attributes.h"
#include "kernel/block_forming.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AoVBlock.h"
#include "store/MemMem.h"
#include "tests/support/SamplesDir.h"
#include "tests/support/TempFile.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

constexpr int32_t kUndo = 1020;
constexpr int32_t kRedo = 1021;
constexpr int32_t kEnd = 1388;
constexpr int32_t kCtrl = 2;

class SampleHouseUndo : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SetPfad(kPfadStart, TIRK_DATA_DIR);
    InstallModelDumpOps();
    InstallModelDrawOps();
    RegisterTableCommandsAndEnd({kUndo, kRedo, 1201, 1203, 1204, 1205, 1208, 1231, 1241, 1251, 1261, 1262, 1263, 1264,
                                 1265, 1271, 1272, 1273, 1274, 1277, 1345, 1361, 1365});
  }
  void OpenHouse() {
    ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
    UNDOINIT();
    SnapWindow(20);
    // The wall ends are made right-angled.
    SetParI(5739, 2);
    // The faces of the openings as the program gives them whenever their
    // host changes (the house's file keeps those they were made with).
    for (const int32_t obj : ListValues(GETOBJLIS()))
      if (ReadObj(obj).act > 0) FLATTOBJLIS(GETATT(obj, 6));
  }
  // A window round the whole house (Ctrl and the first corner, then the other).
  void WindowRoundTheHouse() {
    view.Manager().InputPoint(view, -1, -1, kCtrl);
    Pick(9, 7);
  }
  // The drawing as the document saves it.
  std::string Saved() {
    const std::filesystem::path path = dir.Path() / "saved.3d";
    EXPECT_TRUE(SaveDrawingFile(path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The active elements of the drawing, by number.
  static std::vector<int32_t> Active() {
    std::vector<int32_t> active;
    for (const int32_t obj : ListValues(GETOBJLIS()))
      if (ReadObj(obj).act > 0) active.push_back(obj);
    std::sort(active.begin(), active.end());
    return active;
  }
  TempDir dir{"sample_house_undo"};
};

// The house: walls at y 0 (0.3 thick) and y 6 from x 0 to 8 on two
// storeys, each with its openings, a run of one inner wall from (0, 3) to
// (4, 3.2) on each storey, slabs and a roof over the whole.
TEST_F(SampleHouseUndo, EachStepTakenBackSavesTheHouseAsBefore) {
  const struct {
    const char* step;
    std::function<void()> run;
  } cases[] = {
      {"solid", [&] { Run(1201); Rectangle(10, 10, 12, 12); }},
      {"wall", [&] { Run(1203); Picks({{10, 10}, {14, 10}}); Key(kCodeF1); }},
      {"roof", [&] { Run(1204); Rectangle(10, 10, 12, 12); }},
      {"polygon", [&] { Run(1205); Picks({{10, 10}, {14, 10}}); Key(kCodeF1); }},
      {"mesh", [&] { Run(1208); Rectangle(10, 10, 12, 12); }},
      {"area", [&] { Run(1231); Rectangle(10, 10, 12, 12); }},
      {"opening", [&] { Run(1345); Picks({{6, 0}, {7, 0}}); Key(kCodeF1); }},
      {"delete", [&] { Run(1251); Pick(6, 0); Key(kCodeF1); }},
      {"move", [&] { Run(1261); Pick(6, 0); Key(kCodeF1); Picks({{6, 0}, {6, -2}}); }},
      {"copy", [&] { Run(1262); Pick(6, 0); Key(kCodeF1); Picks({{6, 0}, {6, -2}}); }},
      {"point move", [&] { Run(1265); Pick(8, 0); Key(kCodeF1); Picks({{8, 0}, {9, -1}}); }},
      {"material", [&] { Run(1271); Pick(6, 0); Key(kCodeF1); }},
      {"colour and line type", [&] { Run(1272); Pick(6, 0); Key(kCodeF1); }},
      {"layer", [&] { Run(1273); Pick(6, 0); Key(kCodeF1); }},
      {"trim", [&] { Run(1361); Picks({{6, 0}, {0, 3}}); }},
      {"right-angled wall end", [&] { Run(1365); Pick(0.05, 0); }},
      {"block of the roof", [&] { Run(1274); Pick(6, 0); Key(kCodeF1); }},
      {"block of the inner wall run", [&] { Run(1274); Pick(2, 3); Key(kCodeF1); }},
      {"dimension chain", [&] { Run(1241); Picks({{4, -2}, {0, 0}, {8, 0}}); Key(kCodeF1); Key(kCodeF1); }},
      {"the house deleted", [&] { Run(1251); WindowRoundTheHouse(); Key(kCodeF1); }},
      {"the house moved", [&] { Run(1261); WindowRoundTheHouse(); Key(kCodeF1); Picks({{0, 0}, {10, 10}}); }},
      {"the house copied", [&] { Run(1262); WindowRoundTheHouse(); Key(kCodeF1); Picks({{0, 0}, {10, 10}}); }},
      {"the house mirrored", [&] { Run(1263); WindowRoundTheHouse(); Key(kCodeF1); Picks({{0, 10}, {8, 10}, {4, 12}}); }},
      {"the house mirrored as a copy", [&] { Run(1264); WindowRoundTheHouse(); Key(kCodeF1); Picks({{0, 10}, {8, 10}, {4, 12}}); }},
      {"block of the house", [&] { Run(1274); WindowRoundTheHouse(); Key(kCodeF1); }},
      {"inner wall run moved", [&] { Run(1261); Pick(2, 3); Key(kCodeF1); Picks({{2, 3}, {2, 4}}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    OpenHouse();
    const std::string before = Saved();
    c.run();
    Run(kEnd);
    ASSERT_NE(Saved(), before) << "the step changes the drawing";
    Run(kUndo);
    EXPECT_TRUE(Saved() == before);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  }
}

// A block of the inner wall run (its members the run and the run's walls)
// taken back, done again and taken back again: the run stands where it
// stood and its walls stay inside it, each time.
TEST_F(SampleHouseUndo, ABlockDefinitionRedoneAndTakenBackAgainSavesTheHouseAsBefore) {
  OpenHouse();
  const std::string before = Saved();
  Run(1274);
  Pick(2, 3);
  Key(kCodeF1);
  Run(kEnd);
  const std::string grouped = Saved();
  ASSERT_NE(grouped, before);
  const struct {
    int32_t command;
    const std::string& saved;
  } steps[] = {{kUndo, before}, {kRedo, grouped}, {kUndo, before}};
  for (const auto& step : steps) {
    Run(step.command);
    EXPECT_TRUE(Saved() == step.saved) << step.command;
  }
}

// A block of the inner wall run holds the run, whose walls stay inside it:
// dissolved, it gives the drawing back the run alone, and the house saves
// as many bytes as before (the run now last).
TEST_F(SampleHouseUndo, ABlockOfAWallRunDissolvedGivesBackTheRunAlone) {
  OpenHouse();
  const std::vector<int32_t> before = Active();
  const size_t size = Saved().size();
  Run(1274);
  Pick(2, 3);
  Key(kCodeF1);
  ASSERT_NE(Active(), before);
  Run(1277);
  Pick(2, 3);
  Key(kCodeF1);
  EXPECT_EQ(Active(), before);
  EXPECT_EQ(Saved().size(), size);
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

// A block that holds a wall run together with the run's walls (as blocks
// were made before) dissolved: the walls stay inside their run.
TEST_F(SampleHouseUndo, AnOlderBlockOfAWallRunAndItsWallsDissolvedGivesBackTheRunAlone) {
  OpenHouse();
  const std::vector<int32_t> before = Active();
  constexpr int32_t kRun = 293;
  ASSERT_EQ(ReadObj(kRun).cls, 3);
  const std::vector<int32_t> walls = ListValues(GETATT(kRun, 17));
  ASSERT_EQ(walls.size(), 2u);
  int32_t members = LISPUSH(LISPUSH(LISPUSH(0, walls[1]), walls[0]), kRun);
  int32_t block = 0;
  VBLKNEU(members, block);
  VERBBILD(block);
  ADDOBJ(block);
  ASSERT_NE(Active(), before);
  Run(1277);
  Pick(2, 3);
  Key(kCodeF1);
  EXPECT_EQ(Active(), before);
  Run(kUndo);
  Run(kRedo);
  EXPECT_EQ(Active(), before);
}

}  // namespace
