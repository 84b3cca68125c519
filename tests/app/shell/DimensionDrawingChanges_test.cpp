// What the dimension commands and the undo journal change of the program's
// document: a change marks the drawing as changed ("*"), and a step that
// changes nothing records nothing.
#include "DimensionDrawing.h"

#include <gtest/gtest.h>

namespace {

using namespace dimensiondrawing;

constexpr int32_t kUndo = 1020;
constexpr int32_t kRedo = 1021;

class DimensionDrawingChanges : public DimensionDrawing {
 protected:
  void SetUp() override {
    DimensionDrawing::SetUp();
    RegisterTableCommands(view->Manager(), {kUndo, kRedo});
  }
};

// The arc dimension taken back by Bearbeiten > Rückgängig and brought back
// by Wiederherstellen: each changes the drawing saved before it.
TEST_F(DimensionDrawingChanges, UndoAndRedoMarkTheDrawingChanged) {
  drawing->SetModifiedFlag(0);  // as saved
  view->Manager().Execute(*view, kUndo, 0);
  ASSERT_EQ(Count(14), 0) << "nothing was taken back";
  EXPECT_TRUE(drawing->IsModified()) << "the drawing lost its arc dimension without its \"*\"";
  drawing->SetModifiedFlag(0);
  view->Manager().Execute(*view, kRedo, 0);
  ASSERT_EQ(Count(14), 1) << "nothing was brought back";
  EXPECT_TRUE(drawing->IsModified()) << "the drawing got its arc dimension back without its \"*\"";
  // With nothing left to redo the drawing stays as it is.
  drawing->SetModifiedFlag(0);
  view->Manager().Execute(*view, kRedo, 0);
  EXPECT_FALSE(drawing->IsModified());
}

}  // namespace
