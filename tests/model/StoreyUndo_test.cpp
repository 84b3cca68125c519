#include "model/StoreyUndo.h"

#include "kernel/undo_journal.h"
#include "model/ModelObjectEnv.h"
#include "model/StoreyTables.h"

#include <vector>

// A change of the storey tables (storeys added, deleted, restacked, a table
// added) is one undo step: undo brings the tables before it back, redo the
// tables after it; an unchanged set leaves no step.

namespace {

class StoreyUndoTest : public ModelObjectTest {
 protected:
  struct Services : UndoServices {
    void SwapStoreyTables(int32_t saved) override { SwapSavedStoreyTables(saved); }
    void FreeStoreyTables(int32_t saved) override { FreeSavedStoreyTables(saved); }
  };
  void SetUp() override {
    ModelObjectTest::SetUp();
    previous = SetUndoServices(&services);
    UNDOINIT();
    ResetStoreyTables();
    for (int i = 0; i < 3; ++i) {
      AGeschoss s;
      s.number = i;
      s.floorLevel = 3.0 * i;
      s.wallHeight = 2.75;
      s.slabThickness = 0.25;
      g_StoreyTables[0].Add(&s, true);
    }
  }
  void TearDown() override {
    UNDOINIT();
    SetUndoServices(previous);
    ResetStoreyTables();
    ModelObjectTest::TearDown();
  }
  static std::vector<double> Floors(int table = 0) {
    std::vector<double> out;
    const AGeschossTabelle& t = g_StoreyTables[table];
    for (int32_t i = 1; i < t.GetCount(); ++i) out.push_back(t.GetGeschoss(i)->floorLevel);
    return out;
  }
  Services services;
  UndoServices* previous = nullptr;
};

TEST_F(StoreyUndoTest, OneStepTakesTheWholeChangeBackAndRedoesIt) {
  const std::vector<double> before = Floors();
  const int32_t saved = SaveStoreyTables();
  AGeschossTabelle& t = g_StoreyTables[0];
  t.GetGeschoss(1)->wallHeight = 3.5;
  t.Restack(1, 1);
  t.DeleteStorey(3);
  g_StoreyTables[1] = t;
  g_StoreyTables[1].SetName(u"Variante");
  g_StoreyTableCount = 2;
  const std::vector<double> after = Floors();
  ASSERT_NE(after, before);
  RecordStoreyChange(saved);

  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(Floors(), before);
  EXPECT_EQ(g_StoreyTableCount, 1);
  EXPECT_EQ(g_StoreyTables[0].GetGeschoss(1)->wallHeight, 2.75);
  REDOAUSF(result);
  EXPECT_EQ(Floors(), after);
  EXPECT_EQ(g_StoreyTableCount, 2);
  EXPECT_EQ(g_StoreyTables[1].Name(), u"Variante");
  // A step taken back and then dropped by a new one frees its saved tables.
  UNDOAUSF(result);
  const int32_t held = SavedStoreyTableCount();
  REDOLOES();
  EXPECT_EQ(SavedStoreyTableCount(), held - 1);
  EXPECT_EQ(Floors(), before);
}

TEST_F(StoreyUndoTest, AnUnchangedSetLeavesNoStep) {
  const int32_t held = SavedStoreyTableCount();
  const int32_t saved = SaveStoreyTables();
  RecordStoreyChange(saved);
  EXPECT_EQ(SavedStoreyTableCount(), held);
  EXPECT_EQ(CUNDO.undo[0], 0);
}

}  // namespace
