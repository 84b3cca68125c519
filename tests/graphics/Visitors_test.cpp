#include "graphics/Visitor3D.h"

#include "graphics/DrawServices.h"
#include "graphics/ScreenStartup.h"
#include "graphics/ScreenKernelServices.h"
#include "graphics/VisitorExtent.h"
#include "graphics/VisitorGehTest.h"
#include "graphics/VisitorGraf.h"
#include "graphics/VisitorView.h"
#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreChanges.h"
#include "store/StoreTestEnv.h"

#include "app/MessageRecorder.h"
#include "geom/GeomKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

int32_t Line3(double x1, double y1, double z1, double x2, double y2, double z2) {
  int32_t obj = 0;
  const int32_t points[2] = {PktMemNew(x1, y1, z1), PktMemNew(x2, y2, z2)};
  PUTLIN(obj, 1, 1, points);
  return obj;
}

int32_t WallOnLayer(int32_t layer) {
  const int32_t edges[1] = {LISPUSH(0, Line3(0, 0, 0, 10, 0, 0))};
  int32_t obj = 0;
  PUTWAND(obj, layer, 0, edges, 1, nullptr, 0, 0, 0, 0, 0);
  return obj;
}

// Records the walk: brackets, typed visits and message boxes.
class WalkRecorder : public VisitorGraf {
 public:
  void BeginObject(ObjRef& r) override { log.push_back("begin " + std::to_string(r.objectNumber)); }
  int32_t EndObject(ObjRef& r) override {
    log.push_back("end " + std::to_string(r.objectNumber));
    return 5;
  }
  void VisitWand(Ao::Wand& w) override { log.push_back("wall " + std::to_string(w.layer)); }
  void VisitLine(Ao::Line&) override { log.push_back("line"); }
  std::vector<std::string> log;
};

// The program's message boxes, taken where the GUI would show them.
class Messages : public MessageRecorder {
 public:
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const BoxRequest& b : boxes) shown.push_back(b.caption + ": " + b.text);
    return shown;
  }
};

class VisitorsTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    InitScreenKinds();
  }
};

TEST_F(VisitorsTest, TheWalkFiltersByPresenceAndLayerAndReportsUnknownKinds) {
  WalkRecorder v;
  EXPECT_EQ(v.VisitList(0, 0), 0);
  EXPECT_TRUE(v.log.empty());

  const int32_t off = WallOnLayer(~3), on = WallOnLayer(3);
  int32_t hidden = 0;
  NEWOBJ(hidden, 1, 1, 0, 0);
  EXPECT_EQ(v.VisitObject(hidden, 0), 0);
  EXPECT_TRUE(v.log.empty());

  EXPECT_EQ(v.VisitObject(off, 0), 5);
  EXPECT_EQ(v.VisitObject(on, 0), 5);
  const std::vector<std::string> expected = {"begin " + std::to_string(off), "end " + std::to_string(off),
                                             "begin " + std::to_string(on), "wall 3", "end " + std::to_string(on)};
  EXPECT_EQ(v.log, expected);
  v.log.clear();
  v.layerTestOff = 1;
  v.VisitObject(off, 0);
  EXPECT_EQ(v.log.at(1), "wall -4");
  EXPECT_EQ(v.depth, 0);

  Messages messages;
  int32_t unknown = 0;
  NEWOBJ(unknown, 1, 6, 1, 0);
  v.log.clear();
  v.VisitObject(unknown, 0);
  ASSERT_EQ(messages.Shown().size(), 1u);
  EXPECT_EQ(messages.Shown()[0], "Visitor3D: VisUnKnown! id: " + std::to_string(unknown) + ", type: 1, subtype: 6");
  EXPECT_EQ(v.log.size(), 2u);  // still bracketed
}

// The pens of the lines a walk visits, in order; at one object a visit
// may change a store (a later line's pen, or hide a later line).
class PenRecorder : public VisitorGraf {
 public:
  void VisitLine(Ao::Line& line) override {
    pens.push_back(line.pen);
    if (line.ref && line.ref->objectNumber == changeAt && change) change();
  }
  std::vector<int32_t> pens;
  int32_t changeAt = 0;
  std::function<void()> change;
};

class CountingTrace : public tirk::store::ReadTrace {
 public:
  void Read(tirk::store::StoreKind, int32_t, int32_t) override { ++reads; }
  int reads = 0;
};

// A whole walk keeps what it read for the next walk of the list while the
// stores stay as they were: every walk must still see the drawing as it is
// now, whether a change came between two walks or from a visit within one.
TEST_F(VisitorsTest, AWalkSeesEveryChangeOfTheStoresBetweenAndWithinWalks) {
  std::vector<int32_t> lines;
  int32_t list = 0;
  for (int i = 0; i < 200; ++i) lines.push_back(Line3(i, 0, 0, i, 1, 0));
  for (int i = 199; i >= 0; --i) list = LISPUSH(list, lines[static_cast<std::size_t>(i)]);
  const auto setPen = [](int32_t obj, int16_t pen) {
    ObjRef r(obj, 0);
    Ao::Line line(&r);
    line.pen = pen;
    line.Update();
  };
  const auto walk = [&](PenRecorder& v) {
    v.pens.clear();
    v.VisitList(list, 0);
    return v.pens;
  };
  // What a live walk sees (a read trace keeps every walk live).
  const auto live = [&]() {
    CountingTrace trace;
    tirk::store::ScopedReadTrace scope(&trace);
    PenRecorder v;
    std::vector<int32_t> pens = walk(v);
    EXPECT_GT(trace.reads, 400);
    return pens;
  };
  for (int i = 0; i < 200; ++i) setPen(lines[static_cast<std::size_t>(i)], static_cast<int16_t>(i % 50 + 1));
  PenRecorder v;
  const std::vector<int32_t> first = walk(v);
  ASSERT_EQ(first.size(), 200u);
  EXPECT_EQ(first, live());
  const uint64_t kept = Visitor3D::KeptWalks();
  EXPECT_EQ(walk(v), first);  // from what the first walk kept
  EXPECT_EQ(walk(v), first);
  EXPECT_EQ(Visitor3D::KeptWalks(), kept + 2);

  // Between walks: a pen, a hidden line, a line shown again.
  setPen(lines[7], 99);
  std::vector<int32_t> want = live();
  EXPECT_EQ(want[7], 99);
  EXPECT_EQ(walk(v), want);
  ObjRef(lines[20], 0).Hide();
  want = live();
  EXPECT_EQ(want.size(), 199u);
  EXPECT_EQ(walk(v), want);
  EXPECT_EQ(walk(v), want);
  ObjRef(lines[20], 0).Show();
  want = live();
  EXPECT_EQ(want.size(), 200u);
  EXPECT_EQ(walk(v), want);

  // Within a walk, at line 100: the next line's pen (its record rewritten:
  // the walk stays kept), a later line hidden (its table entry: the rest of
  // the walk is live), a line taken out of the list.
  walk(v);  // kept again
  v.changeAt = lines[100];
  v.change = [&] { setPen(lines[101], 77); };
  uint64_t before = Visitor3D::KeptWalks();
  std::vector<int32_t> seen = walk(v);
  ASSERT_EQ(seen.size(), 200u);
  EXPECT_EQ(seen[101], 77);
  EXPECT_EQ(Visitor3D::KeptWalks(), before + 1);
  v.change = [&] { ObjRef(lines[150], 0).Hide(); };
  seen = walk(v);
  EXPECT_EQ(seen.size(), 199u);
  v.change = nullptr;
  EXPECT_EQ(walk(v), live());
  before = Visitor3D::KeptWalks();
  EXPECT_EQ(walk(v).size(), 199u);
  EXPECT_EQ(Visitor3D::KeptWalks(), before + 1);
  // the cell of line 120 skipped: the list goes from line 119 to line 121
  v.change = [&] {
    int32_t cursor = list, obj = 0, cell = 0;
    for (int i = 0; i <= 119; ++i) {
      cell = cursor;
      MemListNext(cursor, obj);
    }
    int32_t* words = MemLockWords(cell, 2, 1);
    words[1] = LISREST(cursor);
    MemUnlockWords(cell, 2, 1);
  };
  seen = walk(v);
  v.change = nullptr;
  EXPECT_EQ(seen.size(), 198u);
  EXPECT_EQ(walk(v), live());
  EXPECT_EQ(walk(v).size(), 198u);
}

TEST(VisitorView, ProjectionDepthLimitsAndHeightRange) {
  VisitorView v;
  Punkt3D out;
  ASSERT_EQ(v.ProjectPoint({1, 2, 3}, out), 1);
  EXPECT_EQ(out, Punkt3D(1, 2, 3));

  v.View().viewKind = 6;
  v.View().depthLow = -5;
  v.View().depthHigh = 0;
  EXPECT_EQ(v.ProjectPoint({0, 0, 0.0000005}, out), 1);
  EXPECT_EQ(v.ProjectPoint({0, 0, 1}, out), 0);
  EXPECT_EQ(v.ProjectPoint({0, 0, -5}, out), 1);

  v.View().viewKind = 0;
  v.View().rangeActive = 1;
  v.View().rangeLow = 0;
  v.View().rangeHigh = 3;
  ASSERT_EQ(v.ProjectPoint({0, 0, 3.0000004}, out), 1);
  EXPECT_EQ(out.z, 3.0);
  EXPECT_EQ(v.ProjectPoint({0, 0, 3.1}, out), 0);
  v.View().SetEnabled(0);
  EXPECT_EQ(v.ProjectPoint({0, 0, 3.1}, out), 1);
}

TEST_F(VisitorsTest, BlocksAreTestedAgainstTheHeightRangeByTheirExtent) {
  VisitorView v;
  const int32_t flat[1] = {LISPUSH(0, Line3(0, 0, 3, 5, 0, 3))};
  const int32_t tall[1] = {LISPUSH(0, Line3(0, 0, -1, 0, 0, 4))};
  const int32_t above[1] = {LISPUSH(0, Line3(0, 0, 3.5, 1, 0, 5))};
  const int32_t onFloor[1] = {LISPUSH(0, Line3(0, 0, 0, 5, 0, 0))};
  const int32_t belowFloor[1] = {LISPUSH(0, Line3(0, 0, -0.01, 5, 0, -0.01))};
  EXPECT_EQ(v.BlockInView(above, 1), 1);  // no range: everything
  v.View().rangeActive = 1;
  v.View().rangeLow = 0;
  v.View().rangeHigh = 3;
  EXPECT_EQ(v.BlockInView(flat, 1), 1);
  EXPECT_EQ(v.BlockInView(tall, 1), 1 + 2 + 4);
  EXPECT_EQ(v.BlockInView(above, 1), 0);
  // A flat item on the floor of the band (a door's swing) is inside, one just below is not.
  EXPECT_EQ(v.BlockInView(onFloor, 1), 1);
  EXPECT_EQ(v.BlockInView(belowFloor, 1), 0);
  EXPECT_EQ(VisitorView::HeightsInRange(3, 3, 0, 3), 1);
  EXPECT_EQ(VisitorView::HeightsInRange(0, 0, 0, 3), 1);
  EXPECT_EQ(VisitorView::HeightsInRange(-0.01, -0.01, 0, 3), 0);
  EXPECT_EQ(VisitorView::HeightsInRange(-1, 0, 0, 3), 0);
  EXPECT_EQ(VisitorView::HeightsInRange(3, 5, 0, 3), 0);
}

// The geometry engine's openings ask the run's visitor through the
// installed services: a layer switched off, or a placement outside the
// height range, cuts no hole.
TEST_F(VisitorsTest, TheGeometryEngineAsksTheRunsVisitor) {
  GeomKernel& k = GetGeomKernel();
  VisitorView v;
  EXPECT_EQ(k.LayerVisible(&v, 3), 1);
  EXPECT_EQ(k.LayerVisible(&v, ~3), 0);
  ++v.layerTestOff;
  EXPECT_EQ(k.LayerVisible(&v, ~3), 1);
  --v.layerTestOff;
  EXPECT_EQ(k.LayerVisible(nullptr, ~3), 0);
  int32_t above = LISPUSH(0, Line3(0, 0, 3.5, 1, 0, 5));
  int32_t inside = LISPUSH(0, Line3(0, 0, 1, 5, 0, 2));
  EXPECT_NE(k.BlockInView(&v, above), 0);  // no range: everything
  v.View().rangeActive = 1;
  v.View().rangeLow = 0;
  v.View().rangeHigh = 3;
  EXPECT_EQ(k.BlockInView(&v, above), 0);
  EXPECT_NE(k.BlockInView(&v, inside), 0);
}

TEST(VisitorView, NestedPlacementsMultiplyAndAreUndoneInOrder) {
  VisitorView v;
  Trafo3D shift;
  shift.m[3] = 10;
  {
    ModelTransformScope outer(v, shift, 0);
    {
      ModelTransformScope inner(v, shift, 1);
      Punkt3D out;
      v.ProjectPoint({1, 0, 0}, out);
      EXPECT_EQ(out.x, 21);
      EXPECT_EQ(v.importMatrix.m[3], 20);
    }
    EXPECT_EQ(v.transformKind, 1);
    EXPECT_EQ(v.importMatrix.m[3], 0);
  }
  EXPECT_EQ(v.transformKind, 0);
  EXPECT_EQ(v.modelTransformed, 0);
}

// Counts the output stage's lines; the chord tolerance is set by the test.
class LineCounter : public VisitorGraf {
 public:
  double ChordTolerance() override { return tolerance; }
  void LineOut(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) override {
    lines.push_back({a, b, tagA, tagB});
  }
  struct Seg {
    Punkt3D a, b;
    int32_t tagA, tagB;
  };
  double tolerance = 1.0;
  std::vector<Seg> lines;
};

TEST(VisitorGraf, PolylinesPolygonsAndChords) {
  LineCounter v;
  Punkt3D one[1] = {{0, 0, 0}};
  v.Polyline3D(1, one, nullptr);
  EXPECT_TRUE(v.lines.empty());
  Punkt3D tri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const int32_t tags[3] = {7, 8, 9};
  v.Polygon3D(3, tri, tags);
  ASSERT_EQ(v.lines.size(), 3u);
  EXPECT_EQ(v.lines[2].a, tri[2]);
  EXPECT_EQ(v.lines[2].b, tri[0]);
  EXPECT_EQ(v.lines[2].tagB, 7);

  // A floor-plan view cannot show a tilted circle as an ellipse: chords.
  v.View().viewKind = 8;
  const Punkt3D u(1000, 0, 1), w(0, 1000, 0);
  v.lines.clear();
  v.tolerance = 1e-9;  // far finer than the cap
  v.Ellipse3D({0, 0, 0}, u, w, 4);
  EXPECT_EQ(v.lines.size(), 2001u);
  EXPECT_EQ(v.lines.front().tagA, 4);
  EXPECT_EQ(v.lines.back().tagB, 4);
  v.lines.clear();
  v.tolerance = 2000;  // radius below the tolerance: one chord from start to start
  v.Ellipse3D({0, 0, 0}, u, w, 0);
  ASSERT_EQ(v.lines.size(), 1u);
  EXPECT_EQ(v.lines[0].a, v.lines[0].b);
  v.lines.clear();
  v.tolerance = 1;
  v.EllipticArc3D({0, 0, 0}, {1000, 0, 1}, {1000, 0, 1}, u, w, 0, 0);  // sweep 0
  ASSERT_EQ(v.lines.size(), 1u);
  EXPECT_NEAR(Distance(v.lines[0].a, v.lines[0].b), 0.0, 1e-9);
}

TEST_F(VisitorsTest, ExtentsCoverWhatWouldBeDrawn) {
  VisitorExtent e(0);
  e.VisitList(0, 0);
  EXPECT_EQ(e.extent.xmin, 1e20);
  EXPECT_EQ(e.extent.xmax, -1e20);

  e.Ellipse3D({10, 0, 5}, {2, 0, 0}, {0, 2, 0}, 0);
  EXPECT_NEAR(e.extent.xmin, 8, 1e-12);
  EXPECT_NEAR(e.extent.xmax, 12, 1e-12);
  EXPECT_NEAR(e.extent.ymin, -2, 1e-12);
  EXPECT_NEAR(e.extent.ymax, 2, 1e-12);
  EXPECT_EQ(e.extent.zmin, 5);
  EXPECT_EQ(e.extent.zmax, 5);

  // A wall on a switched-off layer counts; a picture does not.
  const int32_t list = LISPUSH(0, WallOnLayer(~2));
  double box[6];
  ObjListExtent(list, box[0], box[1], box[2], box[3], box[4], box[5]);
  EXPECT_EQ(box[0], 0);
  EXPECT_EQ(box[3], 10);
  // The kernel asks through its services (the extent written into a
  // drawing, the views' extents) and gets the same box.
  ScreenKernelServices screen;
  KernelServices* previous = SetKernelServices(&screen);
  double asked[6] = {};
  Services().ObjListExtentInView(0, list, asked);
  SetKernelServices(previous);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(asked[i], box[i]) << i;
  Punkt3D far[4] = {{1e6, 1e6, 0}, {1e6 + 1, 1e6, 0}, {1e6 + 1, 1e6 + 1, 0}, {1e6, 1e6 + 1, 0}};
  VisitorExtent p(0);
  p.Picture3D(nullptr, far);
  EXPECT_EQ(p.extent.IsEmpty(), 1);
}

// The window test of an opened drawing: the walk ends at the first line
// that brings the extent into the window; a window beside every line gets
// the whole extent, the box the full walk measures. A window between two
// lines meets their extent though it shows neither of them.
TEST_F(VisitorsTest, TheWindowTestEndsAtTheFirstObjectInTheWindowAndOtherwiseMeasuresAll) {
  ScreenKernelServices screen;
  KernelServices* previous = SetKernelServices(&screen);
  const int32_t lines[3] = {Line3(0, 0, 0, 1, 1, 0), Line3(100, 100, 0, 101, 102, 0), Line3(-50, 30, 2, -49, 31, 7)};
  int32_t list = 0;
  for (int i = 2; i >= 0; --i) list = LISPUSH(list, lines[i]);
  double whole[6];
  Services().ObjListExtentInView(1, list, whole);
  struct Case {
    double window[4];
    int32_t meets;
    double xmax;  // of the box handed back
  };
  const Case cases[] = {
      {{0.5, 0.5, 2, 2}, 1, 1},          // the first line: the walk stops there
      {{100, 100, 200, 200}, 1, 101},    // the second
      {{-1000, -1000, -900, -900}, 0, 101},  // beside all: the whole extent
      {{40, 40, 60, 60}, 1, 101},        // between the lines, within their extent
  };
  for (const Case& c : cases) {
    double box[6] = {};
    EXPECT_EQ(Services().ObjListMeetsWindowInView(list, c.window, box), c.meets) << c.window[0];
    EXPECT_EQ(box[3], c.xmax) << c.window[0];
    if (c.meets == 0) {
      for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], whole[i]) << i;
    }
    // The services' default measures everything first and answers the same.
    double all[6];
    EXPECT_EQ(screen.KernelServices::ObjListMeetsWindowInView(list, c.window, all), c.meets) << c.window[0];
  }
  double none[6];
  const double window[4] = {0, 0, 1, 1};
  EXPECT_EQ(Services().ObjListMeetsWindowInView(0, window, none), 0);
  EXPECT_EQ(none[0], 1e20);
  SetKernelServices(previous);
}

std::vector<int32_t>& FaceTestCounts() {
  static std::vector<int32_t> counts;
  return counts;
}

TEST_F(VisitorsTest, TheFaceTestGetsTheFaceListsOfBodiesOnVisibleLayers) {
  int32_t record = 0, solid = 0;
  PUTVOLL(record, 0, 0, 0, 0, 0, 0);
  NEWOBJ(solid, 2, 1, 1, record);
  int32_t list = LISPUSH(0, WallOnLayer(~1));
  list = LISPUSH(list, WallOnLayer(1));
  list = LISPUSH(list, solid);
  FaceTestCounts().clear();
  const GehTestRoutine previous =
      SetGehTest([](const int32_t*, const int32_t& count, const int32_t&) { FaceTestCounts().push_back(count); });
  VisitorGehTest v;
  v.VisitList(list, 0);
  SetGehTest(previous);
  EXPECT_EQ(FaceTestCounts(), (std::vector<int32_t>{1, 9}));
}

}  // namespace
