#include "graphics/VisitorDraw.h"

#include "CanvasDrawTest.h"
#include "RecordingOutput.h"
#include "app/Settings.h"
#include "graphics/DcOutput.h"
#include "graphics/KernelDrawing.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/RasterCanvas.h"
#include "graphics/ScreenDraw.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorExtent.h"
#include "kernel/element_list.h"
#include "model/ALayerTabelle.h"
#include "model/AoArc.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "model/AoWand.h"
#include "model/LayerServices.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "tests/support/ListValues.h"
#include "model/ModelState.h"
#include "tests/graphics/CanvasOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

int32_t Pt(double x, double y) { return PktMemNew(x, y, 0.0); }

int32_t Line(int32_t a, int32_t b, int32_t pen = -1) {
  int32_t obj = 0;
  const int32_t points[2] = {a, b};
  PUTLIN(obj, pen, 1, points);
  return obj;
}

class VisitorDrawTest : public CanvasDrawTest {
 protected:
  void TearDown() override {
    SETOBJLIS(0);
    CanvasDrawTest::TearDown();
  }

  // A wall 100 long and 10 thick along y = 20 .. 30 from x = 20, with an
  // opening from x = 50 to x = 70: its two long sides are broken there and
  // the jambs close them.
  int32_t Wall(int32_t layer) {
    const int32_t a = Pt(20, 20), b = Pt(50, 20), c = Pt(70, 20), d = Pt(120, 20);
    const int32_t e = Pt(20, 30), f = Pt(50, 30), g = Pt(70, 30), h = Pt(120, 30);
    const int32_t edges[1] = {NewList({Line(a, b), Line(c, d), Line(e, f), Line(g, h), Line(a, e), Line(d, h),
                                    Line(b, f), Line(c, g)})};
    int32_t obj = 0;
    PUTWAND(obj, layer, 0, edges, 1, nullptr, 0, 0, 0, 0, 0);
    return obj;
  }
  // A closed triangle polygon on layer 0.
  int32_t Polygon() {
    const int32_t a = Pt(30, 100), b = Pt(90, 100), c = Pt(60, 150);
    int32_t obj = 0;
    PUTPOLY(obj, 0, NewList({Line(a, b, 3), Line(b, c, 3), Line(c, a, 3)}), 0, 0);
    return obj;
  }
  // A half circle of radius 30 about (150, 120), counter-clockwise from (180, 120).
  int32_t Arc() {
    Ao::Arc arc;
    arc.pen = 4;
    arc.centre = Pt(150, 120);
    arc.start = Pt(180, 120);
    arc.end = Pt(120, 120);
    arc.type = 3;
    return arc.CreateObject();
  }

  void Redraw(int32_t list) {
    visitor.SetDrawMode(1);
    visitor.drawPass = 1;
    visitor.VisitList(list, 0);
    visitor.drawPass = 2;
    visitor.VisitList(list, 0);
    visitor.drawPass = 3;
  }
  std::vector<uint32_t> Pixels() const { return {canvas.Pixels(), canvas.Pixels() + 200 * 200}; }
};

TEST_F(VisitorDrawTest, TheModelIsDrawnWallsPolygonsAndArcs) {
  ALayer red;
  red.colour = 2;  // the palette's red
  const int32_t layer = g_LayerTable.Add(red);
  const int32_t model = NewList({Wall(layer), Polygon(), Arc()});
  Redraw(model);

  // Wall edges in the layer's colour, the opening left open.
  const uint32_t wallColour = At(30, 20);
  EXPECT_NE(wallColour, kWhite);
  EXPECT_EQ(At(110, 30), wallColour);
  EXPECT_EQ(At(20, 25), wallColour);
  EXPECT_EQ(At(50, 25), wallColour);  // a jamb
  EXPECT_EQ(At(60, 20), kWhite);      // the opening
  EXPECT_EQ(At(60, 30), kWhite);
  EXPECT_EQ(At(35, 25), kWhite);  // inside the wall
  // The triangle in colour 3, the arc in colour 4 through its top, not below.
  EXPECT_NE(At(60, 100), kWhite);
  EXPECT_NE(At(60, 100), wallColour);
  EXPECT_NE(At(60, 150), kWhite);
  EXPECT_NE(At(150, 150), kWhite);
  EXPECT_NE(At(150, 150), At(60, 100));
  EXPECT_EQ(At(150, 90), kWhite);
  EXPECT_EQ(At(150, 120), kWhite);
}

TEST_F(VisitorDrawTest, SwitchedOffLayersAndColourZeroDrawNothing) {
  const int32_t off = ~0;  // layer 0, switched off
  const int32_t blankLine = Line(Pt(10, 180), Pt(190, 180), 0);
  Redraw(NewList({Wall(off), blankLine}));
  for (uint32_t p : Pixels()) ASSERT_EQ(p, kWhite);
  // A figure's own layer is not tested: a wall's test is.
  Redraw(NewList({Line(Pt(10, 10), Pt(40, 10), 1)}));
  EXPECT_NE(At(20, 10), kWhite);
}

TEST_F(VisitorDrawTest, HighlightInXorIsUndoneByASecondAndEraseRestoresTheBlankBuffer) {
  const std::vector<uint32_t> blank = Pixels();
  ALayer red;
  red.colour = 2;  // XOR with black would change nothing
  const int32_t wall = Wall(g_LayerTable.Add(red));
  const int32_t model = NewList({wall, Polygon(), Arc()});
  Redraw(model);
  const std::vector<uint32_t> drawn = Pixels();
  ASSERT_NE(drawn, blank);

  // The drawing visitor's own XOR highlight of one element, twice.
  visitor.SetDrawMode(3);
  visitor.VisitObject(wall, 0);
  EXPECT_NE(Pixels(), drawn);
  visitor.VisitObject(wall, 0);
  EXPECT_EQ(Pixels(), drawn);

  // The kernel's hooks: marker colour over it, then erase everything.
  const int32_t marker = 2, erase = 0;
  ZEIGELEM(wall, marker);
  EXPECT_NE(Pixels(), drawn);
  ZEIGELEMLIS(model, erase);
  EXPECT_EQ(Pixels(), blank);
  EXPECT_EQ(out.Current().drawMode, 13);
}

// The view's output keeps a wall's line type from one edge to the next:
// edges whose line types change and change back look as the same lines
// drawn one by one as elements of their own.
TEST_F(VisitorDrawTest, AWallsEdgesOfChangingLineTypesLookAsTheSameLinesDrawnAlone) {
  OrvEingabeGO view;
  DrawOntoCanvas(view, canvas);
  visitor.SetOutput(&view);
  const int16_t types[] = {2, 2, 1, 3, 3, 2, 1, 1, 4, 2};
  const auto lines = [&] {
    std::vector<int32_t> made;
    for (int i = 0; i < 10; ++i) {
      int32_t obj = 0;
      const int32_t points[2] = {Pt(10, 20 + 15 * i), Pt(190, 20 + 15 * i)};
      PUTLIN(obj, 1, types[i], points);
      made.push_back(obj);
    }
    int32_t list = 0;
    for (auto it = made.rbegin(); it != made.rend(); ++it) list = LISPUSH(list, *it);
    return list;
  };
  const int32_t edges[1] = {lines()};
  int32_t wall = 0;
  PUTWAND(wall, 0, 0, edges, 1, nullptr, 0, 0, 0, 0, 0);
  Redraw(NewList({wall}));
  const std::vector<uint32_t> asWall = Pixels();
  // A dashed edge has its gaps, a solid one none.
  int gaps = 0;
  for (int x = 10; x < 190; ++x) gaps += At(x, 20) == kWhite ? 1 : 0;
  EXPECT_GT(gaps, 0);
  for (int x = 10; x < 190; ++x) ASSERT_NE(At(x, 50), kWhite) << x;

  canvas.Clear(kWhite);
  Redraw(lines());
  EXPECT_EQ(Pixels(), asWall);
}

TEST_F(VisitorDrawTest, AVisitorWithoutAnOutputDrawsNothing) {
  VisitorDraw none;
  const int32_t model = NewList({Wall(0), Polygon(), Arc()});
  none.VisitList(model, 0);
  Punkt3D square[4] = {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}};
  none.FillPolygon3D(square, 4, 1);
  for (uint32_t p : Pixels()) ASSERT_EQ(p, kWhite);
}

TEST(VisitorGrafResolve, ColoursAndLineTypesByLayerAndDefault) {
  g_LayerTable.Reset();
  ALayer l;
  l.colour = 9;
  l.lineType = 4;
  const int32_t n = g_LayerTable.Add(l);
  VisitorGraf v;
  v.SetLayer(n);
  EXPECT_EQ(v.ResolveColour(-3), 1);
  EXPECT_EQ(v.ResolveColour(-1), 9);
  EXPECT_EQ(v.ResolveColour(7), 7);
  EXPECT_EQ(v.ResolveLineType(-1), 4);
  v.SetLayer(~n);  // switched off: still that layer's attributes
  EXPECT_EQ(v.ResolveColour(-1), 9);
  EXPECT_EQ(EBENFARBE(n + 5), 1);
  EXPECT_EQ(EBENLTYP(~(n + 5)), 1);
  EXPECT_EQ(EBENFAKTOR(n + 5), 1.0);
  g_LayerTable.Reset();
}


TEST(VisitorDrawAttributes, ColoursFollowTheDrawModeLockedLayersAndColourZero) {
  RecordingDrawServices services;
  g_LayerTable.Reset();
  const int32_t locked = g_LayerTable.Add(ALayer());
  const int32_t plain = g_LayerTable.Add(ALayer());
  g_LayerTable.SetLocked(locked, 1);
  services.params[5999] = 2;
  services.params[5978] = 11;
  RecordingOutput out{101, 101, Box(0, 0, 100, 100)};
  VisitorDraw v(&out);
  v.SetLayer(locked);
  const struct {
    int32_t mode, colour, rop;
  } cases[] = {{0, 0, 13}, {1, 11, 13}, {2, IniReadMarkierFarbe(), 13}, {3, 11, 7}, {4, 7, 13}};
  for (const auto& c : cases) {
    v.SetDrawMode(c.mode);
    ASSERT_EQ(v.SetColourLineType(5, 1), 1);
    v.LineOut({0, 0, 0}, {10, 0, 0}, 0, 0);
    EXPECT_EQ(out.primitives.back().attributes.lineColour, c.colour) << c.mode;
    EXPECT_EQ(out.primitives.back().attributes.drawMode, c.rop) << c.mode;
  }

  v.SetDrawMode(1);
  v.SetLayer(plain);
  EXPECT_EQ(v.SetColourLineType(0, 1), 0);  // colour 0 draws nothing
  v.SetSubstituteColour(1);
  VisitorGraf::DisplayOptions options = v.GetDisplayOptions();
  options[5] = 9;
  v.SetDisplayOptions(options);
  EXPECT_EQ(v.SetColourLineType(0, 1), 1);
  EXPECT_EQ(v.deviceColour, 9);

  // A fill in the marker mode is drawn in XOR; the copy pen comes back.
  v.SetDrawMode(2);
  Punkt3D square[4] = {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}, {10, 20, 0}};
  v.FillBegin();
  for (const Punkt3D& p : square) v.FillPoint(p);
  v.FillPoint(square[0]);
  v.FillEnd(0);
  EXPECT_EQ(out.primitives.back().kind, "fill");
  EXPECT_EQ(out.primitives.back().attributes.drawMode, 7);
  EXPECT_EQ(out.Current().drawMode, 13);

  // An elliptic arc with parallel axes is the chord from start to end.
  const size_t before = out.primitives.size();
  v.EllipticArcOut({50, 50, 0}, {60, 50, 0}, {40, 50, 0}, {10, 0, 0}, {20, 0, 0}, 0, 0);
  ASSERT_EQ(out.primitives.size(), before + 1);
  EXPECT_EQ(out.primitives.back().kind, "line");
  EXPECT_EQ(out.primitives.back().values, (std::vector<double>{60, 50, 40, 50}));
  g_LayerTable.Reset();
}

// The device lines a screen output draws, noted in order.
class DeviceLineNotes : public DcOutput {
 public:
  std::vector<std::array<double, 4>> lines;

 protected:
  void DrawDeviceLine(double x1, double y1, double x2, double y2) override {
    lines.push_back({x1, y1, x2, y2});
    DcOutput::DrawDeviceLine(x1, y1, x2, y2);
  }
};

// A segment taken whole by the drawing visitor reaches the device at the very
// coordinates the full clip and projection give it, and a segment that needs
// the clip is not taken whole: per view (plain, with depth limits, with a
// height range) a table of segments inside, on the border, across and
// outside the window, near zero depth, on and across the depth limits and
// the height range.
TEST(VisitorDrawSegments, SegmentsTakenWholeReachTheDeviceAsThroughTheFullClip) {
  struct View {
    const char* name;
    int32_t viewKind, viewId;
    double depthLow, depthHigh;
    int32_t rangeActive;
    double rangeLow, rangeHigh;
  };
  const View views[] = {
      {"plain", 0, 0, 0, 0, 0, 0, 0},
      {"depth limits", 6, 3, -5, 0, 0, 0, 0},
      {"height range", 0, 0, 0, 0, 1, 0, 3},
  };
  struct Segment {
    Punkt3D a, b;
    // Taken whole in the plain view, with the depth limits, with the range;
    // in the same views, given back as it is (drawn from the caller's points).
    bool whole[3];
    bool asItIs[3];
  };
  const Segment segments[] = {
      {{10, 10, 0}, {150, 120, 0}, {true, true, false}, {true, true, false}},                   // inside
      {{0, 0, 0}, {199, 199, 0}, {true, true, false}, {true, true, false}},                     // on the border
      {{-50, 100, 0}, {250, 100, 0}, {true, true, false}, {true, true, false}},                 // across the window
      {{-50, -10, 0}, {-10, -50, 0}, {true, true, false}, {true, true, false}},                 // outside it
      {{20, 30, 0.0000004}, {80, 30, -0.0000004}, {true, true, false}, {false, false, false}},  // next to zero depth
      {{20, 35, -0.0}, {80, 35, 0}, {true, true, false}, {false, false, false}},                // at zero depth below
      {{20, 40, -5}, {80, 40, -0.5}, {true, true, false}, {true, true, false}},                 // on the lower limit
      {{20, 50, -5.0000004}, {80, 50, -3}, {true, true, false}, {true, false, false}},          // next to it
      {{20, 60, -8}, {80, 60, -2}, {true, false, false}, {true, false, false}},                 // across it
      {{20, 70, 1}, {80, 70, 2}, {true, false, false}, {true, false, false}},                   // above the limits
      {{20, 80, 2}, {80, 80, 2}, {true, false, false}, {true, false, false}},                   // within the range
      {{20, 90, -1}, {80, 90, 4}, {true, false, false}, {true, false, false}},                  // across the range
  };
  InitScreenKinds();
  for (int v = 0; v < 3; ++v) {
    RasterCanvas canvas{200, 200};
    DeviceLineNotes out;
    DrawOntoCanvas(out, canvas);
    VisitorDraw visitor;
    visitor.SetOutput(&out);
    AView& view = visitor.View();
    view.viewKind = views[v].viewKind;
    view.viewId = views[v].viewId;
    view.depthLow = views[v].depthLow;
    view.depthHigh = views[v].depthHigh;
    view.rangeActive = views[v].rangeActive;
    view.rangeLow = views[v].rangeLow;
    view.rangeHigh = views[v].rangeHigh;
    for (const Segment& s : segments) {
      SCOPED_TRACE(std::string(views[v].name) + ": " + std::to_string(s.a.x) + "," + std::to_string(s.a.y) + "," +
                   std::to_string(s.a.z));
      Punkt3D wa, wb, fa, fb;
      const bool whole = visitor.TakeSegmentWhole(s.a, s.b, wa, wb);
      EXPECT_EQ(whole, s.whole[v]);
      const bool asItIs = visitor.KeepsSegmentAsItIs(s.a, s.b);
      EXPECT_EQ(asItIs, s.asItIs[v]);
      if (asItIs) {
        ASSERT_TRUE(whole);
        EXPECT_EQ(std::memcmp(&wa, &s.a, sizeof wa), 0);
        EXPECT_EQ(std::memcmp(&wb, &s.b, sizeof wb), 0);
      }
      out.lines.clear();
      const int32_t kept = visitor.ClipSegment(s.a, s.b, fa, fb);
      if (kept) out.DrawLine(fa.x, fa.y, fb.x, fb.y);
      const auto full = out.lines;
      if (whole) {
        ASSERT_EQ(kept, 1);
        EXPECT_EQ(std::memcmp(&wa, &fa, sizeof wa), 0);
        EXPECT_EQ(std::memcmp(&wb, &fb, sizeof wb), 0);
      }
      out.lines.clear();
      visitor.Line3D(s.a, s.b, 0, 0);
      ASSERT_EQ(out.lines.size(), full.size());
      for (std::size_t i = 0; i < full.size(); ++i)
        EXPECT_EQ(std::memcmp(out.lines[i].data(), full[i].data(), sizeof full[i]), 0);
    }
  }
}

}  // namespace
