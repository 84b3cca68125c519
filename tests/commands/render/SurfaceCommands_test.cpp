// Colours and textures given to the areas of a solid as a user marks them,
// the undo of the change, the take-over of an area's values into the
// dialogs, the material dialog's take-over and its element catalogue.
#include "commands/render/SurfaceCommands.h"
#include "support/TempFile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestEnv.h"
#include "commands/KernelSnapServices.h"
#include "commands/SceneCommands.h"
#include "graphics/LayerUndoServices.h"
#include "kernel/SectionTestKit.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/material_record.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/texture_map.h"
#include "kernel/undo_journal.h"
#include "model/AoFlaeche.h"
#include "model/MatTable.h"
#include "model/ObjRef.h"
#include "params/Parameter.h"
#include "store/MemMem.h"

namespace {

struct AreaState {
  int32_t material = 0, smooth = 0;
};

class SurfaceCommands : public RenderCommands {
 protected:
  void SetUp() override {
    RenderCommands::SetUp();
    previousUndo = SetUndoServices(&undoServices);
    UNDOINIT();
    SnapWindow(20);
    InstallKernelSelectionRuns();
  }
  void TearDown() override {
    UNDOINIT();
    SetUndoServices(previousUndo);
    RenderCommands::TearDown();
  }
  // A 2 x 2 x 3 solid (type) at the origin whose areas all have the material.
  int32_t Body(int32_t type, int32_t material, int32_t materialIndex = 0) {
    box = sectiontest::BuildBox(0, 0, 0, 2, 2, 3, 1);
    BodyFields f = sectiontest::BodyOnBox(box, materialIndex);
    f.layer = 1;
    for (int32_t face : box.faces) SetArea(face, material, 0);
    int32_t obj = 0;
    NEWOBJ(obj, 2, type, 1, Records().putBody(type == 1 ? ElementKind::Voll : ElementKind::Dach, f));
    SETOBJLIS(LISPUSH(0, obj));
    return obj;
  }
  static void SetArea(int32_t face, int32_t material, int32_t smooth) {
    ObjRef ref(face, 0);
    Ao::Flaeche a(&ref);
    a.iflpm = material;
    a.iflnor = static_cast<int8_t>(smooth);
    a.Update();
  }
  static AreaState Area(int32_t face) {
    ObjRef ref(face, 0);
    const Ao::Flaeche a(&ref);
    return {a.iflpm, a.iflnor};
  }
  // Red, green and blue 10, 20, 30, transparency 40, with the texture HOLZ.
  static int32_t Material() {
    TexturMap map;
    map.name = u"HOLZ";
    map.width = 2.0;
    AoPar::FlMat m;
    m.SetColour(10, 20, 30);
    m.transparency = 40;
    m.reflection = 5;
    m.texture = map.Store();
    return m.Store();
  }
  // Marks the whole solid by a pick on its bottom edge and applies.
  void MarkWholeAndApply(int32_t command) {
    SetParI(5107, 2);
    SetParI(5108, 1);
    Run(command);
    Pick(1, 0);
    Key(kCodeF1);
  }
  static double ParD(int32_t id) { return FindParameter(id)->GetDouble(); }
  sectiontest::BoxFaces box;
  LayerUndoServices undoServices;
  UndoServices* previousUndo = nullptr;
};

TEST_F(SurfaceCommands, TheSwitchesChooseWhatTheMarkedAreasGet) {
  struct Case {
    int32_t colourNew, transparencyNew;
    int16_t red, green, transparency;
    bool textureKept;
  };
  for (const Case& c : {Case{1, 2, 10, 20, 77, true}, Case{2, 1, 200, 255, 40, false}}) {
    const int32_t material = Material();
    Body(1, material);
    SetParI(5283, c.colourNew);
    SetParI(5284, c.transparencyNew);
    SetParI(5711, 1);
    SetParI(5991, 1);
    SetParI(5951, 1);
    SetParI(5104, 200);
    SetParI(5126, 77);
    MarkWholeAndApply(2221);
    const AoPar::FlMat before(material);
    for (int32_t face : box.faces) {
      const AoPar::FlMat now(Area(face).material);
      ASSERT_NE(now.handle, material) << "a changed copy, the stored record untouched";
      EXPECT_EQ(now.red, c.red);
      EXPECT_EQ(now.green, c.green);
      EXPECT_EQ(now.transparency, c.transparency);
      EXPECT_EQ(now.reflection, 5) << "its switch is off";
      if (c.textureKept) {
        ASSERT_GT(now.texture, 0);
        EXPECT_NE(now.texture, before.texture) << "the copy owns its own texture map";
        EXPECT_EQ(TexturMap(now.texture).name, u"HOLZ");
      } else {
        EXPECT_EQ(now.texture, 0) << "a new colour removes the texture";
      }
    }
    EXPECT_EQ(AoPar::FlMat(material).red, 10);
    v.Manager().EndCurrent(v, 0);
  }
}

TEST_F(SurfaceCommands, UndoAndRedoSwapTheRecordsWithoutMakingNewOnes) {
  const int32_t material = Material();
  Body(1, material);
  SetParI(5283, 2);
  SetParI(5104, 1);
  MarkWholeAndApply(2221);
  std::vector<int32_t> changed;
  for (int32_t face : box.faces) changed.push_back(Area(face).material);
  EXPECT_NE(changed[0], material);
  EXPECT_EQ(PendingChangeList() != 0, true) << "the 3D view is told";
  int32_t result = -1;
  UNDOAUSF(result);
  EXPECT_EQ(result, 0);
  for (int32_t face : box.faces) EXPECT_EQ(Area(face).material, material);
  REDOAUSF(result);
  EXPECT_EQ(result, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Area(box.faces[i]).material, changed[i]);
  // F1 with nothing marked records no step.
  Key(kCodeF1);
  UNDOAUSF(result);
  for (int32_t face : box.faces) EXPECT_EQ(Area(face).material, material) << "the colour step was the last one";
}

TEST_F(SurfaceCommands, SmoothingWholeElementsSparesSomeAreas) {
  SetParI(5951, 2);
  SetParI(5950, 2);
  SetParI(5283, 1);
  // A solid marked as a whole keeps the flags of its first two areas.
  Body(1, 0);
  MarkWholeAndApply(2221);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Area(box.faces[i]).smooth, i < 2 ? 0 : 1) << i;
  v.Manager().EndCurrent(v, 0);
  // A roof is smoothed everywhere.
  Body(2, 0);
  MarkWholeAndApply(2221);
  for (int32_t face : box.faces) EXPECT_EQ(Area(face).smooth, 1);
  // Single areas all get the request.
  const int32_t solid = Body(1, 0);
  SetParI(5107, 1);
  EXPECT_EQ(FlSmoothFlag(solid, box.faces[0], 1, 0), 1);
  SetParI(5107, 2);
  EXPECT_EQ(FlSmoothFlag(solid, box.faces[0], 1, 0), 0);
  EXPECT_EQ(FlSmoothFlag(solid, box.faces[0], 0, 1), 0) << "no smoothing asked for";
}

TEST_F(SurfaceCommands, TheTextureCommandFitsTheTextureOrRemovesIt) {
  const int32_t material = Material();
  Body(1, material);
  SetParI(5284, 1);
  FindParameter(5226)->SetText("STEIN");
  SetPar(5232, 0.5);
  SetPar(5233, 3.0);
  MarkWholeAndApply(2222);
  for (int32_t face : box.faces) {
    const AoPar::FlMat now(Area(face).material);
    EXPECT_EQ(now.red, 10) << "the colour stays";
    ASSERT_GT(now.texture, 0);
    const TexturMap map(now.texture);
    EXPECT_EQ(map.name, u"STEIN");
    EXPECT_DOUBLE_EQ(map.width, 3.0);
    EXPECT_DOUBLE_EQ(map.angle, 0.5);
    // The direction is a unit vector in the area's plane.
    const double length = std::hypot(map.directionX, map.directionY, map.directionZ);
    EXPECT_NEAR(length, 1.0, 1e-9) << face;
  }
  // The bottom lies in z = 0: its direction has no height and the angle's slope.
  const TexturMap bottom(AoPar::FlMat(Area(box.faces[0]).material).texture);
  EXPECT_NEAR(bottom.directionZ, 0.0, 1e-9);
  EXPECT_NEAR(std::fabs(std::atan2(bottom.directionY, bottom.directionX)), 0.5, 1e-9);
  v.Manager().EndCurrent(v, 0);
  FindParameter(5226)->SetText("");
  MarkWholeAndApply(2222);
  for (int32_t face : box.faces) EXPECT_EQ(AoPar::FlMat(Area(face).material).texture, 0);
}

TEST_F(SurfaceCommands, TwoAreasUnderAPickWaitForTheNextPointOrTheRenderDisplay) {
  Body(1, 0);
  SetParI(5107, 1);
  SetParI(5108, 1);
  Run(2221);
  Pick(1, 0);  // the bottom edge: the bottom and a side
  EXPECT_EQ(v.prompt, u"Welche Fläche ?");
  SetParI(5157, 4);
  Changed(5157);
  EXPECT_NE(v.prompt, u"Welche Fläche ?") << "the render display cancels the choice";
}

TEST_F(SurfaceCommands, TheDialogsTakeOverAnAreasValues) {
  const int32_t material = Material();
  Body(1, material);
  SetArea(box.faces[2], material, 1);
  SetParI(5104, 255);
  SetParI(5990, 3);
  host.answers = {4033, 1};
  Run(1675);
  Pick(1, 0);  // both areas beside the edge have the same material
  EXPECT_EQ(host.runs, 2) << "the dialog shown again";
  EXPECT_EQ(ParI(5104), 10);
  EXPECT_EQ(ParI(5106), 30);
  EXPECT_EQ(ParI(5126), 40);
  EXPECT_EQ(ParI(5990), 1) << "no structure";
  // The texture dialog needs an area with a texture.
  host.runs = 0;
  host.answers = {4033, 1};
  FindParameter(5226)->SetText("");
  Run(1676);
  Pick(1, 0);
  EXPECT_EQ(FindParameter(5226)->GetText(0), "HOLZ");
  EXPECT_DOUBLE_EQ(ParD(5233), 2.0);
  Body(1, 0);
  host.runs = 0;
  host.answers = {4033, 1};
  Run(1676);
  Pick(1, 0);
  EXPECT_EQ(host.runs, 1) << "an area without texture gives nothing: still waiting";
}

TEST_F(SurfaceCommands, TheMaterialDialogTakesTheMaterialOfAPickedElement) {
  const int32_t brick = MatTable::FindOrAdd(u"ZIEGEL");
  Body(1, 0, brick);
  FindParameter(5050)->SetText("HOLZ");
  host.answers = {4033, 1};
  Run(1661);
  Pick(1, 0);
  EXPECT_EQ(FindParameter(5050)->GetText(0), "ZIEGEL");
  EXPECT_EQ(host.runs, 2);
}

TEST(ElementCatalogue, OnlyLinesOfLBGiveEntriesOfTwelveCharacters) {
  const TempDir folder("tirk_elemente");
  ASSERT_FALSE(folder.Path().empty());
  const std::filesystem::path path = folder / "ELEMENTE";
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("LBBETON C25\n", f);
    std::fputs("LB*KOMMENTAR\n", f);
    std::fputs("XXHOLZ\n", f);
    std::fputs("LBABCDEFGHIJKLMNOPQRST\n", f);
    std::fputs("LB  T\x81R   \r\n", f);  // 0x81 is u-umlaut in the OEM code page
    std::fputs("LBLETZTE", f);
    std::fclose(f);
  }
  const std::vector<std::u16string> entries = ElementCatalogue(path.string());
  EXPECT_EQ(entries, (std::vector<std::u16string>{u"BETON C25", u"ABCDEFGHIJKL", u"  TüR", u"LETZTE"}));
  std::filesystem::remove(path);
  EXPECT_TRUE(ElementCatalogue(path.string()).empty());
}

}  // namespace
