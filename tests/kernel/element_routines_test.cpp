#include "ElementTestEnv.h"
#include "kernel/area_outline.h"
#include "kernel/body_export.h"
#include "kernel/section_buffer.h"
#include "kernel/face_lists.h"
#include "kernel/module_foreground.h"
#include "kernel/module_line.h"
#include "kernel/pick_context.h"
#include "support/ProgramStorey.h"

#include <cmath>

namespace {

class ElementRoutinesTest : public ElementTest {
 protected:
  int32_t Rec(int32_t obj) {
    int32_t cls, type, act, rec;
    GETOBJ(obj, cls, type, act, rec);
    return rec;
  }
  std::vector<int32_t> Points(int32_t line) {
    int32_t pen, lt, pts[2];
    Records().getLine(Rec(line), pen, lt, pts);
    return {pts[0], pts[1]};
  }
  // Four-point arcs: a figure of type 10 whose record the test never reads.
  int32_t Arc() {
    int32_t obj = 0;
    NEWOBJ(obj, 1, 10, 1, 0);
    return obj;
  }
};

TEST_F(ElementRoutinesTest, RunningNumbersCountOnFromTheHighestKept) {
  EXPECT_EQ(NEUELEMNR(0), 1);
  EXPECT_EQ(NEUELEMNR(40), 40);
  EXPECT_EQ(NEUELEMNR(7), 7);
  EXPECT_EQ(NEUELEMNR(0), 41);
  EXPECT_EQ(NEUFLCHNR(0), 1);
  EXPECT_EQ(NEUFLCHNR(0), 2);
  EXPECT_EQ(CALLG.runningElement, 41);
  // A number from a damaged file at the top of the range does not overflow.
  EXPECT_EQ(NEUELEMNR(INT32_MAX), INT32_MAX);
  EXPECT_EQ(NEUELEMNR(0), INT32_MAX);
  EXPECT_EQ(NEUFLCHNR(INT32_MAX), INT32_MAX);
  EXPECT_EQ(NEUFLCHNR(0), INT32_MAX);
}

TEST_F(ElementRoutinesTest, LineAttributesAndReversal) {
  const int32_t line = Line(Pt(0, 0, 0), Pt(1, 0, 0));
  int32_t rec = Rec(line);
  EXPECT_EQ(GETATTK(1, 1, rec, 2), 1);
  PUTATTK(1, 1, rec, 2, 6);
  PUTATTK(1, 1, rec, 3, 4);
  PUTATTK(1, 1, rec, 7, 9);
  EXPECT_EQ(GETATTK(1, 1, rec, 2), 6);
  EXPECT_EQ(GETATTK(1, 1, rec, 3), 4);
  EXPECT_EQ(GETATTK(1, 1, rec, 7), -1);
  const std::vector<int32_t> before = Points(line);
  REVFIG(line);
  EXPECT_EQ(Points(line), (std::vector<int32_t>{before[1], before[0]}));
}

TEST_F(ElementRoutinesTest, ReplacementTestSeesTheSecondPointAlone) {
  const int32_t line = Line(Pt(0, 0, 0), Pt(1, 0, 0));
  PKTSETTAG(0, 0);
  int32_t rec = Rec(line);
  EXPECT_EQ(TESTERSLIN(rec), 0);
  PKTSETTAG(Points(line)[1], Pt(5, 5, 5));
  EXPECT_EQ(TESTERSLIN(rec), 1);
}

TEST_F(ElementRoutinesTest, LineCopiedTwiceInOneOperationIsOneCopy) {
  const int32_t line = Line(Pt(0, 0, 0), Pt(1, 0, 0));
  MANPINIT();
  const int32_t a = KOPOBJ(line);
  const int32_t b = KOPOBJ(line);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, line);
  MANPINIT();
  EXPECT_NE(KOPOBJ(line), a);
}

TEST_F(ElementRoutinesTest, OutlineReversalModes) {
  const int32_t l1 = Line(Pt(0, 0, 0), Pt(1, 0, 0));
  const int32_t l2 = Line(Pt(1, 0, 0), Pt(1, 1, 0));
  const int32_t l3 = Line(Pt(1, 1, 0), Pt(0, 0, 0));
  const int32_t face = Face(1, {l1, l2, l3});
  auto outline = [&] {
    AreaFields f;
    Records().getArea(face, f);
    return ListValues(f.outline);
  };
  const std::vector<int32_t> p1 = Points(l1);
  REVFLA(face, 0);
  EXPECT_EQ(outline(), (std::vector<int32_t>{l3, l2, l1}));
  EXPECT_EQ(Points(l1), p1);
  REVFLA(face, 1);
  EXPECT_EQ(outline(), (std::vector<int32_t>{l1, l2, l3}));
  EXPECT_EQ(Points(l1), (std::vector<int32_t>{p1[1], p1[0]}));
  REVFLA(face, 2);
  EXPECT_EQ(outline(), (std::vector<int32_t>{l3, l1, l2}));

  struct Case {
    std::vector<int> in;  // 1 line, 10 arc; values index the figures
    std::vector<int> out;
  } cases[] = {
      {{1, 1, 10, 10}, {2, 3, 0, 1}},
      {{10, 10, 1, 1, 1}, {3, 4, 0, 1, 2}},
      {{10, 10, 10}, {2, 0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> figs;
    for (int t : c.in) figs.push_back(t == 1 ? Line(Pt(0, 0, 0), Pt(1, 1, 1)) : Arc());
    AreaFields f;
    f.outline = ListOf(figs.data(), static_cast<int>(figs.size()));
    const int32_t area = Records().putArea(f);
    REVFLA(area, 2);
    Records().getArea(area, f);
    std::vector<int32_t> expected;
    for (int i : c.out) expected.push_back(figs[i]);
    EXPECT_EQ(ListValues(f.outline), expected);
  }
}

TEST_F(ElementRoutinesTest, OutlinePointsAndNormalOfASquare) {
  const int32_t a = Pt(0, 0, 0), b = Pt(2, 0, 0), c = Pt(2, 2, 0), d = Pt(0, 2, 0);
  // The second edge is stored against the walking direction.
  const int32_t outline = ListOf(std::vector<int32_t>{Line(a, b), Line(c, b), Line(c, d), Line(d, a)}.data(), 4);
  int32_t pts[kMaxOutline + 1], a1[kMaxOutline + 1], a2[kMaxOutline + 1], n = 0;
  FIGLISPKT(outline, 1, pts, a1, a2, kMaxOutline, n);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::vector<int32_t>(pts + 1, pts + 5), (std::vector<int32_t>{b, c, d, a}));
  double nx, ny, nz;
  int32_t error = 1;
  ResetGlobalBox();
  PKTNORMAL(pts, n, nx, ny, nz, 0, error);
  EXPECT_EQ(error, 0);
  EXPECT_DOUBLE_EQ(nz, 1.0);
  EXPECT_DOUBLE_EQ(GlobalBox()[3], 2.0);
  const int32_t dot[3] = {0, a, a};
  PKTNORMAL(dot, 2, nx, ny, nz, 0, error);
  EXPECT_EQ(error, 1);
}

TEST_F(ElementRoutinesTest, AreaFromFiguresTakesAtMost400) {
  for (const int32_t n : {400, 401}) {
    std::vector<int32_t> figs;
    for (int32_t i = 0; i < n; ++i) figs.push_back(Line(Pt(i, 0, 0), Pt(i + 1, 0, 0)));
    int32_t count = 0, area = 0, error = 0;
    FLFGLIS(3, figs.data(), n, count, area, error);
    EXPECT_EQ(count, n);
    EXPECT_EQ(error, n == 400 ? 0 : 1);
    EXPECT_EQ(area > 0, n == 400);
    if (n == 401) {
      EXPECT_EQ(services.drawn.size(), 401u);
    }
  }
}

TEST_F(ElementRoutinesTest, ByLayerColourAndLineType) {
  struct Case {
    int32_t colour, lineType, outColour, outLineType;
  } cases[] = {{-3, -1, 1, 1}, {-1, -3, 1, 1}, {5, 7, 5, 7}, {-2, -2, -2, -2}};
  for (const Case& c : cases) {
    int32_t colour = c.colour, lineType = c.lineType;
    EBFARBLT(colour, lineType);
    EXPECT_EQ(colour, c.outColour);
    EXPECT_EQ(lineType, c.outLineType);
  }
}

TEST_F(ElementRoutinesTest, DisplayModeColours) {
  services.intParams = {{95, 3}, {96, 0}, {97, 4}, {98, 2}};
  struct Case {
    int32_t mode, colour, lineType, outColour, outLineType;
  } cases[] = {{0, 5, 2, 0, 2}, {1, 5, 2, 5, 2}, {4, 5, 2, 7, 2}, {5, 5, 2, 3, 2},
               {5, 0, 2, 0, 2}, {6, 5, 1, 4, 2}, {7, 5, 1, 5, 1}, {9, 5, 1, 5, 1}};
  for (const Case& c : cases) {
    int32_t colour = c.colour, lineType = c.lineType;
    FARBMODUS(c.mode, colour, lineType);
    EXPECT_EQ(colour, c.outColour) << c.mode;
    EXPECT_EQ(lineType, c.outLineType) << c.mode;
  }
}

TEST_F(ElementRoutinesTest, PickBoxIsClippedToTheWindowAndLayersRestrict) {
  CKONST.window[0] = 0, CKONST.window[1] = 0, CKONST.window[2] = 10, CKONST.window[3] = 10;
  WAHLPKT(1, 9, 2, 4);
  EXPECT_EQ(CPICK.box[0], 0);
  EXPECT_EQ(CPICK.box[1], 7);
  EXPECT_EQ(CPICK.box[2], 3);
  EXPECT_EQ(CPICK.box[3], 10);
  EXPECT_EQ(EBENWAHL(4), 1);
  EXPECT_EQ(EBENWAHL(5), 0);
  EXPECT_EQ(EBENWAHL(~4), 0);
  RESTYPMOD();
  EXPECT_EQ(EBENWAHL(5), 1);
}

TEST_F(ElementRoutinesTest, EmptyForegroundIsNotCreatedOnReading) {
  const int32_t empty = Records().putForeground(3, 0);
  ASSERT_EQ(WriteSection(LISPUSH(0, empty)), 0);
  EmptyStores();
  int32_t list = 0;
  EXPECT_EQ(ReadSection(list), 0);
  EXPECT_EQ(list, 0);
}

TEST_F(ElementRoutinesTest, DepthClipInterpolatesAllCoordinates) {
  double x1 = 0, y1 = 0, z1 = 0, x2 = 10, y2 = 20, z2 = 10;
  int32_t result = 0;
  CLIPLIN3D(x1, y1, z1, x2, y2, z2, 2.0, 5.0, result);
  EXPECT_EQ(result, 1);
  EXPECT_DOUBLE_EQ(x1, 2);
  EXPECT_DOUBLE_EQ(y1, 4);
  EXPECT_DOUBLE_EQ(z2, 5);
  EXPECT_DOUBLE_EQ(y2, 10);
  double a = 0, b = 0, c = 6, d = 1, e = 1, f = 7;
  CLIPLIN3D(a, b, c, d, e, f, 2.0, 5.0, result);
  EXPECT_EQ(result, -2) << "wholly above the upper limit";
}

TEST_F(ElementRoutinesTest, SegmentOutsideTheStoreyIsInvisible) {
  double x1, y1, z1, x2, y2, z2;
  int32_t visible = 1;
  {
    const ProgramStorey storey(0.0, 3.0);
    LINPKTGESCH(Pt(0, 0, 4), Pt(1, 0, 5), x1, y1, z1, x2, y2, z2, visible);
    EXPECT_EQ(visible, 0);
    // A segment that only touches the top of the storey is not drawn; an end
    // within the tolerance of the top counts as on it.
    LINPKTGESCH(Pt(0, 0, 3.0000001), Pt(1, 0, 5), x1, y1, z1, x2, y2, z2, visible);
    EXPECT_EQ(visible, 0);
    LINPKTGESCH(Pt(0, 0, 3.0000001), Pt(1, 0, 2), x1, y1, z1, x2, y2, z2, visible);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(z1, 3.0);
  }
  LINPKTGESCH(Pt(0, 0, 4), Pt(1, 0, 5), x1, y1, z1, x2, y2, z2, visible);
  EXPECT_EQ(visible, 1);
}

TEST_F(ElementRoutinesTest, PolylineAppendsStartOnlyWhenItMoves) {
  const int32_t a = Pt(0, 0, 0), b = Pt(1, 0, 0), c = Pt(1, 1, 0);
  int32_t last = 0, count = 0;
  LINPOLY(Rec(Line(a, b)), last, count);
  EXPECT_EQ(count, 2);
  LINPOLY(Rec(Line(b, c)), last, count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(CPOLYLIN.points[3], c);
  EXPECT_EQ(CPOLYLIN.pens[4], 0);
  count = 398;
  last = 0;
  LINPOLY(Rec(Line(a, b)), last, count);
  EXPECT_EQ(count, 400);
  LINPOLY(Rec(Line(b, c)), last, count);
  EXPECT_EQ(count, 400);
}

TEST_F(ElementRoutinesTest, ReferencePointMarkerInThe2DDrawing) {
  struct Params : ElementServices {
    double GETPAR(int32_t n) override { return n == 82 ? 20.0 : n == 83 ? 0.5 : 0.0; }
    int32_t IGTPAR(int32_t n) override { return n == 8 ? 3 : 0; }
  } params;
  SetKernelServices(&params);
  OpenFile(1);
  CBEFEHL.export2DFile = CDATEI.file;
  CEXP2D.pointCounter = 4;
  EXPECT_EQ(ZNGREFPKT(Pt(10, 20, 0), 123, 6), 0);
  // Behind the eye of a central projection: nothing.
  CALLG.view.projection = 1;
  EXPECT_EQ(ZNGREFPKT(Pt(10, 20, -1), 5, 6), 0);
  CloseFile();
  CALLG.view.projection = 0;
  const std::vector<char> bytes = Bytes();
  ASSERT_EQ(bytes.size(), 4u + 16u + 3u * 20u + 8u + 8u + 4u + 6u);
  int32_t head[5];
  std::memcpy(head, bytes.data(), sizeof head);
  EXPECT_EQ(head[0], 1);
  EXPECT_EQ(head[1], 7);
  EXPECT_EQ(head[2], 3);  // pen, line type, layer
  EXPECT_EQ(head[3], 1);
  EXPECT_EQ(head[4], 6);
  double second[2];
  int32_t number = 0;
  std::memcpy(second, bytes.data() + 20 + 20, 16);
  std::memcpy(&number, bytes.data() + 20 + 20 + 16, 4);
  EXPECT_DOUBLE_EQ(second[0], 10.5);  // d = 20 * 0.05, s = 0.5 * d
  EXPECT_EQ(number, 6);
  EXPECT_EQ(CEXP2D.pointCounter, 7);
  int32_t chars = 0;
  std::memcpy(&chars, bytes.data() + bytes.size() - 10, 4);
  EXPECT_EQ(chars, 3);
  SetKernelServices(&services);
}

TEST_F(ElementRoutinesTest, HiddenLineRowsFillFromTheTopDown) {
  CDBUF.DBUFOFS = 41;
  EXPECT_EQ(HDLPOLYANF(), 42);
  EXPECT_EQ(CDBUF.DBUFANZ, 1);
  int32_t n = 0;
  HDLPKT(n, 1, 2, 3, 4, 5);
  HDLPKT(n, 6, 7, 8, 9, 10);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(CDBUF.DBUF[kExportRows][0], 1);
  EXPECT_EQ(CDBUF.DBUFATT[kExportRows - 1][1], 10);
  n = kExportRows;  // no row 0
  HDLPKT(n, 1, 1, 1, 1, 1);
  EXPECT_EQ(n, kExportRows + 1);
  EXPECT_EQ(CDBUF.DBUF[0][0], 0);
}

TEST_F(ElementRoutinesTest, PickTestOfBodiesBySectionOrByOutline) {
  CKONST.window[0] = -10, CKONST.window[1] = -10, CKONST.window[2] = 10, CKONST.window[3] = 10;
  CPICK.sectionHeight = 1.0;
  auto pick = [&](int32_t obj, double x, double y) {
    WAHLPKT(x, y, 0.1, -1);
    int32_t probes = 0;
    int32_t cls, type, act, rec;
    GETOBJ(obj, cls, type, act, rec);
    WAHLTSTELE(cls, type, rec, probes);
    return ListValues(probes);
  };
  // An upright box: picked by its base outline.
  const int32_t box = MakeBody(ElementKind::Voll, 1, 5);
  EXPECT_EQ(pick(box, 0, 0.5).size(), 1u);
  EXPECT_TRUE(pick(box, 1, 0.5).empty());
  // A leaning body (top shifted by 2 in x at height 2): picked where its
  // section at height 1 runs, x = 1 to 3.
  int32_t p[8];
  for (int i = 0; i < 8; ++i) {
    const double x = ((i & 1) ^ ((i >> 1) & 1)) ? 2.0 : 0.0;
    p[i] = Pt(x + (i < 4 ? 0.0 : 2.0), (i & 2) ? 1.0 : 0.0, i < 4 ? 0.0 : 2.0);
  }
  int32_t bottom[4], top[4], side[4];
  for (int i = 0; i < 4; ++i) {
    bottom[i] = Line(p[i], p[(i + 1) % 4]);
    top[i] = Line(p[4 + i], p[4 + (i + 1) % 4]);
    side[i] = Line(p[i], p[4 + i]);
  }
  int32_t faces[6] = {Face(1, {bottom[0], bottom[1], bottom[2], bottom[3]}), Face(1, {top[0], top[1], top[2], top[3]})};
  for (int i = 0; i < 4; ++i) faces[2 + i] = Face(3, {bottom[i], side[(i + 1) % 4], top[i], side[i]});
  BodyFields f;
  f.layer = 1;
  f.faces = ListOf(faces, 6);
  int32_t leaning = 0;
  NEWOBJ(leaning, 2, 1, 1, Records().putBody(ElementKind::Voll, f));
  const std::vector<int32_t> hit = pick(leaning, 1, 0.5);
  ASSERT_EQ(hit.size(), 1u);
  int32_t sub, pen, lt, pts[5];
  Records().getFig(hit[0], sub, pen, lt, pts, 5);
  double x, y, z;
  PKTGET(pts[0], x, y, z);
  EXPECT_NEAR(x, 1.0, 1e-12);
  EXPECT_TRUE(pick(leaning, 0, 0.5).empty());
  // A layer restriction other than the body's keeps it out.
  WAHLPKT(1, 0.5, 0.1, 7);
  int32_t probes = 0, cls, type, act, rec;
  GETOBJ(leaning, cls, type, act, rec);
  WAHLTSTELE(cls, type, rec, probes);
  EXPECT_EQ(probes, 0);
}

}  // namespace
