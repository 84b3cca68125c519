// The attribute commands: material, colour and line type, and layer of the
// marked elements, each change undone and redone exactly.
#include "commands/attributes/AttributeCommands.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>
#include <tuple>

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/KernelSnapServices.h"
#include "commands/VirtualKeys.h"
#include "graphics/LayerUndoServices.h"
#include "graphics/ScreenStartup.h"
#include "kernel/SectionTestKit.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/ALayerTabelle.h"
#include "model/AoLine.h"
#include "model/MatTable.h"
#include "model/AoPoly.h"
#include "model/KernelAccess.h"
#include "model/ObjRef.h"
#include "model/formattedtext/FormText3D.h"
#include "support/FlatFormText.h"
#include "params/ParamFakes.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

using Attributes = std::tuple<int32_t, int32_t, int32_t, int32_t>;  // layer, colour, line type, material

class AttributeCommandsTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitScreenKinds();
    InstallKernelSelectionRuns();
    previousUndo = SetUndoServices(&undo);
    SETFENSTER(-5.0, -5.0, 100.0, 100.0);
    CKONST.window[0] = CKONST.window[1] = -5;
    CKONST.window[2] = CKONST.window[3] = 100;
    SetParI(5166, 1);
    RegisterTableCommands(view.Manager(), {1271, 1272, 1273});
  }
  void TearDown() override {
    SetUndoServices(previousUndo);
    SetSelectionRuns({});
    SETOBJLIS(0);
    InputTest::TearDown();
  }
  static int32_t Line(double x, double y, int32_t colour, int32_t lineType) {
    const int32_t points[2] = {PktMemNew(x, y, 0), PktMemNew(x + 10, y, 0)};
    int32_t line = 0;
    PUTLIN(line, colour, lineType, points);
    ADDOBJ(line);
    return line;
  }
  static int32_t Solid(double x, int32_t material) { return sectiontest::AddBoxSolid(x, material); }
  static std::map<int32_t, Attributes> Snapshot() {
    std::map<int32_t, Attributes> all;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;)
      all[obj] = {GETATT(obj, 1), GETATT(obj, 2), GETATT(obj, 3), GETATT(obj, 4)};
    return all;
  }
  // Undo and redo give back exactly the states before and after.
  void ExpectUndoRedo(const std::map<int32_t, Attributes>& before) {
    const std::map<int32_t, Attributes> after = Snapshot();
    ASSERT_NE(after, before);
    for (int round = 0; round < 2; ++round) {
      int32_t result = 0;
      UNDOAUSF(result);
      EXPECT_EQ(Snapshot(), before) << round;
      REDOAUSF(result);
      EXPECT_EQ(Snapshot(), after) << round;
    }
  }
  void Window(double x1, double y1, double x2, double y2) {
    Pick(x1, y1);
    Pick(x2, y2);
  }

  LayerUndoServices undo;
  UndoServices* previousUndo = nullptr;
};

TEST_F(AttributeCommandsTest, ColourAndLineTypeOfAWindowAndTheirUndo) {
  const int32_t a = Line(0, 0, 3, 2), b = Line(0, 20, 4, 1), outside = Line(0, 90, 3, 2);
  const auto before = Snapshot();
  SetParI(5151, 2);
  SetParI(5053, 7);
  SetParI(5054, 5);
  SetParI(5152, 2);
  SetParI(5153, 1);
  Run(1272);
  EXPECT_EQ(ViewPrompt(), "Farbe, Linientyp neu: Definiere Fenster 1. Punkt, Neu = <F1>");
  Window(-2, -2, 20, 30);
  Key(kCodeF1);
  EXPECT_EQ(GETATT(a, 2), 7);
  EXPECT_EQ(GETATT(b, 2), 7);
  EXPECT_EQ(GETATT(a, 3), 2) << "the line type stays when its box is off";
  EXPECT_EQ(GETATT(outside, 2), 3);
  ExpectUndoRedo(before);
  // F1 with nothing marked: no step, no message.
  int32_t result = 0;
  UNDOAUSF(result);
  Key(kCodeF1);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(AttributeCommandsTest, AllFiguresOfThePickedOnesColour) {
  const int32_t a = Line(0, 0, 3, 2), b = Line(0, 20, 3, 1), c = Line(0, 40, 4, 2);
  SetParI(5151, 4);
  SetParI(5053, 9);
  SetParI(5152, 2);
  SetParI(5153, 1);
  Run(1272);
  Pick(5, 0);
  Key(kCodeF1);
  EXPECT_EQ(GETATT(a, 2), 9);
  EXPECT_EQ(GETATT(b, 2), 9);
  EXPECT_EQ(GETATT(c, 2), 4);
}

TEST_F(AttributeCommandsTest, MaterialOfTheSolidsThatDoNotHaveItAlready) {
  const int32_t brick = MatTable::FindOrAdd(u"ZIEGEL"), wood = MatTable::FindOrAdd(u"HOLZ");
  const int32_t s1 = Solid(0, brick), s2 = Solid(10, wood), s3 = Solid(20, brick);
  const auto before = Snapshot();
  FindParameter(5050)->SetText("holz");
  SetParI(5067, 2);
  Run(1271);
  Window(-2, -2, 30, 5);
  Key(kCodeF1);
  EXPECT_EQ(GETATT(s1, 4), wood);
  EXPECT_EQ(GETATT(s2, 4), wood);
  EXPECT_EQ(GETATT(s3, 4), wood);
  ExpectUndoRedo(before);
  // The same again changes nothing and records nothing.
  const auto now = Snapshot();
  Window(-2, -2, 30, 5);
  Key(kCodeF1);
  EXPECT_EQ(Snapshot(), now);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(Snapshot(), before) << "the last step is still the first change";
}

TEST_F(AttributeCommandsTest, LayerOfAWindowAndTheMessageForNothing) {
  const int32_t a = Solid(0, 0), b = Solid(10, 0);
  const auto before = Snapshot();
  ALayerTabelle& layers = LayerTableInUse();
  while (layers.GetLayerCount() <= 6) layers.AddNumbered(layers.GetLayerCount());
  SetParI(5150, 2);
  SetParI(5078, 6);
  Run(1273);
  Key(kCodeF1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Fehler 6:\nKein(e) Element(e) definiert !");
  Window(-2, -2, 30, 5);
  Key(kCodeF1);
  EXPECT_EQ(GETATT(a, 1), 6);
  EXPECT_EQ(GETATT(b, 1), 6);
  ExpectUndoRedo(before);
}

// Whole elements (5052 = 2): a pick of one figure of a polygon changes
// every figure of the polygon; single figures (1) only the one picked.
TEST_F(AttributeCommandsTest, WholeElementsChangeEveryFigureOfThePickedOne) {
  for (const int32_t whole : {2, 1}) {
    SCOPED_TRACE(whole);
    SETOBJLIS(0);
    int32_t figures = 0;
    int32_t lines[2] = {};
    for (int i = 0; i < 2; ++i) {
      const int32_t points[2] = {PktMemNew(0, i * 10.0, 0), PktMemNew(10, i * 10.0, 0)};
      PUTLIN(lines[i], 3, 1, points);
      figures = LISPUSH(figures, lines[i]);
    }
    int32_t poly = 0;
    PUTPOLY(poly, 0, figures, 0, 0);
    ADDOBJ(poly);
    SetParI(5151, 1);
    SetParI(5052, whole);
    SetParI(5053, 8);
    SetParI(5152, 2);
    SetParI(5153, 1);
    Run(1272);
    Pick(5, 0);
    Key(kCodeF1);
    EXPECT_EQ(GETATT(lines[0], 2), 8);
    EXPECT_EQ(GETATT(lines[1], 2), whole == 2 ? 8 : 3);
  }
}

// A formatted text takes the new colour in every character as a new blob
// of colours; undo and redo change the blobs back and forth, and the
// text keeps its own when the redo journal is dropped. A text already in
// the colour gets no new blob and no undo entry.
TEST_F(AttributeCommandsTest, AFormattedTextIsRecolouredAndItsUndoSwapsTheColours) {
  auto document = OneParagraph(u"Bad");
  document->chars[0].colour = 2;
  FormText3D t;
  t.StoreText(*document);
  LayOut(t, {0, 0, 3000, -500}, 3000, -500, -300);
  const int32_t text = PutFlat(t, 20, 20);
  ADDOBJ(text);
  const auto colours = [&] {
    ObjRef r(text, 0);
    FormText3D loaded(&r);
    TirkEditDocument& d = EngineDocument();
    loaded.LoadText(d);
    std::vector<int16_t> c;
    for (int32_t i = 0; i < d.length; ++i) c.push_back(d.chars[i].colour);
    return std::pair{c, loaded.text.hColours};
  };
  const auto [before, firstBlob] = colours();
  ASSERT_EQ(before, (std::vector<int16_t>{2, 1, 1}));

  SetParI(5151, 2);
  SetParI(5052, 1);
  SetParI(5053, 6);
  SetParI(5054, 4);
  SetParI(5152, 2);
  SetParI(5153, 2);
  Run(1272);
  Window(10, 10, 40, 30);
  Key(kCodeF1);
  const auto [after, recolouredBlob] = colours();
  EXPECT_EQ(after, (std::vector<int16_t>{6, 6, 6}));
  EXPECT_NE(recolouredBlob, firstBlob);
  for (int round = 0; round < 2; ++round) {
    int32_t result = 0;
    UNDOAUSF(result);
    EXPECT_EQ(colours(), std::pair(before, firstBlob)) << round;
    REDOAUSF(result);
    EXPECT_EQ(colours(), std::pair(after, recolouredBlob)) << round;
  }
  // Once more in the same colour: nothing to record.
  Window(10, 10, 40, 30);
  Key(kCodeF1);
  EXPECT_EQ(colours().second, recolouredBlob);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_EQ(colours(), std::pair(before, firstBlob)) << "the last step is still the recolouring";
  // Dropping the redo journal frees the recoloured blob, not the text's own.
  REDOLOES();
  EXPECT_EQ(colours(), std::pair(before, firstBlob));
}

// "Farbe, Linientyp zwischen Schnittpunkten" is disabled; started anyway,
// it asks for a figure with its bar and changes nothing for its points.
TEST_F(AttributeCommandsTest, TheColourBetweenIntersectionsChangesNothing) {
  struct Offered : Cmd_ATTR_FSS {
    bool Available() const override { return true; }
  };
  EXPECT_FALSE(Cmd_ATTR_FSS().Available());
  const int32_t a = Line(0, 0, 3, 2);
  const auto before = Snapshot();
  const std::vector<int32_t> journal(CUNDO.undo, CUNDO.undo + 3);
  view.Manager().Register(1278, 4, std::make_unique<Offered>());
  Run(1278);
  EXPECT_EQ(ViewPrompt(), "Farbe Neu Schnittpunkt-Schnittpunkt: Definiere Figur");
  Pick(5, 0);
  Pick(8, 0);
  Key(kCodeF1);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(GETATT(a, 2), 3);
  EXPECT_EQ(std::vector<int32_t>(CUNDO.undo, CUNDO.undo + 3), journal) << "no undo step";
}

}  // namespace
