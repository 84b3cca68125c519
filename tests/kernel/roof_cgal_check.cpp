// For equal slopes the plan of the roof faces is the straight skeleton of
// the outline: compared face by face with CGAL's on random outlines.
#include <gtest/gtest.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>

#include <cmath>
#include <map>
#include <vector>

#include "kernel/RoofOutlines.h"
#include "support/PlanArea.h"

namespace {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using roof_outlines::Pt;

// Area of the skeleton face of each outline edge, by the edge's index.
std::map<size_t, double> CgalFaceAreas(const std::vector<Pt>& outline) {
  CGAL::Polygon_2<K> poly;
  for (const Pt& p : outline) poly.push_back(K::Point_2(p[0], p[1]));
  const auto ss = CGAL::create_interior_straight_skeleton_2(poly.vertices_begin(), poly.vertices_end());
  std::map<size_t, double> areas;
  if (!ss) return areas;
  for (auto f = ss->faces_begin(); f != ss->faces_end(); ++f) {
    std::vector<std::array<double, 2>> pts;
    auto h = f->halfedge();
    const auto first = h;
    do {
      pts.push_back({CGAL::to_double(h->vertex()->point().x()), CGAL::to_double(h->vertex()->point().y())});
      h = h->next();
    } while (h != first);
    // The face's outline edge: two consecutive outline points among its corners.
    size_t edge = outline.size();
    for (size_t k = 0; k < outline.size() && edge == outline.size(); ++k) {
      const Pt& a = outline[k];
      const Pt& b = outline[(k + 1) % outline.size()];
      bool hasA = false, hasB = false;
      for (const auto& q : pts) {
        hasA = hasA || (q[0] == a[0] && q[1] == a[1]);
        hasB = hasB || (q[0] == b[0] && q[1] == b[1]);
      }
      if (hasA && hasB) edge = k;
    }
    areas[edge] = std::fabs(SignedPlanArea(pts));
  }
  return areas;
}

// Our faces against CGAL's skeleton faces of the same outline edges; with
// refusalAllowed a solve may fail instead, but must say so.
void ExpectCgalFaces(const std::vector<Pt>& outline, bool refusalAllowed = false) {
  const roof_outlines::Result ours = roof_outlines::Solve(outline, std::vector<double>(outline.size(), std::atan(1.0)));
  if (refusalAllowed && ours.error != 0) return;
  ASSERT_EQ(ours.error, 0);
  const std::map<size_t, double> theirs = CgalFaceAreas(outline);
  ASSERT_EQ(ours.faces.size(), theirs.size());
  for (const roof_outlines::Face& f : ours.faces) {
    size_t k = outline.size();
    for (size_t i = 0; i < outline.size(); ++i)
      if (outline[i][0] == f.pts[0][0] && outline[i][1] == f.pts[0][1]) k = i;
    ASSERT_TRUE(theirs.count(k)) << k;
    EXPECT_NEAR(SignedPlanArea(f.pts), theirs.at(k), 1e-6 * theirs.at(k)) << "edge " << k;
  }
}

TEST(RoofSolverAgainstCgal, EqualSlopesGiveTheStraightSkeleton) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(seed);
    ExpectCgalFaces(roof_outlines::RandomOutline(8 + 3 * (seed % 20), 1000 + seed));
  }
}

// Outlines of more faces than a 9-bit face id could name. From about 2,500
// edges the star's spikes are so sharp that their tips move a hundred times
// faster than the eaves: events a height tolerance apart are then far apart
// in the plan. At 8,000 edges a notch at a spike's tip is thinner than the
// tolerance 1.2e-6 below its own collapse, and several collapses of fast
// tips lie within the tolerance of another event but a few 1e-4 away in
// the plan at its height.
TEST(RoofSolverAgainstCgal, LargeOutlinesAreSolved) {
  for (const size_t n : {600u, 2000u, 2500u, 4000u, 8000u}) {
    SCOPED_TRACE(n);
    ExpectCgalFaces(roof_outlines::RandomOutline(n, 7));
  }
}

// Other outlines of the same kind. On seed 3 a vertex between two nearly
// parallel eaves runs 35,000 times faster than the eaves and overtakes its
// slow neighbour: the height where their lines meet was off by 1e-8, which
// left them 4e-4 apart in the plan, and two faces were lost. On seed 2 such
// a vertex ended a triangle 2e-6 beside the other two, and the tiny edge
// between the two points lost a face.
// On seed 13 two eaves 1e-7 rad from parallel meet in a ridge taken as
// level: its end lay 5e-6 above the point where the third face meets it,
// the graph was open there and both eaves' faces were lost.
// On seeds 40, 88, 103, 123, 188 and 198, and on seeds 10, 40, 74 and 77
// of 2,000 edges, two eaves about 4e-6 rad from facing each other meet
// 1e6 units off the outline: the ridge kept from there missed its own
// points by 6e-6, the ridge was lost and its faces with it.
// On seed 75 a section shrinks to a triangle 2e-5 across in which no event
// is found: it ends where its three planes meet. On seed 22 of 2,000 edges
// such a triangle is found 8e-7 past that point, its fastest vertex 6e-5
// beyond it.
// On seed 50, on seeds 96, 99 and 100 of 2,000 edges and on seed 1 of 2,500
// an edge collapses where one of its ends runs a hundred to thousands of
// times faster than the other: at the collapse's height the fast end's own
// line left it up to 5e-4 from the slow end. The edge stayed, was cut off
// as a sliver and its faces were lost.
// On seed 144 of 300 edges and on seeds 143 and 170 two eaves all but
// facing each other meet in a ridge that rises 4e-7 to 7e-7 per unit of its
// length. Taken as level at the height of one end (seed 144), it was met at
// its other end 1.2e-5 higher: its first end then lay below the section, no
// event ended it and the section turned inside out.
// On seed 105 of 300 edges an edge collapses 1.3e-7 above an event
// elsewhere of fast vertices, which sets the step's height: there the
// edge's ends were still 1.5e-6 apart, the edge was cut off as a sliver and
// two faces were lost.
TEST(RoofSolverAgainstCgal, OutlinesOfOtherSeedsAreSolved) {
  for (const unsigned seed : {105u, 144u}) {
    SCOPED_TRACE(300 + seed);
    ExpectCgalFaces(roof_outlines::RandomOutline(300, seed));
  }
  for (const unsigned seed : {1u, 2u, 3u, 4u, 13u, 40u, 50u, 75u, 88u, 103u, 123u, 143u, 170u, 188u, 198u}) {
    SCOPED_TRACE(seed);
    ExpectCgalFaces(roof_outlines::RandomOutline(1000, seed));
  }
  for (const unsigned seed : {3u, 10u, 22u, 40u, 74u, 77u, 96u, 99u, 100u}) {
    SCOPED_TRACE(2000 + seed);
    ExpectCgalFaces(roof_outlines::RandomOutline(2000, seed));
  }
  SCOPED_TRACE("2,500 edges, seed 1");
  ExpectCgalFaces(roof_outlines::RandomOutline(2500, 1));
}

// Thirteen points of the 16,000-edge outline of seed 7: two spikes and the
// origin. The tip edge of one spike collapses 3.5e-7 above the collapse of
// the other's, which sets the step's height; its ends are joined there, 1e-6
// apart, and the spike's two sides, 0.1 degrees apart, met only at the tip.
// Their lines crossed 3e-4 beyond it: the section was cut there into a
// sliver, the ridge of the tip's side folded back and that side's face was
// lost in every repeated solve. The last lets the two sides meet at the tip
// alone.
TEST(RoofSolverAgainstCgal, SpikeSidesJoinedAtACollapseAreNotCutBeyondIt) {
  ExpectCgalFaces({
      {8.3722888944981637, 61.144402075912993},
      {10.798563550570938, 79.082786093002454},
      {9.8071745123591771, 72.025619500549681},
      {7.8008876764743178, 57.395640039176641},
      {-14.985478044298379, 61.450873980715834},
      {-22.893296031391969, 93.70424307593747},
      {-22.942253441312527, 93.751092876613427},
      {-18.536461594885701, 75.608535353333821},
      {-33.114172723660303, -47.095214049916024},
      {-38.145381134506017, -54.28488994967627},
      {-46.379289208496623, -66.048029894460456},
      {-31.501176704665355, -44.907524076000122},
      {0, 0}});
}

// Outlines on which faces were lost while the solve reported success (the
// face of a sloped edge is never empty): they are solved as CGAL's
// skeleton or refused with an error word, never answered with a face short.
TEST(RoofSolverAgainstCgal, AFaceLostIsReported) {
  SCOPED_TRACE("1,000 edges");
  ExpectCgalFaces(roof_outlines::RandomOutline(1000, 50), true);
  SCOPED_TRACE("2,000 edges");
  ExpectCgalFaces(roof_outlines::RandomOutline(2000, 96), true);
  SCOPED_TRACE("2,500 edges");
  ExpectCgalFaces(roof_outlines::RandomOutline(2500, 1), true);
}

}  // namespace
