// The section faces kept in a temporary file and drawn over the rendered
// picture: what is written, what the replay draws, and when the file is
// made again.

#include "HoledEll.h"
#include "RecordingOutput.h"
#include "io/DrawingTestEnv.h"

#include "graphics/ModelDrawOps.h"
#include "graphics/realtime/SectionOverlay.h"
#include "kernel/PolyhedronBodies.h"
#include "kernel/module_body.h"
#include "kernel/views.h"
#include "graphics/ScreenGeomServices.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

constexpr int32_t kHatch = 21, kLineColour = 22, kLineType = 3;

class SectionOverlay : public HoledEllTest {
 protected:
  void SetUp() override {
    HoledEllTest::SetUp();
    InstallScreenGeomServices();
    InstallModelDrawOps();
    ResetSectionCache(1);
    EnableSectionOverlay(1);
    services.params = {{5031, 7}, {5079, kLineColour}, {5080, kLineType}, {5491, kHatch}};
  }
  void TearDown() override {
    ResetSectionCache(1);
    EnableSectionOverlay(1);
    SetGeomKernel(nullptr);
    HoledEllTest::TearDown();
  }
  // A polygon of the points (x, y) with the edge codes, as the kernel hands it.
  static void Write(const std::vector<std::array<double, 2>>& points, const std::vector<int32_t>& codes) {
    std::vector<double> records;
    for (const auto& p : points) records.insert(records.end(), {p[0], p[1], 7.0, 0.0, 0.0, 0.0});
    const int32_t n = static_cast<int32_t>(points.size());
    WriteSectionArea(records.data(), codes.data(), n);
  }
  std::vector<RecordingOutput::Primitive> Replay() {
    RecordingOutput out(100, 100, Box(-50, -50, 50, 50));
    DrawSectionCache(out);
    return out.primitives;
  }
  RecordingDrawServices services;
};

// The fill takes every point, the outline only the edges whose code is
// above 0, never the step back to the first point; a polygon of 150 points
// keeps its first 100.
TEST_F(SectionOverlay, ReplayFillsEachPolygonAndDrawsTheMarkedEdges) {
  BuildSectionCache();  // nothing in the drawing: the file is made, empty
  ASSERT_EQ(SectionCacheInfo().validity, 1);
  Write({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {1, 0, 1, 1});
  std::vector<std::array<double, 2>> many;
  for (int i = 0; i < 150; ++i) many.push_back({static_cast<double>(i), i % 2 == 0 ? 0.0 : 1.0});
  Write(many, std::vector<int32_t>(150, 0x10000));  // high bits dropped: no edge
  EXPECT_EQ(SectionCacheInfo().records, 2);

  const auto drawn = Replay();
  std::vector<std::vector<double>> fills, lines;
  for (const auto& p : drawn) {
    if (p.kind == "fill") {
      fills.push_back(p.values);
      EXPECT_EQ(p.attributes.fillColour, kHatch);
    } else if (p.kind == "line") {
      lines.push_back(p.values);
      EXPECT_EQ(p.attributes.lineColour, kLineColour);
    }
  }
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0], (std::vector<double>{0, 0, 4, 0, 4, 3, 0, 3}));
  EXPECT_EQ(fills[1].size(), 200u);
  EXPECT_EQ(fills[1][198], 99);
  EXPECT_EQ(lines, (std::vector<std::vector<double>>{{0, 0, 4, 0}, {4, 3, 0, 3}}));
}

// Switched off, nothing is built or drawn; outside the perspective and the
// section view a build writes nothing but counts as done.
TEST_F(SectionOverlay, BuildsOnlyWhereTheViewShowsSections) {
  services_.intParams = {{7, 1}, {16, 0}};
  int32_t solid = 0;
  VOLLNEU(BoxFaces(0, 0, 0, 4, 3, 3), solid);
  ADDOBJ(solid);
  SETANSGRENZ(1, -10.0, 1.5);

  EnableSectionOverlay(0);
  BuildSectionCache();
  EXPECT_EQ(SectionCacheInfo().validity, -1);
  EXPECT_TRUE(SectionCacheInfo().path.empty());
  EnableSectionOverlay(1);

  services.params[5031] = 1;
  BuildSectionCache();
  EXPECT_EQ(SectionCacheInfo().validity, 1);
  EXPECT_EQ(SectionCacheInfo().records, 0);
  EXPECT_TRUE(Replay().empty());

  // The view changes to the section: the next frame builds again.
  services.params[5031] = 7;
  BuildSectionCache();
  EXPECT_EQ(SectionCacheInfo().records, 1);
  // Emptying the scene empties the cache; the next frame builds it again
  // into the same file.
  const std::string path = SectionCacheInfo().path;
  ResetSectionCache(0);
  EXPECT_EQ(SectionCacheInfo().validity, 0);
  BuildSectionCache();
  EXPECT_EQ(SectionCacheInfo().records, 1);
  EXPECT_EQ(SectionCacheInfo().path, path);
  // A new drawing removes the file; the next build makes another one.
  ResetSectionCache(1);
  EXPECT_FALSE(std::filesystem::exists(path));
  BuildSectionCache();
  EXPECT_TRUE(std::filesystem::exists(SectionCacheInfo().path));
}

// An L-shaped solid with an opening through it, cut by the section plane
// at the upper depth limit: one polygon whose fill is the plan area less the
// hole (18 - 1), the hole joined by two undrawn bridge edges; every drawn
// edge lies on the L's outline or on the hole's. Moving the limit above the
// solid leaves nothing to draw.
TEST_F(SectionOverlay, CutSolidGivesOneHoledPolygon) {
  AddHoledEll();
  SETANSGRENZ(1, -10.0, 1.5);

  BuildSectionCache();
  ASSERT_EQ(SectionCacheInfo().records, 1);
  const auto drawn = Replay();
  double area = 0, drawnLength = 0;
  for (const auto& p : drawn) {
    if (p.kind == "fill") {
      const auto& v = p.values;
      const size_t n = v.size() / 2;
      for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        area += (v[2 * i] * v[2 * j + 1] - v[2 * j] * v[2 * i + 1]) / 2;
      }
    } else if (p.kind == "line") {
      const auto& v = p.values;
      drawnLength += std::hypot(v[2] - v[0], v[3] - v[1]);
      // Each drawn edge runs along x or y on the L's or the hole's lines.
      EXPECT_TRUE(v[0] == v[2] || v[1] == v[3]) << v[0] << "," << v[1] << " " << v[2] << "," << v[3];
    }
  }
  EXPECT_NEAR(std::fabs(area), 18 - 1, 1e-9);
  EXPECT_NEAR(drawnLength, 20 + 4, 1e-9);

  SETANSGRENZ(1, -10.0, 5.0);
  BuildSectionCache();
  EXPECT_EQ(SectionCacheInfo().records, 0);
}

}  // namespace
