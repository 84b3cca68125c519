// Roof faces from the solver's output become area elements that share their
// points and edge lines.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "KernelTestEnv.h"
#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/roof_areas.h"
#include "kernel/roof_solver.h"
#include "store/PktMem.h"

namespace {

class RoofAreas : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    services.doubleParams = {{488, 3.0}};  // the eaves height
  }

  // Solves the outline and turns every face into an area.
  std::vector<int32_t> MakeFaces(const std::vector<std::array<double, 2>>& outline) {
    std::vector<double> xyz;
    for (const auto& p : outline) xyz.insert(xyz.end(), {p[0], p[1], 0.0});
    const std::vector<double> slopes(outline.size(), std::atan(1.0));
    const int32_t cap = 1000;
    std::vector<double> x(cap), y(cap), z(cap);
    std::vector<int32_t> nums(cap);
    EXPECT_EQ(SolveRoofFaces(xyz.data(), slopes.data(), static_cast<int32_t>(outline.size()), x.data(), y.data(),
                             z.data(), nums.data(), cap),
              0);
    return ListValues(RoofFaceList(x.data(), y.data(), z.data(), nums.data()));
  }
};

TEST_F(RoofAreas, FacesShareTheirPointsAndEdgeLines) {
  const std::vector<int32_t> faces = MakeFaces({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
  ASSERT_EQ(faces.size(), 4u);
  std::map<int32_t, int32_t> lineUses;
  std::set<int32_t> points;
  for (int32_t f : faces) {
    AreaFields a;
    Records().getArea(f, a);
    EXPECT_EQ(a.type, 3);
    // In array order the outline starts with the face's eaves edge.
    int32_t arr[16] = {}, count = 0;
    LIS2ARR(arr, 16, a.outline, count);
    ASSERT_GT(count, 0);
    int32_t cls = 0, type = 0, act = 0, rec = 0, pen = 0, lt = 0, ends[2] = {0, 0};
    GETOBJ(arr[0], cls, type, act, rec);
    Records().getLine(rec, pen, lt, ends);
    for (int32_t e : ends) {
      double x = 0, y = 0, z = 0;
      PKTGET(e, x, y, z);
      EXPECT_NEAR(z, 3.0, 1e-9);
    }
    for (int32_t line : ListValues(a.outline)) {
      ++lineUses[line];
      int32_t pen = 0, lt = 0, pts[2] = {0, 0};
      int32_t cls = 0, type = 0, act = 0, rec = 0;
      GETOBJ(line, cls, type, act, rec);
      Records().getLine(rec, pen, lt, pts);
      points.insert(pts[0]);
      points.insert(pts[1]);
    }
  }
  // 4 eaves, 4 hips and the ridge; every inner line is used by two faces.
  EXPECT_EQ(lineUses.size(), 9u);
  int32_t shared = 0;
  for (const auto& [line, uses] : lineUses) shared += uses == 2 ? 1 : 0;
  EXPECT_EQ(shared, 5);
  EXPECT_EQ(points.size(), 6u);
  for (int32_t p : points) {
    double x = 0, y = 0, z = 0;
    PKTGET(p, x, y, z);
    const bool eavesPoint = x == 0 || x == 10;
    EXPECT_NEAR(z, eavesPoint ? 3.0 : 5.0, 1e-9);
  }
}

}  // namespace
