// Wall bodies kept as faces (Ao::Wand3) in the floor-plan export: the 2D
// wall record, decoded by the test's own reader, against the plan cut that
// Boost.Geometry computes from the same boxes, and the record read back by
// the 2D reader as a wall.
#include <gtest/gtest.h>

#include "tests/support/BoostPlanTypes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "io/Drawing2dBytes.h"
#include "io/Drawing2dFileTest.h"
#include "kernel/arc_pieces.h"
#include "kernel/body_export.h"
#include "kernel/body_input.h"
#include "kernel/element_records.h"
#include "kernel/export2d_polygons.h"
#include "kernel/face_lists.h"
#include "kernel/kernel_state.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "model/AoLeer.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "model/MatTable.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/TempFile.h"

namespace {

BPolygon Rect(double x0, double y0, double x1, double y1) {
  BPolygon p;
  for (const auto& [x, y] : {std::pair{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}})
    bg::append(p.outer(), BPoint(x, y));
  bg::correct(p);
  return p;
}

// The region the drawn lines enclose: each line joins its two point
// numbers, and every number is met by exactly two lines of one ring.
BMulti Enclosed(const std::vector<d2::Figure>& lines, std::string& why) {
  std::multimap<int32_t, size_t> at;
  for (size_t k = 0; k < lines.size(); ++k)
    for (const d2::Point& p : {lines[k].points.front(), lines[k].points.back()}) at.emplace(p.number, k);
  std::vector<bool> taken(lines.size(), false);
  BMulti region;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (taken[k]) continue;
    BPolygon ring;
    d2::Point p = lines[k].points.front();
    bg::append(ring.outer(), BPoint(p.x, p.y));
    size_t line = k;
    for (;;) {
      taken[line] = true;
      const d2::Figure& f = lines[line];
      p = f.points.front().number == p.number ? f.points.back() : f.points.front();
      bg::append(ring.outer(), BPoint(p.x, p.y));
      if (p.number == lines[k].points.front().number) break;
      size_t next = lines.size();
      for (auto [it, end] = at.equal_range(p.number); it != end; ++it)
        if (!taken[it->second]) next = it->second;
      if (next == lines.size()) {
        why = "no line goes on from point " + std::to_string(p.number);
        return region;
      }
      line = next;
    }
    bg::correct(ring);
    region.push_back(ring);
  }
  return region;
}

class Wand3FloorPlan : public FloorPlanFileTest {
 protected:
  void SetUp() override {
    FloorPlanFileTest::SetUp();
    CEXPPOLY.referenceHeight = 1.0;
  }
  // A Wand3 on the box, on layer 1, of brickwork.
  int32_t AddWand3(double x, double y, double dx, double dy, double height) {
    BodyFields f;
    f.layer = 1;
    f.material = MatTable::FindOrAdd(u"MAUERWERK");
    f.faces = BoxFaces(x, y, 0, dx, dy, height);
    f.figures = FLCHFIGLIS(f.faces);
    int32_t obj = 0;
    NEWOBJ(obj, 2, Ao::Wand3::kTypeCode, 1, Records().putBody(ElementKind::Wand3, f));
    ADDOBJ(obj);
    return obj;
  }
  // A Wand3 with curved sides, a quarter ring about the origin of the radii
  // 5 and 5.3, made as the 2D reader makes one: its bottom face with the
  // arcs in four-point pieces, extruded.
  int32_t AddCurvedWand3(double height) {
    const int32_t a = NewPoint(5, 0, 0), b = NewPoint(0, 5, 0), c = NewPoint(0, 5.3, 0), d = NewPoint(5.3, 0, 0);
    const int32_t m = NewPoint(0, 0, 0);
    for (int32_t p : {a, b, c, d, m}) PKTREF(p);
    const int32_t inner[3] = {a, m, b}, outer[3] = {c, m, d}, end1[2] = {b, c}, end2[2] = {d, a};
    const int32_t outline[4] = {Records().putFig(3, 1, 1, inner, 3), Records().putFig(1, 1, 1, end1, 2),
                                Records().putFig(4, 1, 1, outer, 3), Records().putFig(1, 1, 1, end2, 2)};
    std::vector<int32_t> figures;
    for (int32_t fig : outline) {
      if (GETTYP(fig) == 1) {
        figures.push_back(fig);
        continue;
      }
      int32_t pieces = 0, count = 0;
      BOGZERLEG(fig, pieces, count);
      const std::vector<int32_t> run = ListValues(pieces);
      figures.insert(figures.end(), run.rbegin(), run.rend());
    }
    int32_t count = 0, bottom = 0, error = 0;
    FLFGLIS(1, figures.data(), static_cast<int32_t>(figures.size()), count, bottom, error);
    int32_t obj = 0;
    FLEXTRUD(bottom, height, 3, 1, MatTable::FindOrAdd(u"MAUERWERK"), obj, error);
    return obj;
  }
  // The element records the floor-plan export writes for the Wand3; the
  // height range of a figure list is that of its figures' ends.
  std::string Export(int32_t wand3) {
    struct Heights : ElementServices {
      void ObjListExtentInView(int32_t, int32_t list, double box[6]) override {
        std::fill(box, box + 6, 0.0);
        FIGLISZBEREICH(&list, 1, box[2], box[5]);
        if (box[2] > box[5]) box[0] = 1e20;
      }
    } heights;
    KernelServices* previous = SetKernelServices(&heights);
    TempFile file("wand3", ".bin");
    {
      CadFile out(file.Path(), "wb");
      CBEFEHL.export2DFile = CadFileAttach(&out);
      ZNGWAND3(ReadObj(wand3).rec);
      CadFileDetach(CBEFEHL.export2DFile);
      CBEFEHL.export2DFile = 0;
    }
    SetKernelServices(previous);
    return Slurp(file.Path());
  }
  // The records of a first export. The temporary 2D wall leaves nothing in
  // the object table: a second export takes the same entries again.
  std::string ExportAgain(int32_t wand3) {
    const std::string records = Export(wand3);
    const int32_t objects = IdxMemCount();
    Export(wand3);
    EXPECT_EQ(IdxMemCount(), objects);
    return records;
  }
  static std::vector<d2::Element> Decode(const std::string& bytes) {
    d2::Reader r(std::vector<char>(bytes.begin(), bytes.end()));
    std::vector<d2::Element> elements;
    while (r.Ok() && !r.AtEnd()) elements.push_back(d2::ReadElement(r, r.Int()));
    EXPECT_TRUE(r.Ok()) << r.Error();
    return elements;
  }
  // The drawn figures of the wall record: its lists and its openings' jambs.
  static std::vector<d2::Figure> Drawn(const d2::Wall& w) {
    std::vector<d2::Figure> drawn;
    for (const auto& list : w.lists) drawn.insert(drawn.end(), list.begin(), list.end());
    for (const d2::Opening& o : w.openings)
      for (const d2::Figure& f : o.figures)
        if (f.pen != 0 || f.lineType != 0) drawn.push_back(f);
    return drawn;
  }
  static void ExpectRegion(const std::vector<d2::Figure>& drawn, const BMulti& want) {
    for (const d2::Figure& f : drawn) EXPECT_EQ(f.kind, 1);
    std::string why;
    const BMulti got = Enclosed(drawn, why);
    ASSERT_TRUE(why.empty()) << why;
    EXPECT_EQ(got.size(), want.size());
    BMulti apart;
    bg::sym_difference(got, want, apart);
    EXPECT_NEAR(bg::area(apart), 0.0, 1e-9);
    EXPECT_NEAR(bg::area(got), bg::area(want), 1e-9);
  }
  // The plan of the element's lowest horizontal faces.
  static BMulti Bottom(int32_t obj) {
    const std::vector<int32_t> faces = ElementFaces(obj);
    BMulti plan;
    double lowest = 1e20;
    for (int32_t face : faces) {
      AreaFields a;
      Records().getArea(face, a);
      BPolygon poly;
      double z0 = 0;
      bool flat = true;
      for (int32_t fig : ListValues(a.outline)) {
        int32_t sub = 0, pen = 0, type = 0, p[5] = {};
        Records().getFig(fig, sub, pen, type, p, 5);
        Punkt3D q;
        PktMemGetPunkt(p[0], q);
        if (poly.outer().empty()) z0 = q.z;
        flat = flat && std::fabs(q.z - z0) < 1e-9;
        bg::append(poly.outer(), BPoint(q.x, q.y));
      }
      if (!flat || poly.outer().size() < 3 || z0 > lowest + 1e-9) continue;
      if (z0 < lowest - 1e-9) plan.clear();
      lowest = std::min(lowest, z0);
      bg::correct(poly);
      plan.push_back(poly);
    }
    return plan;
  }
  // The records read back as a 2D drawing whose layer 1 spans 0 .. 2.5.
  Result ReadBack(const std::string& records) {
    Drawing2dBytes d(21);
    d.Extents().Layers({{1, u"Wand", u"", 0.0, 2.5}}).BeginObjects().Raw(records);
    return ReadBytes(d.EndObjects().End().Data());
  }
  // The walls among the objects the records give read back.
  std::vector<int32_t> WallsReadBack(const std::string& records) {
    const Result r = ReadBack(records);
    EXPECT_TRUE(r.ok) << r.code << " " << r.value;
    std::vector<int32_t> walls;
    for (int32_t o : r.objects)
      if (ReadObj(o).cls == 2 && ReadObj(o).type == Ao::Wand::kTypeCode) walls.push_back(o);
    return walls;
  }
};

TEST_F(Wand3FloorPlan, AStraightWand3IsOneWallRecordAndReadsBackAsAWall) {
  const int32_t wand3 = AddWand3(10, 20, 6, 0.3, 2.5);
  const std::string records = ExportAgain(wand3);
  const std::vector<d2::Element> elements = Decode(records);
  ASSERT_EQ(elements.size(), 1u);
  ASSERT_EQ(elements[0].cls, 2);
  ASSERT_EQ(elements[0].kind, 10);
  const d2::Wall& w = elements[0].wall;
  ASSERT_EQ(w.lists.size(), 4u);
  EXPECT_TRUE(w.openings.empty());
  // Two sides of 6, two ends of 0.3.
  for (size_t k = 0; k < 4; ++k) {
    ASSERT_EQ(w.lists[k].size(), 1u) << k;
    const d2::Figure& f = w.lists[k][0];
    const double length = std::hypot(f.points.back().x - f.points.front().x, f.points.back().y - f.points.front().y);
    EXPECT_NEAR(length, k < 2 ? 6.0 : 0.3, 1e-9) << k;
  }
  ExpectRegion(Drawn(w), BMulti{Rect(10, 20, 16, 20.3)});

  const std::vector<int32_t> walls = WallsReadBack(records);
  ASSERT_EQ(walls.size(), 1u);
  const BMulti base = Bottom(walls[0]);
  ASSERT_EQ(base.size(), 1u);
  BMulti apart;
  bg::sym_difference(base, Rect(10, 20, 16, 20.3), apart);
  EXPECT_NEAR(bg::area(apart), 0.0, 1e-9);
}

TEST_F(Wand3FloorPlan, AVoidThroughAWand3IsAnOpeningOfTheWallRecord) {
  const int32_t wand3 = AddWand3(10, 20, 6, 0.3, 2.5);
  // A door cut by the section, a window above it (cut at its own middle
  // height), both through the wall's thickness.
  AddOpening(wand3, 11, 20, 0, 1, 0.3, 2.1);
  AddOpening(wand3, 13, 20, 1.2, 2, 0.3, 1.0);
  const std::string records = ExportAgain(wand3);
  const std::vector<d2::Element> elements = Decode(records);
  ASSERT_EQ(elements.size(), 1u);
  ASSERT_EQ(elements[0].kind, 10);
  const d2::Wall& w = elements[0].wall;
  ASSERT_EQ(w.openings.size(), 2u);
  for (const d2::Opening& o : w.openings) {
    EXPECT_EQ(o.word, 3);
    int hidden = 0;
    for (const d2::Figure& f : o.figures) hidden += f.pen == 0 && f.lineType == 0 ? 1 : 0;
    EXPECT_EQ(hidden, 2);
  }
  BMulti holes, want;
  bg::union_(Rect(11, 20, 12, 20.3), Rect(13, 20, 15, 20.3), holes);
  bg::difference(Rect(10, 20, 16, 20.3), holes, want);
  ExpectRegion(Drawn(w), want);

  const std::vector<int32_t> walls = WallsReadBack(records);
  ASSERT_EQ(walls.size(), 1u);
  // Each opening is a void of the wall with the opening's plan.
  std::vector<int32_t> voids;
  for (int32_t o : ListValues(GETATT(walls[0], 6)))
    if (ReadObj(o).type == Ao::Leer::kTypeCode) voids.push_back(o);
  ASSERT_EQ(voids.size(), 2u);
  BMulti cut;
  for (int32_t v : voids) {
    const BMulti plan = Bottom(v);
    ASSERT_EQ(plan.size(), 1u);
    BMulti grown;
    bg::union_(cut, plan, grown);
    cut = grown;
  }
  BMulti apart;
  bg::sym_difference(cut, holes, apart);
  EXPECT_NEAR(bg::area(apart), 0.0, 1e-9);
}

TEST_F(Wand3FloorPlan, ACurvedWand3IsAWallRecordOfTwoArcsAboutItsCentre) {
  const int32_t wand3 = AddCurvedWand3(2.5);
  ASSERT_GT(wand3, 0);
  const std::string records = ExportAgain(wand3);
  const std::vector<d2::Element> elements = Decode(records);
  ASSERT_EQ(elements.size(), 1u);
  ASSERT_EQ(elements[0].kind, 10);
  const d2::Wall& w = elements[0].wall;
  ASSERT_EQ(w.lists.size(), 4u);
  // Each side one arc about the origin; the ends lines across the ring.
  std::vector<double> radii;
  for (size_t k = 0; k < 2; ++k) {
    ASSERT_EQ(w.lists[k].size(), 1u) << k;
    const d2::Figure& f = w.lists[k][0];
    ASSERT_TRUE(f.kind == 3 || f.kind == 4) << f.kind;
    EXPECT_NEAR(f.points[1].x, 0, 1e-9);
    EXPECT_NEAR(f.points[1].y, 0, 1e-9);
    const double r = std::hypot(f.points[0].x, f.points[0].y);
    EXPECT_NEAR(std::hypot(f.points[2].x, f.points[2].y), r, 1e-9);
    // A quarter: one end on each axis.
    EXPECT_NEAR(std::fabs(f.points[0].x * f.points[2].x) + std::fabs(f.points[0].y * f.points[2].y), 0, 1e-9);
    // The kind is the quarter's turn from its start to its end.
    const double cross = f.points[0].x * f.points[2].y - f.points[0].y * f.points[2].x;
    EXPECT_EQ(f.kind, cross > 0 ? 3 : 4);
    radii.push_back(r);
  }
  std::sort(radii.begin(), radii.end());
  EXPECT_NEAR(radii[0], 5.0, 1e-9);
  EXPECT_NEAR(radii[1], 5.3, 1e-9);
  for (size_t k = 2; k < 4; ++k) {
    ASSERT_EQ(w.lists[k].size(), 1u) << k;
    const d2::Figure& f = w.lists[k][0];
    EXPECT_EQ(f.kind, 1);
    EXPECT_NEAR(std::hypot(f.points[1].x - f.points[0].x, f.points[1].y - f.points[0].y), 0.3, 1e-9);
  }

  const std::vector<int32_t> walls = WallsReadBack(records);
  ASSERT_EQ(walls.size(), 1u);
  // Its base: corners on the two circles, within the quarter.
  const BMulti base = Bottom(walls[0]);
  ASSERT_EQ(base.size(), 1u);
  for (const BPoint& p : base[0].outer()) {
    const double d = std::hypot(p.x(), p.y());
    EXPECT_TRUE(std::fabs(d - 5) < 1e-9 || std::fabs(d - 5.3) < 1e-9) << d;
    EXPECT_GE(std::min(p.x(), p.y()), -1e-9);
  }
}

}  // namespace
