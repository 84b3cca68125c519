// Snapping over the drawing passes over the objects whose plan box misses the
// search box: the results are those of a walk over every object, and the
// boxes follow every change of the drawing.
#include "SnapDrawing.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSchnitt.h"
#include "commands/VisitorSnap.h"
#include "commands/VisitorSnapPoint.h"
#include "graphics/PlanBoxIndex.h"
#include "model/AoWand.h"
#include "model/ObjRef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using PlanBoxSnapTest = SnapDrawingTest;

// Counts the top-level objects the walk enters.
template <class Base>
class Counting : public Base {
 public:
  int32_t Accept(ObjRef& reference) override {
    if (this->depth == 1) ++topLevel;
    return Base::Accept(reference);
  }
  int topLevel = 0;
};

// The result of one snap, for comparing two walks.
struct Outcome {
  int32_t found = -1;
  Punkt3D snapped;
  int32_t kind = 0;
  std::vector<int32_t> path;
  int32_t number = 0;
};

template <class Visitor, class Filter>
Outcome Snap(double x, double y, bool everyObject, int* entered = nullptr) {
  Counting<Visitor> v;
  Filter filter(&v);
  v.SnapAtTol(x, y, Box(0, 0, 100, 100), 10.0);
  v.ResetPath();
  if (everyObject)
    v.VisitList(GETOBJLIS(), 0);
  else
    v.VisitDrawing(GETOBJLIS());
  if (entered) *entered = v.topLevel;
  Outcome o;
  o.found = v.foundFlag;
  o.snapped = v.snapInfo.snapped;
  o.kind = v.snapInfo.kind;
  o.number = v.snapInfo.GetPointNumber();
  for (int i = 0; i < VSnapInfo::kPathSize && v.snapInfo.GetPathElem(i) > 0; ++i)
    o.path.push_back(v.snapInfo.GetPathElem(i));
  return o;
}

void ExpectSame(const Outcome& a, const Outcome& b, const std::string& what) {
  EXPECT_EQ(a.found, b.found) << what;
  EXPECT_EQ(a.snapped.x, b.snapped.x) << what;
  EXPECT_EQ(a.snapped.y, b.snapped.y) << what;
  EXPECT_EQ(a.snapped.z, b.snapped.z) << what;
  EXPECT_EQ(a.kind, b.kind) << what;
  EXPECT_EQ(a.path, b.path) << what;
  EXPECT_EQ(a.number, b.number) << what;
}

// A wall 8 long and 1 thick at (x, y): eight edges, an opening from 3 to 5.
int32_t Wall(double x, double y) {
  const auto pt = [](double px, double py) { return PktMemNew(px, py, 0.0); };
  const int32_t a = pt(x, y), b = pt(x + 3, y), c = pt(x + 5, y), d = pt(x + 8, y);
  const int32_t e = pt(x, y + 1), f = pt(x + 3, y + 1), g = pt(x + 5, y + 1), h = pt(x + 8, y + 1);
  int32_t list = 0;
  const int32_t ends[8][2] = {{a, b}, {c, d}, {e, f}, {g, h}, {a, e}, {d, h}, {b, f}, {c, g}};
  for (const auto& end : ends) {
    int32_t line = 0;
    PUTLIN(line, 1, 1, end);
    list = LISPUSH(list, line);
  }
  const int32_t edges[1] = {list};
  int32_t obj = 0;
  PUTWAND(obj, 0, 0, edges, 1, nullptr, 0, 0, 0, 0, 0);
  return obj;
}

TEST_F(PlanBoxSnapTest, AMixedDrawingSnapsAsAWalkOverEveryObject) {
  // Lines (some doubled, for ties), arcs of every kind and walls, spread by
  // a fixed sequence over the window and somewhat beyond it.
  uint32_t seed = 12345;
  const auto next = [&seed](double range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) % 100000) / 100000.0 * range;
  };
  std::vector<int32_t> objects;
  for (int i = 0; i < 60; ++i) {
    const double x = next(110) - 5, y = next(110) - 5;
    const int32_t line = Line(Pt(x, y, next(3)), Pt(x + next(12) - 6, y + next(12) - 6));
    objects.push_back(line);
    if (i % 10 == 0) objects.push_back(Line(x, y, x + 4, y));
    if (i % 10 == 0) objects.push_back(Line(x, y, x + 4, y));
  }
  for (int i = 0; i < 30; ++i) {
    const double cx = next(100), cy = next(100), r = 1 + next(6);
    const double a0 = next(6.28), a1 = a0 + 0.2 + next(2);
    const int32_t type = 3 + i % 3;
    objects.push_back(
        Arc(type, cx, cy, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1)));
  }
  for (int i = 0; i < 12; ++i) objects.push_back(Wall(next(90), next(90)));
  int32_t model = 0;
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) model = LISPUSH(model, *it);
  SETOBJLIS(model);

  for (int i = 0; i < 150; ++i) {
    const double x = next(100), y = next(100);
    const std::string at = "at " + std::to_string(x) + ", " + std::to_string(y);
    ExpectSame(Snap<VisitorSnap, VisFilter1::Normal>(x, y, false), Snap<VisitorSnap, VisFilter1::Normal>(x, y, true),
               "object " + at);
    ExpectSame(Snap<VisitorSnapPoint, VisFilter1::Punkt>(x, y, false),
               Snap<VisitorSnapPoint, VisFilter1::Punkt>(x, y, true), "point " + at);
    ExpectSame(Snap<VisitorSchnittF4, VisFilter1::Schnittpunkt>(x, y, false),
               Snap<VisitorSchnittF4, VisFilter1::Schnittpunkt>(x, y, true), "crossing " + at);
  }
}

TEST_F(PlanBoxSnapTest, FarAwayObjectsAreNotEntered) {
  BuildDrawing();
  int32_t model = GETOBJLIS();
  // A row of lines along the top of the window, far from the search point.
  for (int i = 0; i < 40; ++i) model = LISPUSH(model, Line(2.0 * i, 95, 2.0 * i + 1, 96));
  SETOBJLIS(model);
  int entered = 0, everyObject = 0;
  const Outcome fast = Snap<VisitorSnap, VisFilter1::Normal>(31, 11, false, &entered);
  const Outcome plain = Snap<VisitorSnap, VisFilter1::Normal>(31, 11, true, &everyObject);
  ExpectSame(fast, plain, "crossing of h and v");
  EXPECT_EQ(everyObject, 46);
  // Only h and v reach the tolerance square around (31, 11).
  EXPECT_EQ(entered, 2);
  // Snapping again over the unchanged drawing measures no boxes and changes no store.
  const uint64_t builds = PlanBoxIndex::Builds();
  Punkt3D p;
  ASSERT_EQ(SnapPointAt(Punkt3D(49, 11, 0), p, 0), 1);
  ASSERT_EQ(SnapPointAt(Punkt3D(29, 39, 0), p, 0), 1);
  EXPECT_EQ(PlanBoxIndex::Builds(), builds);
}

TEST_F(PlanBoxSnapTest, TheCentreOfAnArcCountsEvenOutsideTheArc) {
  // A short arc around (60, 20), farther from its centre than the tolerance.
  const double r = 30, a0 = 0.5, a1 = 1.0;
  SETOBJLIS(List(
      {Arc(3, 60, 20, 60 + r * std::cos(a0), 20 + r * std::sin(a0), 60 + r * std::cos(a1), 20 + r * std::sin(a1))}));
  Punkt3D p;
  ASSERT_EQ(SnapPointAt(Punkt3D(61, 21, 0), p, 0), 1);
  EXPECT_DOUBLE_EQ(p.x, 60);
  EXPECT_DOUBLE_EQ(p.y, 20);
}

TEST_F(PlanBoxSnapTest, TheNextSnapSeesEveryChangeOfTheDrawing) {
  BuildDrawing();
  const auto snappedObject = [](double x, double y) {
    const Outcome o = Snap<VisitorSnap, VisFilter1::Normal>(x, y, false);
    return o.found == 1 ? o.path.front() : 0;
  };
  // The boxes exist before each change.
  ASSERT_EQ(snappedObject(15, 11), h);
  int32_t shared = 0;
  // What changes, where the snap looks, what it finds there and how many
  // boxes the change measures again (only those of the changed objects).
  struct Change {
    std::string what;
    std::function<void()> apply;
    double x, y;
    std::function<int32_t()> expected;
    uint64_t measured;
  };
  const Change changes[] = {
      // h moves from y 10 to y 80: it is found there and no longer at its old place.
      {"moved",
       [&] {
         PktMemSet(hA, 10, 80, 0);
         PktMemSet(hB, 50, 80, 0);
       },
       15, 81, [&] { return h; }, 1},
      {"moved away", [] {}, 15, 11, [] { return 0; }, 0},
      {"moved back",
       [&] {
         PktMemSet(hA, 10, 10, 0);
         PktMemSet(hB, 50, 10, 0);
       },
       15, 11, [&] { return h; }, 1},
      // Undo hides an object and shows it again.
      {"hidden", [&] { ObjRef(h, 0).Hide(); }, 15, 11, [] { return 0; }, 1},
      {"shown", [&] { ObjRef(h, 0).Show(); }, 15, 11, [&] { return h; }, 1},
      // A new line from h's start; then that point moves, and both lines with it.
      {"added sharing a point",
       [&] {
         shared = Line(hA, Pt(10, 30));
         SETOBJLIS(LISPUSH(GETOBJLIS(), shared));
       },
       10.2, 29, [&] { return shared; }, 1},
      {"shared point moved", [&] { PktMemSet(hA, 12, 10, 0); }, 10.2, 29, [&] { return shared; }, 2},
      {"shared point moved back", [&] { PktMemSet(hA, 10, 10, 0); }, 15, 11, [&] { return h; }, 2},
      // Deleted from the drawing's list, then a new line in its place.
      {"deleted",
       [&] {
         SETOBJLIS(List({v, c1, c2, k, q}));
       },
       15, 11, [] { return 0; }, 0},
      {"added", [&] { SETOBJLIS(LISPUSH(GETOBJLIS(), Line(10, 12, 50, 12))); }, 15, 11,
       [] { return LISVAL(GETOBJLIS()); }, 1},
  };
  for (const Change& c : changes) {
    c.apply();
    const uint64_t measured = PlanBoxIndex::Measured();
    EXPECT_EQ(snappedObject(c.x, c.y), c.expected()) << c.what;
    EXPECT_EQ(PlanBoxIndex::Measured() - measured, c.measured) << c.what;
    const Outcome plain = Snap<VisitorSnap, VisFilter1::Normal>(c.x, c.y, true);
    ExpectSame(Snap<VisitorSnap, VisFilter1::Normal>(c.x, c.y, false), plain, c.what);
  }
}

// Walls with openings, as the snap benchmark draws them: moving one corner
// of one wall measures that wall's box again and no other.
TEST_F(PlanBoxSnapTest, MovingAWallMeasuresOnlyThatWall) {
  std::vector<int32_t> walls;
  for (int i = 0; i < 10; ++i) walls.push_back(Wall(5 + 9 * (i % 2), 5 + 9 * i));
  int32_t model = 0;
  for (auto it = walls.rbegin(); it != walls.rend(); ++it) model = LISPUSH(model, *it);
  SETOBJLIS(model);
  const auto snappedObject = [](double x, double y) {
    const Outcome o = Snap<VisitorSnap, VisFilter1::Normal>(x, y, false);
    return o.found == 1 ? o.path.front() : 0;
  };
  ASSERT_EQ(snappedObject(6, 5.2), walls[0]);
  // The first edge of the first wall, from (5, 5): its start goes to (5, 95).
  const uint64_t builds = PlanBoxIndex::Builds();
  const uint64_t measured = PlanBoxIndex::Measured();
  Punkt3D corner;
  int32_t cornerNumber = 0;
  for (int32_t n = 1; n <= PktMemCount(); ++n) {
    PktMemGetPunkt(n, corner);
    if (corner.x == 5 && corner.y == 5) {
      cornerNumber = n;
      break;
    }
  }
  ASSERT_NE(cornerNumber, 0);
  PktMemSet(cornerNumber, 5, 95, 0);
  EXPECT_EQ(snappedObject(5.1, 93), walls[0]);
  EXPECT_EQ(PlanBoxIndex::Measured() - measured, 1u);
  EXPECT_EQ(PlanBoxIndex::Builds(), builds);
  const Outcome plain = Snap<VisitorSnap, VisFilter1::Normal>(5.1, 93, true);
  ExpectSame(Snap<VisitorSnap, VisFilter1::Normal>(5.1, 93, false), plain, "moved corner");
}

}  // namespace
