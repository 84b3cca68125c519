// The selection command base: modes by parameter and by keys, the window's
// corners, Backspace and F1, and the block members a whole block replaces.
#include <vector>

#include "InputTestEnv.h"
#include "commands/Cmd_Select.h"
#include "commands/KernelSnapServices.h"
#include "graphics/ScreenStartup.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/dispatch.h"
#include "model/AoLine.h"
#include "model/AoMZug.h"
#include "params/ParamIds.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kId = 1251;

class Probe : public Cmd_Select {
 public:
  explicit Probe(int32_t keyModes) : Cmd_Select(kId, kParDeleteSelectionMode, keyModes) {
    SetSelectionPrompts(13456, 13457, 13458);
    filterCode = 2;
  }
  void Finish() override { ++finished; }
  int finished = 0;
};

class SelectTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    KernelSelection200();
    SetParI(kParDeleteSelectionMode, 1);
    int32_t obj = 0;
    const int32_t points[2] = {PktMemNew(5, 5, 0), PktMemNew(20, 5, 0)};
    PUTLIN(obj, 1, 1, points);
    ADDOBJ(obj);
    line = obj;
  }
  Probe& Use(int32_t keyModes) {
    auto owned = std::make_unique<Probe>(keyModes);
    Probe& p = *owned;
    view.Manager().Register(kId, kKindInput, std::move(owned));
    view.Manager().Register(1388, kKindInput, std::make_unique<EmptyCommand>());
    view.Manager().Execute(view, kId, 0);
    return p;
  }
  void Pick(double x, double y, int32_t keys = 0) { view.Manager().InputPoint(view, x, y, keys); }
  void Key(int32_t code) { view.Manager().InputKey(view, code); }
  int32_t line = 0;
};

TEST_F(SelectTest, CtrlOpensAWindowForOneClickOnly) {
  Probe& p = Use(1);
  Pick(0, 0, 2);
  EXPECT_EQ(p.WindowState(), 1);
  EXPECT_EQ(ViewPrompt(), "Element löschen: Definiere Fenster 2. Punkt");
  Pick(50, 50);
  EXPECT_EQ(p.WindowState(), 0);
  EXPECT_NE(p.Selection(), 0);
  Pick(100, 100);  // the parameter's single pick again: nothing there
  EXPECT_EQ(p.WindowState(), 0);
  EXPECT_EQ(p.ClickMode(), 1);
  EXPECT_EQ(ParI(5166), 1);
}

TEST_F(SelectTest, WithoutKeyModesCtrlAndShiftChangeNothing) {
  Probe& p = Use(0);
  Pick(0, 0, 2);
  Pick(0, 0, 1);
  EXPECT_EQ(p.WindowState(), 0);
}

TEST_F(SelectTest, BackspaceDropsTheWindowThenTheSelection) {
  Probe& p = Use(1);
  Pick(0, 0, 1);
  Pick(50, 50);
  ASSERT_NE(p.Selection(), 0);
  Pick(60, 60, 1);
  Key(kCodeBackspace);
  EXPECT_EQ(p.WindowState(), 0);
  EXPECT_NE(p.Selection(), 0);
  Key(kCodeBackspace);
  EXPECT_EQ(p.Selection(), 0);
  int32_t slot = 1;
  GETMARKLIS(4, slot);
  EXPECT_EQ(slot, 0);
}

TEST_F(SelectTest, F1WithAWindowOpenAbandonsItWithoutFinishing) {
  Probe& p = Use(1);
  Pick(0, 0, 2);
  Key(kCodeF1);
  EXPECT_EQ(p.WindowState(), 0);
  EXPECT_EQ(p.finished, 0);
  Key(kCodeF1);
  EXPECT_EQ(p.finished, 1);
}

TEST_F(SelectTest, AWholeBlockTakesItsMembersOutOfTheSelection) {
  int32_t a = 0, b = 0, other = 0;
  for (int32_t* obj : {&a, &b, &other}) {
    const int32_t points[2] = {PktMemNew(1, 1, 0), PktMemNew(2, 2, 0)};
    PUTLIN(*obj, 1, 1, points);
  }
  // A block whose record stands for its member list, inside a wall run.
  KindRoutines blocks;
  blocks.getAtt = [](int32_t& record, int32_t& code) { return code == 17 ? record : -1; };
  RegisterKindRoutines(ElementKind::VBlock, blocks);
  int32_t block = 0, group = 0;
  NEWOBJ(block, 6, 22, 1, LISPUSH(LISPUSH(0, a), b));
  PUTMZUG(group, LISPUSH(0, block));
  int32_t list = LISPUSH(LISPUSH(LISPUSH(0, a), other), b);
  for (int32_t obj : {a, b, other}) IDXMARK(obj);
  DeselectBlockMembers(a, list);  // a line is left alone
  EXPECT_EQ(LENLIS(list), 3);
  DeselectBlockMembers(group, list);
  EXPECT_EQ(LENLIS(list), 1);
  EXPECT_EQ(LISVAL(list), other);
  EXPECT_EQ(IDXISMARK(a), -1);
  EXPECT_EQ(IDXISMARK(other), 1);
  IDXUNMARK(other);
  DELLIS(list);
}

}  // namespace
