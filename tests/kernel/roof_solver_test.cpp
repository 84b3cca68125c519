// The roof-face solver on whole outlines: every face lies in the roof plane
// of its outline edge and the faces tile the outline once in plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "kernel/kernel_state.h"
#include "kernel/roof_solver.h"
#include "kernel/RoofOutlines.h"
#include "support/PlanArea.h"

namespace {

using roof_outlines::Face;
using roof_outlines::Pt;
using roof_outlines::RandomOutline;
using roof_outlines::Result;
using roof_outlines::Solve;

double PlanArea(const std::vector<std::array<double, 3>>& p) { return SignedPlanArea(p); }
double OutlineArea(const std::vector<Pt>& p) { return SignedPlanArea(p); }

// Height of the roof plane of edge a-b (interior on the left) over point q.
double PlaneHeight(const Pt& a, const Pt& b, double slope, const std::array<double, 3>& q) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], len = std::hypot(dx, dy);
  const double dist = (dx * (q[1] - a[1]) - dy * (q[0] - a[0])) / len;
  return dist * std::tan(slope);
}

// Checks the faces of a sloped outline: counts, tiling and planarity.
void CheckRoof(const std::vector<Pt>& outline, const std::vector<double>& slopes, const Result& r, size_t faces) {
  ASSERT_EQ(r.error, 0);
  EXPECT_EQ(r.faces.size(), faces);
  double sum = 0.0;
  const size_t n = outline.size();
  for (const Face& f : r.faces) {
    const double a = PlanArea(f.pts);
    EXPECT_GT(a, 0.0);
    sum += a;
    // The face's first point is the start of its outline edge.
    size_t k = n;
    for (size_t i = 0; i < n; ++i)
      if (std::fabs(outline[i][0] - f.pts[0][0]) < 1e-6 && std::fabs(outline[i][1] - f.pts[0][1]) < 1e-6) k = i;
    ASSERT_LT(k, n);
    for (const auto& q : f.pts)
      EXPECT_NEAR(q[2], PlaneHeight(outline[k], outline[(k + 1) % n], slopes[k], q), 1e-6) << "edge " << k;
  }
  EXPECT_NEAR(sum, OutlineArea(outline), 1e-6 * OutlineArea(outline));
}

const double kS = std::atan(1.0);

TEST(RoofSolver, RectangleGivesTwoHipsAndTwoTrapezoids) {
  const std::vector<Pt> o{{0, 0}, {10, 0}, {10, 4}, {0, 4}};
  const std::vector<double> s{kS, kS, kS, kS};
  const Result r = Solve(o, s);
  CheckRoof(o, s, r, 4);
  ASSERT_EQ(r.faces.size(), 4u);
  EXPECT_EQ(r.faces[0].pts.size(), 4u);
  EXPECT_EQ(r.faces[1].pts.size(), 3u);
}

TEST(RoofSolver, TableOfOutlines) {
  const struct {
    const char* name;
    std::vector<Pt> outline;
    std::vector<double> slopes;
    size_t faces;
  } cases[] = {
      {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {kS, kS, kS, kS}, 4},
      {"L", {{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 6}, {0, 6}}, {kS, kS, kS, kS, kS, kS}, 6},
      {"T", {{0, 0}, {9, 0}, {9, 3}, {6, 3}, {6, 8}, {3, 8}, {3, 3}, {0, 3}}, std::vector<double>(8, kS), 8},
      {"U", {{0, 0}, {9, 0}, {9, 8}, {6, 8}, {6, 3}, {3, 3}, {3, 8}, {0, 8}}, std::vector<double>(8, kS), 8},
      {"unequal", {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, {0.3, 0.7, 0.5, 0.9}, 4},
      {"unequal L", {{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 6}, {0, 6}}, {0.4, 0.6, 0.5, 0.8, 0.3, 0.7}, 6},
      {"steep", {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, {1.5, 0.2, 1.5, 0.2}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CheckRoof(c.outline, c.slopes, Solve(c.outline, c.slopes), c.faces);
  }
}

TEST(RoofSolver, GableEndsAreNotWritten) {
  const std::vector<Pt> o{{0, 0}, {10, 0}, {10, 4}, {0, 4}};
  const std::vector<double> s{kS, 0.0, kS, 0.0};
  const Result r = Solve(o, s);
  ASSERT_EQ(r.error, 0);
  ASSERT_EQ(r.faces.size(), 2u);
  double sum = 0.0;
  for (const Face& f : r.faces) {
    EXPECT_EQ(f.pts.size(), 4u);
    sum += PlanArea(f.pts);
  }
  EXPECT_NEAR(sum, 40.0, 1e-6);
}

TEST(RoofSolver, StraightJointWithEqualSlopesSplitsTheCoplanarFaces) {
  const std::vector<Pt> o{{0, 0}, {5, 0}, {10, 0}, {10, 4}, {0, 4}};
  const std::vector<double> s(5, kS);
  CheckRoof(o, s, Solve(o, s), 5);
}

TEST(RoofSolver, StraightJointWithTwoSlopesGetsAGableBetweenTheFaces) {
  const std::vector<Pt> o{{0, 0}, {5, 0}, {10, 0}, {10, 4}, {0, 4}};
  const std::vector<double> s{0.4, 0.8, kS, kS, kS};
  const Result r = Solve(o, s);
  ASSERT_EQ(r.error, 0);
  // The auxiliary gable face is not written; the other five tile the outline.
  ASSERT_EQ(r.faces.size(), 5u);
  double sum = 0.0;
  for (const Face& f : r.faces) sum += PlanArea(f.pts);
  EXPECT_NEAR(sum, 40.0, 1e-6);
  for (const Face& f : r.faces)
    if (std::fabs(f.pts[0][0]) < 1e-9 && std::fabs(f.pts[0][1]) < 1e-9)
      for (const auto& q : f.pts) {
        EXPECT_LE(q[0], 5.0 + 1e-6);
        EXPECT_NEAR(q[2], q[1] * std::tan(0.4), 1e-6);
      }
}

// Outlines where a sweep could loop or divide by zero (events at one height,
// collinear runs, parallel edges close together, vertical faces).
TEST(RoofSolver, DegenerateOutlinesStillTileTheOutline) {
  std::vector<Pt> regular;
  for (int i = 0; i < 64; ++i) regular.push_back({10 * std::cos(i * M_PI / 32), 10 * std::sin(i * M_PI / 32)});
  std::vector<Pt> comb{{0, 0}, {40, 0}, {40, 10}};
  for (int i = 0; i < 10; ++i) {
    const double x = 40 - 4 * i;
    comb.insert(comb.end(), {{x - 1, 10}, {x - 1, 2}, {x - 3, 2}, {x - 3, 10}});
  }
  comb.push_back({0, 10});
  const struct {
    const char* name;
    std::vector<Pt> outline;
    std::vector<double> slopes;
  } cases[] = {
      {"regular 64-gon", regular, std::vector<double>(64, 0.5)},
      {"collinear run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 2}, {0, 2}}, std::vector<double>(7, kS)},
      {"needle", {{0, 0}, {1000, 0}, {1000, 1e-3}, {0, 1e-3}}, std::vector<double>(4, kS)},
      {"comb", comb, std::vector<double>(comb.size(), kS)},
      {"all gables but one", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {kS, 0.0, 0.0, 0.0}},
      {"vertical edges", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {kRoofVertical, kS, kRoofVertical, kS}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Solve(c.outline, c.slopes);
    ASSERT_EQ(r.error, 0);
    if (std::find(c.slopes.begin(), c.slopes.end(), 0.0) != c.slopes.end()) continue;
    double sum = 0.0;
    for (const Face& f : r.faces) sum += PlanArea(f.pts);
    EXPECT_NEAR(sum, OutlineArea(c.outline), 1e-6 * OutlineArea(c.outline));
  }
}

TEST(RoofSolver, BadOutlinesGiveTheErrorWord) {
  EXPECT_EQ(Solve({{0, 0}, {1, 0}}, {kS, kS}).error, kRoofBadInput);
  EXPECT_EQ(Solve({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, std::vector<double>(4, kS)).error, kRoofBadInput);
  EXPECT_EQ(Solve({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {kS, -0.1, kS, kS}).error, kRoofBadInput);
  EXPECT_EQ(Solve({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {kS, NAN, kS, kS}).error, kRoofBadInput);
  // A later solve starts from clean state.
  const std::vector<Pt> o{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  CheckRoof(o, std::vector<double>(4, kS), Solve(o, std::vector<double>(4, kS)), 4);
}

TEST(RoofSolver, RandomOutlinesAreTiledByPlanarFaces) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<Pt> o = RandomOutline(seed <= 3 ? 200 : 40, seed);
    std::vector<double> s(o.size(), kS);
    if (seed % 2 == 0) {
      std::mt19937 gen(seed);
      for (double& v : s) v = std::uniform_real_distribution<double>(0.3, 1.2)(gen);
    }
    CheckRoof(o, s, Solve(o, s), o.size());
  }
}

// Outlines of mixed slopes that were refused: an edge collapses where one
// of its ends runs thousands of times faster than the other (two nearly
// parallel eaves meet there), and the fast end's own line left it up to
// 1e-4 from the other end at the collapse's height. The edge stayed, and
// the faces on either side of it were lost. On seed 129 of 300 edges two
// eaves 4e-6 rad from in line, of slopes 0.3 and 1.0, meet in a line that
// rises 1.5e-6 per unit of its length: taken as level it was the eave
// itself, the vertex between them stayed there and three faces were lost.
TEST(RoofSolver, MixedSlopeOutlinesWithFastCollapsesAreTiled) {
  const struct {
    size_t n;
    unsigned seed;
  } cases[] = {{50, 275}, {300, 12}, {300, 19}, {1000, 52}, {300, 129}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " edges, seed " << c.seed);
    const std::vector<Pt> o = RandomOutline(c.n, c.seed);
    std::vector<double> s(c.n);
    for (size_t i = 0; i < c.n; ++i) s[i] = 0.3 + 0.1 * static_cast<double>((i * 7 + c.seed) % 9);
    CheckRoof(o, s, Solve(o, s), c.n);
  }
}

// Two edges that collapse 1.4e-8 apart in height, each with an end that runs
// about 250 times faster than the eaves, far apart in the outline: the step
// takes both at the higher height, and the lower edge's fast end is carried
// 3e-6 past its partner. The edge stayed a sliver and the three faces beside
// it were lost (cut from the 4,000-edge random outline of seed 7).
TEST(RoofSolver, CollapsePassedByTheStepsHeightKeepsItsFaces) {
  const std::vector<Pt> o{{-25.829991743898635, 53.311840913562591}, {-36.240648426923478, 74.468705368188665},
                          {-32.58862006719955, 66.749413714739802},  {-32.456976280197075, 66.220852444377115},
                          {-58.828332449840715, -68.027389069616135}, {-56.845290165083433, -66.005100326349165},
                          {-61.379454568691479, -71.41157780128438},  {-40.083108707176756, -46.810829188871189}};
  auto step = [](int k) { return 0.3 + 0.1 * k; };
  const std::vector<double> s{step(3), step(1), step(8), 0.7, step(5), step(3), step(1), 0.7};
  CheckRoof(o, s, Solve(o, s), o.size());
}

// A collapse 2.9e-9 below the step's height, set by an edge far away in the
// outline, leaves a triangle of three faces whose vertices lie within the
// tolerance of the next but the fast one 1.7e-6 from the slowest: its
// meeting was two points joined by a sliver, one of them inside a face
// beside it, and that face's neighbour was lost (cut from the 4,000-edge
// random outline of seed 7 with slopes 0.3 + 0.1 * ((7i + 1) mod 9)).
TEST(RoofSolver, TriangleEndingSpreadOverTheToleranceKeepsItsFaces) {
  const std::vector<Pt> o{{-49.943190300252795, -40.292568396879524}, {-50.520550504831846, -40.912240380068937},
                          {-51.613416568891125, -41.938415295056636}, {-43.374280500354935, -35.35118209633459},
                          {65.016859416348325, -15.347089045301237},  {84.087487664517127, -19.718977718440026},
                          {93.488487519584353, -21.784737882180256},  {72.747587765293559, -16.854280521625849},
                          {0.0, 30.0}};
  auto step = [](int k) { return 0.3 + 0.1 * k; };
  const std::vector<double> s{step(6), step(4), step(2), 0.7, step(1), step(8), step(6), 0.7, 0.7};
  CheckRoof(o, s, Solve(o, s), o.size());
}

// The step's height, set by an edge far away, lies 2e-7 below the collapse
// of a short edge between a slow and a fast line: the triangle of its three
// faces is left with no two vertices within the tolerance, all within 8e-6,
// and was folded into a sliver whose faces were lost (cut from the 4,000-edge
// random outline of seed 6 with slopes 0.3 + 0.1 * ((7i + 5) mod 9)).
TEST(RoofSolver, TriangleLeftJustBelowItsMeetingKeepsItsFaces) {
  const std::vector<Pt> o{{66.284844153681377, -33.20864565449822}, {76.882589209962816, -38.346081557162051},
                          {78.153924177047642, -38.858894160193827}, {68.307565580286663, -33.837338595672783},
                          {95.764593580458296, 25.755359870460673},  {57.784690567214291, 15.643259266656976},
                          {82.606513169631825, 22.515582553554214},  {83.000823952179019, 22.706962835970327},
                          {85.453311861722895, 23.571553147147455},  {0.0, 0.0}};
  auto step = [](int k) { return 0.3 + 0.1 * k; };
  const std::vector<double> s{step(4), step(2), step(0), 0.7, step(4), step(2), step(0), step(7), 0.7, 0.7};
  CheckRoof(o, s, Solve(o, s), o.size());
}

// The step's height, set by an edge far away, lies 3.9e-7 below the
// collapse of a short edge: its ends, 1.3e-6 apart there, were cut into a
// sliver of two vertices that ended the edge's lines, and its three faces
// were lost (cut from the 4,000-edge random outline of seed 9 with slopes
// 0.3 + 0.1 * ((7i + 8) mod 9)).
TEST(RoofSolver, CollapseJustAboveTheStepsHeightKeepsItsFaces) {
  const std::vector<Pt> o{{7.9500080037917638, 94.10295463373096},   {5.7444675720894907, 69.370122519338054},
                          {5.631882203427609, 69.228288229008655},   {5.5049785077133313, 68.961552687250119},
                          {-7.8366990883187455, 52.977523574542168}, {-11.200244808585822, 75.274342758169169},
                          {-10.088125195982867, 66.95353945983392},  {-14.487539921852425, 95.187481961496999},
                          {-12.563562737715101, 81.497076348916195}, {0.0, 0.0}};
  auto step = [](int k) { return 0.3 + 0.1 * k; };
  const std::vector<double> s{step(6), step(4), step(2), 0.7, step(0), step(7), step(5), step(3), 0.7, 0.7};
  CheckRoof(o, s, Solve(o, s), o.size());
}

// Two edges side by side collapse 4.6e-8 apart in height, four faces
// meeting: the step takes the lower one, the higher one's ends are left
// 9e-6 apart, and the three faces around them were lost. Both go to the
// slowest of their three vertices (cut from the 2,000-edge random outline
// of seed 5, edges 558 to 575, with slopes 0.3 + 0.1 * ((7i + 7) mod 9),
// closed through the centre).
TEST(RoofSolver, TwoCollapsesSideBySideJustApartKeepTheirFaces) {
  const std::vector<Pt> o{
      {-12.365231761819199, 66.753032612491594}, {-13.767463346577808, 73.380901371381441},
      {-14.595281443143238, 76.417047153765793}, {-14.186757818487232, 72.550640872478638},
      {-12.874041766815346, 65.223120494296907}, {-18.051363203523856, 89.405197456435531},
      {-14.211349642798986, 69.187028115900461}, {-12.53970918662465, 60.238343742354644},
      {-14.30157920064066, 67.470232774308556},  {-19.619656980111614, 91.499835566187457},
      {-16.684603072572227, 76.747772216529171}, {-16.952030239571382, 76.545821390017693},
      {-11.582703854371115, 51.759097981429299}, {-15.755211291099908, 68.994411903923933},
      {-16.736186572390324, 72.56790343197693},  {-17.665722713175906, 75.334028428463043},
      {-12.38942344702607, 52.326273588212281},  {-22.844249720716334, 95.114839302037112},
      {-12.684988971384595, 51.90758363968186},  {0.0, 0.0}};
  std::vector<double> s(o.size(), 0.7);
  for (size_t i = 0; i + 2 < o.size(); ++i) s[i] = 0.3 + 0.1 * static_cast<double>(((558 + i) * 7 + 7) % 9);
  CheckRoof(o, s, Solve(o, s), o.size());
}

// The step's height, set by an edge far away, lies a little below the
// collapse of a short edge whose ends are closer than the pass limit there:
// the section was cut between them into a sliver of two points that ended
// the edge's lines, and its three faces were lost. Taking every collapse
// just above the step failed elsewhere; only those with ends this close are
// taken (cut from the 4,000-edge random outline of seed
// 14, edges 313 to 316, 608 to 617 and 2231 to 2251, with slopes
// 0.3 + 0.1 * ((7i + 6) mod 9), closed through the centre).
TEST(RoofSolver, CollapseWithEndsCloserThanThePassLimitKeepsItsFaces) {
  const std::vector<Pt> o{
      {0.0, 0.0}, {74.906384974764293, 40.151701254756944},
      {59.389028073037942, 31.97809557690125}, {46.156400547434174, 24.918400339736998},
      {54.743549926154238, 29.650869131302478}, {39.633007502041245, 56.092331157556835},
      {45.511819803404144, 64.547186281745851}, {49.820609577157015, 70.909539433287748},
      {49.74567510735416, 71.096508416442134}, {32.273036625725297, 46.26683718651897},
      {37.86505724608773, 54.469847649000656}, {50.261168662660062, 72.563779188973228},
      {50.646404453441619, 73.323188947211449}, {28.40488649152439, 41.247373745748511},
      {47.833607403764411, 69.686231731838049}, {-85.456181155030194, -32.462478043230114},
      {-80.561639633488198, -30.742738825011017}, {-76.349284655761011, -29.284332631813946},
      {-52.245279773983746, -20.163209783403875}, {-66.030651172687101, -25.552268927110102},
      {-85.653504666848008, -33.336760487473001}, {-67.929700330492565, -26.579099233694745},
      {-90.42192553380157, -35.491082411361887}, {-74.966229525829434, -29.55930910292469},
      {-79.383369612502207, -31.435518681064291}, {-68.794541534287262, -27.394711258626447},
      {-87.674516452010778, -35.053062481814855}, {-49.762116809257499, -20.008306883144087},
      {-58.241151870005375, -23.515899474724691}, {-60.34530579639852, -24.467375352007899},
      {-46.749955612785868, -19.052462563798493}, {-57.479968938519008, -23.511174562993329},
      {-61.792700678191437, -25.374675498512961}, {-81.740683906826277, -33.73896042997729},
      {-68.822984705469565, -28.554785376387315}, {-59.345980274345592, -24.72648686912585}};
  // Each edge's slope step; -1 for the edges that join the pieces.
  const int steps[] = {-1, 1, 8, 6, -1, 5, 3, 1, 8, 6, 4, 2, 0, 7, -1, 8, 6, 4,
                       2,  0, 7, 5, 3,  1, 8, 6, 4, 2, 0, 7, 5, 3, 1,  8, 6, -1};
  std::vector<double> s;
  for (const int k : steps) s.push_back(k < 0 ? 0.7 : 0.3 + 0.1 * k);
  ASSERT_EQ(s.size(), o.size());
  CheckRoof(o, s, Solve(o, s), o.size());
}

// The step's height, set by an edge far away, misses the collapse of a
// short edge between fast vertices by a little: the section was cut between
// its ends into a sliver that ended none of the lines about it, and three
// faces were lost. The causes lie far from the faces lost (every cut-out
// around them solved), so whole random outlines are solved, with slopes
// 0.3 + 0.1 * ((7i + k) mod 9):
// - seed 52: the collapse lies 1.1e-8 above the step, its ends 1.7e-6
//   apart there, neither on the edge beyond the other; it is taken first at
//   its own height;
// - seed 56: within the tolerance above the step, but dropped from the
//   step's group when a lower candidate came after it; it is found among
//   all candidates; seed 54 is solved by the same last solve as these;
// - seed 31: the ends of a collapse whose height was found above the step's
//   are carried past each other by it; the edge is collapsed at the step;
// - seed 43: of three such edges, one's slower end lies 1.4e-6 from where
//   its ends met, and collapsing it there lost three faces further on:
//   only edges whose slower end lies within the tolerance of that point
//   are collapsed;
// - seed 30, with random slopes: a fast vertex touches an edge whose end
//   is 2.8e-6 from the next vertex, and the edge after that crosses it
//   1.7e-5 before its end: the section's split traced the sliver at the
//   end but not the loop of the touch, the crossing and the vertex beyond,
//   and four faces were lost; every loop is traced.
TEST(RoofSolver, CollapsesAStepsHeightMissesKeepTheirFaces) {
  const struct {
    size_t n;
    unsigned seed;
    int k;  // -1: random slopes
  } cases[] = {{2000, 52, 3}, {4000, 56, 1}, {4000, 54, 5}, {4000, 31, 3}, {4000, 43, 8}, {2000, 30, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    const std::vector<Pt> o = RandomOutline(c.n, c.seed);
    std::vector<double> s(o.size());
    std::mt19937 gen(c.seed);
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = c.k < 0 ? std::uniform_real_distribution<double>(0.3, 1.2)(gen)
                     : 0.3 + 0.1 * static_cast<double>((i * 7 + static_cast<size_t>(c.k)) % 9);
    CheckRoof(o, s, Solve(o, s), o.size());
  }
}

}  // namespace

namespace {

// The writer's last look at a result: faces that do not cover the outline
// (here the one face of the square's first edge, a quarter of it) are no
// result but error 2, never a roof with faces missing.
TEST(RoofSolver, FacesThatDoNotCoverTheOutlineAreRefused) {
  const double outline[12] = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0};
  RoofPoint p0{}, p1{}, c{};
  p0.x = 0, p0.y = 0, p0.id = 0;
  p1.x = 2, p1.y = 0, p1.id = 1;
  c.x = 1, c.y = 1, c.z = 1, c.id = 4;
  SkeletonLine lines[3]{};
  SkeletonEdge edges[3]{};
  RoofPoint* ends[3][2] = {{&p0, &p1}, {&p1, &c}, {&c, &p0}};
  LoopItem items[3]{};
  for (int i = 0; i < 3; ++i) {
    edges[i].start = ends[i][0];
    edges[i].end = ends[i][1];
    edges[i].line = &lines[i];
    // Face 0 on side 1; the outline edge first in the outline walk.
    edges[i].wordA = 0;
    edges[i].wordB = static_cast<uint32_t>(i == 0 ? 0 : 7) << 16;
    items[i].edge = &edges[i];
    items[i].side = 1;
    items[i].next = &items[(i + 1) % 3];
    items[i].prev = &items[(i + 2) % 3];
  }
  FaceLoop face{};
  face.first = &items[0];
  face.last = &items[2];
  std::vector<RoofPlane> planes(4);
  for (RoofPlane& p : planes) p.kind = 0;
  std::vector<double> x(64), y(64), z(64);
  std::vector<int32_t> numbers(64);
  EXPECT_EQ(WriteRoofFaces(&face, 4, planes, x.data(), y.data(), z.data(), numbers.data(), 64, outline, 4),
            kRoofNoSolution);
}

}  // namespace
