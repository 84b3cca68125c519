#include "KernelTestEnv.h"
#include "kernel/geometry.h"
#include "kernel/hidden_line_file.h"
#include "kernel/section_buffer.h"
#include "platform/folders.h"
#include "store/BinFile.h"
#include "tests/support/HiddenLineSourceReader.h"
#include "tests/support/ScopedEnv.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Entry = SourceEntry;

// Appends a closed contour (its closing copy with the pair (-1, 1)).
void AppendContour(const std::vector<std::array<double, 2>>& pts, int colour) {
  int32_t status = 0;
  for (const auto& p : pts) DBUFANH(colour, 1, p[0], p[1], 0.0, status);
  DBUFANH(-1, 1, pts[0][0], pts[0][1], 0.0, status);
}

std::vector<Entry> Buffer() {
  std::vector<Entry> v;
  for (int32_t e = 1; e < CDBUF.DBUFANZ; ++e)
    v.push_back({CDBUF.DBUF[e][0], CDBUF.DBUF[e][1], CDBUF.DBUF[e][2], CDBUF.DBUFATT[e][0], CDBUF.DBUFATT[e][1]});
  return v;
}

class HiddenLineFileTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    CALLG.tolerance = 1e-6;
  }
  void TearDown() override {
    SetHiddenLineModelWalk(nullptr);
    KernelTest::TearDown();
  }
};

// The walk of the tests: a triangle and a square, each through the buffer.
void TwoFaces() {
  const int32_t first = CDBUF.DBUFOFS + 1;
  AppendContour({{0, 0}, {1, 0}, {0, 1}}, 3);
  HDLFLAECHE(first, CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1, 0.0, 0.0, 1.0);
  const int32_t second = CDBUF.DBUFOFS + 1;
  AppendContour({{2, 0}, {3, 0}, {3, 1}, {2, 1}}, 4);
  HDLFLAECHE(second, CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1, 0.0, 0.0, 1.0);
}

TEST_F(HiddenLineFileTest, FacesAreNumberedOnFromOneAndCarryTheLayerOnlyWhenAsked) {
  SetHiddenLineModelWalk(TwoFaces);
  SETEBENE(9);
  for (const auto& [layerSwitch, layer] : {std::pair{2, 9}, std::pair{1, 0}}) {
    services.intParams = {{811, layerSwitch}};
    std::string path;
    int32_t faces = 0, status = -1;
    HDLSCHREIBEN(path, faces, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(faces, 2);
    const auto records = ReadHiddenLineSource(path, faces);
    std::filesystem::remove(path);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].first, 1);
    EXPECT_EQ(records[0].count, 4);
    EXPECT_EQ(records[1].first, 5);
    EXPECT_EQ(records[1].count, 5);
    EXPECT_EQ(records[0].layer, layer);
    EXPECT_EQ(records[1].points[2].x, 3);
    EXPECT_EQ(records[1].points[2].colour, 4);
    EXPECT_EQ(records[1].points[4].colour, -1) << "the closing copy";
    EXPECT_EQ(CDBUF.DBUFANZ, 1);
  }
  EXPECT_DOUBLE_EQ(CALLG.tolerance, 1e-6);
}

TEST_F(HiddenLineFileTest, NothingVisibleGivesStatusSixAndLeavesNoFile) {
  int32_t seenDepthMode = -1;
  static int32_t* seen = nullptr;
  seen = &seenDepthMode;
  SetHiddenLineModelWalk([] { *seen = GETTIEFAKT(); });
  services.intParams = {{79, 5}, {80, 6}};
  CALLG.view.projection = 1;
  const TempDir tmp("hidden_line_file");
  const std::filesystem::path temp = tmp.Path();
  ASSERT_FALSE(temp.empty());
  const ScopedEnv tmpdir("TMPDIR", temp.string());
  std::string path;
  int32_t faces = -1, status = -1;
  HDLSCHREIBEN(path, faces, status);
  EXPECT_EQ(status, 6);
  EXPECT_EQ(faces, 0);
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(std::filesystem::is_empty(tirk::platform::PrivateTempFolder())) << "the empty file is deleted";
  EXPECT_EQ(seenDepthMode, 1) << "a perspective cuts at z = 0 as a section";
  EXPECT_EQ(GETTIEFAKT(), 0);
  EXPECT_EQ(services.params, (std::vector<std::pair<int32_t, double>>{{79, 5}, {80, 6}}));
  EXPECT_DOUBLE_EQ(CALLG.tolerance, 1e-6);
}

TEST_F(HiddenLineFileTest, SharedEdgesOfContoursAreHiddenOnTheirCommonStretch) {
  struct Case {
    const char* what;
    std::vector<std::array<double, 2>> hole;
    // Expected first contour: x, y and colour of each entry.
    std::vector<std::array<double, 3>> outer;
    int holeEdgeColour;  // of the hole's first edge
  } cases[] = {
      {"a hole edge inside the outer edge splits it into three",
       {{1, 0}, {2, 0}, {2, 1}, {1, 1}},
       {{0, 0, 3}, {1, 0, 0}, {2, 0, 3}, {4, 0, 3}, {4, 4, 3}, {0, 4, 3}, {0, 0, -1}},
       0},
      {"a hole edge from the outer edge's start splits it into two",
       {{0, 0}, {2, 0}, {2, 1}, {0, 1}},
       {{0, 0, 0}, {2, 0, 3}, {4, 0, 3}, {4, 4, 3}, {0, 4, 3}, {0, 1, 0}, {0, 0, -1}},
       0},
      {"a hole edge along the whole outer edge the other way round hides both",
       {{4, 0}, {0, 0}, {2, -1}},
       {{0, 0, 0}, {4, 0, 3}, {4, 4, 3}, {0, 4, 3}, {0, 0, -1}},
       0},
  };
  for (const Case& c : cases) {
    CDBUF.DBUFANZ = 1;
    AppendContour({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 3);
    int32_t s = CDBUF.DBUFANZ;
    AppendContour(c.hole, 7);
    int32_t last = 0;
    DBUFUEBERL(s, last);
    const auto buffer = Buffer();
    ASSERT_EQ(s - 1, static_cast<int32_t>(c.outer.size())) << c.what;
    for (std::size_t i = 0; i < c.outer.size(); ++i) {
      EXPECT_DOUBLE_EQ(buffer[i].x, c.outer[i][0]) << c.what << " entry " << i;
      EXPECT_DOUBLE_EQ(buffer[i].y, c.outer[i][1]) << c.what << " entry " << i;
      EXPECT_EQ(buffer[i].colour, c.outer[i][2]) << c.what << " entry " << i;
      EXPECT_EQ(buffer[i].lineType, 1) << c.what << " entry " << i;
    }
    EXPECT_EQ(buffer[static_cast<std::size_t>(s - 1)].colour, c.holeEdgeColour) << c.what;
    EXPECT_EQ(last, CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1) << c.what;
    EXPECT_EQ(CDBUF.DBUFANZ - s, static_cast<int32_t>(c.hole.size()) + 1) << c.what;
  }
}

}  // namespace
