#include "io/DrawingTestEnv.h"

#include "graphics/ScreenKernelServices.h"
#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/face_output.h"
#include "kernel/geometry.h"
#include "kernel/module_line.h"
#include "model/AGeschoss.h"
#include "model/AGeschossTabelle.h"
#include "model/StoreyServices.h"
#include "model/StoreyTables.h"
#include "params/ParamFakes.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "support/Installed.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

namespace bg = boost::geometry;
using Point2 = bg::model::d2::point_xy<double>;
using Polygon2 = bg::model::polygon<Point2>;
using Ring2 = bg::model::ring<Point2>;

// The polygon's vertices in the plane y = const, x and z.
Ring2 FrontRing(const SurfacePolygon& p) {
  Ring2 r;
  for (const auto& v : p.vertices) r.push_back(Point2(v.x, v.z));
  r.push_back(r.front());
  return r;
}

class FaceSurfaces : public DrawingFileTest {
 protected:
  void SetUp() override {
    DrawingFileTest::SetUp();
    RegisterParameters();
    CreateDocParameters(table);
    previousTable = SetCurrentParamTable(&table);
    FindParameter(5079)->SetInt(5);
    FindParameter(5080)->SetInt(2);
  }
  void TearDown() override {
    SetCurrentParamTable(previousTable);
    FreeParamDescs();
    DrawingFileTest::TearDown();
  }
  // The element's faces through the surface output with the program's own
  // kernel services, which read the section line settings.
  SurfaceOutput Surfaces(const std::vector<int32_t>& faceLists, int32_t subObjects) {
    ScreenKernelServices screen;
    const Installed services(SetKernelServices, &screen);
    SETEBENE(2);
    SurfaceOutput out;
    FLSURFACE(faceLists.data(), static_cast<int32_t>(faceLists.size()), subObjects, out);
    return out;
  }
  // A solid on layer 2 with an opening on layer 1 reaching through it from
  // front (y = 0) to back (y = 1), its faces classed against the solid's as
  // the void input does.
  int32_t SolidWithWindow(int32_t& opening) {
    const int32_t solid = AddSolid(0, 0, 0, 4, 1, 3, 2);
    opening = AddOpening(solid, 1, 0, 1, 1.5, 1, 1.2);
    Records().voidFaceClass(GETATT(opening, 12), solid);
    return solid;
  }
  // The y of the first point of the face's outline.
  static double FirstY(int32_t face) {
    AreaFields a;
    Records().getArea(face, a);
    int32_t n = 0;
    FIGLISPOLY(a.outline, n);
    double x = 0, y = 0, z = 0;
    GETPKTM(CPOLYG.POLYPKT[1], x, y, z);
    return y;
  }
  static int32_t Subtype(int32_t face) {
    AreaFields a;
    Records().getArea(face, a);
    return a.type;
  }

  ParamTable table;
  ParamTable* previousTable = nullptr;
};

TEST_F(FaceSurfaces, AWallFaceWithAWindowIsAnOuterPolygonAndAHoleTurnedTheOtherWay) {
  int32_t opening = 0;
  const int32_t solid = SolidWithWindow(opening);
  std::vector<int32_t> types;
  for (int32_t face : ListValues(GETATT(opening, 12))) types.push_back(Subtype(face));
  ASSERT_EQ(std::count(types.begin(), types.end(), 7), 2) << "the opening's faces in the front and the back";
  ASSERT_EQ(std::count(types.begin(), types.end(), 6), 4) << "its reveals";

  // A single face facing the same way as the solid's front, in front of it
  // and listed first: the window is no hole of it.
  const sectiontest::BoxFaces before = sectiontest::BuildBox(0, -5, 0, 4, 1, 3, 3);
  double n1[3] = {}, n2[3] = {};
  int32_t error = 0;
  FLNORMALF(before.faces[2], 0, n1[0], n1[1], n1[2], error);
  for (int32_t face : ListValues(GETATT(solid, 12))) {
    double n[3] = {};
    FLNORMALF(face, 0, n[0], n[1], n[2], error);
    if (std::fabs(FirstY(face)) < 1e-9 && std::fabs(n[1]) > 0.5) std::copy(n, n + 3, n2);
  }
  ASSERT_NEAR(n1[1], n2[1], 1e-9);
  ASSERT_NEAR(std::fabs(n1[1]), 1, 1e-9);

  const SurfaceOutput out = Surfaces({LISPUSH(0, before.faces[2]), GETATT(solid, 12)}, GETATT(solid, 6));
  // The four reveals (turned), bottom and top, the front and the back each
  // with its hole; single faces (the solid's ends, the face in front) are
  // not surfaces.
  ASSERT_EQ(out.polygons.size(), 10u);
  int reveals = 0, plain = 0;
  std::vector<std::pair<const SurfacePolygon*, const SurfacePolygon*>> cut;
  for (std::size_t i = 0; i < out.polygons.size(); ++i) {
    const SurfacePolygon& p = out.polygons[i];
    EXPECT_EQ(p.kind, 3);
    EXPECT_EQ(p.flag, 0);
    EXPECT_EQ(p.value, 0.0);
    if (p.orientation[0] == 1 && p.orientation[1] == -1) {
      ++reveals;
      EXPECT_EQ(p.layer, 1) << "the opening's layer";
    } else if (p.orientation[0] == 1 && p.orientation[1] == 1) {
      ++plain;
      EXPECT_EQ(p.layer, 2);
    } else {
      ASSERT_EQ(p.orientation[0], 5) << "the section line colour";
      ASSERT_EQ(p.orientation[1], 2) << "an outer polygon: the section line type";
      ASSERT_LT(i + 1, out.polygons.size());
      const SurfacePolygon& hole = out.polygons[++i];
      EXPECT_EQ(hole.orientation[0], 5);
      EXPECT_EQ(hole.orientation[1], -2) << "a hole: the line type negated";
      EXPECT_EQ(p.layer, 2);
      EXPECT_EQ(hole.layer, 1);
      cut.emplace_back(&p, &hole);
    }
  }
  EXPECT_EQ(reveals, 4);
  EXPECT_EQ(plain, 2);
  ASSERT_EQ(cut.size(), 2u);
  std::vector<double> planes;
  for (const auto& [outer, hole] : cut) {
    ASSERT_EQ(outer->vertices.size(), 4u);
    ASSERT_EQ(hole->vertices.size(), 4u);
    const double y = outer->vertices.front().y;
    for (const auto& v : outer->vertices) EXPECT_NEAR(v.y, y, 1e-9);
    for (const auto& v : hole->vertices) EXPECT_NEAR(v.y, y, 1e-9) << "the hole lies in its outer polygon's plane";
    planes.push_back(y);
    Polygon2 face;
    face.outer() = FrontRing(*outer);
    face.inners().push_back(FrontRing(*hole));
    bg::correct(face);
    EXPECT_NEAR(bg::area(face), 4 * 3 - 1.5 * 1.2, 1e-9);
    Polygon2 window;
    window.outer() = FrontRing(*hole);
    bg::correct(window);
    EXPECT_NEAR(bg::area(window), 1.5 * 1.2, 1e-9);
    Polygon2 whole;
    whole.outer() = FrontRing(*outer);
    bg::correct(whole);
    EXPECT_TRUE(bg::within(window, whole));
  }
  std::sort(planes.begin(), planes.end());
  EXPECT_NEAR(planes[0], 0, 1e-9);
  EXPECT_NEAR(planes[1], 1, 1e-9);
}

TEST_F(FaceSurfaces, AHoleEndsAtTheCurrentStoreysWallTop) {
  // A storey from 0 to the wall top at 2, as the program reads it; the
  // window reaches from 1 to 2.2.
  AGeschossTabelle storeys;
  AGeschoss s;
  s.floorLevel = 0;
  s.wallHeight = 2;
  storeys.Add(&s, true);
  storeys.SetCurrent(1);
  AGeschossTabelle* previous = g_CurStoreyTable;
  g_CurStoreyTable = &storeys;
  const Installed band(SetCurrentStorey, CurrentStoreyBand);
  int32_t opening = 0;
  const int32_t solid = SolidWithWindow(opening);
  const SurfaceOutput out = Surfaces({GETATT(solid, 12)}, GETATT(solid, 6));
  g_CurStoreyTable = previous;
  int holes = 0;
  for (const SurfacePolygon& p : out.polygons) {
    if (p.orientation[1] != -2) continue;
    ++holes;
    Polygon2 window;
    window.outer() = FrontRing(p);
    bg::correct(window);
    EXPECT_NEAR(bg::area(window), 1.5 * 1.0, 1e-9);
    for (const auto& v : p.vertices) EXPECT_LE(v.z, 2 + 1e-9);
  }
  EXPECT_EQ(holes, 2);
}

TEST_F(FaceSurfaces, SingleFacesAreNoSurfacesWithOrWithoutOpenings) {
  const sectiontest::BoxFaces b = sectiontest::BuildBox(10, 10, 0, 4, 1, 3, 3);
  int32_t sides = 0, ends = 0;
  for (int i = 2; i < 6; ++i) sides = LISPUSH(sides, b.faces[i]);
  for (int i = 0; i < 2; ++i) ends = LISPUSH(ends, b.faces[i]);
  for (int32_t face : ListValues(sides)) ASSERT_EQ(Subtype(face), 3);
  int32_t opening = 0;
  const int32_t solid = SolidWithWindow(opening);
  // A list of single faces only, alone and beside the openings of an
  // element whose faces lie elsewhere.
  EXPECT_TRUE(Surfaces({sides}, 0).polygons.empty());
  const SurfaceOutput withOpening = Surfaces({sides}, GETATT(solid, 6));
  for (const SurfacePolygon& p : withOpening.polygons)
    EXPECT_EQ(p.orientation[1], -1) << "only the opening's own reveals";
  EXPECT_EQ(withOpening.polygons.size(), 4u);
  // Beside a list of faces of subtype 1 only those go out.
  EXPECT_EQ(Surfaces({sides, ends}, 0).polygons.size(), 2u);
}

TEST_F(FaceSurfaces, RevealAndOpeningFacesGoOutTurned) {
  int32_t opening = 0;
  SolidWithWindow(opening);
  const int32_t faces = GETATT(opening, 12);
  const SurfaceOutput out = Surfaces({faces}, 0);
  ASSERT_EQ(out.polygons.size(), 6u);
  for (const SurfacePolygon& p : out.polygons) {
    EXPECT_EQ(p.orientation[0], 1);
    EXPECT_EQ(p.orientation[1], -1);
  }
  // The same faces as subtype 1 keep their orientation.
  for (int32_t face : ListValues(faces)) {
    AreaFields a;
    Records().getArea(face, a);
    Records().updArea(face, 1, a.outline, a.material);
  }
  for (const SurfacePolygon& p : Surfaces({faces}, 0).polygons) EXPECT_EQ(p.orientation[1], 1);
}

}  // namespace
