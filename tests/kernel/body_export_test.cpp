#include "ElementTestEnv.h"
#include "kernel/body_export.h"
#include "kernel/section_buffer.h"
#include "kernel/export2d_polygons.h"
#include "kernel/module_line.h"
#include "kernel/views.h"
#include "kernel/wall_export.h"
#include "kernel/element_records.h"
#include "tests/support/PlanOutputRecorders.h"
#include "tests/support/Written2D.h"
#include "tests/support/HiddenLineSourceReader.h"
#include "kernel/hidden_line_file.h"
#include "kernel/export2d_writers.h"
#include "support/Installed.h"
#include "support/ProgramStorey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <set>
#include <tuple>

namespace {

class BodyExportTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    SetExport2DPolygons(&polygons);
    SETFENSTER(-100.0, -100.0, 100.0, 100.0);
    CDBUF.DBUFUNT = 1;
    CDBUF.DBUFANZ = kExportRows;
    CDBUF.DBUFOFS = 0;
  }
  void TearDown() override {
    SetExport2DPolygons(nullptr);
    ElementTest::TearDown();
  }
  int32_t RecordOf(int32_t obj) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    return rec;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& c : polygons.calls) names.push_back(c.name);
    return names;
  }
  const Export2DCall* Find(const std::string& name) const {
    for (const auto& c : polygons.calls)
      if (c.name == name) return &c;
    return nullptr;
  }
  int Count(const std::string& name) const {
    const auto n = Names();
    return static_cast<int>(std::count(n.begin(), n.end(), name));
  }

  // The lines a step writes into a 2D drawing through the program's own
  // export, each as (from, to, pen, line type, layer) in model coordinates
  // (the drawing's origin is the window's lower left corner, -100, -100).
  using DrawnLine = std::tuple<std::pair<double, double>, std::pair<double, double>, int32_t, int32_t, int32_t>;
  template <class Step>
  std::multiset<DrawnLine> Drawn(Step step) {
    SetExport2DPolygons(nullptr);
    const std::vector<d2::Element> written = WrittenInto2DDrawing(step);
    SetExport2DPolygons(&polygons);
    std::multiset<DrawnLine> lines;
    for (const d2::Element& e : written) {
      EXPECT_EQ(e.cls, 1);
      EXPECT_EQ(e.figure.kind, 1);
      if (e.cls != 1 || e.figure.kind != 1) continue;
      std::pair<double, double> a{e.figure.points[0].x - 100, e.figure.points[0].y - 100};
      std::pair<double, double> b{e.figure.points[1].x - 100, e.figure.points[1].y - 100};
      if (b < a) std::swap(a, b);
      lines.insert({a, b, e.figure.pen, e.figure.lineType, e.figure.layer});
    }
    return lines;
  }

  RecordingExport2DPolygons polygons;
};

TEST_F(BodyExportTest, BoxInThePlanIsItsClosedOutlineAtTheReferenceHeight) {
  // The box spans x 0..2, y 0..1, z 0..3; the storey's reference height cuts it at 1.
  const int32_t box = MakeBody(ElementKind::Voll, 1, 5);
  CEXPPOLY.viewId = 3;
  CEXPPOLY.referenceHeight = 1.0;
  ZNGVOLL(RecordOf(box));
  const Export2DCall* line = Find("ZNGPOLYLINIE");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->args[2], 3);              // layer
  ASSERT_EQ(line->points.size(), 5u * 3u);  // four corners, closed
  std::vector<std::pair<double, double>> corners;
  for (size_t i = 0; i + 3 < line->points.size(); i += 3) {
    corners.emplace_back(line->points[i], line->points[i + 1]);
    EXPECT_DOUBLE_EQ(line->points[i + 2], 0.0);  // z marks the polygon's end
  }
  EXPECT_DOUBLE_EQ(line->points[14], 1.0);
  EXPECT_EQ(line->points[0], line->points[12]);
  EXPECT_EQ(line->points[1], line->points[13]);
  std::sort(corners.begin(), corners.end());
  const std::vector<std::pair<double, double>> expected = {{0, 0}, {0, 1}, {2, 0}, {2, 1}};
  EXPECT_EQ(corners, expected);
  // Cut and upright: no view of its parts below or above; the view id and
  // depth range are back.
  EXPECT_EQ(Count("FIGANSICHT"), 0);
  EXPECT_EQ(CEXPPOLY.viewId, 3);
  EXPECT_EQ(CALLG.view.lowerLimit, 0.0);
}

TEST_F(BodyExportTest, PlanCutByPositionOfTheReferenceHeight) {
  struct Case {
    double height;
    int views6, views7, polylines;
  } cases[] = {
      {-1.0, 0, 1, 0},  // wholly above: drawn in display kind 7, no cut outline
      {5.0, 1, 0, 0},   // wholly below: display kind 6
      {2.0, 0, 0, 1},
  };
  // A storey band reaching 2.5 below and above the reference height.
  polygons.bandBelow = polygons.bandAbove = 2.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    polygons.calls.clear();
    const int32_t box = MakeBody(ElementKind::Dach, 2, 5);
    CEXPPOLY.viewId = 3;
    CEXPPOLY.referenceHeight = c.height;
    ZNGDACH(RecordOf(box));
    int v6 = 0, v7 = 0;
    for (const auto& call : polygons.calls)
      if (call.name == "FIGANSICHT") (call.args[1] == 6 ? v6 : v7)++;
    EXPECT_EQ(v6, c.views6);
    EXPECT_EQ(v7, c.views7);
    EXPECT_EQ(Count("ZNGPOLYLINIE"), c.polylines);
  }
}

TEST_F(BodyExportTest, VoidAndSwitchedOffLayerWriteNothingInThePlan) {
  const int32_t owner = MakeBody(ElementKind::Voll, 1, 5);
  const int32_t hole = MakeBody(ElementKind::Leer, 4, 0, 0, owner);
  CEXPPOLY.viewId = 3;
  CEXPPOLY.referenceHeight = 1.0;
  EXPECT_TRUE(Drawn([&] { ZNGLEER(RecordOf(hole)); }).empty());
  BodyFields f;
  Records().getBody(ElementKind::Voll, RecordOf(owner), f);
  f.layer = -3;  // switched off
  const int32_t off = Records().putBody(ElementKind::Voll, f);
  CEXPPOLY.viewId = 0;
  EXPECT_TRUE(Drawn([&] { ZNGVOLL(off); }).empty());
  EXPECT_FALSE(Drawn([&] { ZNGVOLL(RecordOf(owner)); }).empty()) << "the same body on its layer";
}

// The box spans x 0..2, y 0..1, z 0..3 on layer 3.
TEST_F(BodyExportTest, TopViewWritesTheFiguresOnceAndOtherViewsCutEachFace) {
  const int32_t box = MakeBody(ElementKind::Voll, 1, 5);
  using P = std::pair<double, double>;
  const P corners[4] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  const auto outline = [&](int32_t pen, int32_t lineType, int times) {
    std::multiset<DrawnLine> lines;
    for (int k = 0; k < 4; ++k) {
      P a = corners[k], b = corners[(k + 1) % 4];
      if (b < a) std::swap(a, b);
      for (int t = 0; t < times; ++t) lines.insert({a, b, pen, lineType, 3});
    }
    return lines;
  };
  // From above: each edge of the bottom and of the top once, the upright
  // edges seen end-on not at all; the figures' own pen.
  CEXPPOLY.viewId = 0;
  EXPECT_EQ(Drawn([&] { ZNGVOLL(RecordOf(box)); }), outline(1, 1, 2));

  // A single section plane through the box: its cut, one line of each
  // upright face, in the section's pen and line type.
  struct Params : ElementServices {
    int32_t IGTPAR(int32_t n) override { return n == 79 ? 4 : n == 80 ? 2 : 0; }
  } params;
  SetKernelServices(&params);
  CEXPPOLY.viewId = 2;
  CALLG.view.lowerLimit = 1.5;
  CALLG.view.upperLimit = 10;
  EXPECT_EQ(Drawn([&] { ZNGVOLL(RecordOf(box)); }), outline(4, 2, 1));
  // Wholly beyond the depth range: nothing.
  CALLG.view.lowerLimit = 5;
  EXPECT_TRUE(Drawn([&] { ZNGVOLL(RecordOf(box)); }).empty());
  SetKernelServices(&services);
}

// A body of upright faces only seen from above: the outline of its first
// face, the side on y = 0, as one line.
TEST_F(BodyExportTest, BodyOfUprightFacesIsItsFirstFacesOutline) {
  Box b = MakeBox(0, 0, 0, 2, 1, 3);
  BodyFields f;
  f.layer = 1;
  f.figures = b.figures;
  const int32_t sides[2] = {b.faces[2], b.faces[3]};
  f.faces = ListOf(sides, 2);
  const int32_t rec = Records().putBody(ElementKind::Voll, f);
  CEXPPOLY.viewId = 0;
  EXPECT_EQ(Drawn([&] { ZNGVOLL(rec); }), (std::multiset<DrawnLine>{{{0, 0}, {2, 0}, 1, 1, 1}}));
}

std::vector<int32_t> g_hiddenLineFaces;

// The walk of the hidden-line test: the given faces from above, numbered on
// after ten points written before.
void FacesFromAbove() {
  CEXPPOLY.viewId = 0;
  CDBUF.DBUFOFS = 10;
  for (int32_t face : g_hiddenLineFaces) HDLFL(face);
}

// The box's bottom seen from above arrives in the hidden-line source file
// as one face: its four corners and the closing copy of the first, numbered
// on from the points before, facing the viewer.
TEST_F(BodyExportTest, HiddenLineFaceIsRegisteredAndStored) {
  const int32_t box = MakeBody(ElementKind::Voll, 1, 5);
  BodyFields f;
  Records().getBody(ElementKind::Voll, RecordOf(box), f);
  g_hiddenLineFaces = {LISVAL(f.faces)};
  SetExport2DPolygons(nullptr);
  const Installed walk(SetHiddenLineModelWalk, &FacesFromAbove);
  std::string path;
  int32_t faces = 0, status = -1;
  HDLSCHREIBEN(path, faces, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(faces, 1);
  const std::vector<SourceFace> records = ReadHiddenLineSource(path, faces);
  std::filesystem::remove(path);
  const SourceFace& face = records[0];
  EXPECT_EQ(face.first, 11);
  ASSERT_EQ(face.count, 5);
  EXPECT_NEAR(std::fabs(face.nz), 1.0, 1e-12);
  std::set<std::pair<double, double>> corners;
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(face.points[k].z, 0.0);
    corners.insert({face.points[k].x, face.points[k].y});
  }
  EXPECT_EQ(corners, (std::set<std::pair<double, double>>{{0, 0}, {2, 0}, {2, 1}, {0, 1}}));
  EXPECT_EQ(face.points[4].x, face.points[0].x);
  EXPECT_EQ(face.points[4].y, face.points[0].y);
  EXPECT_EQ(face.points[4].colour, -1) << "the closing copy";
}

// What a step leaves when it runs in the walk of a hidden-line view: the
// section lines in the export's line file, read back before the writer
// closes it, and the faces of the hidden-line source file.
struct CutLine {
  double x1, y1, x2, y2;
  int32_t pen, lineType;
};
struct HiddenLineWritten {
  std::vector<CutLine> cuts;
  std::vector<SourceFace> faces;
};
std::function<void()> g_hiddenLineStep;
std::vector<CutLine> g_cutLines;

void StepThenReadTheLineFile() {
  g_hiddenLineStep();
  const int32_t lines = CZNG2D.lineCount;
  LINDATANF();
  for (int32_t i = 0; i < lines; ++i) {
    CutLine l{};
    LINDATLES(l.x1, l.y1, l.x2, l.y2, l.pen, l.lineType);
    g_cutLines.push_back(l);
  }
}

HiddenLineWritten WrittenInAHiddenLineView(std::function<void()> step) {
  g_hiddenLineStep = std::move(step);
  g_cutLines.clear();
  const Installed walk(SetHiddenLineModelWalk, &StepThenReadTheLineFile);
  std::string path;
  int32_t faces = 0, status = -1;
  HDLSCHREIBEN(path, faces, status);
  EXPECT_EQ(status, faces > 0 ? 0 : 6);
  HiddenLineWritten out;
  out.cuts = g_cutLines;
  if (faces > 0) out.faces = ReadHiddenLineSource(path, faces);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return out;
}

// Section lines in pen 79 and line type 80.
struct CutStyle : ElementServices {
  int32_t IGTPAR(int32_t n) override { return n == 79 ? 4 : n == 80 ? 2 : 0; }
};

// A polyline in a hidden-line view: in the side views (1, 2) it is cut at
// height zero with the negated line type; up to view 1 it is kept as a
// record of the source file, from view 2 on not.
TEST_F(BodyExportTest, HiddenLinePolylineIsCutInSideViewsAndKeptUpToView1) {
  CutStyle params;
  const Installed style(SetKernelServices, &params);
  SetExport2DPolygons(nullptr);
  const struct {
    int32_t viewId;
    bool cut, kept;
  } cases[] = {{0, false, true}, {1, true, true}, {2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewId);
    const HiddenLineWritten out = WrittenInAHiddenLineView([&] {
      CEXPPOLY.viewId = c.viewId;
      int32_t n = 0;
      HDLPKT(n, 0.0, 0.0, -1.0, 1, 1);
      HDLPKT(n, 2.0, 2.0, 1.0, 1, 1);
      CDBUF.DBUFANZ = 3;
      int32_t last = 0;
      HDLPOLYLIN(n, 1, last);
    });
    if (c.cut) {
      // The polyline and its closing edge cross z = 0 at (1, 1).
      ASSERT_EQ(out.cuts.size(), 1u);
      const CutLine& l = out.cuts[0];
      EXPECT_DOUBLE_EQ(l.x1, 1.0);
      EXPECT_DOUBLE_EQ(l.y1, 1.0);
      EXPECT_DOUBLE_EQ(l.x2, 1.0);
      EXPECT_DOUBLE_EQ(l.y2, 1.0);
      EXPECT_EQ(l.pen, 4);
      EXPECT_EQ(l.lineType, -2);
    } else {
      EXPECT_TRUE(out.cuts.empty());
    }
    ASSERT_EQ(out.faces.size(), c.kept ? 1u : 0u);
    if (c.kept) {
      const SourceFace& f = out.faces[0];
      ASSERT_EQ(f.count, 2);
      EXPECT_EQ(std::make_tuple(f.points[0].x, f.points[0].y, f.points[0].z), std::make_tuple(0.0, 0.0, -1.0));
      EXPECT_EQ(std::make_tuple(f.points[1].x, f.points[1].y, f.points[1].z), std::make_tuple(2.0, 2.0, 1.0));
      EXPECT_EQ(f.points[0].colour, 1);
      EXPECT_EQ(f.points[1].colour, 0) << "the end joins without an edge";
    }
  }
}

TEST_F(BodyExportTest, LineExportUsesSectionStyleAndSkipsPenZero) {
  struct Params : ElementServices {
    int32_t IGTPAR(int32_t n) override { return n == 79 ? pen79 : n == 80 ? 6 : 0; }
    int32_t pen79 = 4;
  } params;
  SetKernelServices(&params);
  const int32_t line = Line(Pt(0, 0, 0), Pt(3, 4, 0));
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(line, cls, type, act, rec);
  // Drawn as it is, then as a section line in the section's pen and line
  // type; a section pen of 0 draws nothing.
  const std::multiset<DrawnLine> drawn = Drawn([&] {
    EXPLIN(rec, 9, 0);
    EXPLIN(rec, 9, 1);
    params.pen79 = 0;
    EXPLIN(rec, 9, 1);
  });
  EXPECT_EQ(drawn, (std::multiset<DrawnLine>{{{0, 0}, {3, 4}, 1, 1, 9}, {{0, 0}, {3, 4}, 4, 6, 9}}));
  SetKernelServices(&services);
}

// The temporary 2D wall of the tests below: its sides as the build found
// them, a class 2 type 24 object for it, and the record its writer got.
namespace wall2d {
KernelWallSides sides{};
int32_t made = 0, written = 0;
void Build(int32_t, int32_t, double, double, int32_t& obj) {
  sides = CWANDSEIT;
  NEWOBJ(obj, 2, 24, 1, 77);
  made = obj;
}
void Write(int32_t record) { written = record; }
}  // namespace wall2d

// Where no 2D wall is made: the word-store records make none.
class WordBodyExportTest : public BodyExportTest {
 protected:
  void SetUp() override {
    BodyExportTest::SetUp();
    UseWordElementRecords();
  }
};

TEST_F(WordBodyExportTest, Wand3PlanCutOfAWallShapeIsATemporary2DWallElseAPolyline) {
  // The box is 2 long and 1 thick: its long edges are the wall's sides.
  const int32_t wall = MakeBody(ElementKind::Wand3, 3, 5);
  CEXPPOLY.viewId = 3;
  CEXPPOLY.referenceHeight = 1.0;
  // No 2D wall made: the outline goes out as a polyline.
  ZNGWAND3(RecordOf(wall));
  const Export2DCall* test = Find("SCHNPOLYTEST");
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test->args, std::vector<int32_t>{0});
  EXPECT_EQ(Count("ZNGPOLYLINIE"), 1);

  ElementRecords records = Records();
  records.buildWall2d = wall2d::Build;
  records.writeWall2d = wall2d::Write;
  const ElementRecords* previous = SetElementRecords(&records);
  polygons.calls.clear();
  ZNGWAND3(RecordOf(wall));
  EXPECT_EQ(Count("ZNGPOLYLINIE"), 0);
  EXPECT_GT(wall2d::made, 0);
  EXPECT_EQ(wall2d::written, 77);
  // Written, then gone from the object table: the next one takes its entry.
  const int32_t made = wall2d::made;
  ZNGWAND3(RecordOf(wall));
  SetElementRecords(previous);
  EXPECT_EQ(wall2d::made, made);
  const KernelWallSides& s = wall2d::sides;
  EXPECT_EQ(std::vector<int32_t>({s.WSEITA1, s.WSEITA2, s.WSEITB1, s.WSEITB2, s.WUMRANZ}),
            std::vector<int32_t>({1, 2, 3, 4, 5}));
  EXPECT_DOUBLE_EQ(std::hypot(CDBUF.DBUF[2][0] - CDBUF.DBUF[1][0], CDBUF.DBUF[2][1] - CDBUF.DBUF[1][1]), 2.0);
}

// A void inside a solid's plan cut: its cut goes out once, on its own, and
// the owner's outline without it.
TEST_F(BodyExportTest, AVoidOfASolidIsWrittenOnceInThePlan) {
  const int32_t owner = MakeBody(ElementKind::Voll, 1, 5);
  Box hole = MakeBox(0.5, 0.2, 0, 0.5, 0.3, 3);
  BodyFields v;
  v.layer = 3;
  v.figures = hole.figures;
  v.faces = ListOf(hole.faces, 6);
  v.sub = owner;
  int32_t obj = 0;
  NEWOBJ(obj, 2, 4, 1, Records().putBody(ElementKind::Leer, v));
  PUTATT(owner, 6, LISPUSH(0, obj));
  CEXPPOLY.viewId = 3;
  CEXPPOLY.referenceHeight = 1.0;
  ZNGVOLL(RecordOf(owner));
  std::vector<size_t> rings;
  for (const Export2DCall& c : polygons.calls)
    if (c.name == "ZNGPOLYLINIE") rings.push_back(c.points.size() / 3);
  EXPECT_EQ(rings, (std::vector<size_t>{5, 5}));
}

TEST_F(BodyExportTest, SingleFaceInThePlanIsAnOpenSectionLine) {
  Box b = MakeBox(0, 0, 0, 2, 1, 3);
  BodyFields f;
  f.layer = 4;
  f.figures = b.figures;
  f.faces = LISPUSH(0, b.faces[2]);  // the side face on y = 0
  const int32_t rec = Records().putBody(ElementKind::EFl, f);
  CEXPPOLY.viewId = 3;
  CEXPPOLY.referenceHeight = 1.5;
  ZNGEFL(rec);
  const Export2DCall* line = Find("ZNGPOLYLINIE");
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->points.size(), 6u);  // two ends, not closed
  EXPECT_DOUBLE_EQ(std::fabs(line->points[0] - line->points[3]), 2.0);
  EXPECT_DOUBLE_EQ(line->points[1], 0.0);
  // Missed by the cut: nothing is written.
  polygons.calls.clear();
  CEXPPOLY.referenceHeight = 5;
  ZNGEFL(rec);
  EXPECT_EQ(Count("ZNGPOLYLINIE"), 0);
}

TEST_F(BodyExportTest, VoidAboveTheReferenceHeightIsCutAtItsOwnMiddle) {
  const int32_t owner = MakeBody(ElementKind::Voll, 1, 5);
  Box hole = MakeBox(0.5, 0.2, 2, 1, 0.5, 0.5);  // z 2 .. 2.5
  BodyFields v;
  v.layer = 3;
  v.figures = hole.figures;
  v.faces = ListOf(hole.faces, 6);
  v.sub = owner;
  const int32_t rec = Records().putBody(ElementKind::Leer, v);
  int32_t obj = 0;
  NEWOBJ(obj, 2, 4, 1, rec);
  PUTATT(owner, 6, LISPUSH(0, obj));
  struct Extent : ElementServices {
    void ObjListExtentInView(int32_t, int32_t, double box[6]) override {
      const double b[6] = {0.5, 0.2, 2.0, 1.5, 0.7, 2.5};
      std::copy(b, b + 6, box);
    }
  } extent;
  SetKernelServices(&extent);
  polygons.bandBelow = polygons.bandAbove = 1.0;
  CALLG.view.lowerLimit = -10;
  CALLG.view.upperLimit = 10;
  CEXPPOLY.viewId = 3;
  CEXPPOLY.referenceHeight = 1.0;
  LEERGRUND(rec, 1);
  SetKernelServices(&services);
  // The owner's outline at 1, then the void's at 2.25, cut out of it.
  const Export2DCall* ownerCut = Find("KOERPERSCHNITTN");
  ASSERT_NE(ownerCut, nullptr);
  ASSERT_EQ(ownerCut->points.size(), 15u);
  const Export2DCall* voidCut = Find("KOERPERSCHNITT");
  ASSERT_NE(voidCut, nullptr);
  ASSERT_EQ(voidCut->points.size(), 15u);
  double xmin = 1e9, xmax = -1e9;
  for (size_t i = 0; i < voidCut->points.size(); i += 3) {
    xmin = std::min(xmin, voidCut->points[i]);
    xmax = std::max(xmax, voidCut->points[i]);
  }
  EXPECT_DOUBLE_EQ(xmin, 0.5);
  EXPECT_DOUBLE_EQ(xmax, 1.5);
  EXPECT_EQ(Count("POLYABZUG"), 1);
  EXPECT_EQ(Count("SCHNPOLYFL"), 1);
  EXPECT_EQ(Count("FIGANSICHT"), 2);
  // The reference height, depth range and view id are back.
  EXPECT_EQ(CEXPPOLY.referenceHeight, 1.0);
  EXPECT_EQ(CALLG.view.lowerLimit, -10);
  EXPECT_EQ(CEXPPOLY.viewId, 3);
}

TEST_F(BodyExportTest, StoreyClipEdgesAreWrittenInTheTopView) {
  // The storey clip marks the edge from the first vertex to the second.
  struct Clip : RecordingExport2DPolygons {
    void ZCLIPPOLY(int32_t& n) override {
      Record("ZCLIPPOLY", {n});
      CDBUF.DBUFATT[kExportRows][0] = 2;
      CDBUF.DBUFATT[kExportRows][1] = 3;
    }
  } clip;
  SetExport2DPolygons(&clip);
  const int32_t box = MakeBody(ElementKind::Voll, 1, 5);
  CEXPPOLY.viewId = 0;
  ZNGVOLL(RecordOf(box));  // no storey: no edges
  int lines = 0;
  for (const auto& c : clip.calls) lines += c.name == "ZNGLINIE";
  EXPECT_EQ(lines, 0);
  clip.calls.clear();
  {
    const ProgramStorey storey(0.0, 2.0);
    ZNGVOLL(RecordOf(box));
  }
  SetExport2DPolygons(&polygons);
  lines = 0;
  for (const auto& c : clip.calls) {
    if (c.name != "ZNGLINIE") continue;
    ++lines;
    EXPECT_EQ(c.args, (std::vector<int32_t>{3, 2, 3}));
  }
  EXPECT_EQ(lines, 6);
}

TEST_F(BodyExportTest, LineInTheFloorPlanNumbersItsPointsForTheExport) {
  CALLG.view.kind = 8;
  const double window[4] = {-10, -10, 10, 10};
  std::copy(window, window + 4, CKONST.window);
  const int32_t a = Pt(1, 1, 0), b = Pt(2, 1, 0), c = Pt(50, 50, 0), d = Pt(60, 50, 0);
  const int32_t inside = Line(a, b), outside = Line(c, d);
  CEXP2D.pointCounter = 10;
  PKTSETTAG(0, 0);  // a new point stamp
  EXPLIN(RecordOf(outside), 1, 0);
  EXPLIN(RecordOf(inside), 1, 0);
  EXPECT_EQ(Count("ZNGLINIE"), 1);
  EXPECT_EQ(PKTGETTAG(a), 11);
  EXPECT_EQ(PKTGETTAG(b), 12);
  EXPECT_EQ(PKTGETTAG(c), 0);
}

// A face in a hidden-line view by the view and its area type: the side
// views cut it at height zero (area type 3 only when seen edge-on, 6 and 7
// with the negated line type); up to view 1 a face not seen edge-on is kept
// in the source file with its corners, from view 2 on none is.
TEST_F(BodyExportTest, HiddenLineFaceByViewAndAreaType) {
  CutStyle params;
  const Installed style(SetKernelServices, &params);
  SetExport2DPolygons(nullptr);
  // Upright in the plane y = 0, from z = -1 to 1: its cut runs from (0, 0)
  // to (2, 0). Sloped from (0, 0, -1) to (2, 2, 1): its cut at y = 1.
  const std::vector<std::array<double, 3>> upright = {{0, 0, -1}, {2, 0, -1}, {2, 0, 1}, {0, 0, 1}};
  const std::vector<std::array<double, 3>> sloped = {{0, 0, -1}, {2, 0, -1}, {2, 2, 1}, {0, 2, 1}};
  const struct {
    int32_t viewId, areaType;
    bool sloping;
    int32_t cutLineType;  // 0 no cut
    bool kept;
  } cases[] = {
      {0, 1, true, 0, true},   {1, 3, true, 0, true},   {1, 3, false, 2, false}, {1, 6, true, -2, true},
      {1, 1, true, 2, true},   {2, 1, true, 2, false},  {2, 7, true, -2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewId * 10 + c.areaType);
    const std::vector<std::array<double, 3>>& corners = c.sloping ? sloped : upright;
    std::vector<int32_t> points, edges;
    for (const auto& p : corners) points.push_back(Pt(p[0], p[1], p[2]));
    for (size_t i = 0; i < points.size(); ++i) edges.push_back(Line(points[i], points[(i + 1) % points.size()]));
    const int32_t face = Face(c.areaType, edges);
    const HiddenLineWritten out = WrittenInAHiddenLineView([&] {
      CEXPPOLY.viewId = c.viewId;
      HDLFL(face);
    });
    if (c.cutLineType != 0) {
      ASSERT_EQ(out.cuts.size(), 1u);
      const CutLine& l = out.cuts[0];
      std::set<std::pair<double, double>> ends = {{l.x1, l.y1}, {l.x2, l.y2}};
      const double y = c.sloping ? 1.0 : 0.0;
      EXPECT_EQ(ends, (std::set<std::pair<double, double>>{{0.0, y}, {2.0, y}}));
      EXPECT_EQ(l.pen, 4);
      EXPECT_EQ(l.lineType, c.cutLineType);
    } else {
      EXPECT_TRUE(out.cuts.empty());
    }
    ASSERT_EQ(out.faces.size(), c.kept ? 1u : 0u);
    if (c.kept) {
      const SourceFace& f = out.faces[0];
      ASSERT_EQ(f.count, 5);
      std::set<std::array<double, 3>> kept;
      for (int k = 0; k < 4; ++k) kept.insert({f.points[k].x, f.points[k].y, f.points[k].z});
      const std::set<std::array<double, 3>> want(corners.begin(), corners.end());
      EXPECT_EQ(kept, want);
    }
  }
}

}  // namespace
