// The parameter dialogs, the background and the foreground of the render
// menu as a user drives them.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "RenderTestEnv.h"
#include "commands/KernelSnapServices.h"
#include "commands/render/BackgroundCommands.h"
#include "commands/render/RenderParameterCommands.h"
#include "graphics/BG.h"
#include "graphics/ForegroundObjects.h"
#include "graphics/RealtimeView.h"
#include "kernel/attribute_type.h"
#include "kernel/attributes.h"
#include "kernel/view_background.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AFigur.h"
#include "params/Parameter.h"
#include "store/MemMem.h"

namespace {

TEST_F(RenderCommands, TheRenderParametersClearTheSceneOrRedrawOnlyWhenChanged) {
  SetParI(5157, 4);
  Run(1699);
  EXPECT_EQ(realtime.cleared, 0);
  EXPECT_FALSE(Redrawn()) << "OK without a change";
  host.edit = [] { SetPar(5731, 55); };
  Run(1699);
  EXPECT_EQ(realtime.cleared, 0);
  EXPECT_TRUE(Redrawn());
  // A new render mode clears the scene whatever the display; the redraw
  // needs the render display.
  SetParI(5157, 1);
  host.edit = [] { SetParI(5779, ParI(5779) == 1 ? 2 : 1); };
  Run(1698);
  EXPECT_EQ(realtime.cleared, 1);
  EXPECT_FALSE(Redrawn());
  host.answer = 2;
  Run(1698);
  EXPECT_EQ(realtime.cleared, 1) << "cancelled";
}

// Each registered render command under the kind of its place in the menu;
// the light-map data are not built here.
TEST_F(RenderCommands, TheRenderMenuRegistersItsBuiltCommandsWithTheirKinds) {
  constexpr int32_t kImmediate = 0, kDialog = 2, kInput = 4;
  const std::vector<std::pair<int32_t, int32_t>> kinds = {
      {1688, kDialog}, {1708, kDialog}, {2251, kInput},  {1679, kDialog}, {2252, kInput},  {1622, kDialog},
      {1694, kDialog}, {1693, kDialog}, {2253, kInput},  {1695, kDialog}, {1696, kDialog}, {1697, kDialog},
      {2254, kInput},  {2221, kInput},  {1675, kDialog}, {2222, kInput},  {1676, kDialog}, {1689, kImmediate},
      {2214, kInput},  {2215, kInput},  {1698, kDialog}, {1699, kDialog}, {1700, kDialog}, {1707, kImmediate},
      {2242, kInput},  {2243, kInput},  {2261, kInput},  {2264, kInput},  {2265, kInput}, {1728, kDialog}};
  for (const auto& [id, kind] : kinds) {
    CmdEnv env;
    ASSERT_EQ(v.Manager().Lookup(id, &env), 1) << id;
    EXPECT_EQ(env.kind, kind) << id;
  }
}

// No current block-attribute type: the name empty, the definitions emptied.
int g_listResets = 0;
TEST_F(RenderCommands, TheAttributeTypeResetEmptiesTheNameAndTheList) {
  FindParameter(5600)->SetText("FENSTER");
  const AttributeListReset previous = SetAttributeListReset([] { ++g_listResets; });
  ATTRTYPRESET();
  SetAttributeListReset(previous);
  EXPECT_EQ(FindParameter(5600)->GetText(0), "");
  EXPECT_EQ(g_listResets, 1);
}

TEST(LightMapPresets, EachPresetFixesItsFourValues) {
  LightMapPreset v;
  ASSERT_TRUE(LightMapPresetOf(2, v));
  EXPECT_EQ(v.resolution, 512);
  EXPECT_EQ(v.photons, 1000000);
  EXPECT_EQ(v.perEstimate, 1500);
  EXPECT_DOUBLE_EQ(v.pixelSize, 0.075);
  ASSERT_TRUE(LightMapPresetOf(3, v));
  EXPECT_EQ(v.photons, 2000000);
  EXPECT_FALSE(LightMapPresetOf(4, v));
}

TEST_F(RenderCommands, TheBackgroundDialogRedrawsWhatTheViewShows) {
  SetParI(5217, 2);
  Run(1688);
  EXPECT_FALSE(Redrawn()) << "nothing changed";
  host.edit = [] { SetParI(5101, 10); };
  Run(1688);
  EXPECT_TRUE(Redrawn());
  // The floor colour matters only to the skies.
  SetParI(5217, 3);
  host.edit = [] { SetParI(5797, 11); };
  Run(1708);
  EXPECT_FALSE(Redrawn());
  EXPECT_TRUE(realtime.skies.empty());
  // A sky's value discards the sky of the real-time view.
  SetParI(5217, 4);
  host.edit = [] { SetParI(5805, 7); };
  Run(1688);
  EXPECT_TRUE(Redrawn());
  EXPECT_EQ(realtime.skies, std::vector<int32_t>{0});
  // A kind's change takes the block of the current view along.
  host.edit = [] { SetParI(5217, 2); };
  Run(1688);
  EXPECT_EQ(CurrentViewBackground().kind, 2);
}

TEST_F(RenderCommands, MovingOrFittingWithoutAPictureIsRefused) {
  SetParI(5217, 1);
  SetParI(5700, 2);
  Run(2214);
  Pick(1, 1);
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_EQ(boxes.texts.back(), "Fehler HG  001:\nKein Hintergrundbild definiert !");
}

// A background picture shown in the rectangle (0, 0)-(10, 5).
class BackgroundPicture : public RenderCommands {
 protected:
  // The background command started in its sub-command (2 moving, 3 fitting).
  BG& Start(int32_t subcommand) {
    SetParI(5217, 3);
    BG& painter = CurrentBackground();
    painter.Set(0, 0, 10, 5, 1);
    SetParI(5700, subcommand);
    Run(2214);
    return painter;
  }
};

TEST_F(BackgroundPicture, FittingScalesTheRectangleAboutTheTargetPoint) {
  BG& painter = Start(3);
  Pick(2, 1);  // A
  Pick(4, 1);  // B: a horizontal distance of 2
  Pick(20, 20);  // C: the picture moved so that A lies there
  Pick(26, 20);  // D: three times the distance
  double p1[2], p2[2];
  int mode = 0;
  painter.GetRect(p1, p2, &mode);
  EXPECT_EQ(mode, 1);
  EXPECT_DOUBLE_EQ(p1[0], 20 - 2 * 3.0);
  EXPECT_DOUBLE_EQ(p1[1], 20 - 1 * 3.0);
  EXPECT_DOUBLE_EQ(p2[0], 20 + 8 * 3.0);
  EXPECT_DOUBLE_EQ(p2[1], 20 + 4 * 3.0);
  // Switching the sub-command away without F1 puts the kept placement back.
  SetParI(5700, 1);
  Changed(5700);
  painter.GetRect(p1, p2, &mode);
  EXPECT_DOUBLE_EQ(p1[0], 0);
  EXPECT_DOUBLE_EQ(p2[0], 10);
}

// Moving: the prompt of each point, Backspace takes the "from" point back,
// the second point moves the picture by the distance between them.
TEST_F(BackgroundPicture, MovingTakesTwoPointsAndBackspaceTakesTheFirstBack) {
  BG& painter = Start(2);
  EXPECT_EQ(Text(v.prompt), "Hintergrund verschieben: Von Punkt");
  Pick(1, 1);
  EXPECT_EQ(Text(v.prompt), "Hintergrund verschieben: Nach Punkt");
  EXPECT_EQ(CUNDO.inputState, 2);
  Key(kCodeBackspace);
  EXPECT_EQ(Text(v.prompt), "Hintergrund verschieben: Von Punkt");
  EXPECT_EQ(CUNDO.inputState, 0);
  Pick(2, 2);
  Pick(5, 6);
  double p1[2], p2[2];
  int mode = 0;
  painter.GetRect(p1, p2, &mode);
  EXPECT_DOUBLE_EQ(p1[0], 3);
  EXPECT_DOUBLE_EQ(p1[1], 4);
  EXPECT_DOUBLE_EQ(p2[0], 13);
  EXPECT_DOUBLE_EQ(p2[1], 9);
  EXPECT_EQ(Text(v.prompt), "Hintergrund verschieben: Von Punkt");
}

// Fitting steps back one point at a time; the fit taken back puts the kept
// placement back, and F1 keeps a fit for the next one.
TEST_F(BackgroundPicture, FittingStepsBackAndF1KeepsTheFit) {
  BG& painter = Start(3);
  const char* prompts[] = {"Einpassen von Strecke Punkt 1", "Einpassen von Strecke Punkt 2",
                           "Einpassen Nach Strecke Punkt 1 = <ESC>",
                           "Einpassen Nach Strecke Punkt 2 = <ESC>, OK = <F1>"};
  EXPECT_EQ(Text(v.prompt), prompts[0]);
  Pick(2, 1);
  EXPECT_EQ(Text(v.prompt), prompts[1]);
  Pick(4, 1);
  EXPECT_EQ(Text(v.prompt), prompts[2]);
  Pick(20, 20);
  EXPECT_EQ(Text(v.prompt), prompts[3]);
  double p1[2], p2[2];
  int mode = 0;
  painter.GetRect(p1, p2, &mode);
  EXPECT_DOUBLE_EQ(p1[0], 18);
  Key(kCodeBackspace);
  EXPECT_EQ(Text(v.prompt), prompts[2]);
  painter.GetRect(p1, p2, &mode);
  EXPECT_DOUBLE_EQ(p1[0], 0) << "the fit taken back";
  Key(kCodeBackspace);
  EXPECT_EQ(Text(v.prompt), prompts[1]);
  Key(kCodeBackspace);
  EXPECT_EQ(Text(v.prompt), prompts[0]);
  EXPECT_EQ(CUNDO.inputState, 0);
  Pick(2, 1);
  Pick(4, 1);
  Pick(20, 20);
  Pick(26, 20);
  Key(kCodeF1);
  EXPECT_EQ(Text(v.prompt), prompts[0]);
  EXPECT_EQ(CUNDO.inputState, 0);
  SetParI(5700, 1);
  Changed(5700);
  painter.GetRect(p1, p2, &mode);
  EXPECT_DOUBLE_EQ(p1[0], 20 - 2 * 3.0) << "F1 kept the fit";
}

// The foreground command running, a foreground outline drawn as the
// rectangle (10, 10)-(30, 30).
class ForegroundOutline : public RenderCommands {
 protected:
  void SetUp() override {
    RenderCommands::SetUp();
    SnapWindow(100);
    InstallKernelSelectionRuns();
    SetParI(5706, 1);
    SetParI(5072, 1);
    Run(2215);
    Rectangle(10, 10, 30, 30);
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;)
      if (GETTYP(obj) == 58) outlines.push_back(obj);
  }

  std::vector<int32_t> outlines;
};

TEST_F(ForegroundOutline, AForegroundOutlineIsMadeShownWhileTheCommandRunsAndDeleted) {
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_TRUE(OBJAKTIV(outlines[0])) << "shown while the command runs";
  SetParI(5706, 4);
  Changed(5706);
  Pick(10, 20);
  Key(kCodeF1);
  EXPECT_FALSE(OBJAKTIV(outlines[0]));
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_TRUE(OBJAKTIV(outlines[0])) << "the deletion undone";
}

// A piece drawn from the outline's bottom edge out and back replaces the
// stretch between its ends on the side away from the point that picked the
// outline; undo gives the rectangle back.
TEST_F(ForegroundOutline, AForegroundOutlineTakesAPieceAndUndoGivesTheOldOneBack) {
  ASSERT_EQ(outlines.size(), 1u);
  const int32_t outline = outlines[0];
  // The first point of each figure of the outline.
  const auto corners = [&] {
    std::vector<std::pair<double, double>> points;
    for (int32_t cursor = GETATT11(outline), figure = 0; LISNEXT(cursor, figure) != 0;) {
      const AFigur f(figure, 1);
      points.emplace_back(f.pt[0].x, f.pt[0].y);
    }
    return points;
  };
  const auto before = corners();
  ASSERT_EQ(before.size(), 4u);
  SetParI(5706, 2);
  Changed(5706);
  Pick(20, 30);  // the outline, at the part that stays
  Pick(15, 10);
  Pick(15, 5);
  Pick(25, 5);
  Pick(25, 10);
  Key(kCodeF1);
  const auto after = corners();
  EXPECT_EQ(after.size(), 8u);
  for (const std::pair<double, double>& p : {std::pair{15.0, 5.0}, std::pair{25.0, 5.0}})
    EXPECT_NE(std::find(after.begin(), after.end(), p), after.end()) << p.first << ", " << p.second;
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(corners(), before);
}

}  // namespace
