#include "graphics/LayerSwitching.h"
#include "graphics/VisitorLayerMapping.h"
#include "graphics/VisitorLayerObjektOnOff.h"

#include "graphics/DrawServices.h"
#include "graphics/LayerUndoServices.h"
#include "graphics/VisitorLayerNeuTest.h"
#include "graphics/ScreenStartup.h"
#include "graphics/ScreenKernelServices.h"
#include "graphics/ScreenDraw.h"
#include "graphics/RasterCanvas.h"
#include "graphics/DcOutput.h"
#include "kernel/KernelServices.h"
#include "kernel/copy_move.h"
#include "kernel/kernel_state.h"
#include "kernel/element_list.h"
#include "kernel/undo_journal.h"
#include "model/ALayerTabelle.h"
#include "model/LayerServices.h"
#include "model/AoLine.h"
#include "model/AoWand.h"
#include "model/AoWandDB.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "model/ModelState.h"

#include "app/ErrorReport.h"
#include "app/MessageRecorder.h"
#include "support/ListValues.h"
#include "tests/graphics/CanvasOutput.h"
#include "tests/graphics/ScreenModelTest.h"
#include "tests/support/RegisteredDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A wall along the line from (10, y) to (90, y).
int32_t WallOnLayer(int32_t layer, double y = 0) {
  int32_t line = 0;
  const int32_t points[2] = {PktMemNew(10, y, 0), PktMemNew(90, y, 0)};
  PUTLIN(line, 1, 1, points);
  const int32_t edges[1] = {LISPUSH(0, line)};
  int32_t obj = 0;
  PUTWAND(obj, layer, 0, edges, 1, nullptr, 0, 0, 0, 0, 0);
  ADDOBJ(obj);
  return obj;
}

int32_t OpeningOnLayer(int32_t layer) {
  int32_t obj = 0;
  PUTWANDDB(obj, layer, 3, 0, 0);
  ADDOBJ(obj);
  return obj;
}

int32_t LayerOf(int32_t obj) {
  ObjRef r(obj, 0);
  if (r.objClass == Ao::WandDB::kObjClass && r.typeCode == Ao::WandDB::kTypeCode) return Ao::WandDB(&r).layer;
  return Ao::Wand(&r).layer;
}

// Layers named "0", "1", "2" (frozen), "07", "3".
// The program's kernel services draw on the screen visitor, here onto a
// canvas of 101 by 101 pixels, one a unit; the copy's and move's target
// layer (5060) is the document's.
class LayerSwitchTest : public RegisteredDocumentOn<ScreenModelTest> {
 protected:
  void SetUp() override {
    RegisteredDocumentOn<ScreenModelTest>::SetUp();
    OBJLISRESET();
    previousServices = SetKernelServices(&screen);
    DrawOntoCanvas(out, canvas);
    previousOutput = CurrentDrawVisitor->GetOutput();
    CurrentDrawVisitor->SetOutput(&out);
    for (const char16_t* name : {u"1", u"2", u"07", u"3"}) {
      ALayer l;
      l.name = name;
      g_LayerTable.Add(l);
    }
    g_LayerTable.SetFrozen(2, 1);
    previousTable = g_CurLayerTable;
    g_CurLayerTable = &g_LayerTable;
  }
  void TearDown() override {
    g_CurLayerTable = previousTable;
    g_LayerTable.Reset();
    CurrentDrawVisitor->SetOutput(previousOutput);
    SetKernelServices(previousServices);
    RegisteredDocumentOn<ScreenModelTest>::TearDown();
  }
  // Every element of the drawing drawn as the screen draws it.
  void DrawAll() {
    CurrentDrawVisitor->SetDrawMode(1);
    for (int32_t obj : ListValues(GETOBJLIS())) CurrentDrawVisitor->VisitObject(obj, 0);
  }
  // Whether the line at height y shows in the middle of its run.
  bool Shows(double y) const { return canvas.Pixel(50, 100 - static_cast<int>(y)) != 0xFFFFFF; }

  ScreenKernelServices screen;
  RasterCanvas canvas{101, 101};
  DcOutput out;
  GraphikOutput* previousOutput = nullptr;
  KernelServices* previousServices = nullptr;
  ALayerTabelle* previousTable = nullptr;
};

TEST_F(LayerSwitchTest, SwitchingByNumberRewritesElementsListsUnmetLayersAndIsUndone) {
  const int32_t one = WallOnLayer(1, 20), frozen = WallOnLayer(2, 40), named07 = WallOnLayer(3, 60);
  const int32_t opening = OpeningOnLayer(1);
  DrawAll();
  for (const double y : {20, 40, 60}) ASSERT_TRUE(Shows(y)) << y;
  int32_t record = 0;
  SwitchLayersOffByNumber(1, 7, record);
  // Frozen layers are skipped; 7 finds no layer named 07.
  EXPECT_EQ(LayerOf(one), ~1);
  EXPECT_EQ(LayerOf(frozen), 2);
  EXPECT_EQ(LayerOf(named07), 3);
  EXPECT_EQ(LayerOf(opening), 1);  // openings keep their field
  // The wall switched off is erased from the screen, the others stay.
  EXPECT_FALSE(Shows(20));
  EXPECT_TRUE(Shows(40));
  EXPECT_TRUE(Shows(60));
  const std::vector<int32_t> cells = ListValues(record);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(ListValues(cells[0]), (std::vector<int32_t>{one}));
  EXPECT_EQ(ListValues(cells[1]), (std::vector<int32_t>{4}));  // "3": no element, only flagged off
  EXPECT_TRUE(g_LayerTable.IsOff(1) && g_LayerTable.IsOff(4));

  // A second time: nothing left to rewrite, and layer 4 is already off.
  int32_t again = 0;
  SwitchLayersOffByNumber(1, 7, again);
  EXPECT_EQ(ListValues(again), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(LayerOf(one), ~1);

  // Undo of the first switch: its objects and layers on again.
  ReplayLayersOn(record);
  EXPECT_EQ(LayerOf(one), 1);
  EXPECT_FALSE(g_LayerTable.IsOff(1) || g_LayerTable.IsOff(4));
  // Redo.
  ReplayLayersOff(record);
  EXPECT_EQ(LayerOf(one), ~1);
  EXPECT_TRUE(g_LayerTable.IsOff(1) && g_LayerTable.IsOff(4));
  ReplayLayersOff(0);  // nothing to do

  int32_t empty = 0;
  SwitchLayersOnByNumber(5, 2, empty);
  EXPECT_EQ(ListValues(empty), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(LayerOf(one), ~1);

  SwitchLayerOnForCurrent(1);
  EXPECT_EQ(LayerOf(one), 1);
  EXPECT_FALSE(g_LayerTable.IsOff(1));
}

TEST_F(LayerSwitchTest, ElementsFollowTheTablesOffFlagsAndMappings) {
  const int32_t storedOff = WallOnLayer(~1), onOffLayer = WallOnLayer(3), outside = WallOnLayer(400);
  const int32_t opening = OpeningOnLayer(~1);
  g_LayerTable.SetOff(3, 1);
  VisitorLayerObjektOnOff onOff(&g_LayerTable);
  onOff.Run(GETOBJLIS(), 0);
  EXPECT_EQ(LayerOf(storedOff), 1);
  EXPECT_EQ(LayerOf(onOffLayer), ~3);
  EXPECT_EQ(LayerOf(outside), 400);
  EXPECT_EQ(LayerOf(opening), ~1);

  g_LayerTable.SetMapping(1, 4);
  g_LayerTable.SetMapping(3, 2);
  VisitorLayerMapping mapping(&g_LayerTable);
  mapping.Run(GETOBJLIS(), 0);
  EXPECT_EQ(LayerOf(storedOff), 4);
  EXPECT_EQ(LayerOf(onOffLayer), ~2);  // the switched-off state is kept
  EXPECT_EQ(LayerOf(outside), 400);    // no mapping: left alone
  EXPECT_EQ(LayerOf(opening), ~4);     // mapping visits openings

  const int32_t list = LISPUSH(0, onOffLayer);
  AssignObjectLayer(list, 3);
  EXPECT_EQ(LayerOf(onOffLayer), 3);  // visible on its new layer
}

TEST_F(LayerSwitchTest, TheTablesVisibilityUpdateSwitchesTheElementsWithOneUndoStep) {
  const int32_t wall = WallOnLayer(1), hidden = WallOnLayer(~3), other = WallOnLayer(4);
  g_LayerTable.SetOff(3, 1);
  ALayerTabelle before;
  before.CopyFrom(g_LayerTable);
  g_LayerTable.SetOff(1, 1);
  g_LayerTable.SetOff(3, 0);
  g_LayerTable.ApplyOnOffChanges(before);
  EXPECT_EQ(LayerOf(wall), ~1);
  EXPECT_EQ(LayerOf(hidden), 3);
  EXPECT_EQ(LayerOf(other), 4);
  EXPECT_EQ(LISVAL(CUNDO.undo[0]), kUndoLayersSwitched);
  const int32_t onRecord = LISVAL(CUNDO.undo[1]), offRecord = LISVAL(CUNDO.undo[2]);
  // What the journal's undo does with the two records.
  ReplayLayersOff(onRecord);
  ReplayLayersOn(offRecord);
  EXPECT_EQ(LayerOf(wall), 1);
  EXPECT_EQ(LayerOf(hidden), ~3);
  EXPECT_TRUE(g_LayerTable.IsOff(3));
  EXPECT_FALSE(g_LayerTable.IsOff(1));
}

TEST(ShiftLayerNumber, StoreysOfAHundredAcrossZero) {
  const struct {
    int32_t number, offset, shifted;
  } cases[] = {{5, -100, -5},    {105, -200, -5}, {5, -200, -105}, {-5, 100, 5},
               {-105, 300, 105}, {250, 100, 350}, {0, -100, -100}, {5, -6, 89}};
  for (const auto& c : cases) EXPECT_EQ(ShiftLayerNumber(c.number, c.offset), c.shifted) << c.number << " " << c.offset;
}

TEST_F(LayerSwitchTest, OffsetsFindOrCreateTheTargetLayerAndKeepTheOffState) {
  const int32_t onOne = WallOnLayer(1), offThree = WallOnLayer(~4), opening = OpeningOnLayer(1);
  const int32_t outside = WallOnLayer(400);
  g_LayerTable.SetOff(4, 1);
  const int32_t list = LISPUSH(LISPUSH(LISPUSH(LISPUSH(0, outside), opening), offThree), onOne);
  OffsetObjectLayers(list, 0);
  EXPECT_EQ(LayerOf(onOne), 1);

  const int32_t count = g_LayerTable.GetLayerCount();
  OffsetObjectLayers(list, 2);
  EXPECT_EQ(LayerOf(onOne), 4);  // "1" + 2 is the layer named "3"
  EXPECT_EQ(LayerOf(opening), 4);
  EXPECT_EQ(LayerOf(outside), 400);
  // "3" + 2: no layer "5" yet; it is made, off like its source layer.
  ASSERT_EQ(g_LayerTable.GetLayerCount(), count + 1);
  EXPECT_EQ(LayerOf(offThree), ~count);
  EXPECT_EQ(g_LayerTable.GetName(count), u"5");
  EXPECT_EQ(g_LayerTable.GetLayer(count)->description, u"Layer5");
  EXPECT_TRUE(g_LayerTable.IsOff(count));
  EXPECT_EQ(LISVAL(CUNDO.undo[0]), kUndoLayerTable);

  // Undo through the journal's layer services: the offset step back, then
  // the made layer leaves the table again.
  LayerUndoServices journal;
  int32_t back = LISPUSH(0, onOne);
  journal.LayerAssign(-2, back);
  EXPECT_EQ(LayerOf(onOne), 1);
  int32_t undoList = LISVAL(CUNDO.undo[1]);
  journal.SwapLayerUndoList(undoList);
  EXPECT_TRUE(g_LayerTable.IsDeleted(count));
}

// The program's warning boxes, taken where the GUI would show them; the
// draw services are the installed ones.
class Boxes : public MessageRecorder {
 public:
  Boxes() { SetMessageBeep(1); }
  ~Boxes() override { SetMessageBeep(0); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const BoxRequest& b : boxes) texts.push_back(b.text);
    return texts;
  }
};

TEST_F(LayerSwitchTest, MovesOntoLockedLayersAreRefusedWithTheirNames) {
  Boxes boxes;
  const int32_t one = WallOnLayer(1), alsoOne = WallOnLayer(~1), three = WallOnLayer(4);
  g_LayerTable.SetLocked(4, 1);
  const int32_t ones = LISPUSH(LISPUSH(0, alsoOne), one);
  int32_t result = -1;
  TestTargetLayers(ones, 0, result);
  EXPECT_EQ(result, 0);
  TestTargetLayers(ones, 5, result);  // "6" does not exist: it will be made
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(boxes.boxes.empty());

  // "1" + 2 is the locked "3"; the source layer is tested once.
  TestTargetLayers(ones, 2, result);
  EXPECT_EQ(result, 1);
  const int32_t own = LISPUSH(0, three);
  TestTargetLayers(own, 0, result);
  EXPECT_EQ(result, 1);
  const std::string expected = "Verschieben oder Kopieren auf gesperrte Ebenen nicht erlaubt!\n\nGesperrte Ebenen:\n3\n";
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{expected, expected}));
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].kind, BoxKind::Warning);
  EXPECT_EQ(boxes.boxes[0].caption, MessageCaption());
  EXPECT_EQ(boxes.boxes[0].owner, nullptr);
  EXPECT_TRUE(boxes.beeps.empty()) << "the layer warning never beeps";
}

// Each list after a line break under its heading, three names at most.
TEST_F(LayerSwitchTest, TheLayerWarningNamesThreeLayersAList) {
  const std::vector<std::u16string> five = {u"A", u"B", u"C", u"D", u"E"};
  const struct {
    int32_t id;
    std::vector<std::u16string> unknown, locked;
    std::string text;
  } cases[] = {
      {10427, {u"9"}, {}, "Einfügen auf gesperrte Ebenen nicht erlaubt!\n\nNicht vorhandene Ebenen:\n9\n"},
      {0, {}, {u"3"}, "\nGesperrte Ebenen:\n3\n"},
      {0, five, {u"1", u"2", u"3"}, "\nNicht vorhandene Ebenen:\nA\nB\nC\n...\n\nGesperrte Ebenen:\n1\n2\n3\n"},
      {10428, {}, {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LayerListWarningText(c.id, c.unknown, c.locked), c.text) << c.id;
  Boxes boxes;
  ShowLayerListWarning(10428, {}, {});
  EXPECT_TRUE(boxes.boxes.empty());
  ShowLayerListWarning(0, five, {});
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"\nNicht vorhandene Ebenen:\nA\nB\nC\n...\n"}));
}

TEST_F(LayerSwitchTest, CopyAndMoveOntoALockedTargetLayerAreRefused) {
  Boxes boxes;
  CALLG.tolerance = kKernelTolerance;
  const int32_t one = WallOnLayer(1);
  g_LayerTable.SetLocked(4, 1);
  FindParameter(5060)->SetInt(2);  // "1" + 2 is the locked "3"
  const std::string refused = "Verschieben oder Kopieren auf gesperrte Ebenen nicht erlaubt!\n\nGesperrte Ebenen:\n3\n";
  int32_t list = LISPUSH(0, one), copies = -1, journal = -1, error = 0;
  double bx = 0, by = 0;
  KOPIEREN(list, copies, bx, by, 0.0, 5.0, 0.0, 1.0, 1.0, 0, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(ListValues(GETOBJLIS()), (std::vector<int32_t>{one}));
  VERSCHIEBEN(list, journal, 0.0, 0.0, 0.0, 5.0, 0.0, 1.0, 1.0, 0, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(LayerOf(one), 1);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{refused, refused}));

  // Unlocked, the copy lands on "3" and the original stays on "1".
  g_LayerTable.SetLocked(4, 0);
  bx = by = 0;
  KOPIEREN(list, copies, bx, by, 0.0, 5.0, 0.0, 1.0, 1.0, 0, error);
  EXPECT_EQ(error, 0);
  const std::vector<int32_t> made = ListValues(copies);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(LayerOf(made[0]), 4);
  EXPECT_EQ(LayerOf(one), 1);
  EXPECT_EQ(boxes.boxes.size(), 2u);
}

}  // namespace
