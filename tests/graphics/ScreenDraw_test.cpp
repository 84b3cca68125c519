#include "graphics/ScreenDraw.h"

#include "RecordingOutput.h"
#include "app/DebugLog.h"
#include "graphics/DrawingGrid.h"
#include "graphics/ForegroundObjects.h"
#include "graphics/KernelGraphics.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/ScreenKernelServices.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorExtent.h"
#include "graphics/ZngModell.h"
#include "kernel/KernelServices.h"
#include "kernel/copy_move.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "model/ModelElementRecords.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_lists.h"
#include "store/kernel_lists.h"
#include "kernel/object_table.h"
#include "kernel/marker_lists.h"
#include "kernel/startup.h"
#include "kernel/undo_journal.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/CadFile.h"
#include "store/StoreTestEnv.h"
#include "tests/support/FreshDrawingGrid.h"
#include "store/StreamFiles.h"
#include "graphics/CadFontTable.h"
#include "model/ALayerBuendel.h"
#include "model/ALayerTabelle.h"
#include "model/AoBibSym.h"
#include "model/AoFBVoll.h"
#include "model/AoLine.h"
#include "model/ModelVisitors.h"
#include "model/ModelState.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"
#include "params/RegisterParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Every element visit as a 2D line sees it: each test element is a line
// whose pen names it, and the line's colour choice records the visit and
// draws nothing (a measuring visitor takes the line's points).
struct Visit {
  const VisitorGraf* visitor;
  int32_t obj;
  int32_t pass;
  int32_t mode;
  int32_t option2;
};

class VisitRecorder : public RecordingDrawServices {
 public:
  VisitRecorder() {
    m_previousOps = Ao::GetModelVisitorOps();
    InstallModelDrawOps();
    Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
    ops.drawKindMask = [](VisitorGraf&) { return int32_t{2}; };
    ops.setColourLineType = [](VisitorGraf& visitor, int32_t pen, int32_t) {
      s_current->Record(visitor, pen);
      // Measuring goes on to the line's points.
      return dynamic_cast<VisitorExtent*>(&visitor) ? int32_t{1} : int32_t{0};
    };
    Ao::SetModelVisitorOps(ops);
    s_current = this;
  }
  ~VisitRecorder() override {
    s_current = nullptr;
    Ao::SetModelVisitorOps(m_previousOps);
  }
  // A new line from (x0, y0) to (x1, y1) that records its visits.
  int32_t NewLine(double x0, double y0, double x1, double y1) {
    Ao::Line line;
    line.pen = static_cast<int16_t>(m_elements.size() + 1);
    line.points[0] = PktMemNew(x0, y0, 0);
    line.points[1] = PktMemNew(x1, y1, 0);
    m_elements.push_back(line.Create());
    return m_elements.back();
  }
  // A new element that records its visits.
  int32_t NewElement() {
    Ao::Line line;
    line.pen = static_cast<int16_t>(m_elements.size() + 1);
    line.points[0] = PktMemNew(1, 1, 0);
    line.points[1] = PktMemNew(2, 2, 0);
    m_elements.push_back(line.Create());
    return m_elements.back();
  }
  std::vector<Visit> visits;
  std::vector<int32_t> depthModes;

 private:
  void Record(VisitorGraf& visitor, int32_t pen) {
    const auto* draw = dynamic_cast<VisitorDraw*>(&visitor);
    const int32_t obj = m_elements.at(static_cast<std::size_t>(pen - 1));
    visits.push_back(
        {&visitor, obj, visitor.drawPass, draw ? draw->GetDrawMode() : -1, visitor.GetDisplayOptions()[2]});
    depthModes.push_back(CDATEI.sectionMode);
    Log("visit " + std::to_string(obj));
  }
  static inline VisitRecorder* s_current = nullptr;
  Ao::ModelVisitorOps m_previousOps;
  std::vector<int32_t> m_elements;
};

// The output of the screen tests, which also keeps the texts drawn.
class TextRecordingOutput : public RecordingOutput {
 public:
  using RecordingOutput::RecordingOutput;
  void DrawText(double, double, int length, const char16_t* text) override {
    texts.emplace_back(text, length > 0 ? static_cast<std::size_t>(length) : std::char_traits<char16_t>::length(text));
  }
  std::vector<std::u16string> texts;
};

// The program's kernel services, installed while the test runs.
class InstalledKernelServices : public ScreenKernelServices {
 public:
  InstalledKernelServices() { m_previous = SetKernelServices(this); }
  ~InstalledKernelServices() override { SetKernelServices(m_previous); }

 private:
  KernelServices* m_previous = nullptr;
};

class ScreenDrawTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetModelState();
    CurrentDrawVisitor = &g_visitorDraw;
    g_visitorDraw.SetOutput(&out);
    g_visitorDraw.drawPass = 3;
    g_visitorDraw.View().viewKind = 0;
  }
  void TearDown() override {
    CurrentDrawVisitor = &g_visitorDraw;
    for (VisitorDraw* v :
         {&g_visitorDraw, static_cast<VisitorDraw*>(&g_visitorDrawGD), static_cast<VisitorDraw*>(&g_visitorDrawRT)})
      v->SetOutput(nullptr);
    g_textBlockDrawer.SetView(&g_visitorDraw);
    ResetModelState();
    StoreTest::TearDown();
  }

  int32_t Element() { return services.NewElement(); }
  // The visits of the screen visitor: erasing an element also measures it.
  std::vector<Visit> ScreenVisits() const {
    std::vector<Visit> visits;
    for (const Visit& v : services.visits)
      if (v.visitor == CurrentDrawVisitor) visits.push_back(v);
    return visits;
  }

  TextRecordingOutput out{101, 101, Box(0, 0, 100, 100)};
  VisitRecorder services;
};

TEST_F(ScreenDrawTest, HooksMapTheKernelsModesAndReturnTheVisitorsResult) {
  const int32_t obj = Element();
  const struct { int32_t kernel, visitor; } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 4}, {5, 1}, {-1, 1}};
  for (const auto& c : cases) {
    services.visits.clear();
    EXPECT_EQ(ZEIGELEM(obj, c.kernel), 1);  // the walk's end-of-object answer
    const std::vector<Visit> visits = ScreenVisits();
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].mode, c.visitor) << c.kernel;
    EXPECT_EQ(visits[0].obj, obj);
  }
  // Mode 3 would draw with XOR; the kernel's 3 draws in copy mode.
  EXPECT_EQ(out.Current().drawMode, 13);
}

TEST_F(ScreenDrawTest, KernelRoutinesReachTheHooksThroughTheScreenServices) {
  ScreenKernelServices screen;
  KernelServices* previous = SetKernelServices(&screen);
  const int32_t obj = Element(), mode = 3;
  BILDNEUOBJ(obj, mode);
  SetKernelServices(previous);
  ASSERT_EQ(services.visits.size(), 1u);
  EXPECT_EQ(services.visits[0].obj, obj);
  EXPECT_EQ(services.visits[0].mode, 1);
}

TEST_F(ScreenDrawTest, ListsAreDrawnInOrder) {
  int32_t list = 0;
  const int32_t a = Element(), b = Element(), c = Element();
  for (int32_t obj : {c, b, a}) list = LISPUSH(list, obj);
  const int32_t mode = 2;
  EXPECT_EQ(ZEIGELEMLIS(list, mode), 0);
  ASSERT_EQ(services.visits.size(), 3u);
  EXPECT_EQ(services.visits[0].obj, a);
  EXPECT_EQ(services.visits[2].obj, c);
  EXPECT_EQ(services.visits[1].mode, 2);
}

// The running input's helper geometry: the lists held in the lists of
// lists, then the plain lists, drawn and erased without the depth range,
// which is back afterwards.
TEST_F(ScreenDrawTest, HelperGeometryIsDrawnAndErasedWithoutTheDepthRange) {
  ScreenKernelServices screen;
  KernelServices* previous = SetKernelServices(&screen);
  const int32_t inner = Element(), plain = Element(), second = Element();
  CALLG.auxGeo[3] = LISPUSH(0, LISPUSH(0, inner));
  CALLG.auxGeo[0] = LISPUSH(0, plain);
  CALLG.auxGeo[1] = LISPUSH(0, second);
  CDATEI.sectionMode = 2;
  for (int32_t mode : {1, 0}) {
    services.visits.clear();
    services.depthModes.clear();
    Services().ZEIGHILFSGEO(mode);
    const std::vector<Visit> visits = ScreenVisits();
    ASSERT_EQ(visits.size(), 3u) << mode;
    EXPECT_EQ(visits[0].obj, inner);
    EXPECT_EQ(visits[1].obj, plain);
    EXPECT_EQ(visits[2].obj, second);
    for (const Visit& v : visits) EXPECT_EQ(v.mode, mode);
    EXPECT_EQ(services.depthModes, std::vector<int32_t>(services.visits.size(), 0));
    EXPECT_EQ(CDATEI.sectionMode, 2);
  }
  SetKernelServices(previous);
}

TEST_F(ScreenDrawTest, SuppressedScreenOutputDrawsNothing) {
  g_visitorDraw.SetDrawMode(4);
  CMAKRO.words[0] = 2;
  int32_t list = LISPUSH(0, 1);
  const int32_t obj = 1, mode = 0;
  EXPECT_EQ(ZEIGELEM(obj, mode), 2);
  EXPECT_EQ(ZEIGELEMLIS(list, mode), 2);
  EXPECT_TRUE(services.visits.empty());
  EXPECT_EQ(g_visitorDraw.GetDrawMode(), 4);
  // The point mark does not ask: its label is written.
  const int32_t point = PktMemNew(40, 50, 0), label = 12;
  EXPECT_EQ(ZEIGPKTMARKE(point, label, mode), 0);
  EXPECT_EQ(out.texts, (std::vector<std::u16string>{u"12"}));
  EXPECT_EQ(g_visitorDraw.GetDrawMode(), 0);
}

TEST_F(ScreenDrawTest, PointMarksAreNotDrawnInViewsOfKind8) {
  const int32_t point = PktMemNew(40, 50, 0), label = 12, mode = 1;
  g_visitorDraw.View().viewKind = 8;
  EXPECT_NE(ZEIGPKTMARKE(point, label, mode), 0);
  EXPECT_TRUE(out.texts.empty());
  g_visitorDraw.View().viewKind = 0;
  EXPECT_EQ(ZEIGPKTMARKE(point, label, mode), 0);
  EXPECT_EQ(out.texts, (std::vector<std::u16string>{u"12"}));
}

TEST_F(ScreenDrawTest, FilledAreasShowTheirFillInXorWhileAreaHatchingIsAtOne) {
  // A room area (a filled area of its own class) whose outline is an
  // element the recorder sees drawn.
  int32_t record = 0, area = 0;
  PUTFBVOLL(record, 0, 0, LISPUSH(0, Element()), 0, 0, 0, 0);
  NEWOBJ(area, 2, 16, 1, record);
  const int32_t line = Element();
  services.params[5487] = 1;

  const int32_t highlight = 2;
  ZEIGELEMFUELL(area, highlight);
  ASSERT_EQ(services.visits.size(), 2u);
  EXPECT_EQ(services.visits[0].mode, 2);
  EXPECT_EQ(services.visits[0].pass, 3);
  EXPECT_EQ(services.visits[1].mode, 3);
  EXPECT_EQ(services.visits[1].pass, 1);
  EXPECT_EQ(services.visits[1].option2, 2);
  EXPECT_EQ(g_visitorDraw.drawPass, 3);
  EXPECT_EQ(g_visitorDraw.GetDrawMode(), 2);
  EXPECT_EQ(g_visitorDraw.GetDisplayOptions()[2], 0);

  services.visits.clear();
  const int32_t normal = 1;
  ZEIGELEMFUELL(area, normal);
  ASSERT_EQ(services.visits.size(), 2u);
  EXPECT_EQ(services.visits[0].mode, 3);
  EXPECT_EQ(services.visits[0].pass, 1);
  EXPECT_EQ(services.visits[1].mode, 1);
  EXPECT_EQ(services.visits[1].pass, 3);

  for (auto [obj, hatch] : {std::pair{line, 1}, std::pair{area, 2}}) {
    services.params[5487] = hatch;
    services.visits.clear();
    ZEIGELEMFUELL(obj, highlight);
    ASSERT_EQ(services.visits.size(), 1u);
    EXPECT_EQ(services.visits[0].mode, 2);
  }
}

TEST_F(ScreenDrawTest, MarkerSlotsNineAndTenShowARoomAreaWithItsFill) {
  int32_t record = 0, area = 0;
  PUTFBVOLL(record, 0, 0, LISPUSH(0, Element()), 0, 0, 0, 0);
  NEWOBJ(area, 2, 16, 1, record);
  services.params[5487] = 1;
  ScreenKernelServices screen;
  KernelServices* previous = SetKernelServices(&screen);
  for (int32_t slot : {9, 10, 2}) {
    PUTMARKLIS(LISPUSH(0, area), slot);
    services.visits.clear();
    ZEIGMARKLIS(slot, 1);
    // The outline highlighted, then the fill; slot 2 draws the outline only.
    EXPECT_EQ(services.visits.size(), slot == 2 ? 1u : 2u) << "slot " << slot;
    int32_t list = 0;
    NIMMMARKLIS(list, slot);
    DELLIS(list);
  }
  SetKernelServices(previous);
}

// The marked element is drawn highlighted, and unmarked again when it is
// taken back; slot 9 holds it meanwhile.
TEST_F(ScreenDrawTest, MarkingOneElementUsesSlotNine) {
  InstalledKernelServices screen;
  MarkElement(0);
  EXPECT_TRUE(services.visits.empty());
  const int32_t obj = Element();
  MarkElement(obj);
  ASSERT_EQ(services.visits.size(), 1u);
  EXPECT_EQ(services.visits[0].obj, obj);
  EXPECT_EQ(services.visits[0].mode, 2);
  int32_t held = 0;
  NIMMMARKLIS(held, 9);
  int32_t cursor = held, value = 0;
  ASSERT_TRUE(MemListNext(cursor, value));
  EXPECT_EQ(value, obj);
  EXPECT_FALSE(MemListNext(cursor, value));
  PUTMARKLIS(held, 9);
  services.visits.clear();
  UnmarkElement();
  ASSERT_EQ(services.visits.size(), 1u);
  EXPECT_EQ(services.visits[0].obj, obj);
  EXPECT_NE(services.visits[0].mode, 2);
  int32_t after = -1;
  NIMMMARKLIS(after, 9);
  EXPECT_EQ(after, 0);
}

TEST_F(ScreenDrawTest, ViewsBindTheScreenVisitorToTheirOutput) {
  g_visitorDraw.SetOutput(nullptr);
  out.SetClipBox(Box(10, 10, 20, 20));
  InitScreenDraw(&out);
  EXPECT_EQ(g_visitorDraw.GetOutput(), &out);
  EXPECT_EQ(g_visitorDraw.ClipBox().xmax, 20);
  EXPECT_EQ(g_visitorDraw.textDrawer, &g_textBlockDrawer);
  EXPECT_EQ(g_textBlockDrawer.glyphRender, 1);  // ScreenGlyphRender absent

  SetDrawClipBox(Box(0, 0, 50, 40));
  EXPECT_EQ(out.ClipBox().ymax, 40);
  SetDrawLayer(12);
  EXPECT_EQ(g_visitorDraw.GetLayer(), 12);
  EXPECT_EQ(CBEFEHL.currentLayer, 12);
}

void KernelPktNeuForTest() {
  int32_t n = 0;
  PKTNEU(1.0, 2.0, 3.0, n);
}

class ZngModellTest : public ScreenDrawTest {
 protected:
  void SetUp() override {
    ScreenDrawTest::SetUp();
    model.emplace();  // empties the kernel's model: made before the list
    services.log.clear();
    for (int i = 0; i < 3; ++i) m_objects[i] = Element();
    for (int i = 2; i >= 0; --i) m_list = LISPUSH(m_list, m_objects[i]);
    m_oldList = SETOBJLIS(m_list);
    m_helper = Element();
    CALLG.auxGeo[0] = LISPUSH(0, m_helper);
    m_log = std::tmpfile();
    SetDebugLogStream(m_log);
    services.params[5007] = 6;
    services.prompt = u"Punkt eingeben";
    // The kernel reads the current layer from the document as well.
    RegisterParameters();
    CreateDocParameters(table);
    previousTable = SetCurrentParamTable(&table);
    while (g_LayerTable.GetLayerCount() < 7) {
      ALayer layer;
      layer.name = tirk::platform::Utf8ToUtf16(std::to_string(g_LayerTable.GetLayerCount()));
      g_LayerTable.Add(layer);
    }
    FindParameter(5007)->SetInt(6);
  }
  void TearDown() override {
    SetCurrentParamTable(previousTable);
    FreeParamDescs();
    SetDebugLogStream(nullptr);
    std::fclose(m_log);
    SETOBJLIS(m_oldList);
    ScreenDrawTest::TearDown();
  }
  std::string DebugText() {
    std::rewind(m_log);
    std::string text;
    for (int c = std::fgetc(m_log); c != EOF; c = std::fgetc(m_log)) text += static_cast<char>(c);
    return text;
  }
  void Redraw() {
    services.log.clear();
    services.visits.clear();
    model->Draw(&out, out.Window(), 0);
  }

  // Whether the last redraw drew the overlays: the running input's helper
  // element among the visits.
  bool OverlaysDrawn() const {
    for (const Visit& v : services.visits)
      if (v.obj == m_helper) return true;
    return false;
  }
  // The visits of the model's own elements.
  std::vector<Visit> ModelVisits() const {
    std::vector<Visit> visits;
    for (const Visit& v : services.visits)
      if (v.obj != m_helper) visits.push_back(v);
    return visits;
  }

  ParamTable table;
  ParamTable* previousTable = nullptr;
  InstalledKernelServices kernel;
  std::optional<ZngModell> model;
  int32_t m_objects[3] = {};
  int32_t m_list = 0;
  int32_t m_oldList = 0;
  int32_t m_helper = 0;
  std::FILE* m_log = nullptr;
};

// What a drawing left in the program's tables: an undo step, a changed
// layer table, a layer bundle and anonymous symbol numbers.
void LeaveTraces() {
  UNDOANF();
  UNDOPUSH(kUndoLayerTable, LISPUSH(0, 1), 0);
  UNDOENDE();
  ALayer layer;
  layer.SetName(u"Alt");
  g_LayerTable.Add(layer);
  g_LayerBundles.AddNew()->name = u"Alte Ebenen";
  std::u16string number = u"7";
  RenumberSymbolName(u"*U", number);
}

TEST_F(ZngModellTest, ResetEmptiesJournalsModelAndForANewDrawingTheTables) {
  const int32_t layers = ALayerTabelle().GetLayerCount();
  LeaveTraces();
  ASSERT_EQ(HighestSymbolNumber(), 7);
  ZngModell fresh;
  EXPECT_EQ(CUNDO.undo[0], 0);
  EXPECT_EQ(GETOBJLIS(), 0);  // the kernel's model data started again
  EXPECT_EQ(PktMemCount(), 0);
  EXPECT_EQ(g_LayerTable.GetLayerCount(), layers);
  ASSERT_EQ(g_LayerBundles.GetCount(), 1);
  EXPECT_TRUE(g_LayerBundles.GetBundle(0)->IsShownBundle());
  EXPECT_EQ(g_LayerBundles.GetCurrent(), -1);
  EXPECT_EQ(HighestSymbolNumber(), -1);

  // Kept tables: only the journals, the model and the symbol numbers go.
  LeaveTraces();
  KernelPktNeuForTest();
  fresh.Reset(1);
  EXPECT_EQ(CUNDO.undo[0], 0);
  EXPECT_EQ(PktMemCount(), 0);
  EXPECT_EQ(g_LayerTable.GetLayerCount(), layers + 1);
  EXPECT_EQ(g_LayerBundles.GetCount(), 2);
  EXPECT_EQ(HighestSymbolNumber(), -1);
  fresh.Reset(0);
}

// The reader starts with fresh symbol numbers, so that the drawing's
// anonymous symbols keep theirs.
TEST_F(ZngModellTest, LoadReadsOrInsertsAndSaveWrites) {
  class Reader : public DrawServices {
   public:
    Reader() : previous(SetDrawServices(this)) {}
    ~Reader() override { SetDrawServices(previous); }
    void Zng3dRead(CadFile&) override { highestAtRead = HighestSymbolNumber(); }
    int32_t Zng3dInsert(CadFile&) override {
      highestAtRead = HighestSymbolNumber();
      return 17;
    }
    void Zng3dWrite(CadFile&) override { ++writes; }
    int32_t highestAtRead = 0, writes = 0;
    DrawServices* previous;
  } reader;
  StreamFiles files("zngmodell_test");
  CadFile file(files.Path("a.3d"), "wb");
  for (const int32_t insert : {1, 0}) {
    std::u16string number = u"7";
    RenumberSymbolName(u"*U", number);
    reader.highestAtRead = 0;
    EXPECT_EQ(model->LoadDrawing3d(file, insert), insert ? 17 : 0);
    EXPECT_EQ(reader.highestAtRead, -1) << insert;
  }
  model->SaveDrawing3d(file);
  EXPECT_EQ(reader.writes, 1);
}

TEST_F(ZngModellTest, VectorRedrawDrawsAllFillsBeforeAnyLine) {
  services.params[5157] = 1;
  Redraw();
  const std::vector<Visit> visits = ModelVisits();
  ASSERT_EQ(visits.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(visits[i].obj, m_objects[i % 3]);
    EXPECT_EQ(visits[i].pass, i < 3 ? 1 : 2);
    EXPECT_EQ(visits[i].mode, 1);
    EXPECT_EQ(visits[i].visitor, &g_visitorDraw);
  }
  // The overlays come after the model: the helper element last.
  ASSERT_FALSE(services.visits.empty());
  EXPECT_EQ(services.visits.back().obj, m_helper);
  EXPECT_EQ(CBEFEHL.currentLayer, 6);
  EXPECT_TRUE(services.Logged("UpdateMenuStates"));
  EXPECT_EQ(g_visitorDraw.drawPass, 3);
  EXPECT_EQ(g_visitorDraw.GetLayer(), 6);
  EXPECT_EQ(g_visitorDraw.GetOutput(), &out);
  EXPECT_EQ(g_visitorDraw.textDrawer, &g_textBlockDrawer);
  EXPECT_EQ(CKONST.window[2], out.Window().xmax);
  ASSERT_EQ(services.prompts.size(), 2u);
  EXPECT_EQ(services.prompts[0], u"Neuzeichnen ...");
  EXPECT_EQ(services.prompt, u"Punkt eingeben");
  const std::string text = DebugText();
  EXPECT_EQ(text.rfind("Dauer Bildneu: ", 0), 0u) << text;
  EXPECT_NE(text.find(" (6)\n"), std::string::npos) << text;
}

// Erasing an element draws over the ones on the same place: once the
// deletion is done, the elements in the erased area are drawn again (fills,
// then lines, in their own colours), the deleted one not; the area is
// forgotten then, and the view's clip box, pass and mode are back.
TEST_F(ZngModellTest, TheElementsUnderADeletedOneAreDrawnAgain) {
  services.params[5157] = 1;
  Redraw();
  ScreenKernelServices screen;
  KernelServices* previous = SetKernelServices(&screen);
  const Box clip = out.ClipBox();
  // The three elements lie on one another.
  ELEMLOESLIS(LISPUSH(0, m_objects[1]));
  services.visits.clear();
  RedrawErasedArea();
  std::vector<Visit> drawn = ScreenVisits();
  std::vector<std::pair<int32_t, int32_t>> objectsAndPasses;
  for (const Visit& v : drawn) {
    objectsAndPasses.emplace_back(v.obj, v.pass);
    EXPECT_EQ(v.mode, 1);
  }
  EXPECT_EQ(objectsAndPasses, (std::vector<std::pair<int32_t, int32_t>>{
                                  {m_objects[0], 1}, {m_objects[2], 1}, {m_objects[0], 2}, {m_objects[2], 2}}));
  EXPECT_EQ(g_visitorDraw.drawPass, 3);
  EXPECT_EQ(out.ClipBox().xmin, clip.xmin);
  EXPECT_EQ(out.ClipBox().xmax, clip.xmax);
  services.visits.clear();
  RedrawErasedArea();
  EXPECT_TRUE(services.visits.empty());
  // The rendered picture is drawn whole: nothing here, and nothing kept.
  ZEIGELEM(m_objects[2], 0);
  services.params[5157] = 4;
  services.visits.clear();
  RedrawErasedArea();
  services.params[5157] = 1;
  RedrawErasedArea();
  EXPECT_TRUE(services.visits.empty());
  SetKernelServices(previous);
}

TEST_F(ZngModellTest, TheRedrawChoosesTheVisitorByViewKindAndToolbarSet) {
  services.params[5157] = 1;
  CALLG.view.kind = 8;
  services.toolbarSet = 4;
  Redraw();
  EXPECT_EQ(services.visits.at(0).visitor, &g_visitorDrawGD);
  EXPECT_EQ(CurrentDrawVisitor, &g_visitorDrawGD);
  EXPECT_EQ(g_textBlockDrawer.GetView(), &g_visitorDrawGD);
  CALLG.view.kind = 0;
  Redraw();
  EXPECT_EQ(services.visits.at(0).visitor, &g_visitorDrawRT);
  services.toolbarSet = 2;
  Redraw();
  EXPECT_EQ(services.visits.at(0).visitor, &g_visitorDraw);
  // The hooks between two redraws draw with the visitor of the last one.
  services.toolbarSet = 4;
  Redraw();
  services.visits.clear();
  ZEIGELEM(m_objects[0], 1);
  EXPECT_EQ(services.visits.at(0).visitor, &g_visitorDrawRT);
}

TEST_F(ZngModellTest, OtherDisplayModesDrawNothingButRestoreThePromptAndLog) {
  for (int32_t mode : {2, 3, 0}) {
    services.params[5157] = mode;
    Redraw();
    EXPECT_TRUE(services.visits.empty());
    EXPECT_EQ(services.prompt, u"Punkt eingeben");
    EXPECT_TRUE(services.Logged("UpdateMenuStates"));
  }
  EXPECT_NE(DebugText().find("Dauer Bildneu"), std::string::npos);
}

// A grid switched on (5042) is drawn again over the vector redraw, and not
// with the other display modes: lines 20 apart across the window, 10 apart
// along it.
TEST_F(ZngModellTest, TheVectorRedrawDrawsTheGridThatIsOn) {
  const FreshDrawingGrid grid;
  // The view draws into its output as the current one, over the window
  // the grid is laid over.
  GraphikOutput* const savedOutput = g_curOutput;
  g_curOutput = &out;
  const double window[4] = {0.0, 0.0, 100.0, 100.0};
  std::copy(window, window + 4, CALLG.view.windows[0]);
  FindParameter(5046)->SetDouble(20.0);
  FindParameter(5047)->SetDouble(10.0);
  int32_t error = -1;
  RASTERDEF(0.0, 0.0, error);
  ASSERT_EQ(error, 0);
  FindParameter(5042)->SetInt(2);
  const auto gridLines = [&] {
    std::set<std::pair<char, long>> lines;
    for (const RecordingOutput::Primitive& p : out.primitives) {
      if (p.kind != "line") continue;
      const std::vector<double>& v = p.values;
      if (std::fabs(v[0] - v[2]) < 1e-9 && std::fabs(v[1] - v[3]) >= 100) lines.insert({'x', std::lround(v[0])});
      if (std::fabs(v[1] - v[3]) < 1e-9 && std::fabs(v[0] - v[2]) >= 100) lines.insert({'y', std::lround(v[1])});
    }
    return lines;
  };
  for (const int32_t mode : {1, 2, 3, 0}) {
    SCOPED_TRACE(mode);
    services.params[5157] = mode;
    out.primitives.clear();
    Redraw();
    const std::set<std::pair<char, long>> lines = gridLines();
    if (mode != 1) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    for (long x = 0; x <= 100; x += 20) EXPECT_EQ(lines.count({'x', x}), 1u) << x;
    for (long y = 0; y <= 100; y += 10) EXPECT_EQ(lines.count({'y', y}), 1u) << y;
    EXPECT_EQ(lines.count({'x', 10}), 0u);
  }
  g_curOutput = savedOutput;
}

TEST_F(ZngModellTest, TheRedrawTimeIsLoggedWithADecimalPointUnderAGermanLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not installed";
  services.params[5157] = 2;
  Redraw();
  std::setlocale(LC_ALL, saved.c_str());
  const std::string text = DebugText();
  ASSERT_EQ(text.rfind("Dauer Bildneu: 0.", 0), 0u) << text;
  EXPECT_EQ(text.find(','), std::string::npos) << text;
  EXPECT_EQ(text.size(), std::string("Dauer Bildneu: 0.000000 (6)\n").size()) << text;
}

TEST_F(ZngModellTest, RenderedRedrawFallsBackToVectorsWithoutTheRealTimeView) {
  services.params[5157] = 4;
  Redraw();
  EXPECT_EQ(ModelVisits().size(), 6u);
  EXPECT_EQ(services.params[5157], 1);
  EXPECT_EQ(services.params[6020], 1);
  EXPECT_TRUE(OverlaysDrawn());
}

// The real-time view needs the program's window: the recorder stands in for
// it. The foreground objects are drawn over its picture, and once more by
// the foreground redraw while their set is shown.
TEST_F(ZngModellTest, RenderedRedrawUsesTheRealTimePicture) {
  const ElementRecords* previousRecords = SetElementRecords(nullptr);
  InstallModelElementRecords();
  int32_t square = 0;
  const double corners[5][2] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};
  int32_t sides[4] = {};
  for (int i = 3; i >= 0; --i) {
    sides[i] = services.NewLine(corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1]);
    square = LISPUSH(square, sides[i]);
  }
  VGRDNEU(square);
  CALLG.auxGeo[0] = LISPUSH(0, m_helper);  // the input's helper line was the square's
  const auto foregroundDraws = [&] {
    int n = 0;
    for (const Visit& v : services.visits) n += v.obj == sides[0];
    return n;
  };
  services.oglReady = true;
  // The real-time view draws into the window itself.
  services.params[5157] = 4;
  services.params[5779] = 2;
  Redraw();
  EXPECT_TRUE(services.Logged("Ogl3DDrawIntoWindow"));
  EXPECT_EQ(foregroundDraws(), 2);
  EXPECT_TRUE(OverlaysDrawn());

  // No picture yet: it is built later; nothing drawn over it, no overlays now.
  services.params[5779] = 1;
  Redraw();
  EXPECT_TRUE(services.Logged("PostViewCommand 1073"));
  EXPECT_EQ(foregroundDraws(), 1);
  EXPECT_FALSE(OverlaysDrawn());
  EXPECT_EQ(services.params[5157], 1);

  // With a picture: the window's device rectangle, then render and show.
  services.params[5157] = 4;
  services.oglPicture = 1;
  Redraw();
  EXPECT_TRUE(services.Logged("Ogl3DSetViewArea 0 0 100 100 0"));
  EXPECT_TRUE(services.Logged("Ogl3DRenderAndShow"));
  EXPECT_EQ(foregroundDraws(), 2);
  EXPECT_TRUE(OverlaysDrawn());
  EXPECT_EQ(services.params[5157], 4);
  SetElementRecords(previousRecords);
}

}  // namespace
