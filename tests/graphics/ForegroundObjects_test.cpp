// Foreground objects: made from an input polygon in the current set, shown
// and hidden by sets, and the background painted inside them on a redraw.
#include "graphics/ForegroundObjects.h"

#include "graphics/BG.h"
#include "graphics/ClipOutline.h"
#include "graphics/DcOutput.h"
#include "graphics/DrawServices.h"
#include "graphics/RasterCanvas.h"
#include "graphics/ScreenStartup.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "model/AoVGrd.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "tests/kernel/KernelStateReset.h"
#include "tests/graphics/CanvasOutput.h"
#include "tests/support/RegisteredDocument.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The background's mode (5217) and colour (5101 to 5103) are the
// document's parameters, read through the program's draw services.
class Foreground : public RegisteredDocumentOn<StoreTest> {
 protected:
  void SetUp() override {
    RegisteredDocumentOn<StoreTest>::SetUp();
    ResetKernelState();
    InitScreenKinds();
    CurrentForegroundSets() = ForegroundSets{};
    ClipOutlineCreate();
    FindParameter(5217)->SetInt(2);
    FindParameter(5101)->SetInt(200);
    FindParameter(5102)->SetInt(100);
    FindParameter(5103)->SetInt(50);
  }
  void TearDown() override {
    ClipOutlineDelete();
    CurrentForegroundSets() = ForegroundSets{};
    ResetKernelState();
    RegisteredDocumentOn<StoreTest>::TearDown();
  }
  // Lines through the corners in order, closed when asked.
  static int32_t Polygon(const std::vector<std::array<double, 2>>& corners, bool closed = true) {
    std::vector<int32_t> pts;
    for (const auto& c : corners) pts.push_back(PktMemNew(c[0], c[1], 0));
    const size_t n = closed ? pts.size() : pts.size() - 1;
    int32_t list = 0;
    for (size_t i = n; i-- > 0;) {
      const int32_t ends[2] = {pts[i], pts[(i + 1) % pts.size()]};
      PKTREF(ends[0]);
      PKTREF(ends[1]);
      int32_t line = 0;
      PUTLIN(line, 1, 1, ends);
      list = LISPUSH(list, line);
    }
    return list;
  }
  static std::vector<int32_t> Objects() {
    std::vector<int32_t> found;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;)
      if (GETTYP(obj) == 58) found.push_back(obj);
    return found;
  }
  static int32_t Activity(int32_t obj) {
    int32_t cls = 0, type = 0, activity = 0, record = 0;
    GETOBJ(obj, cls, type, activity, record);
    return activity;
  }
};

TEST_F(Foreground, TheFirstObjectOpensSetOneAndOutlinesOfOneLineMakeNone) {
  int32_t square = Polygon({{20, 20}, {60, 20}, {60, 60}, {20, 60}});
  VGRDNEU(square);
  EXPECT_EQ(square, 0);
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_EQ(CurrentForegroundSets().current, 1);
  EXPECT_EQ(CurrentForegroundSets().shown, 1);
  struct Case {
    const char* what;
    int32_t figures;
  } cases[] = {
      {"two lines", Polygon({{0, 0}, {5, 0}}, true)},
      {"one line, closed by a second", Polygon({{0, 0}, {5, 0}}, false)},
      {"nothing", 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    VGRDNEU(c.figures);
    EXPECT_EQ(c.figures, 0);
    EXPECT_EQ(Objects().size(), 1u);
  }
  // An open chain is closed by a straight segment from its end to its start.
  int32_t another = Polygon({{70, 70}, {80, 70}, {80, 80}});
  VGRDNEU(another);
  ASSERT_EQ(Objects().size(), 2u);
  int32_t cls = 0, type = 0, activity = 0, record = 0, figures = 0, set = 0, count = 0;
  GETOBJ(Objects().back(), cls, type, activity, record);
  GETVGRD(record, figures, set);
  for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) ++count;
  EXPECT_EQ(count, 3);
  EXPECT_EQ(CurrentForegroundSets().counter, 1) << "the second object joins the current set";
}

TEST_F(Foreground, SetsAreHiddenAndShownWhole) {
  int32_t square = Polygon({{20, 20}, {60, 20}, {60, 60}, {20, 60}});
  VGRDNEU(square);
  const int32_t obj = Objects().front();
  VGRDZEIG(0);
  EXPECT_EQ(Activity(obj), -1);
  EXPECT_EQ(CurrentForegroundSets().shown, 0);
  VGRDZEIG(0);  // no set shown: nothing changes
  EXPECT_EQ(Activity(obj), -1);
  VGRDZEIG(1);
  EXPECT_EQ(Activity(obj), 1);
  EXPECT_EQ(CurrentForegroundSets().shown, 1);
}

TEST_F(Foreground, TheRedrawPaintsTheBackgroundOnlyInsideTheObjects) {
  RasterCanvas canvas(101, 101);
  DcOutput out;
  DrawOntoCanvas(out, canvas);
  const auto at = [&](int x, int y) { return canvas.Pixel(x, 100 - y) & 0xFFFFFF; };
  VGRDBILDNEU(out);
  EXPECT_EQ(at(40, 40), 0xFFFFFFu) << "no set: nothing painted";
  // An L of two squares; the background shows inside, the drawing around.
  int32_t ell = Polygon({{20, 20}, {60, 20}, {60, 40}, {40, 40}, {40, 60}, {20, 60}});
  VGRDNEU(ell);
  VGRDBILDNEU(out);
  const uint32_t colour = 200u << 16 | 100u << 8 | 50u;
  EXPECT_EQ(at(30, 30), colour);
  EXPECT_EQ(at(50, 30), colour);
  EXPECT_EQ(at(30, 50), colour);
  EXPECT_EQ(at(50, 50), 0xFFFFFFu);
  EXPECT_EQ(at(10, 10), 0xFFFFFFu);
  EXPECT_FALSE(canvas.HasClipRegion()) << "the clip is removed after the painting";
  // Hidden: the outline takes hidden objects while no set is shown.
  VGRDZEIG(0);
  canvas.Clear(0xFFFFFF);
  VGRDBILDNEU(out);
  EXPECT_EQ(at(30, 30), colour);
}

}  // namespace
