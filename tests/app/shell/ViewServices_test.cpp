// The kernel's and the graphics library's way to the document and the view:
// kernel parameters are the document's, the drawing limits become the view's
// whole-drawing window of a new drawing, an opened drawing keeps the windows
// its file brought, and an opened drawing its window shows nothing of is
// fitted.
#include "app/ErrorReport.h"
#include "app/MessageService.h"
#include "app/doc/DocFixture.h"
#include "app/shell/DrawingFit.h"
#include "app/shell/OrvEingabe.h"
#include "ViewDocTest.h"
#include "app/shell/ViewServices.h"
#include "commands/CommandTable.h"
#include "commands/ParamGroupCommands.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorLayerNeuTest.h"
#include "kernel/object_table.h"
#include "model/ALayerBuendel.h"
#include "model/ALayerTabelle.h"
#include "model/AoBibSym.h"
#include "model/AoLine.h"
#include "model/AoWand.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "geom/Box.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelDrawing.h"
#include "graphics/KernelGraphics.h"
#include "graphics/LayerUndoServices.h"
#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/polygon_mode.h"
#include "kernel/undo_journal.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "params/SwitchParameters.h"
#include "support/Installed.h"
#include "support/KeptBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The model's extent as a test sets it (none unless set).
class ExtentKernel : public ViewKernelServices {
 public:
  void ObjListExtentInView(int32_t, int32_t, double box[6]) override {
    for (int i = 0; i < 6; ++i) box[i] = extent[i];
  }
  // The window test measures the faked extent whole.
  int32_t ObjListMeetsWindowInView(int32_t list, const double window[4], double box[6]) override {
    return KernelServices::ObjListMeetsWindowInView(list, window, box);
  }
  double extent[6] = {1e20, 1e20, 1e20, -1e20, -1e20, -1e20};
};

class ViewServicesTest : public ViewDocTest<ExtentKernel> {
 protected:
  void SetExtent(double x0, double y0, double x1, double y1) {
    const double e[6] = {x0, y0, 0, x1, y1, 3};
    std::copy(e, e + 6, kernel.extent);
  }
  bool Shows(double x, double y) const {
    const Box& w = view->Output()->Window();
    return w.xmin <= x && x <= w.xmax && w.ymin <= y && y <= w.ymax;
  }
};

TEST_F(ViewServicesTest, KernelParametersAreTheDocumentsParameters) {
  FindParameter(kParLimitMax)->SetDouble(250.0);
  EXPECT_DOUBLE_EQ(kernel.GETPAR(41), 250.0);
  kernel.PUTPAR(40, 10.0);
  EXPECT_DOUBLE_EQ(FindParameter(5040)->GetDouble(), 10.0);
  FindParameter(kParOrthoMode)->SetInt(2);
  EXPECT_EQ(kernel.IGTPAR(30), 2);
  // Numbers outside the table read 0 and take nothing.
  EXPECT_EQ(kernel.GETPAR(-1), 0.0);
  EXPECT_EQ(kernel.GETPAR(2000), 0.0);
  kernel.PUTPAR(3500, 1.0);
}

// The kernel's messages reach the program's warning box, and its texts the
// string table (the angle unit signs of the angle dimensions).
TEST_F(ViewServicesTest, KernelMessagesAndTextsReachTheProgram) {
  KeptBoxes boxes;
  kernel.MELDUNG(90);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("Fehler beim Schreiben auf Datei"), std::string::npos) << boxes.texts[0];
  // The undo journal's refusal in a section view.
  kernel.MELDUNG(12);
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[1], "Fehler 12:\nOperation bei Schnitt nicht erlaubt !");
  kernel.MELDUNG(1);
  EXPECT_EQ(boxes.texts.size(), 2u) << "the empty message shows no box";
  char16_t signs[3] = {u'x', u'x', u'x'};
  kernel.CADTEXT(451, signs, 3);
  EXPECT_EQ(std::u16string(signs, 3), std::u16string(u"\u00b0g") + u'\0');
}

// The kernel fills cut surfaces by the section hatch parameters of the
// sections dialog: a new document fills them in colour 10 with pattern 0,
// and the hidden-line export sets and restores the display mode 157.
TEST_F(ViewServicesTest, CutSurfacesAreFilledAndTheDisplayModeIsSetInANewDocument) {
  EXPECT_EQ(kernel.IGTPAR(491), 10);
  EXPECT_EQ(kernel.IGTPAR(490), 0);
  EXPECT_DOUBLE_EQ(kernel.GETPAR(492), 0.0);
  EXPECT_DOUBLE_EQ(kernel.GETPAR(493), 1.0);
  EXPECT_EQ(kernel.IGTPAR(157), 1);
  kernel.PUTPAR(157, 3);
  EXPECT_EQ(kernel.IGTPAR(157), 3);
  kernel.PUTPAR(157, 1);
  EXPECT_EQ(kernel.IGTPAR(157), 1);
}

// Number 599 joins the scope radio 5081 and "mit Block" 5158; number 519
// switches a running polygon input between its two modes.
TEST_F(ViewServicesTest, CombinedScopeAndInputModeNumbers) {
  struct Put {
    double value, scope, withBlock;
  };
  for (const Put& c : std::vector<Put>{{1, 1, 1}, {2, 2, 1}, {3, 1, 2}, {4, 2, 2}, {3.9, 1, 2}}) {
    kernel.PUTPAR(599, c.value);
    EXPECT_DOUBLE_EQ(FindParameter(5081)->GetDouble(), c.scope) << c.value;
    EXPECT_DOUBLE_EQ(FindParameter(5158)->GetDouble(), c.withBlock) << c.value;
    EXPECT_EQ(kernel.IGTPAR(599), static_cast<int32_t>(c.value)) << c.value;
  }

  RESPOLYMOD();
  kernel.PUTPAR(519, 2.0);
  EXPECT_EQ(GETPOLYMOD(), 0);  // no polygon input running
  SETPOLYMOD(1);
  kernel.PUTPAR(519, 2.0);
  EXPECT_EQ(GETPOLYMOD(), 12);
  kernel.PUTPAR(519, 3.0);
  EXPECT_EQ(GETPOLYMOD(), 28);
  EXPECT_DOUBLE_EQ(FindParameter(5519)->GetDouble(), 3.0);
  RESPOLYMOD();
}

TEST_F(ViewServicesTest, AReplacedDrawingShowsItsLimitsAsTheWholeDrawingWindow) {
  FindParameter(5040)->SetDouble(0.0);
  FindParameter(kParLimitMax)->SetDouble(50.0);
  view->DrawingReplaced(true);
  Box whole;
  ASSERT_TRUE(view->GetSavedWindow(0, whole));
  EXPECT_DOUBLE_EQ(whole.xmin, 0.0);
  EXPECT_DOUBLE_EQ(whole.xmax, 50.0);
  EXPECT_DOUBLE_EQ(whole.ymax, 50.0);
  EXPECT_EQ(view->CurrentWindow(), 0);
  EXPECT_EQ(FindParameter(kParZoomLevel)->GetInt(), 1);
  // The view's window shows at least the limits.
  const Box& w = view->Output()->Window();
  EXPECT_LE(w.xmin, 0.0);
  EXPECT_GE(w.ymax, 50.0);
  // The kernel reads the view's windows back.
  int32_t number = 0;
  double windows[10][4];
  kernel.GETZOOMBOXES(number, windows);
  EXPECT_EQ(number, 1);
  EXPECT_DOUBLE_EQ(windows[0][2], 50.0);
  EXPECT_GT(windows[1][0], windows[1][2]);
}

TEST_F(ViewServicesTest, TheGraphicsLibraryReachesTheViewsWindowsAndPrompt) {
  EXPECT_TRUE(draw.HasActiveView());
  draw.SetSavedWindow(0, Box(0, 0, 10, 10));
  draw.SetSavedWindow(1, Box(2, 2, 4, 4));
  EXPECT_EQ(draw.SelectSavedWindow(1, 0), 1);
  EXPECT_EQ(draw.GetSavedWindowNumber(), 1);
  draw.SetSavedWindowNumber(-1);
  EXPECT_EQ(draw.GetSavedWindowNumber(), -1);
  EXPECT_EQ(draw.SelectSavedWindow(5, 0), 0);
  draw.SetDocumentModified();
  EXPECT_TRUE(doc->IsModified());
  OrvEingabe::SetActive(nullptr);
  EXPECT_FALSE(draw.HasActiveView());
  EXPECT_EQ(draw.GetSavedWindowNumber(), -1);
}

}  // namespace

// An opened drawing, and a saved one read back, shows the window set and
// zoom level its file handed to the view while it was read; a new drawing
// starts at its limits again.
// The view's window asked to repaint, counted where the wx view paints.
class PaintCountingView : public SizedView {
 public:
  void InvalidateView(bool) override { ++paints; }
  int paints = 0;
};

// The kernel's zoom to a saved window always repaints a set one, even the
// current one, and shows it; a window not set leaves the picture and no
// window current.
TEST_F(ViewServicesTest, ZoomToASavedWindowAlwaysRepaintsASetWindow) {
  auto counting = std::make_unique<PaintCountingView>();
  counting->CreateOutput();
  PaintCountingView& v = *counting;
  OrvEingabe::SetActive(&v);
  view = std::move(counting);
  draw.SetSavedWindow(0, Box(0, 0, 100, 100));
  draw.SetSavedWindow(3, Box(10, 10, 20, 20));
  ASSERT_EQ(draw.SelectSavedWindow(3, 0), 1);
  v.paints = 0;
  const int32_t three = 3, four = 4;
  ZOOMSAVED(three);
  EXPECT_EQ(v.paints, 1);
  EXPECT_EQ(v.CurrentWindow(), 3);
  EXPECT_TRUE(Shows(15, 15));
  EXPECT_FALSE(Shows(25, 25));
  const Box shown = v.Output()->Window();
  v.paints = 0;
  ZOOMSAVED(four);
  EXPECT_EQ(v.paints, 0);
  EXPECT_EQ(v.CurrentWindow(), -1);
  EXPECT_EQ(v.Output()->Window().xmin, shown.xmin);
  EXPECT_EQ(v.Output()->Window().xmax, shown.xmax);
}

// The kernel's zoom windows become the active view's saved windows up to
// the first empty one (corners ordered), the zoom level's choices and value
// follow their count and number, and they come back as they were stored;
// without an active view nothing is stored.
TEST_F(ViewServicesTest, KernelZoomWindowsGoToTheActiveViewAndComeBack) {
  PaintCountingView& v = *new PaintCountingView;
  view.reset(&v);
  v.CreateOutput();
  OrvEingabe::SetActive(&v);
  draw.SetSavedWindow(0, Box(0, 0, 1, 1));
  draw.SetSavedWindow(6, Box(0, 0, 2, 2));
  double boxes[40];
  for (int i = 0; i < 10; ++i) {
    boxes[4 * i] = 0;
    boxes[4 * i + 1] = 0;
    boxes[4 * i + 2] = -1;
    boxes[4 * i + 3] = 0;
  }
  const double three[12] = {0, 0, 10, 10, 5, 25, 20, 5, 1, 2, 3, 4};
  std::copy(three, three + 12, boxes);
  boxes[16] = 7;  // after the first empty box: ignored
  boxes[18] = 9;
  v.paints = 0;
  const int32_t n = 2;
  SETZOOMBOXES(n, boxes);
  Box box;
  ASSERT_EQ(v.GetSavedWindow(1, box), 1);
  EXPECT_EQ(box.ymin, 5);
  EXPECT_EQ(box.ymax, 25);
  for (const int32_t k : {3, 4, 6}) EXPECT_EQ(v.GetSavedWindow(k, box), 0) << k;
  EXPECT_EQ(v.CurrentWindow(), 1);
  EXPECT_TRUE(Shows(5, 5));
  EXPECT_TRUE(Shows(20, 25));
  EXPECT_EQ(v.paints, 0);
  const auto* level = static_cast<const VarToggleParameter*>(FindParameter(kParZoomLevel));
  EXPECT_EQ(level->GetChoiceCount(), 3);
  EXPECT_EQ(level->GetInt(), 2);

  double back[40];
  int32_t number = 0;
  GETZOOMBOXES(number, back);
  EXPECT_EQ(number, 2);
  const double expected1[4] = {5, 5, 20, 25};
  for (int j = 0; j < 4; ++j) EXPECT_EQ(back[4 + j], expected1[j]);
  for (int i = 3; i < 10; ++i) {
    EXPECT_EQ(back[4 * i], 0);
    EXPECT_EQ(back[4 * i + 2], -1);
  }

  OrvEingabe::SetActive(nullptr);
  boxes[0] = 50;
  boxes[2] = 60;
  SETZOOMBOXES(n, boxes);
  ASSERT_EQ(v.GetSavedWindow(0, box), 1);
  EXPECT_EQ(box.xmin, 0);
}

// The kernel's notice to the active view, and each undo step the kernel's
// journal records through the program's undo services, mark the document
// the view shows as changed.
TEST_F(ViewServicesTest, KernelNoticesAndUndoStepsMarkTheDocument) {
  doc->SetModifiedFlag(0);
  ActiveViewNotify();
  EXPECT_TRUE(doc->IsModified());
  doc->SetModifiedFlag(0);
  UNDOINIT();
  LayerUndoServices undo;
  {
    const Installed installed(SetUndoServices, &undo);
    UNDOPUSH(1610, 0, 0);
  }
  UNDOLEEREN();
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(ViewServicesTest, OpenedDrawingShowsTheZoomWindowItsFileBrought) {
  FindParameter(5040)->SetDouble(0.0);
  FindParameter(kParLimitMax)->SetDouble(50.0);
  SetExtent(0, 0, 50, 50);
  const double windows[10][4] = {{0, 0, 50, 50}, {10, 10, 20, 15}, {12, 11, 14, 12}, {0, 0, -1, 0}};
  struct Case {
    int32_t number;  // the file's 1-based window number
    double x, y;     // a point shown only by that window
  };
  for (const Case& c : {Case{2, 17, 13}, Case{3, 13.5, 11.5}, Case{1, 40, 40}}) {
    kernel.SETZOOMBOXES(c.number, windows);
    view->DrawingReplaced(false);
    EXPECT_EQ(view->CurrentWindow(), c.number - 1) << c.number;
    EXPECT_EQ(FindParameter(kParZoomLevel)->GetInt(), c.number) << c.number;
    EXPECT_TRUE(Shows(c.x, c.y)) << c.number;
    EXPECT_EQ(Shows(40, 40), c.number == 1) << c.number;
    // The deeper windows stay for the zoom-level choice.
    Box kept;
    ASSERT_TRUE(view->GetSavedWindow(2, kept)) << c.number;
    EXPECT_DOUBLE_EQ(kept.xmax, 14.0);
  }
  kernel.SETZOOMBOXES(2, windows);
  view->DrawingReplaced(true);
  EXPECT_EQ(view->CurrentWindow(), 0);
  EXPECT_TRUE(Shows(40, 40));
  // A whole-drawing window without height is no window: the drawing's
  // extent, fitted with its margin.
  const double flat[10][4] = {{0, 0, 11, 0}, {0, 0, -1, 0}};
  kernel.SETZOOMBOXES(1, flat);
  view->DrawingReplaced(false);
  Box fitted;
  ASSERT_TRUE(view->GetSavedWindow(0, fitted));
  EXPECT_LE(fitted.ymin, 0.0);
  EXPECT_GE(fitted.ymax, 50.0);
  EXPECT_LT(fitted.ymax - fitted.ymin, 60.0);
  EXPECT_TRUE(Shows(40, 40));
}

// An opened drawing is found: when the window it brings shows nothing of
// it, the view fits its window to the drawing.
TEST_F(ViewServicesTest, OpenedDrawingFarFromItsWindowIsFitted) {
  FindParameter(5040)->SetDouble(0.0);
  FindParameter(kParLimitMax)->SetDouble(50.0);
  // The stored window is the limits 0..50; the drawing lies far away.
  const double windows[10][4] = {{0, 0, 50, 50}, {0, 0, -1, 0}};
  kernel.SETZOOMBOXES(1, windows);
  SetExtent(5000, -3000, 5040, -2980);
  view->DrawingReplaced(false);
  EXPECT_TRUE(Shows(5000, -3000));
  EXPECT_TRUE(Shows(5040, -2980));
  EXPECT_FALSE(Shows(25, 25));
}

TEST_F(ViewServicesTest, AWindowShowingPartOfTheDrawingOrAnEmptyDrawingStays) {
  FindParameter(5040)->SetDouble(0.0);
  FindParameter(kParLimitMax)->SetDouble(50.0);
  const double windows[10][4] = {{0, 0, 50, 50}, {0, 0, -1, 0}};
  kernel.SETZOOMBOXES(1, windows);
  SetExtent(40, 40, 400, 400);
  view->DrawingReplaced(false);
  EXPECT_TRUE(Shows(25, 25));
  EXPECT_FALSE(Shows(400, 400));

  SetExtent(1e20, 1e20, -1e20, -1e20);
  view->DrawingReplaced(false);
  EXPECT_TRUE(Shows(25, 25));
  // A new drawing keeps its limits whatever it holds.
  SetExtent(5000, 5000, 5001, 5001);
  view->DrawingReplaced(true);
  EXPECT_TRUE(Shows(25, 25));
}

TEST(DrawingFit, FittedWindowHasAMarginAndAPointGetsOneUnit) {
  const Box w = FittedWindow(Box(0, 0, 100, 20));
  EXPECT_NEAR(w.xmin, -5, 1e-9);
  EXPECT_NEAR(w.xmax, 105, 1e-9);
  EXPECT_NEAR(w.ymin, -1, 1e-9);
  EXPECT_NEAR(w.ymax, 21, 1e-9);
  const Box p = FittedWindow(Box(7, 8, 7, 8));
  EXPECT_NEAR(p.xmax - p.xmin, 1.1, 1e-9);
  EXPECT_TRUE(ShowsNothingOf(Box(0, 0, 1, 1), Box(2, 0, 3, 1)));
  EXPECT_FALSE(ShowsNothingOf(Box(0, 0, 2, 2), Box(2, 2, 3, 3)));
  EXPECT_FALSE(ShowsNothingOf(Box(0, 0, 1, 1), Box()));
}

// File > New on the program's drawing model: the layer bundles, the numbers
// of anonymous symbols and a parameter take-over of the old drawing are not
// carried into the new one (and so not saved with it).
TEST_F(ViewServicesTest, ANewDrawingKeepsNothingOfTheOldOnesBundlesSymbolsAndTakeOver) {
  storetest::HookedStores stores;
  OrvFile drawing(host, std::make_unique<KernelDrawingModel>());
  ASSERT_TRUE(drawing.OnNewDocument());
  g_LayerBundles.AddNew()->name = u"Alte Ebenen";
  g_LayerBundles.SetCurrent(g_LayerBundles.GetCount() - 1);
  std::u16string number = u"7";
  RenumberSymbolName(u"*U", number);
  // F12 picked a polygon: its input's bar waits for the attributes.
  RegisterTableCommands(view->Manager(), {1205});
  int32_t polygon = 0;
  NEWOBJ(polygon, 2, 5, 1, 0);
  Cmd_PG_Menu().SwitchToInputCommand(*view, polygon);
  ASSERT_EQ(PendingTakeOverBar(), 1205);

  ASSERT_TRUE(drawing.OnNewDocument());
  ASSERT_EQ(g_LayerBundles.GetCount(), 1);
  EXPECT_TRUE(g_LayerBundles.GetBundle(0)->IsShownBundle());
  EXPECT_EQ(g_LayerBundles.GetCurrent(), -1);
  EXPECT_EQ(HighestSymbolNumber(), -1);
  EXPECT_EQ(PendingTakeOverBar(), -1);
  EXPECT_EQ(ApplyTakeOver(1205), 0);
}

// Moving onto a locked layer is refused with the program's warning box,
// which names the layer and does not beep.
TEST_F(ViewServicesTest, TheLayerWarningIsShownInTheProgramsWarningBox) {
  storetest::HookedStores stores;
  InitScreenKinds();
  g_LayerTable.Reset();
  for (const char16_t* name : {u"1", u"2", u"3"}) {
    ALayer layer;
    layer.name = name;
    g_LayerTable.Add(layer);
  }
  g_LayerTable.SortIndex();
  const int32_t locked = g_LayerTable.FindName(u"3");
  ASSERT_GE(locked, 0);
  g_LayerTable.SetLocked(locked, 1);
  int32_t line = 0;
  const int32_t points[2] = {PktMemNew(0, 0, 0), PktMemNew(10, 0, 0)};
  PUTLIN(line, 1, 1, points);
  const int32_t edges[1] = {LISPUSH(0, line)};
  int32_t wall = 0;
  PUTWAND(wall, locked, 0, edges, 1, nullptr, 0, 0, 0, 0, 0);
  messages.boxes.clear();
  SetMessageBeep(1);
  int32_t result = 0;
  TestTargetLayers(LISPUSH(0, wall), 0, result);
  SetMessageBeep(0);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].kind, BoxKind::Warning);
  EXPECT_EQ(messages.boxes[0].text,
            "Verschieben oder Kopieren auf gesperrte Ebenen nicht erlaubt!\n\nGesperrte Ebenen:\n3\n");
  EXPECT_TRUE(messages.beeps.empty());
  g_LayerTable.Reset();
}
