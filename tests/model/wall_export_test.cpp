// Walls written into a 2D drawing in the floor-plan cut: the 2D wall record
// with its openings, read with the test's own decoder and checked against
// Boost.Geometry, and the fall-backs to the plan cut of the wall's faces.
#include "kernel/wall_export.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "kernel/element_records.h"
#include "kernel/export2d_standin.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/section_buffer.h"
#include "model/MatTable.h"
#include "model/WallInputEnv.h"
#include "store/CadFile.h"
#include "store/PktMem.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/TempFile.h"
#include "tests/support/WallOpenings.h"

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;
using BMulti = bg::model::multi_polygon<BPolygon>;

BPolygon Rect(double x0, double y0, double x1, double y1) {
  BPolygon p;
  bg::append(p.outer(), BPoint(x0, y0));
  bg::append(p.outer(), BPoint(x0, y1));
  bg::append(p.outer(), BPoint(x1, y1));
  bg::append(p.outer(), BPoint(x1, y0));
  bg::append(p.outer(), BPoint(x0, y0));
  bg::correct(p);
  return p;
}

// The plan region of the figures' closed chains (lines only): the chains
// are followed by the points' numbers, each loop a polygon.
BMulti Loops(const std::vector<d2::Figure>& figures, std::string& why) {
  std::multimap<int32_t, size_t> at;
  for (size_t k = 0; k < figures.size(); ++k) {
    at.emplace(figures[k].points.front().number, k);
    at.emplace(figures[k].points.back().number, k);
  }
  std::vector<bool> used(figures.size(), false);
  BMulti region;
  for (size_t k = 0; k < figures.size(); ++k) {
    if (used[k]) continue;
    BPolygon loop;
    used[k] = true;
    const int32_t start = figures[k].points.front().number;
    int32_t at_number = figures[k].points.back().number;
    bg::append(loop.outer(), BPoint(figures[k].points.front().x, figures[k].points.front().y));
    bg::append(loop.outer(), BPoint(figures[k].points.back().x, figures[k].points.back().y));
    while (at_number != start) {
      bool found = false;
      for (auto [it, end] = at.equal_range(at_number); it != end && !found; ++it) {
        if (used[it->second]) continue;
        const d2::Figure& f = figures[it->second];
        used[it->second] = true;
        const d2::Point& other = f.points.front().number == at_number ? f.points.back() : f.points.front();
        bg::append(loop.outer(), BPoint(other.x, other.y));
        at_number = other.number;
        found = true;
      }
      if (!found) {
        why = "open chain at point " + std::to_string(at_number);
        return region;
      }
    }
    bg::correct(loop);
    region.push_back(loop);
  }
  return region;
}

// The wall parameters, and the extent of a figure list from its points.
class WallExportServices : public WallParameters {
 public:
  void ObjListExtentInView(int32_t, int32_t list, double box[6]) override {
    box[0] = box[1] = box[2] = 1e20;
    box[3] = box[4] = box[5] = -1e20;
    for (int32_t cursor = list, fig = 0; LISNEXT(cursor, fig) != 0;) {
      int32_t kind = 0, pen = 0, lineType = 0, flag = 0, count = 0, pts[8] = {};
      GETFIG(kind, pen, lineType, flag, pts, 0, fig, count);
      for (int32_t k = 0; k < count; ++k) {
        double p[3];
        PKTGET(pts[k], p[0], p[1], p[2]);
        for (int i = 0; i < 3; ++i) {
          box[i] = std::min(box[i], p[i]);
          box[3 + i] = std::max(box[3 + i], p[i]);
        }
      }
    }
  }
};

// The window's lower-left corner, which the floor plan's points are
// written relative to.
constexpr double kCorner = -50;

class WallExportTest : public WallInputTest {
 protected:
  void SetUp() override {
    WallInputTest::SetUp();
    services.real = params.real;
    services.integer = params.integer;
    SetKernelServices(&services);
    CEXPPOLY.viewId = 3;
    CEXPPOLY.referenceHeight = 1.0;
    CALLG.view.lowerLimit = -100;
    CALLG.view.upperLimit = 100;
    CKONST.window[0] = CKONST.window[1] = kCorner;
    CKONST.window[2] = CKONST.window[3] = -kCorner;
  }
  void TearDown() override {
    CEXPPOLY = {};
    for (double& w : CKONST.window) w = 0;
    WallInputTest::TearDown();
  }

  // The walls written one after the other; the file's elements.
  std::vector<d2::Element> Export(const std::vector<int32_t>& walls) {
    TempFile file("walls2d", ".bin");
    {
      CadFile out(file.Path(), "wb");
      CBEFEHL.export2DFile = CadFileAttach(&out);
      for (int32_t wall : walls) ZNGWAND(ReadObj(wall).rec);
      CadFileDetach(CBEFEHL.export2DFile);
      CBEFEHL.export2DFile = 0;
    }
    d2::Reader r(d2::FileBytes(file.Path().string()));
    std::vector<d2::Element> elements;
    while (r.Ok() && !r.AtEnd()) elements.push_back(d2::ReadElement(r, r.Int()));
    EXPECT_TRUE(r.Ok()) << r.Error();
    for (d2::Element& e : elements) {
      auto unshift = [](std::vector<d2::Figure>& figures) {
        for (d2::Figure& f : figures)
          for (d2::Point& p : f.points) p.x += kCorner, p.y += kCorner;
      };
      for (auto& list : e.wall.lists) unshift(list);
      for (auto& o : e.wall.openings) unshift(o.figures);
      unshift(e.group.members);
    }
    return elements;
  }
  WallExportServices services;
  static const d2::Element* WallRecord(const std::vector<d2::Element>& elements) {
    for (const d2::Element& e : elements)
      if (e.cls == 2 && e.kind == 10) return &e;
    return nullptr;
  }
  std::vector<int32_t> Straight() {
    Begin(0, 0);
    LineTo(10, 0);
    return Finish();
  }
};

TEST_F(WallExportTest, AStraightWallWithADoorAndAWindowIsOneWallRecordWithTwoOpenings) {
  const int32_t wall = Straight()[0];
  const std::set<XY> corners = BaseCorners(wall);
  ASSERT_EQ(corners.size(), 4u);
  const double y0 = corners.begin()->y, y1 = corners.rbegin()->y;
  // A door cut by the section, a window above it (cut at its own middle).
  MakeWallOpening(wall, {{2, y0}, {3, y0}, {3, y1}, {2, y1}});
  MakeWallOpening(wall, {{6, y0}, {8, y0}, {8, y1}, {6, y1}}, 1.5);
  const auto elements = Export({wall});
  ASSERT_EQ(elements.size(), 1u);
  const d2::Element* w = WallRecord(elements);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->wall.lists.size(), 4u);
  EXPECT_EQ(w->wall.material, std::vector<int32_t>{});
  ASSERT_EQ(w->wall.openings.size(), 2u);

  // Each side is cut into three lines by the openings; the ends are lines.
  std::vector<d2::Figure> drawn;
  for (size_t k = 0; k < 4; ++k) {
    for (const d2::Figure& f : w->wall.lists[k]) {
      EXPECT_EQ(f.kind, 1);
      drawn.push_back(f);
    }
    EXPECT_EQ(w->wall.lists[k].size(), k < 2 ? 3u : 1u) << k;
  }
  // Each opening: kind 3, two drawn jambs and two hidden edges on the sides.
  for (const d2::Opening& o : w->wall.openings) {
    EXPECT_EQ(o.word, 3);
    ASSERT_EQ(o.figures.size(), 4u);
    int hidden = 0;
    for (const d2::Figure& f : o.figures) {
      EXPECT_EQ(f.kind, 1);
      if (f.pen == 0 && f.lineType == 0)
        ++hidden;
      else
        drawn.push_back(f);
    }
    EXPECT_EQ(hidden, 2);
  }
  // The drawn figures close into the wall's plan less the openings.
  std::string why;
  const BMulti got = Loops(drawn, why);
  ASSERT_TRUE(why.empty()) << why;
  BMulti want;
  BMulti holes;
  bg::union_(Rect(2, y0, 3, y1), Rect(6, y0, 8, y1), holes);
  bg::difference(Rect(0, y0, 10, y1), holes, want);
  EXPECT_EQ(got.size(), 3u);
  EXPECT_NEAR(bg::area(got), bg::area(want), 1e-9);
  BMulti apart;
  bg::sym_difference(got, want, apart);
  EXPECT_NEAR(bg::area(apart), 0.0, 1e-9);
}

}  // namespace
