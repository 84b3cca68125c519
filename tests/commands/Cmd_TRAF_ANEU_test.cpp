// Assigning elements to 2D views: the selection by window and by "the same
// 2D view", F1 and its undo.
#include "commands/Cmd_TRAF_ANEU.h"

#include <initializer_list>

#include "InputTestEnv.h"
#include "commands/CommandTable.h"
#include "commands/KernelSnapServices.h"
#include "graphics/ScreenStartup.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_lists.h"
#include "kernel/section_list.h"
#include "kernel/undo_journal.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "model/SectionStore.h"
#include "params/DrawingParameters.h"
#include "params/ParamFakes.h"
#include "params/ParamRegistry.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

class AssignView : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    KernelSelection200();
    // The 2D view 7 is shown in the current view.
    CBEFEHL.viewFlags[7] = 1;
    RegisterTableCommands(view.Manager(), {1215});
  }
  // A square polygon of side 10 at (x, y) shown in the 2D view.
  static int32_t Square(double x, double y, int32_t view2d) {
    const int32_t p[4] = {PktMemNew(x, y, 0), PktMemNew(x + 10, y, 0), PktMemNew(x + 10, y + 10, 0),
                          PktMemNew(x, y + 10, 0)};
    int32_t figures = 0;
    for (int i = 3; i >= 0; --i) {
      int32_t line = 0;
      const int32_t ends[2] = {p[i], p[(i + 1) % 4]};
      PUTLIN(line, 1, 1, ends);
      figures = LISPUSH(figures, line);
    }
    int32_t obj = 0;
    PUTPOLY(obj, 0, figures, 0, 0);
    PUTATT(obj, 5, view2d);
    ADDOBJ(obj);
    return obj;
  }
};

TEST_F(AssignView, WindowSelectionTakesTheViewAndUndoGivesItBack) {
  const int32_t a = Square(20, 20, 0), b = Square(60, 20, 7), outside = Square(150, 150, 7);
  SetParI(5165, 2);
  Run(1215);
  EXPECT_EQ(ViewPrompt(), "Zuordnung 2D-Ansicht: Definiere Fenster 1. Punkt, Neu = <F1>");
  Pick(10, 10);
  Pick(100, 100);
  SetParI(5161, 9);
  Key(kCodeF1);
  EXPECT_EQ(GETATT(a, 5), 9);
  EXPECT_EQ(GETATT(b, 5), 9);
  EXPECT_EQ(GETATT(outside, 5), 7);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(GETATT(a, 5), 0);
  EXPECT_EQ(GETATT(b, 5), 7);
  // Nothing selected: message 6, nothing changes.
  Key(kCodeF1);
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_EQ(boxes.texts.back(), "Fehler 6:\nKein(e) Element(e) definiert !");
}

TEST_F(AssignView, ModeAllTakesEveryElementOfThePickedOnesViewInTheWindow) {
  const int32_t a = Square(20, 20, 0), b = Square(60, 20, 7), c = Square(100, 100, 7);
  SetParI(5165, 4);
  Run(1215);
  Pick(60, 25);  // on b's left edge
  SetParI(5161, 3);
  Key(kCodeF1);
  EXPECT_EQ(GETATT(a, 5), 0);
  EXPECT_EQ(GETATT(b, 5), 3);
  EXPECT_EQ(GETATT(c, 5), 3);
}

// The bar's "Sichtbar:" combo lists the six fixed views and the drawing's
// sections with their numbers; choosing a section assigns to it. A number
// whose section is gone shows, and is held, as "Global".
TEST_F(AssignView, TheViewComboListsTheSectionsAndTheChoiceIsAssigned) {
  auto section = [](const std::u16string& name, int32_t number) {
    ASchnitt s;
    s.name = name;
    s.number = number;
    InsertSection(s.StoreNew());
  };
  SCHNITTINIT();
  section(u"Quer", 7);
  section(u"Laengs", 9);
  Parameter& p = *FindParameter(5161);
  FakeControl combo(5161, ParamControl::kComboBox);
  auto input = p.CreateInput(&combo, ParamInput::kLive);
  ASSERT_NE(input, nullptr);
  p.SetInt(7);
  EXPECT_EQ(combo.items, (std::vector<std::string>{"Global", "Links", "Rechts", "Hinten", "Vorne", "Grundriss",
                                                   "Laengs", "Quer"}));
  EXPECT_EQ(combo.itemData, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 9, 7}));
  EXPECT_EQ(combo.GetSelection(), 7);
  EXPECT_EQ(p.SetInt(-1), 0);
  EXPECT_EQ(p.GetInt(), 7);

  const int32_t a = Square(20, 20, 0);
  SetParI(5165, 2);
  Run(1215);
  Pick(10, 10);
  Pick(100, 100);
  combo.selection = 6;  // "Laengs"
  input->OnSelectionChanged();
  EXPECT_EQ(p.GetInt(), 9);
  Key(kCodeF1);
  EXPECT_EQ(GETATT(a, 5), 9);

  ViewEntry entry;
  EXPECT_TRUE(GetViewEntry(7, entry));
  EXPECT_EQ(entry.number, 7);
  EXPECT_TRUE(entry.marked) << "view 7 is shown";
  EXPECT_FALSE(GetViewEntry(8, entry));
  EXPECT_EQ(GetViewName(3), "Hinten");
  EXPECT_EQ(GetViewName(9), "Laengs");
  EXPECT_EQ(GetViewName(11), "");

  DeleteSection(u"Laengs");
  p.ShowValue(&combo);
  EXPECT_EQ(combo.GetSelection(), 0);
  EXPECT_EQ(p.GetInt(), 0);
  p.RemoveInput(input.get());
}

}  // namespace
