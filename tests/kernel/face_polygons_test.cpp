#include "KernelTestEnv.h"
#include "kernel/element_records.h"
#include "kernel/face_polygons.h"
#include "kernel/module_line.h"
#include "kernel/points.h"
#include "kernel/section_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

class FacePolygonsTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    CALLG.tolerance = 1e-6;
    for (const auto& c : kCorners) {
      int32_t p = 0;
      NEWPKT(c[0], c[1], 0.0, p);
      corners.push_back(p);
    }
  }
  // A line from corner a to corner b with pen 10 + k.
  int32_t Line(int a, int b, int k) {
    const int32_t pts[2] = {corners[static_cast<std::size_t>(a)], corners[static_cast<std::size_t>(b)]};
    return Records().putFig(1, 10 + k, 1, pts, 2);
  }
  // The list of lines in the given order.
  static int32_t List(const std::vector<int32_t>& lines) {
    int32_t list = 0;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) list = LISPUSH(list, *it);
    return list;
  }
  std::vector<int32_t> Vertices(int32_t n) const {
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= n; ++i)
      for (std::size_t c = 0; c < corners.size(); ++c)
        if (CPOLYG.POLYPKT[i] == corners[c]) v.push_back(static_cast<int32_t>(c));
    return v;
  }
  std::vector<int32_t> Pens(int32_t n) const {
    std::vector<int32_t> v;
    for (int32_t i = 1; i <= n; ++i) v.push_back(CPOLYG.POLYFARB[i]);
    return v;
  }

  static constexpr std::array<std::array<double, 2>, 4> kCorners{{{0, 0}, {4, 0}, {4, 3}, {0, 3}}};
  std::vector<int32_t> corners;
};

TEST_F(FacePolygonsTest, ChainsOfLinesBecomeOneVertexPerLineWhicheverWayTheyRun) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 2>> lines;  // corners of each line, pen 10 + index
    std::vector<int32_t> vertices;
    std::vector<int32_t> pens;  // of edges 1..n
  } cases[] = {
      {"in order", {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {1, 2, 3, 0}, {11, 12, 13, 10}},
      {"first line reversed", {{1, 0}, {1, 2}, {2, 3}, {3, 0}}, {1, 2, 3, 0}, {11, 12, 13, 10}},
      {"a line backwards in the middle", {{0, 1}, {2, 1}, {2, 3}, {3, 0}}, {1, 2, 3, 0}, {11, 12, 13, 10}},
      {"the other way round", {{1, 0}, {0, 3}, {3, 2}, {2, 1}}, {0, 3, 2, 1}, {11, 12, 13, 10}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> lines;
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      lines.push_back(Line(c.lines[i][0], c.lines[i][1], static_cast<int>(i)));
    int32_t n = -1;
    FIGLISPOLY(List(lines), n);
    ASSERT_EQ(n, 4) << c.what;
    EXPECT_EQ(Vertices(n), c.vertices) << c.what;
    EXPECT_EQ(Pens(n), c.pens) << c.what;
  }
  int32_t n = -1;
  FIGLISPOLY(0, n);
  EXPECT_EQ(n, 0);
  FIGLISPOLY(List({Line(2, 3, 0)}), n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(Vertices(1), std::vector<int32_t>{2});
}

TEST_F(FacePolygonsTest, PolygonGoesIntoTheBufferFromTheTopThroughThePlacementWhenOneIsActive) {
  int32_t n = 0;
  FIGLISPOLY(List({Line(0, 1, 0), Line(1, 2, 1), Line(2, 3, 2), Line(3, 0, 3)}), n);
  POLYDBUF(n, kSectionBufferEntries);
  EXPECT_DOUBLE_EQ(CDBUF.DBUF[DBUFTOP(1)][0], 4);
  EXPECT_DOUBLE_EQ(CDBUF.DBUF[DBUFTOP(2)][1], 3);
  EXPECT_EQ(CDBUF.DBUFATT[DBUFTOP(1)][0], 11) << "the pair of the edge that starts at the vertex";
  EXPECT_EQ(CDBUF.DBUFATT[DBUFTOP(4)][0], 10);
  // A placement shifting by (10, 20, 30).
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
  SetElementPlacement(m, 1);
  POLYDBUF(n, kSectionBufferEntries);
  SetElementPlacement(nullptr, 0);
  EXPECT_DOUBLE_EQ(CDBUF.DBUF[DBUFTOP(1)][0], 14);
  EXPECT_DOUBLE_EQ(CDBUF.DBUF[DBUFTOP(1)][1], 20);
  EXPECT_DOUBLE_EQ(CDBUF.DBUF[DBUFTOP(1)][2], 30);
}

}  // namespace
