// Bodies between two areas and roof bodies on the model's own records.
#include <map>
#include <vector>

#include "kernel/face_work.h"
#include "kernel/roof_areas.h"
#include "kernel/roof_solver.h"
#include <cmath>
#include "kernel/roof_body.h"
#include "model/AoFlaeche.h"
#include "model/ModelObjectEnv.h"
#include "kernel/module_body.h"

namespace {

class BodyFacesTest : public ModelObjectTest {
 protected:
  static int32_t Polygon(const std::vector<std::array<double, 2>>& xy, double z) {
    std::vector<int32_t> pts;
    for (const auto& p : xy) pts.push_back(NewPoint(p[0], p[1], z));
    std::vector<int32_t> figs;
    for (size_t i = 0; i < pts.size(); ++i) figs.push_back(facework::NewLine(1, 1, pts[i], pts[(i + 1) % pts.size()]));
    for (int32_t p : pts) PKTLOES(p);
    return facework::NewArea(1, figs, 0);
  }
  static std::map<int32_t, int> EdgeUses(int32_t faces) {
    std::map<int32_t, int> uses;
    for (int32_t face : ListValues(faces))
      for (int32_t fig : ListValues(facework::ReadArea(face).outline)) ++uses[fig];
    return uses;
  }
};

TEST_F(BodyFacesTest, APointOnTopGivesAPyramidSharingItsApex) {
  int32_t base = Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0);
  const int32_t apex = NewPoint(2, 2, 3);
  int32_t point = 0;
  PUTPUNKT(point, 1, 1, apex);
  int32_t top = facework::NewArea(2, {point}, 0);
  int32_t faces = 0;
  VOLLFLAECHEN(base, top, 1, faces);
  const std::vector<int32_t> all = ListValues(faces);
  ASSERT_EQ(all.size(), 6u);
  for (size_t i = 0; i < 4; ++i) {
    const std::vector<int32_t> outline = facework::Outline(facework::ReadArea(all[i]).outline);
    ASSERT_EQ(outline.size(), 3u);
    bool touchesApex = false;
    for (int32_t fig : outline) {
      const facework::Fig f = facework::ReadFig(fig);
      touchesApex = touchesApex || f.First() == apex || f.Last() == apex;
    }
    EXPECT_TRUE(touchesApex);
  }
  // Every side edge is shared by two side faces; each base figure by its
  // side face and the base.
  for (const auto& [fig, n] : EdgeUses(faces))
    if (facework::ReadFig(fig).sub == 1) {
      EXPECT_EQ(n, 2) << fig;
    }
}

class ThickRoof : public RecordingServices {
 public:
  double GETPAR(int32_t n) override { return n == 441 ? 0.25 : 0.0; }
};

TEST_F(BodyFacesTest, ARoofBodyOnTheModelsRecordsIsClosed) {
  ThickRoof params;
  SetKernelServices(&params);
  const double outline[][2] = {{0, 0}, {12, 0}, {12, 5}, {5, 5}, {5, 10}, {0, 10}};
  std::vector<double> xyz;
  for (const auto& p : outline) xyz.insert(xyz.end(), {p[0], p[1], 0.0});
  const std::vector<double> slopes(6, std::atan(0.8));
  const int32_t cap = 1000;
  std::vector<double> x(cap), y(cap), z(cap);
  std::vector<int32_t> nums(cap);
  ASSERT_EQ(SolveRoofFaces(xyz.data(), slopes.data(), 6, x.data(), y.data(), z.data(), nums.data(), cap), 0);
  int32_t faces = RoofFaceList(x.data(), y.data(), z.data(), nums.data());
  int32_t roof = 0;
  DACHOBJNEU(faces, roof);
  int32_t figures = 0, body = 0, cls = 0, type = 0, act = 0, record = 0;
  GETOBJ(roof, cls, type, act, record);
  EXPECT_EQ(type, 2);
  body = GETATT(roof, 12);
  figures = GETATT(roof, 11);
  EXPECT_GT(ListValues(figures).size(), 0u);
  for (const auto& [fig, uses] : EdgeUses(body)) {
    EXPECT_EQ(uses, 2) << fig;
    // The figure's own use count agrees with the outlines that hold it.
    EXPECT_EQ(Records().figureUses(fig), 2) << fig;
  }
  SetKernelServices(&services);
}

}  // namespace
