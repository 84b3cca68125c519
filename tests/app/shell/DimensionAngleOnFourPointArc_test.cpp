// The angle dimension on an arc through four points, entered as a user
// enters it on the program's document with the program's kernel, drawing
// and undo services: the arc has no centre point, so the dimension's own
// vertex, at the centre of the arc's circle, is the common point of its
// legs; it is saved and read back, taken back and brought back, and when it
// goes for good it leaves no point behind.
#include "DimensionDrawing.h"
#include "graphics/VisitorGraf.h"
#include "model/AoBemassung.h"
#include "kernel/points.h"
#include "store/ListValues.h"
#include "store/MemMem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace dimensiondrawing;

constexpr int32_t kUndo = 1020;
constexpr int32_t kRedo = 1021;
constexpr double kPi = std::numbers::pi;

// The arc about (10, 5) of radius 12 from 20 to 110 degrees, through its
// points at 50 and 80 degrees, in the empty lower left corner.
constexpr XY kCentre{10, 5};
constexpr double kRadius = 12;
XY OnCircle(double r, double degrees) {
  const double a = degrees * kPi / 180;
  return {kCentre.x + r * std::cos(a), kCentre.y + r * std::sin(a)};
}

struct AngleRecord {
  int32_t object = 0;
  std::vector<int32_t> own, measured;
};

int32_t LivePoints() {
  int32_t n = 0;
  for (int32_t p = 1; p <= PktMemCount(); ++p) n += PKTGETREF(p) > 0;
  return n;
}

// The texts an element draws.
class TextRecorder : public VisitorGraf {
 public:
  TextRecorder() { visitorKind = 1; }
  void TextOut(Punkt3D[6], const char16_t* text, const int32_t*) override { texts.emplace_back(text); }
  std::vector<std::u16string> texts;
};

class AngleOnFourPointArc : public DimensionDrawing {
 protected:
  void SetUp() override {
    DimensionDrawing::SetUp();
    RegisterTableCommands(view->Manager(), {kUndo, kRedo});
    std::vector<XY> at;
    for (double d : {20.0, 50.0, 80.0, 110.0}) at.push_back(OnCircle(kRadius, d));
    FourPointArc(at);
    arcStart = at[0];
    arcEnd = at[3];
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    DimensionDrawing::TearDown();
  }
  // Winkelmaß: the arc picked at 65 degrees, the dimension arc at radius 8,
  // its text on the bisector.
  void Enter() { Enter(OnCircle(kRadius, 65), OnCircle(8, 65)); }
  void Enter(XY onArc, XY arc) {
    Set(kParDimensionKind, 6);
    Run(kDimensionInput);
    Pick(onArc.x, onArc.y);
    Pick(arc.x, arc.y);
    Pick(arc.x, arc.y);
    view->Manager().EndBelowKind(*view, 9, 1);
  }
  static AngleRecord Angle() {
    AngleRecord r;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls != 2 || e.type != 13 || e.act <= 0) continue;
      int32_t layer = 0, view = 0, style = 0, own = 0, points = 0, text = 0;
      GETWK(e.rec, layer, view, style, own, points, text);
      r.object = obj;
      r.own = Ints(own);
      r.measured = Ints(points);
    }
    return r;
  }
  // The record measures 90 degrees at the arc's centre from its start to its
  // end, its vertex its own point and its legs through the arc's ends.
  void ExpectTheAngle(const AngleRecord& r) {
    ASSERT_GT(r.object, 0) << "no angle dimension";
    ASSERT_EQ(r.own.size(), 5u);
    ASSERT_EQ(r.measured.size(), 3u);
    EXPECT_EQ(r.measured[0], r.own[0]) << "the legs' common point is not the dimension's own vertex";
    const XY v = At(r.own[0]), a = At(r.own[3]), b = At(r.own[4]);
    EXPECT_NEAR(v.x, kCentre.x, 1e-9);
    EXPECT_NEAR(v.y, kCentre.y, 1e-9);
    for (const XY& leg : {a, b}) EXPECT_NEAR(std::hypot(leg.x - v.x, leg.y - v.y), 8, 1e-9);
    // The angle as its generator measures it, counter-clockwise from A to B,
    // against the one the arc's ends span about the circle's centre.
    double drawn = std::atan2(b.y - v.y, b.x - v.x) - std::atan2(a.y - v.y, a.x - v.x);
    if (drawn <= 0) drawn += 2 * kPi;
    double spanned = std::atan2(arcEnd.y - kCentre.y, arcEnd.x - kCentre.x) -
                     std::atan2(arcStart.y - kCentre.y, arcStart.x - kCentre.x);
    if (spanned <= 0) spanned += 2 * kPi;
    EXPECT_NEAR(drawn, spanned, 1e-9);
    EXPECT_NEAR(drawn, kPi / 2, 1e-9);
    const XY s = At(r.measured[1]), e = At(r.measured[2]);
    EXPECT_NEAR(s.x, arcStart.x, 1e-9);
    EXPECT_NEAR(s.y, arcStart.y, 1e-9);
    EXPECT_NEAR(e.x, arcEnd.x, 1e-9);
    EXPECT_NEAR(e.y, arcEnd.y, 1e-9);
  }

  XY arcStart{}, arcEnd{};
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("angle-four-point-" + std::to_string(getpid()) + ".3d");
};

TEST_F(AngleOnFourPointArc, IsMadeAtTheCentreOfTheArcsCircle) {
  const int32_t steps = LENLIS(CUNDO.undo[0]);
  messages.boxes.clear();
  Enter();
  EXPECT_TRUE(messages.boxes.empty()) << messages.boxes[0].text;
  EXPECT_EQ(Count(13), 1);
  EXPECT_EQ(LENLIS(CUNDO.undo[0]), steps + 1);
  ExpectTheAngle(Angle());
  // Drawn, its text tells the angle in degrees.
  TextRecorder drawn;
  drawn.VisitObject(Angle().object, 0);
  ASSERT_EQ(drawn.texts.size(), 1u);
  const std::string text(drawn.texts[0].begin(), drawn.texts[0].end());
  const double spanned = (std::atan2(arcEnd.y - kCentre.y, arcEnd.x - kCentre.x) -
                          std::atan2(arcStart.y - kCentre.y, arcStart.x - kCentre.x)) * 180 / kPi;
  EXPECT_NEAR(std::stod(text), spanned, 0.01) << text;
}

TEST_F(AngleOnFourPointArc, IsSavedAndReadBack) {
  Enter();
  ASSERT_TRUE(SaveDrawingFile(path));
  ResetDrawingDocument();
  ASSERT_EQ(Count(13), 0);
  ASSERT_TRUE(ReadDrawingFile(path));
  EXPECT_EQ(Count(13), 1);
  ExpectTheAngle(Angle());
  // Saved again, the drawing reads back as the same.
  const std::filesystem::path again = path.string() + ".2";
  ASSERT_TRUE(SaveDrawingFile(again));
  ResetDrawingDocument();
  ASSERT_TRUE(ReadDrawingFile(again));
  std::error_code ec;
  std::filesystem::remove(again, ec);
  ExpectTheAngle(Angle());
}

// Taken back and brought back it is the same dimension; taken back and its
// step given up (as the next change does) it goes with its vertex and frame
// points, and no point the input made is left.
TEST_F(AngleOnFourPointArc, GoesWithTheCentreItOwns) {
  const int32_t points = LivePoints();
  Enter();
  const AngleRecord made = Angle();
  ASSERT_GT(made.object, 0);
  view->Manager().Execute(*view, kUndo, 0);
  EXPECT_EQ(Count(13), 0);
  view->Manager().Execute(*view, kRedo, 0);
  ASSERT_EQ(Count(13), 1);
  ExpectTheAngle(Angle());
  EXPECT_EQ(Angle().object, made.object);
  view->Manager().Execute(*view, kUndo, 0);
  REDOLOES();
  EXPECT_EQ(Count(13), 0);
  for (int32_t p : made.own) EXPECT_EQ(PKTGETREF(p), 0) << "point " << p << " of the dimension is left";
  EXPECT_EQ(LivePoints(), points);
  // The arc keeps its points.
  EXPECT_GT(PKTGETREF(made.measured[1]), 0);
  EXPECT_GT(PKTGETREF(made.measured[2]), 0);
}

// Copied alone 30 to the right, the angle on the arc through four points
// and the one on the fixture's arc about (75, 20) from 0 to 90 degrees stay
// on the arc they measure, as an angle between two lines stays on its
// lines; the copy's legs meet at a vertex of its own (the arc through four
// points) or at the arc's centre point, and run towards the arc's ends.
TEST_F(AngleOnFourPointArc, ACopyMeasuresTheSameArc) {
  struct Arc {
    XY onArc, radius, centre;
    double from, to;  // degrees
    bool ownVertex;
  };
  const double h = 5 / std::sqrt(2.0);
  const Arc arcs[] = {{OnCircle(kRadius, 65), OnCircle(8, 65), kCentre, 20, 110, true},
                      {{82.07, 27.07}, {75 + h, 20 + h}, {75, 20}, 0, 90, false}};
  for (const Arc& a : arcs) {
    SCOPED_TRACE(a.ownVertex);
    Enter(a.onArc, a.radius);
    const AngleRecord made = Angle();
    ASSERT_GT(made.object, 0);
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 30, 0, 0, 1};
    const std::vector<int32_t> copies = ListValues(KOPOBJLISM(LISPUSH(0, made.object), m, -1, 0));
    ASSERT_EQ(copies.size(), 1u);
    int32_t layer = 0, view = 0, style = 0, own = 0, points = 0, text = 0;
    GETWK(ReadObj(copies[0]).rec, layer, view, style, own, points, text);
    const std::vector<int32_t> copyOwn = Ints(own), copyMeasured = Ints(points);
    ASSERT_EQ(copyOwn.size(), 5u);
    ASSERT_EQ(copyMeasured.size(), 3u);
    if (a.ownVertex) {
      EXPECT_EQ(copyMeasured[0], copyOwn[0]) << "the copy's legs meet elsewhere";
      EXPECT_NE(copyOwn[0], made.own[0]) << "the copy shares the vertex of the dimension copied";
    } else {
      EXPECT_EQ(copyMeasured[0], made.measured[0]) << "the copy left the arc's centre";
    }
    EXPECT_EQ(copyMeasured[1], made.measured[1]);
    EXPECT_EQ(copyMeasured[2], made.measured[2]);
    const XY v = At(copyOwn[0]), s = At(copyOwn[3]), e = At(copyOwn[4]);
    EXPECT_NEAR(v.x, a.centre.x, 1e-9);
    EXPECT_NEAR(v.y, a.centre.y, 1e-9);
    EXPECT_NEAR(std::atan2(s.y - v.y, s.x - v.x), a.from * kPi / 180, 1e-9);
    EXPECT_NEAR(std::atan2(e.y - v.y, e.x - v.x), a.to * kPi / 180, 1e-9);
  }
}

// Mirrored about the y axis together with its arc, the copy measures the
// mirrored arc: its vertex at the mirrored centre and, the turn of the
// legs reversed, still the 90 degrees between the arc's ends.
TEST_F(AngleOnFourPointArc, AMirroredCopyMeasuresTheMirroredArc) {
  Enter();
  const AngleRecord made = Angle();
  ASSERT_GT(made.object, 0);
  int32_t arc = 0;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;)
    if (const ObjEntry e = ReadObj(obj); e.cls == 1 && e.type == 10) {
      int32_t subtype = 0, pen = 0, lineType = 0, flag = 0, count = 0, pts[8] = {};
      GETFIG(subtype, pen, lineType, flag, pts, 0, obj, count);
      if (pts[0] == made.measured[1] || pts[3] == made.measured[1]) arc = obj;
    }
  ASSERT_GT(arc, 0);
  double m[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const std::vector<int32_t> copies = ListValues(KOPOBJLISM(LISPUSH(LISPUSH(0, made.object), arc), m, -1, 0));
  int32_t copy = 0;
  for (int32_t c : copies)
    if (ReadObj(c).type == 13) copy = c;
  ASSERT_GT(copy, 0);
  int32_t layer = 0, view = 0, style = 0, own = 0, points = 0, text = 0;
  GETWK(ReadObj(copy).rec, layer, view, style, own, points, text);
  const std::vector<int32_t> copyOwn = Ints(own), copyMeasured = Ints(points);
  ASSERT_EQ(copyOwn.size(), 5u);
  ASSERT_EQ(copyMeasured.size(), 3u);
  EXPECT_EQ(copyMeasured[0], copyOwn[0]);
  const XY v = At(copyOwn[0]), a = At(copyOwn[3]), b = At(copyOwn[4]);
  EXPECT_NEAR(v.x, -kCentre.x, 1e-9);
  EXPECT_NEAR(v.y, kCentre.y, 1e-9);
  // The mirrored ends: the start at 160 degrees, the end at 70.
  const XY s = At(copyMeasured[1]), e = At(copyMeasured[2]);
  EXPECT_NEAR(s.x, -arcEnd.x, 1e-9);
  EXPECT_NEAR(s.y, arcEnd.y, 1e-9);
  EXPECT_NEAR(e.x, -arcStart.x, 1e-9);
  EXPECT_NEAR(e.y, arcStart.y, 1e-9);
  double drawn = std::atan2(b.y - v.y, b.x - v.x) - std::atan2(a.y - v.y, a.x - v.x);
  if (drawn <= 0) drawn += 2 * kPi;
  EXPECT_NEAR(drawn, kPi / 2, 1e-9);
}

}  // namespace
