// The grid of boxes the roof solver searches for nearby edges: a search
// must give every box that meets the query, ascending and once each.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "kernel/roof_grid.h"

namespace {

using Box = RoofBoxGrid::Box;

bool Meets(const Box& a, const Box& q) { return a.x0 <= q.x1 && a.x1 >= q.x0 && a.y0 <= q.y1 && a.y1 >= q.y0; }

// Every box meeting the query is given; the list is strictly ascending.
void ExpectComplete(RoofBoxGrid& grid, const std::vector<Box>& boxes, const Box& q) {
  std::vector<int32_t> found;
  grid.Search(q, found);
  EXPECT_TRUE(std::adjacent_find(found.begin(), found.end(), std::greater_equal<>()) == found.end());
  for (size_t k = 0; k < boxes.size(); ++k) {
    if (Meets(boxes[k], q)) {
      EXPECT_TRUE(std::binary_search(found.begin(), found.end(), static_cast<int32_t>(k)))
          << "box " << k << " missing for query " << q.x0 << " " << q.x1 << " " << q.y0 << " " << q.y1;
    }
  }
}

TEST(RoofBoxGrid, SearchGivesEveryMeetingBoxInOrder) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> at(-100.0, 100.0), size(0.0, 20.0);
  std::vector<Box> boxes;
  for (int k = 0; k < 400; ++k) {
    const double x = at(gen), y = at(gen);
    // Some points, some long thin boxes, some ordinary ones.
    const double w = k % 3 == 0 ? 0.0 : size(gen), h = k % 5 == 0 ? 0.0 : size(gen) * (k % 7 == 0 ? 8.0 : 1.0);
    boxes.push_back({x, x + w, y, y + h});
  }
  RoofBoxGrid grid;
  grid.Build(boxes);
  for (int k = 0; k < 300; ++k) {
    const double x = at(gen) * 1.3, y = at(gen) * 1.3;
    ExpectComplete(grid, boxes, {x, x + size(gen) * (k % 4 == 0 ? 0.0 : 1.0), y, y + size(gen)});
  }
  // Queries over much of the plan (the boxes are then taken in order).
  for (int k = 0; k < 40; ++k) {
    const double x = at(gen), y = at(gen);
    ExpectComplete(grid, boxes, {x - 5.0 * size(gen), x + 5.0 * size(gen), y - 5.0 * size(gen), y + 5.0 * size(gen)});
  }
  // Queries that only touch a box's border, and one beyond everything.
  for (size_t k = 0; k < boxes.size(); k += 37) {
    const Box& b = boxes[k];
    ExpectComplete(grid, boxes, {b.x1, b.x1 + 1.0, b.y1, b.y1 + 1.0});
    ExpectComplete(grid, boxes, {b.x0 - 1.0, b.x0, b.y0 - 1.0, b.y0});
  }
  std::vector<int32_t> found;
  grid.Search({500.0, 600.0, 500.0, 600.0}, found);
  EXPECT_TRUE(found.empty());
}

TEST(RoofBoxGrid, DegenerateAndUnboundedBoxes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    std::vector<Box> boxes;
  } cases[] = {
      {"one point for all", {{1, 1, 2, 2}, {1, 1, 2, 2}, {1, 1, 2, 2}}},
      {"on a vertical line", {{0, 0, 0, 1}, {0, 0, 5, 9}, {0, 0, -3, -2}}},
      {"unbounded", {{0, inf, 0, 1}, {-inf, 0, 2, 3}, {5, 6, 5, 6}}},
      {"with a NaN", {{0, 1, 0, 1}, {nan, 1, 0, 1}, {7, 8, 7, 8}}},
      {"empty", {}},
  };
  const Box queries[] = {{0, 0, 0, 0}, {1, 1, 2, 2}, {-10, 10, -10, 10}, {5.5, 5.5, 5.5, 5.5}, {100, 200, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoofBoxGrid grid;
    grid.Build(c.boxes);
    for (const Box& q : queries) ExpectComplete(grid, c.boxes, q);
    std::vector<int32_t> found;
    // A box with a NaN is given to every search; a query with one gets all.
    grid.Search({100, 200, 100, 200}, found);
    for (size_t k = 0; k < c.boxes.size(); ++k) {
      const Box& b = c.boxes[k];
      if (std::isnan(b.x0) || std::isnan(b.x1) || std::isnan(b.y0) || std::isnan(b.y1)) {
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), static_cast<int32_t>(k)));
      }
    }
    grid.Search({nan, 0, 0, 0}, found);
    EXPECT_EQ(found.size(), c.boxes.size());
  }
}

// Whether the segment from a to b meets the closed box (the segment clipped
// to the box's slabs in turn).
bool SegmentMeets(const Box& q, double ax, double ay, double bx, double by) {
  double t0 = 0.0, t1 = 1.0;
  const double d[2] = {bx - ax, by - ay}, p[2] = {ax, ay}, lo[2] = {q.x0, q.y0}, hi[2] = {q.x1, q.y1};
  for (int c = 0; c < 2; ++c) {
    if (d[c] == 0.0) {
      if (p[c] < lo[c] || p[c] > hi[c]) return false;
      continue;
    }
    double u = (lo[c] - p[c]) / d[c], v = (hi[c] - p[c]) / d[c];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
  }
  return t0 <= t1;
}

// The k-th random segment: from a point of at, a step of step apart in x
// and y; every 7th upright, every 11th all but level, every 13th a point.
std::array<double, 4> RandomSegment(std::mt19937& gen, std::uniform_real_distribution<double>& at,
                                    std::uniform_real_distribution<double>& step, int k) {
  const double ax = at(gen), ay = at(gen);
  double bx = ax + step(gen), by = ay + step(gen);
  if (k % 7 == 0) bx = ax;
  if (k % 11 == 0) by = ay + 1e-9 * step(gen);
  if (k % 13 == 0) bx = ax, by = ay;
  return {ax, ay, bx, by};
}

// A search along a segment gives every box the segment meets, ascending
// and once each: long slanted segments, steep and flat ones, axis-parallel
// ones and points.
TEST(RoofBoxGrid, SearchAlongGivesEveryBoxTheSegmentMeets) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> at(-100.0, 100.0), size(0.0, 3.0), step(-60.0, 60.0);
  std::vector<Box> boxes;
  for (int k = 0; k < 2000; ++k) {
    const double x = at(gen), y = at(gen);
    boxes.push_back({x, x + (k % 3 == 0 ? 0.0 : size(gen)), y, y + (k % 5 == 0 ? 0.0 : size(gen))});
  }
  RoofBoxGrid grid;
  grid.Build(boxes);
  std::vector<int32_t> found;
  for (int k = 0; k < 400; ++k) {
    const auto [ax, ay, bx, by] = RandomSegment(gen, at, step, k);
    grid.SearchAlong(ax, ay, bx, by, found);
    EXPECT_TRUE(std::adjacent_find(found.begin(), found.end(), std::greater_equal<>()) == found.end());
    for (size_t b = 0; b < boxes.size(); ++b) {
      if (SegmentMeets(boxes[b], ax, ay, bx, by)) {
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), static_cast<int32_t>(b)))
            << "box " << b << " missing for " << ax << " " << ay << " " << bx << " " << by;
      }
    }
  }
}


// Segments listed along themselves: a search (by box or by rows of columns)
// gives every segment with a point in the query, and a long slanted
// segment is not given for a corner of its box it stays far from.
TEST(RoofBoxGrid, SegmentsListedAlongThemselves) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> at(-100.0, 100.0), step(-40.0, 40.0), size(0.0, 6.0);
  std::vector<Box> boxes;
  std::vector<double> segments;
  for (int k = 0; k < 1500; ++k) {
    const auto [ax, ay, bx, by] = RandomSegment(gen, at, step, k);
    const double nan = k == 17 ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    boxes.push_back({std::min(ax, bx) + nan, std::max(ax, bx), std::min(ay, by), std::max(ay, by)});
    segments.insert(segments.end(), {ax, ay, bx, by});
  }
  // The long diagonal across the whole plan.
  boxes.push_back({-100.0, 100.0, -100.0, 100.0});
  segments.insert(segments.end(), {-100.0, -100.0, 100.0, 100.0});
  const int32_t diagonal = static_cast<int32_t>(boxes.size()) - 1;
  RoofBoxGrid grid;
  grid.BuildSegments(boxes, segments);
  std::vector<int32_t> found;
  for (int k = 0; k < 300; ++k) {
    const double x = at(gen), y = at(gen);
    const Box q{x, x + size(gen), y, y + size(gen)};
    grid.Search(q, found);
    EXPECT_TRUE(std::adjacent_find(found.begin(), found.end(), std::greater_equal<>()) == found.end());
    EXPECT_TRUE(std::binary_search(found.begin(), found.end(), 17));
    for (size_t b = 0; b + 1 < boxes.size(); ++b) {
      const double* s = &segments[4 * b];
      if (b != 17 && SegmentMeets(q, s[0], s[1], s[2], s[3])) {
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), static_cast<int32_t>(b)))
            << "segment " << b << " missing for query " << q.x0 << " " << q.x1 << " " << q.y0 << " " << q.y1;
      }
    }
  }
  grid.Search({90.0, 95.0, -95.0, -90.0}, found);
  EXPECT_FALSE(std::binary_search(found.begin(), found.end(), diagonal));
  grid.Search({-1.0, 1.0, -1.0, 1.0}, found);
  EXPECT_TRUE(std::binary_search(found.begin(), found.end(), diagonal));
}

}  // namespace
