// What the dimension commands and the undo journal change of the program's
// document: a change marks the drawing as changed ("*"), and a step that
// changes nothing records nothing.
#include "DimensionDrawing.h"
#include "kernel/dimension_block.h"
#include "model/AoBemassung.h"
#include "model/DimensionArrays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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

// Vereinen with one chain picked has nothing to join: F1 tells so, and the
// chain stays the one it was, with no step to take back.
TEST_F(DimensionDrawingChanges, JoiningOneChainIsToldAndKeepsIt) {
  const int32_t steps = LENLIS(CUNDO.undo[0]);
  int32_t chain = 0;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;)
    if (ReadObj(obj).type == 11) chain = obj;
  drawing->SetModifiedFlag(0);
  Set(kParJoinAdds, 1);
  Run(1246);
  Pick(25, 75);
  messages.boxes.clear();
  Key(kCodeF1);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Fehler 124:\nZum Vereinen mindestens zwei Maßketten wählen !");
  EXPECT_EQ(LENLIS(CUNDO.undo[0]), steps) << "an undo step for nothing";
  EXPECT_EQ(Count(11), 1);
  EXPECT_GT(ReadObj(chain).act, 0) << "the chain was replaced";
  EXPECT_FALSE(drawing->IsModified());
  EXPECT_EQ(view->GetPrompt(), u"Definiere erste Maßkette");
}

// Datei > Neu while a chain is entered up to its second point, in a drawing
// saved before: the chain ends as it ends for another command, so the
// question whether to save knows of it. Cancelled, the chain stays in the
// drawing and its input starts again; answered No, the new drawing is empty
// and the input starts again in it.
TEST_F(DimensionDrawingChanges, ANewDrawingAsksForTheChainBeingEntered) {
  for (const int answer : {kBoxCancel, kBoxNo}) {
    SCOPED_TRACE(answer);
    Set(kParDimensionKind, 1);
    Run(kDimensionInput);
    Pick(20, 70);
    Pick(10.5, 60.5);
    Pick(40.5, 60.5);
    drawing->SetModifiedFlag(0);  // as saved
    messages.boxes.clear();
    messages.answer = answer;
    EXPECT_EQ(drawing->FileNew(), answer == kBoxNo);
    ASSERT_EQ(messages.boxes.size(), 1u) << "the chain went without a question";
    EXPECT_NE(messages.boxes[0].text.find("Unbenannt"), std::string::npos) << messages.boxes[0].text;
    EXPECT_EQ(Count(11), answer == kBoxCancel ? 2 : 0);
    EXPECT_EQ(view->Manager().FindActiveOfKind(kKindInput), kDimensionInput) << "the input was not started again";
    EXPECT_EQ(view->GetPrompt(), u"Position Maßkette");
  }
}

// Maßkettenparameter neu, "Höhe": F1 gives the picked label the height of
// the bar; the height it shows already changes nothing and keeps no step.
TEST_F(DimensionDrawingChanges, ANewHeightAsShownKeepsNoStep) {
  int32_t mark = 0;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;)
    if (ReadObj(obj).type == 12) mark = obj;
  const auto firstHeight = [&] {
    int32_t layer = 0, v = 0, style = 0, own = 0, h = 0, points = 0, texts = 0, off = 0, codes = 0;
    GETHK(ReadObj(mark).rec, layer, v, style, own, h, points, texts, off, codes);
    const std::vector<int32_t> w = StoredInts(style, kHeightParamWords);
    float height = 0;
    std::memcpy(&height, reinterpret_cast<const char*>(w.data()) + 64, sizeof height);
    return height;
  };
  const float shown = firstHeight();
  Set(kParChangeKind, 5);
  for (const double wanted : {static_cast<double>(shown), shown + 1.5}) {
    SCOPED_TRACE(wanted);
    const int32_t steps = LENLIS(CUNDO.undo[0]);
    drawing->SetModifiedFlag(0);
    Run(1245);
    Pick(10, 92);  // the label of the first point
    FindParameter(5422)->SetDouble(wanted);
    Key(kCodeF1);
    const bool change = wanted != shown;
    EXPECT_EQ(LENLIS(CUNDO.undo[0]), steps + (change ? 1 : 0));
    EXPECT_EQ(drawing->IsModified(), change);
    EXPECT_FLOAT_EQ(firstHeight(), static_cast<float>(wanted));
  }
}

}  // namespace
