#include "kernel/dimension_block.h"
#include "kernel/dimension_frame.h"
#include "kernel/points.h"
#include "model/AoBemassung.h"
#include "kernel/object_table.h"
#include "kernel/startup.h"
#include "model/AoLine.h"
#include "model/AoMarker.h"
#include "model/BemText.h"
#include "model/DimensionBuild.h"
#include "model/ModelObjectEnv.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<int32_t> Stored(int32_t h, int32_t max = 1200) {
  std::vector<int32_t> v(static_cast<std::size_t>(max));
  int32_t n = 0;
  if (h > 0) MEMGETI(h, v.data(), max, n);
  v.resize(static_cast<std::size_t>(n));
  return v;
}
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}
std::vector<double> StoredReals(int32_t h) {
  const std::vector<int32_t> w = Stored(h);
  std::vector<double> v(w.size() / 2);
  std::memcpy(v.data(), w.data(), v.size() * sizeof(double));
  return v;
}
struct XYZ {
  double x, y, z;
};
XYZ At(int32_t n) {
  XYZ p{};
  PKTGET(n, p.x, p.y, p.z);
  return p;
}
int32_t Text(const std::u16string& after, double along = 0.5) {
  BemText t;
  t.along = along;
  t.after = after;
  return t.Store();
}
BemText LoadText(int32_t h) {
  BemText t;
  t.Load(h, false);
  return t;
}

struct Chain {
  int32_t layer, view, figures, style, own, dist, points, texts;
  explicit Chain(int32_t record) { GETMK(record, layer, view, figures, style, own, dist, points, texts); }
};

// Dimensions in the plane z = 0 with the frame on the world axes; the
// measured points belong to elements (one use each).
class DimensionBuildTest : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    std::memset(static_cast<void*>(&CBEMA), 0, sizeof CBEMA);
  }
  static int32_t Measured(double x, double y) {
    const int32_t p = NewPoint(x, y, 0);
    PKTUSE(p, 1);
    return p;
  }
  // Reference points 1 to 4 at the origin, (1, 0), (0, 1) and D.
  static void Frame(double dx = 1, double dy = 0) { NewFramePointsAlong(0, 0, 0, dx, dy); }
  // A point taken over by a replacement in a new operation.
  static int32_t Replace(int32_t p, double x, double y) {
    const int32_t q = Measured(x, y);
    PKTSETTAG(p, q);
    Orphan(p);
    return q;
  }
  static void NewOperation() { PKTSETTAG(0, 0); }
  // The point's element is gone.
  static void Orphan(int32_t p) {
    int32_t refs = 0, uses = 0;
    for (Counts(p, refs, uses); uses > 0; Counts(p, refs, uses)) PKTUSE(p, -1);
  }

  // A chain over measured points (x, y) with text i on the segment ending at point i.
  int32_t BuildChain(const std::vector<std::pair<double, double>>& at, const std::vector<int32_t>& texts,
                     float overhang = 0) {
    Frame();
    KernelDimensionBlock& b = CBEMA;
    b.chainParams[11] = 3;
    SetParamReal(b.chainParams, 19, overhang);
    b.layer = 2;
    BEMRAHMEN();
    b.NPKT = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
      const int32_t p = Measured(at[i].first, at[i].second);
      points_.push_back(p);
      b.newPoints[++b.NPKT] = p;
      b.newDist[b.NPKT] = BEMPKTPAR(p);
      b.newTexts[b.NPKT] = i < texts.size() ? texts[i] : 0;
    }
    int32_t record = 0;
    MKBILDEN(record, 5);
    return record;
  }
  std::vector<XYZ> FigureEnds(int32_t figures) {
    std::vector<XYZ> v;
    for (int32_t cell = figures; cell > 0; cell = LISREST(cell)) {
      int32_t pen = 0, type = 0, pts[2] = {};
      GETLIN(Record(LISVAL(cell)), pen, type, pts);
      EXPECT_EQ(pen, 3);
      v.push_back(At(pts[0]));
      v.push_back(At(pts[1]));
    }
    return v;
  }
  std::vector<int32_t> points_;
};

TEST_F(DimensionBuildTest, ChainSortsMovesItsFrameAndExtendsItsLine) {
  // Given out of order: distances 5, 1, 3.5; equal distances keep their order.
  const int32_t record = BuildChain({{5, 4}, {1, -2}, {3.5, 7}, {5, 1}}, {}, 0.5f);
  const Chain c(record);
  EXPECT_EQ(c.layer, 2);
  EXPECT_EQ(c.view, 5);
  ExpectNear(StoredReals(c.dist), {0, 2.5, 4, 4});
  EXPECT_EQ(Stored(c.points), (std::vector<int32_t>{points_[1], points_[2], points_[0], points_[3]}));
  EXPECT_EQ(Stored(c.style).size(), 31u);
  // Dimension line from 1 to 5, extensions 0.5 beyond both ends.
  const std::vector<XYZ> ends = FigureEnds(c.figures);
  ASSERT_EQ(ends.size(), 6u);
  const double expected[6] = {1, 5, 0.5, 1, 5, 5.5};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(ends[i].x, expected[i], 1e-9) << i;
    EXPECT_NEAR(ends[i].y, 0, 1e-9) << i;
  }
  // The frame moved to the first point: reference points 1 and 4 at 1 and 2.
  const std::vector<int32_t> own = Stored(c.own);
  ASSERT_EQ(own.size(), 4u);
  EXPECT_NEAR(At(own[0]).x, 1, 1e-9);
  EXPECT_NEAR(At(own[1]).x, 2, 1e-9);
  EXPECT_NEAR(At(own[2]).y, 1, 1e-9);
  EXPECT_NEAR(At(own[3]).x, 2, 1e-9);
  // Fewer than 2 points: an empty chain.
  CBEMA.NPKT = 1;
  int32_t empty = 0;
  MKBILDEN(empty, 4);
  const Chain e(empty);
  EXPECT_EQ(e.view, 4);
  EXPECT_EQ(e.figures, 0);
  EXPECT_EQ(e.style, 0);
}

TEST_F(DimensionBuildTest, ChainUpdateFollowsMovedAndDroppedPoints) {
  const int32_t record = BuildChain({{0, 0}, {2.5, 1}, {4, 3}}, {0, Text(u"a"), Text(u"b")});
  int32_t rebuilt = -1;
  BEMAEXPMK(record, rebuilt);
  EXPECT_EQ(rebuilt, 0);  // nothing changed

  // The last point moves by 1 along D: its segment's text loses its numbers.
  NewOperation();
  const int32_t moved = Replace(points_[2], 5, 3);
  BEMAEXPMK(record, rebuilt);
  ASSERT_GT(rebuilt, 0);
  const Chain c(rebuilt);
  ExpectNear(StoredReals(c.dist), {0, 2.5, 5});
  EXPECT_EQ(Stored(c.points), (std::vector<int32_t>{points_[0], points_[1], moved}));
  const std::vector<int32_t> texts = Stored(c.texts);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], 0);
  EXPECT_EQ(LoadText(texts[1]).after, u"a");
  EXPECT_DOUBLE_EQ(LoadText(texts[1]).along, 0.5);
  EXPECT_EQ(LoadText(texts[2]).after, u"b");
  EXPECT_DOUBLE_EQ(LoadText(texts[2]).along, 0);
  EXPECT_EQ(CBEMA.NPKT, 0);

  // The middle point's element is gone: one new segment without text.
  NewOperation();
  Orphan(points_[1]);
  int32_t shorter = 0;
  BEMAEXPMK(rebuilt, shorter);
  ASSERT_GT(shorter, 0);
  const Chain s(shorter);
  EXPECT_EQ(Stored(s.points), (std::vector<int32_t>{points_[0], moved}));
  EXPECT_EQ(Stored(s.texts), (std::vector<int32_t>{0, 0}));

  // One point left: an empty chain.
  NewOperation();
  Orphan(points_[0]);
  int32_t none = 0;
  BEMAEXPMK(shorter, none);
  ASSERT_GT(none, 0);
  EXPECT_EQ(Chain(none).style, 0);
}

TEST_F(DimensionBuildTest, HeightMarksKeepTheirOrderAndRelativeOffsets) {
  Frame();
  KernelDimensionBlock& b = CBEMA;
  HKRAHMEN();
  b.heightLayer = 7;
  SetParamReal(b.heightParams, 16, 2.0f);
  SetParamReal(b.heightParams, 17, 1.0f);
  const double at[3][2] = {{2, 1}, {5, 3}, {7, 1}};
  b.NPKT = 3;
  for (int i = 0; i < 3; ++i) {
    points_.push_back(Measured(at[i][0], at[i][1]));
    b.newPoints[i + 1] = points_.back();
    b.newDist[i + 1] = at[i][0];
    b.newOffsets[i + 1] = at[i][1];
    b.newMarks[i + 1] = 10 + i;
  }
  int32_t record = 0;
  HKBILDEN(record, 5);
  int32_t layer, view, style, own, dist, points, texts, offsets, marks;
  GETHK(record, layer, view, style, own, dist, points, texts, offsets, marks);
  EXPECT_EQ(layer, 7);
  ExpectNear(StoredReals(dist), {0, 3, 5});
  ExpectNear(StoredReals(offsets), {0, 2, 0});
  EXPECT_EQ(Stored(marks), (std::vector<int32_t>{10, 11, 12}));
  const std::vector<int32_t> ownPts = Stored(own);
  ASSERT_EQ(ownPts.size(), 4u);
  EXPECT_NEAR(At(ownPts[0]).x, 2, 1e-9);  // moved by 2 D + 1 R
  EXPECT_NEAR(At(ownPts[0]).y, 1, 1e-9);

  // The first mark's element is gone: word 17 advances by distance / scale.
  NewOperation();
  Orphan(points_[0]);
  int32_t rebuilt = 0;
  BEMAEXPHK(record, rebuilt);
  ASSERT_GT(rebuilt, 0);
  GETHK(rebuilt, layer, view, style, own, dist, points, texts, offsets, marks);
  EXPECT_EQ(Stored(points), (std::vector<int32_t>{points_[1], points_[2]}));
  ExpectNear(StoredReals(dist), {0, 2});
  ExpectNear(StoredReals(offsets), {0, -2});
  const std::vector<int32_t> words = Stored(style);
  float w17 = 0;
  std::memcpy(&w17, &words[16], sizeof w17);
  EXPECT_FLOAT_EQ(w17, 1.0f + 3.0f / 2.0f);
}

TEST_F(DimensionBuildTest, ArcChainMeasuresArcLengthsFromItsStart) {
  Frame();
  KernelDimensionBlock& b = CBEMA;
  BEMRAHMEN();
  b.layer = 1;
  const int32_t arc[2] = {Measured(2, 0), Measured(0, 2)};
  // Given as 180, 0, 90 degrees; start at 0 degrees, end at 180.
  const double at[3][2] = {{-2, 0}, {2, 0}, {0, 2}};
  b.NPKT = 3;
  for (int i = 0; i < 3; ++i) b.newPoints[i + 1] = Measured(at[i][0], at[i][1]);
  b.originX = 3;  // the dimension arc's radius
  int32_t record = 0;
  BKBILDEN(record, 5, arc, 2, 1);
  int32_t layer, view, figures, style, own, dist, points, texts;
  GETBK(record, layer, view, figures, style, own, dist, points, texts);
  const std::vector<double> d = StoredReals(dist);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_NEAR(d[0], 0, 1e-9);
  EXPECT_NEAR(d[1], kPi, 1e-9);
  EXPECT_NEAR(d[2], 2 * kPi, 1e-9);
  const std::vector<int32_t> ownPts = Stored(own);
  ASSERT_EQ(ownPts.size(), 5u);
  EXPECT_EQ(ownPts[3], arc[0]);
  EXPECT_EQ(ownPts[4], arc[1]);
  double sx, sy, ex, ey;
  int32_t loadedView = 0;
  BKLADEN(record, loadedView, sx, sy, ex, ey);
  EXPECT_EQ(loadedView, 5);
  EXPECT_NEAR(sx, 3, 1e-9);
  EXPECT_NEAR(ex, -3, 1e-9);
  EXPECT_NEAR(ey, 0, 1e-9);
}

TEST_F(DimensionBuildTest, AngleDimensionFollowsItsLines) {
  Frame();
  KernelDimensionBlock& b = CBEMA;
  b.angleLayer = 3;
  b.angleParams[1] = 1;
  // Leg points at distance 2 on the two axes.
  int32_t legs[2] = {};
  NewLegPoints(2, 0, 0, 2, 0, legs);
  // Lines given inward: each is ordered outward by the builder.
  const int32_t p[4] = {Measured(3, 0), Measured(1, 0), Measured(0, 1), Measured(0, 3)};
  b.NPKT = 4;
  for (int i = 0; i < 4; ++i) b.newPoints[i + 1] = p[i];
  b.newTexts[1] = Text(u"x");
  int32_t record = 0;
  WKBILDEN(record, 5, legs);
  int32_t layer, view, style, own, points, text;
  GETWK(record, layer, view, style, own, points, text);
  EXPECT_EQ(Stored(points), (std::vector<int32_t>{p[1], p[0], p[2], p[3]}));
  EXPECT_EQ(Stored(own).size(), 5u);

  // The second line moves to x = 1: the vertex follows, the legs keep radius 2.
  NewOperation();
  const int32_t q2 = Replace(p[2], 1, 1), q3 = Replace(p[3], 1, 3);
  int32_t rebuilt = 0;
  BEMAEXPWK(record, rebuilt);
  ASSERT_GT(rebuilt, 0);
  GETWK(rebuilt, layer, view, style, own, points, text);
  EXPECT_EQ(Stored(points), (std::vector<int32_t>{p[1], p[0], q2, q3}));
  const std::vector<int32_t> o = Stored(own);
  ASSERT_EQ(o.size(), 5u);
  EXPECT_NEAR(At(o[0]).x, 1, 1e-9);
  EXPECT_NEAR(At(o[0]).y, 0, 1e-9);
  EXPECT_NEAR(At(o[3]).x, 3, 1e-9);
  EXPECT_NEAR(At(o[4]).x, 1, 1e-9);
  EXPECT_NEAR(At(o[4]).y, 2, 1e-9);
  EXPECT_EQ(LoadText(text).after, u"x");

  // Parallel lines give an empty dimension.
  NewOperation();
  Replace(p[1], 2, 1);
  Replace(p[0], 2, 4);
  int32_t parallel = 0;
  BEMAEXPWK(rebuilt, parallel);
  ASSERT_GT(parallel, 0);
  GETWK(parallel, layer, view, style, own, points, text);
  EXPECT_EQ(style, 0);

  // Loading the rebuilt dimension fills the work block with it.
  GETWK(rebuilt, layer, view, style, own, points, text);
  std::memset(static_cast<void*>(&CBEMA), 0, sizeof CBEMA);
  int32_t loadedView = 0;
  WKLADEN(rebuilt, loadedView);
  EXPECT_EQ(loadedView, 5);
  EXPECT_EQ(b.angleLayer, 3);
  EXPECT_EQ(b.angleParams[1], 1);
  ASSERT_EQ(b.NPKT, 4);
  EXPECT_EQ(b.newPoints[3], q2);
  EXPECT_EQ(b.newTexts[1], text);
  EXPECT_EQ(b.refCount, 5);
}

TEST_F(DimensionBuildTest, OpeningDimensionAnchorsAtItsFirstPointAndEmptiesOnLoss) {
  Frame();
  KernelDimensionBlock& b = CBEMA;
  BEMRAHMEN();
  b.layer = 4;
  const int32_t p = Measured(1, 2), q = Measured(4, 2);
  b.NPKT = 2;
  b.newPoints[1] = p;
  b.newPoints[2] = q;
  b.newTexts[1] = Text(u"F", 0.25);
  int32_t record = 0;
  FKBILDEN(record, 5);
  int32_t layer, view, style, own, points, text;
  GETFK(record, layer, view, style, own, points, text);
  std::vector<int32_t> o = Stored(own);
  ASSERT_EQ(o.size(), 4u);
  EXPECT_NEAR(At(o[0]).x, 1, 1e-9);
  EXPECT_NEAR(At(o[3]).x, 4, 1e-9);

  NewOperation();
  const int32_t moved = Replace(p, 0, 2);
  int32_t rebuilt = 0;
  BEMAEXPFK(record, rebuilt);
  ASSERT_GT(rebuilt, 0);
  GETFK(rebuilt, layer, view, style, own, points, text);
  EXPECT_EQ(layer, 4);
  EXPECT_EQ(Stored(points), (std::vector<int32_t>{moved, q}));
  o = Stored(own);
  EXPECT_NEAR(At(o[0]).x, 0, 1e-9);
  EXPECT_DOUBLE_EQ(LoadText(text).along, 0.25);  // text offsets kept

  NewOperation();
  Orphan(q);
  int32_t empty = 0;
  BEMAEXPFK(rebuilt, empty);
  ASSERT_GT(empty, 0);
  GETFK(empty, layer, view, style, own, points, text);
  EXPECT_EQ(style, 0);

  // Loading the rebuilt dimension fills the work block with it.
  GETFK(rebuilt, layer, view, style, own, points, text);
  std::memset(static_cast<void*>(&CBEMA), 0, sizeof CBEMA);
  b.newTexts[2] = 7;
  int32_t loadedView = 0;
  FKLADEN(rebuilt, loadedView);
  EXPECT_EQ(loadedView, 5);
  EXPECT_EQ(b.layer, 4);
  ASSERT_EQ(b.NPKT, 2);
  EXPECT_EQ(b.newPoints[1], moved);
  EXPECT_EQ(b.newTexts[1], text);
  EXPECT_EQ(b.newTexts[2], 0);
  EXPECT_EQ(b.refCount, 4);
}

TEST_F(DimensionBuildTest, CopiesMeasureTheCopiesOfTheirPointsOrTheOldPoints) {
  // Three markers measured by a chain.
  int32_t list = 0;
  std::vector<int32_t> markerPoints;
  for (double x : {0.0, 2.0, 5.0}) {
    const int32_t p = NewPoint(x, 3, 0);
    int32_t obj = 0;
    PUTMARKER(obj, 1, 0, 2, 1, p, 1.0);
    markerPoints.push_back(p);
    LISAPPEND(list, obj);
  }
  Frame();
  KernelDimensionBlock& b = CBEMA;
  BEMRAHMEN();
  b.NPKT = 3;
  for (int i = 0; i < 3; ++i) {
    b.newPoints[i + 1] = markerPoints[static_cast<std::size_t>(i)];
    b.newDist[i + 1] = BEMPKTPAR(b.newPoints[i + 1]);
  }
  b.newTexts[2] = Text(u"t");
  int32_t record = 0, chain = 0;
  MKBILDEN(record, 5);
  NEWOBJ(chain, 2, 11, 1, record);
  double m[16];
  KernelIdentity(m);
  m[13] = 10;  // moved by 10 across the dimension line

  // With its markers: the copy measures the copied markers' points.
  int32_t withMarkers = list;
  LISAPPEND(withMarkers, chain);
  MANPINIT();
  const std::vector<int32_t> copies = [&] {
    std::vector<int32_t> v;
    for (int32_t c = KOPOBJLISM(withMarkers, m, 0, 0); c > 0; c = LISREST(c)) v.push_back(LISVAL(c));
    return v;
  }();
  ASSERT_EQ(copies.size(), 4u);
  const Chain copied(Record(copies[3]));
  const std::vector<int32_t> pts = Stored(copied.points);
  ASSERT_EQ(pts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(pts[static_cast<std::size_t>(i)], markerPoints[static_cast<std::size_t>(i)]);
    EXPECT_NEAR(At(pts[static_cast<std::size_t>(i)]).y, 13, 1e-9);
  }
  ExpectNear(StoredReals(copied.dist), {0, 2, 5});
  EXPECT_EQ(LoadText(Stored(copied.texts)[1]).after, u"t");
  EXPECT_NEAR(At(Stored(copied.own)[0]).y, 10, 1e-9);

  // Alone: a moved chain that still measures the old points.
  MANPINIT();
  const int32_t alone = KOPOBJLISM(List({chain}), m, 0, 0);
  ASSERT_GT(alone, 0);
  const Chain moved(Record(LISVAL(alone)));
  EXPECT_EQ(Stored(moved.points), markerPoints);
  EXPECT_NEAR(At(Stored(moved.own)[0]).y, 10, 1e-9);
}

}  // namespace
