// Walls written into a 2D drawing in the floor-plan cut: the 2D wall record
// with its openings, read with the test's own decoder and checked against
// Boost.Geometry, and the fall-backs to the plan cut of the wall's faces.
#include "kernel/wall_export.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "kernel/body_export.h"
#include "kernel/edge_export.h"
#include "kernel/element_records.h"
#include "kernel/export2d_polygons.h"
#include "kernel/figlist_export.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/section_buffer.h"
#include "app/PathTable.h"
#include "model/MatTable.h"
#include "model/MtsTable.h"
#include "model/WallInputEnv.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/Written2D.h"
#include "tests/support/PlanRegion.h"
#include "tests/support/PlanOutputRecorders.h"
#include "tests/support/Installed.h"
#include "tests/support/WallOpenings.h"

namespace {

using namespace planregion;

// The plan point at radius r and the angle (degrees) about the origin.
std::pair<double, double> at(double r, double degrees) {
  const double t = degrees * std::numbers::pi / 180;
  return {r * std::cos(t), r * std::sin(t)};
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
    CALLG.view.kind = 8;  // the floor plan
  }
  void TearDown() override {
    CEXPPOLY = {};
    CKANT = {};
    for (double& w : CKONST.window) w = 0;
    CALLG.view.kind = 0;
    WallInputTest::TearDown();
  }

  // The walls written one after the other; the file's elements.
  // Voids (record handles) follow the walls.
  std::vector<d2::Element> Export(const std::vector<int32_t>& walls, const std::vector<int32_t>& voids = {}) {
    std::vector<d2::Element> elements = WrittenInto2DDrawing([&] {
      for (int32_t wall : walls) ZNGWAND(ReadObj(wall).rec);
      for (int32_t record : voids) ZNGLEER(record);
    });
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
  // The temporary 2D wall and its openings leave no objects behind: a
  // second export takes the same entries of the object table again.
  const int32_t objects = IdxMemCount();
  Export({wall});
  EXPECT_EQ(IdxMemCount(), objects);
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

TEST_F(WallExportTest, ACurvedWallWithAnOpeningKeepsItsSidesAndTheOpeningsFacesAsArcs) {
  Begin(5, 0);
  ArcTo(3, 0, 0, 0, 5);
  const int32_t wall = Finish()[0];
  // The opening as the opening command makes it in a curved wall: straight
  // lines through the corners of the wall's arc pieces, 30 to 60 degrees.
  MakeWallOpening(wall, {at(5, 30), at(5, 40), at(5, 50), at(5, 60), at(5.3, 60), at(5.3, 50), at(5.3, 40),
                         at(5.3, 30)});
  const auto elements = Export({wall});
  ASSERT_EQ(elements.size(), 1u);
  const d2::Element* w = WallRecord(elements);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->wall.openings.size(), 1u);
  std::vector<d2::Figure> drawn;
  // The sides: one arc each way of the opening, about the wall's centre.
  for (size_t k = 0; k < 2; ++k) {
    ASSERT_EQ(w->wall.lists[k].size(), 2u) << k;
    for (const d2::Figure& f : w->wall.lists[k]) {
      EXPECT_TRUE(f.kind == 3 || f.kind == 4) << f.kind;
      EXPECT_NEAR(f.points[1].x, 0.0, 1e-6);
      EXPECT_NEAR(f.points[1].y, 0.0, 1e-6);
      const double r = std::hypot(f.points[0].x, f.points[0].y);
      EXPECT_NEAR(std::hypot(f.points[2].x, f.points[2].y), r, 1e-6);
      drawn.push_back(f);
    }
  }
  for (size_t k = 2; k < 4; ++k)
    for (const d2::Figure& f : w->wall.lists[k]) drawn.push_back(f);
  // The opening: two radial jambs, and its two faces along the wall's faces
  // as single hidden arcs.
  const d2::Opening& o = w->wall.openings[0];
  EXPECT_EQ(o.word, 3);
  ASSERT_EQ(o.figures.size(), 4u);
  int arcs = 0;
  for (const d2::Figure& f : o.figures) {
    if (f.pen == 0 && f.lineType == 0) {
      EXPECT_TRUE(f.kind == 3 || f.kind == 4) << f.kind;
      ++arcs;
    } else {
      EXPECT_EQ(f.kind, 1);
      drawn.push_back(f);
    }
  }
  EXPECT_EQ(arcs, 2);
  // Wrong arc senses would sweep the long way round: the region would not
  // be the ring sector less the opening.
  std::string why;
  const BMulti got = Loops(drawn, why);
  ASSERT_TRUE(why.empty()) << why;
  BMulti want;
  bg::difference(Sector(5, 5.3, 0, 90), Sector(5, 5.3, 30, 60), want);
  EXPECT_EQ(got.size(), 2u);
  // Both sides sampled: the chords' error stays below 1e-3.
  EXPECT_NEAR(bg::area(got), bg::area(want), 1e-3);
  BMulti apart;
  bg::sym_difference(got, want, apart);
  EXPECT_LT(bg::area(apart), 1e-3);
}

// A round wall with an opening across the seam of its circles: each side
// runs from one jamb round to the other as one arc, and the region is the
// ring less the opening's sector. Without an opening each side is one full
// circle.
TEST_F(WallExportTest, ARoundWallsSidesRunFromJambToJambRoundTheOpeningOverItsSeam) {
  for (const bool opening : {false, true}) {
    SCOPED_TRACE(opening);
    Begin(5, 0);
    ArcTo(5, 0, 0, 5, 0);
    const int32_t wall = Finish()[0];
    if (opening)
      MakeWallOpening(wall, {at(5, -20), at(5, -10), at(5, 0), at(5, 10), at(5, 20), at(5.3, 20), at(5.3, 10),
                             at(5.3, 0), at(5.3, -10), at(5.3, -20)});
    const auto elements = Export({wall});
    ASSERT_EQ(elements.size(), 1u);
    const d2::Element* w = WallRecord(elements);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->wall.lists.size(), 4u);
    if (!opening) {
      for (size_t k = 0; k < 2; ++k) {
        ASSERT_EQ(w->wall.lists[k].size(), 1u) << k;
        EXPECT_EQ(w->wall.lists[k][0].kind, 5) << k;
      }
      EXPECT_TRUE(w->wall.lists[2].empty());
      EXPECT_TRUE(w->wall.lists[3].empty());
      EXPECT_TRUE(w->wall.openings.empty());
      continue;
    }
    std::vector<d2::Figure> drawn;
    for (size_t k = 0; k < 2; ++k) {
      ASSERT_EQ(w->wall.lists[k].size(), 1u) << k;
      const d2::Figure& f = w->wall.lists[k][0];
      EXPECT_TRUE(f.kind == 3 || f.kind == 4) << f.kind;
      EXPECT_FALSE(std::fabs(f.points.front().x - f.points.back().x) < 1e-6 &&
                   std::fabs(f.points.front().y - f.points.back().y) < 1e-6)
          << "a side still closed at its seam";
      drawn.push_back(f);
    }
    for (size_t k = 2; k < 4; ++k)
      for (const d2::Figure& f : w->wall.lists[k]) drawn.push_back(f);
    ASSERT_EQ(w->wall.openings.size(), 1u);
    for (const d2::Figure& f : w->wall.openings[0].figures)
      if (f.pen != 0 || f.lineType != 0) drawn.push_back(f);
    std::string why;
    const BMulti got = Loops(drawn, why, true);
    ASSERT_TRUE(why.empty()) << why;
    BMulti want;
    bg::difference(Sector(5, 5.3, 0, 360), Sector(5, 5.3, -20, 20), want);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_NEAR(bg::area(got), bg::area(want), 1e-3);
    // The whole circle and the long arcs sampled in 256 chords each lie
    // apart by their chords' error (below 0.01); arcs the short way round
    // would leave the ring's whole area apart.
    BMulti apart;
    bg::sym_difference(got, want, apart);
    EXPECT_LT(bg::area(apart), 0.02);
  }
}

// A wall that is not a simple vertical body cut between its bottom and its
// top goes to the plan cut of its faces: no 2D wall record; where the
// section cuts it, one closed polyline group of the cut.
TEST_F(WallExportTest, WallsThatAreNoSimpleCutBodyFallBackToTheCutOfTheirFaces) {
  enum class Change { None, SlopedSide, NoTopBackEdges };
  struct Case {
    const char* name;
    double height;
    Change change;
    std::set<int32_t> parts;  // drawn in display kinds 6 (below) and 7 (above)
    bool cut;
  };
  const Case cases[] = {
      {"section above the wall", 5.0, Change::None, {6}, false},
      {"section below the wall", -1.0, Change::None, {7}, false},
      // A sloped body shows its parts below and above besides its cut.
      {"sloped side", 1.0, Change::SlopedSide, {6, 7}, true},
      {"empty edge group", 1.0, Change::NoTopBackEdges, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t wall = Straight()[0];
    const std::set<XY> corners = BaseCorners(wall);
    ASSERT_EQ(corners.size(), 4u);
    const double y0 = corners.begin()->y, y1 = corners.rbegin()->y;
    WallFields f;
    Records().getWall(ReadObj(wall).rec, f);
    // The section's polygon as the faces give it at height 1 (3 high).
    BPolygon want = Rect(0, y0, 10, y1);
    if (c.change == Change::SlopedSide) {
      // The top of the side at y0 moves out by 0.3: at height 1 by 0.1.
      std::set<int32_t> moved;
      for (int32_t list : {f.edges[4], f.edges[5]})
        for (int32_t fig : ListValues(list)) {
          int32_t kind = 0, pen = 0, lineType = 0, flag = 0, count = 0, pts[8] = {};
          GETFIG(kind, pen, lineType, flag, pts, 0, fig, count);
          for (int32_t k = 0; k < count; ++k) {
            double x, y, z;
            PKTGET(pts[k], x, y, z);
            if (std::fabs(y - y0) < 1e-9 && moved.insert(pts[k]).second) PKTPUT(pts[k], x, y - 0.3, z);
          }
        }
      ASSERT_EQ(moved.size(), 2u);
      want = Rect(0, y0 - 0.1, 10, y1);
    }
    if (c.change == Change::NoTopBackEdges) {
      f.edges[7] = 0;
      Records().updWall(ReadObj(wall).rec, f);
    }
    CEXPPOLY.referenceHeight = c.height;
    // A storey band of 10 below and above the reference height.
    RecordingExport2DPolygons band;
    band.bandBelow = band.bandAbove = 10;
    const Installed installed(SetExport2DPolygons, &band);
    // The pens and line types of the parts below (3, 2) and above (4, 3).
    for (const auto& [id, value] : {std::pair{97, 3}, {98, 2}, {99, 4}, {100, 3}}) services.integer[id] = value;
    const auto elements = Export({wall});
    EXPECT_EQ(WallRecord(elements), nullptr);
    std::set<int32_t> parts;
    for (const d2::Element& e : elements) {
      if (e.cls != 1) continue;
      const std::pair<int32_t, int32_t> style{e.figure.pen, e.figure.lineType};
      parts.insert(style == std::pair{3, 2} ? 6 : style == std::pair{4, 3} ? 7 : -1);
    }
    EXPECT_EQ(parts, c.parts);
    // The parts below and above are single lines, each plan edge once.
    std::vector<const d2::Element*> groups;
    double partLength = 0;
    for (const d2::Element& e : elements) {
      if (e.cls == 2) {
        groups.push_back(&e);
        continue;
      }
      ASSERT_EQ(e.cls, 1);
      ASSERT_EQ(e.figure.kind, 1);
      partLength += std::hypot(e.figure.points[1].x - e.figure.points[0].x, e.figure.points[1].y - e.figure.points[0].y);
    }
    if (!c.cut) {
      EXPECT_TRUE(groups.empty());
      EXPECT_NEAR(partLength, bg::perimeter(want), 1e-9);
      continue;
    }
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->group.type, 1);
    std::string why;
    const BMulti got = Loops(groups[0]->group.members, why);
    ASSERT_TRUE(why.empty()) << why;
    ASSERT_EQ(got.size(), 1u);
    BMulti apart;
    bg::sym_difference(got, want, apart);
    EXPECT_NEAR(bg::area(apart), 0.0, 1e-9);
  }
}

// Two walls in line, joined where one ends and the other starts: the end
// faces they share are hidden, so both draw one outline. An even join code
// takes effect only between walls of one material.
TEST_F(WallExportTest, JoinedWallsHideTheEndsTheyShare) {
  struct Case {
    const char* name;
    int32_t codeA, codeB;  // A's back end, B's front end
    int32_t materialB;  // A's is 2, the wall input's material
    size_t loops;
    double thicknessA = 0.3;
  };
  const Case cases[] = {
      {"odd codes", 3, 1, 0, 1},
      {"even codes, one material", 4, 2, 2, 1},
      {"even codes, two materials", 4, 2, 0, 2},
      {"not joined", 0, 0, 2, 2},
      // B's end covers part of A's: A's end is split and only that part hidden.
      {"split at a thicker end", 19, 1, 0, 1, 0.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.real[62] = c.thicknessA;
    const int32_t a = Straight()[0];
    services.real[62] = 0.3;
    Begin(10, 0);
    LineTo(20, 0);
    const int32_t b = Finish()[0];
    if (c.codeA != 0) {
      PUTATT(a, 23, LISPUSH(LISPUSH(0, b), c.codeA));
      PUTATT(b, 23, LISPUSH(LISPUSH(0, a), c.codeB));
    }
    PUTATT(b, 4, c.materialB);
    ASSERT_EQ(GETATT(b, 4), c.materialB);
    const auto elements = Export({a, b});
    ASSERT_EQ(elements.size(), 2u);
    std::vector<d2::Figure> drawn;
    BMulti bases;
    for (size_t k = 0; k < 2; ++k) {
      ASSERT_TRUE(elements[k].cls == 2 && elements[k].kind == 10) << k;
      // Pen 0: a hidden piece.
      for (const auto& list : elements[k].wall.lists)
        for (const d2::Figure& f : list)
          if (f.pen != 0) drawn.push_back(f);
      bg::model::multi_point<BPoint> corners;
      for (const XY& p : BaseCorners(k == 0 ? a : b)) bg::append(corners, BPoint(p.x, p.y));
      BPolygon base;
      bg::convex_hull(corners, base);
      BMulti joined;
      bg::union_(bases, base, joined);
      bases = joined;
    }
    std::string why;
    const BMulti loops = Loops(drawn, why, true);
    ASSERT_TRUE(why.empty()) << why;
    EXPECT_EQ(loops.size(), c.loops);
    BMulti apart;
    bg::sym_difference(loops, bases, apart);
    EXPECT_NEAR(bg::area(apart), 0.0, 1e-9);
  }
}

TEST_F(WallExportTest, ANicheOpenToOneSideIsAnOpeningOfKindFive) {
  const int32_t wall = Straight()[0];
  const std::set<XY> corners = BaseCorners(wall);
  const double y0 = corners.begin()->y, y1 = corners.rbegin()->y, middle = (y0 + y1) / 2;
  MakeWallOpening(wall, {{2, y0}, {3, y0}, {3, middle}, {2, middle}});
  const auto elements = Export({wall});
  const d2::Element* w = WallRecord(elements);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->wall.openings.size(), 1u);
  const d2::Opening& o = w->wall.openings[0];
  EXPECT_EQ(o.word, 5);
  ASSERT_EQ(o.figures.size(), 4u);
  int hidden = 0;
  for (const d2::Figure& f : o.figures) hidden += f.pen == 0 && f.lineType == 0 ? 1 : 0;
  EXPECT_EQ(hidden, 1);
  // One side runs past the niche, the other is cut by it.
  std::vector<size_t> sides{w->wall.lists[0].size(), w->wall.lists[1].size()};
  std::sort(sides.begin(), sides.end());
  EXPECT_EQ(sides, (std::vector<size_t>{1, 2}));
}

// The material block is the record of the wall's material in the shipped
// material table file (name, then its tokens), or the single word 0 for a
// wall without a material or one the table lacks; each wall record numbers
// its points afresh.
TEST_F(WallExportTest, TheMaterialBlockAndFreshPointNumbersOfEachWallRecord) {
  const std::string start = GetPfad(kPfadStart);
  SetPfad(kPfadStart, TIRK_DATA_DIR);
  ASSERT_EQ(MtsTable::Load(), 1);
  const int32_t a = Straight()[0];
  Begin(10, 0);
  LineTo(20, 0);
  const int32_t b = Finish()[0];
  Begin(20, 0);
  LineTo(30, 0);
  const int32_t c = Finish()[0];
  const int32_t material = MatTable::FindOrAdd(u"BETON");
  ASSERT_GT(material, 0);
  PUTATT(a, 4, material);
  PUTATT(b, 4, 0);
  PUTATT(c, 4, MatTable::FindOrAdd(u"UNBEKANNT"));
  const auto elements = Export({a, b, c});
  MtsTable::Free();
  SetPfad(kPfadStart, start);
  ASSERT_EQ(elements.size(), 3u);
  const std::vector<int32_t>& words = elements[0].wall.material;
  // "Beton" padded with blanks to 12 units, the fill token 3 1 8 1, the end.
  ASSERT_EQ(words.size(), 11u);
  std::u16string name;
  for (size_t i = 0; i < 12; ++i)
    name += static_cast<char16_t>((static_cast<uint32_t>(words[i / 2]) >> (16 * (i % 2))) & 0xffff);
  EXPECT_EQ(name, u"Beton       ");
  EXPECT_EQ(std::vector<int32_t>(words.begin() + 6, words.end()), (std::vector<int32_t>{3, 1, 8, 1, 0}));
  EXPECT_TRUE(elements[2].wall.material.empty());
  EXPECT_TRUE(elements[1].wall.material.empty());
  // The walls meet at x = 10 and 20: each record numbers its four corners anew,
  // so the places they share come twice under two numbers.
  std::map<XY, std::set<int32_t>> numbers;
  std::set<int32_t> all;
  for (const d2::Element& e : elements) {
    std::set<int32_t> own;
    for (const auto& list : e.wall.lists)
      for (const d2::Figure& f : list)
        for (const d2::Point& p : f.points) {
          own.insert(p.number);
          numbers[XY{p.x, p.y}].insert(p.number);
        }
    EXPECT_EQ(own.size(), 4u);
    for (int32_t n : own) EXPECT_TRUE(all.insert(n).second) << n;
  }
  for (const auto& [place, used] : numbers) {
    const bool shared = std::fabs(place.x - 10) < 1e-9 || std::fabs(place.x - 20) < 1e-9;
    EXPECT_EQ(used.size(), shared ? 2u : 1u);
  }
}

// The outline follows the bottom edges whichever way each is stored; edge
// lists that do not chain into one closed outline are no outline.
TEST_F(WallExportTest, TheOutlineFollowsItsEdgesWhicheverWayTheyAreStored) {
  for (const bool chained : {true, false}) {
    SCOPED_TRACE(chained ? "first edge turned" : "lists out of order");
    const int32_t wall = Straight()[0];
    WallFields f;
    Records().getWall(ReadObj(wall).rec, f);
    if (chained) {
      // Each run's edges the other way round.
      for (int32_t k = 0; k < 4; ++k)
        for (int32_t fig : ListValues(f.edges[k])) {
          int32_t kind = 0, pen = 0, lineType = 0, flag = 0, count = 0, pts[8] = {};
          GETFIG(kind, pen, lineType, flag, pts, 0, fig, count);
          std::reverse(pts, pts + count);
          PKTFIG(fig, pts);
        }
    } else {
      std::swap(f.edges[0], f.edges[3]);
      Records().updWall(ReadObj(wall).rec, f);
    }
    const auto elements = Export({wall});
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(WallRecord(elements) != nullptr, chained);
    std::vector<d2::Figure> drawn;
    if (chained)
      for (const auto& list : elements[0].wall.lists) drawn.insert(drawn.end(), list.begin(), list.end());
    else
      drawn = elements[0].group.members;
    std::string why;
    const BMulti got = Loops(drawn, why);
    ASSERT_TRUE(why.empty()) << why;
    BMulti apart;
    bg::sym_difference(got, Rect(0, -0.3, 10, 0), apart);
    EXPECT_NEAR(bg::area(apart), 0.0, 1e-9);
  }
}

}  // namespace

// A front elevation of a wall with a window, without hidden-line removal:
// the front and the back of the wall and of the window fall onto the same
// lines, which the edge buffer writes once, and the window's sill and head
// lines lie inside the wall's outline. Every line is written exactly once.
TEST_F(WallExportTest, AnElevationWritesEveryEdgeOfTheWallAndItsWindowOnce) {
  const int32_t wall = Straight()[0];
  const std::set<XY> corners = BaseCorners(wall);
  const double y0 = corners.begin()->y, y1 = corners.rbegin()->y;
  MakeWallOpening(wall, {{6, y0}, {8, y0}, {8, y1}, {6, y1}});
  // View x = world x, view y = world z, depth = world y.
  for (double* m : {CALLG.view.worldToView, CALLG.view.viewToWorld}) {
    std::fill(m, m + 16, 0.0);
    m[0] = m[6] = m[9] = m[15] = 1.0;
  }
  CALLG.view.kind = 1;
  CEXPPOLY.viewId = 0;
  for (double& w : CKONST.window) w = 0;
  CKONST.window[2] = CKONST.window[3] = 100;
  std::vector<int32_t> voids;
  for (int32_t obj : ListValues(GETOBJLIS()))
    if (const ObjEntry e = ReadObj(obj); e.cls == 2 && e.type == 4) voids.push_back(e.rec);
  ASSERT_EQ(voids.size(), 1u);
  // The opening runs through the wall's height: its void made a window
  // from 1.0 to 2.5.
  BodyFields v;
  Records().getBody(ElementKind::Leer, voids[0], v);
  std::set<int32_t> moved;
  for (int32_t cursor = v.figures, fig = 0; LISNEXT(cursor, fig) != 0;) {
    int32_t kind = 0, pen = 0, lineType = 0, flag = 0, count = 0, pts[8] = {};
    GETFIG(kind, pen, lineType, flag, pts, 0, fig, count);
    for (int32_t k = 0; k < count; ++k) {
      double x, y, z;
      PKTGET(pts[k], x, y, z);
      if (moved.insert(pts[k]).second) PKTPUT(pts[k], x, y, z < 1.5 ? 1.0 : 2.5);
    }
  }
  ASSERT_EQ(moved.size(), 8u);
  // The element pass empties the buffer before the first element.
  KANTRESET();
  const auto elements = Export({wall}, voids);
  using Segment = std::pair<XY, XY>;
  std::multiset<Segment> got;
  for (const d2::Element& e : elements) {
    ASSERT_EQ(e.cls, 1);
    ASSERT_EQ(e.kind, 1);
    XY a{e.figure.points.front().x, e.figure.points.front().y};
    XY b{e.figure.points.back().x, e.figure.points.back().y};
    if (b < a) std::swap(a, b);
    got.insert({a, b});
  }
  // The window's jambs are hidden edges of its void (pen 0).
  const std::multiset<Segment> want = {
      {{0, 0}, {10, 0}}, {{0, 3}, {10, 3}},   {{0, 0}, {0, 3}},
      {{10, 0}, {10, 3}}, {{6, 1}, {8, 1}}, {{6, 2.5}, {8, 2.5}},
  };
  EXPECT_EQ(got, want);
}
