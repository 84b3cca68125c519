// Lines written through the edge buffer: what the buffer holds already is
// not written again, the rest is written and appended; a line along a
// buffered arc chord becomes a piece of that arc.
#include "kernel/edge_export.h"

#include "KernelTestEnv.h"
#include "SectionTestKit.h"
#include "kernel/export2d_writers.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/section_buffer.h"
#include "kernel/section_cut_lines.h"
#include "store/CadFile.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Seg {
  double x1, y1, x2, y2;
  double cx = 0, cy = 0, r = 0;
  int16_t pen = 5;
};

class EdgeExportTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    for (double* m : {CALLG.view.worldToView, CALLG.view.viewToWorld}) {
      std::fill(m, m + 16, 0.0);
      m[0] = m[5] = m[10] = m[15] = 1.0;
    }
    CKONST.window[0] = CKONST.window[1] = 0;
    CKONST.window[2] = CKONST.window[3] = 100;
    CKANT = {};
  }
  // The buffer holds the segments, each a chain of two records.
  static void Buffer(const std::vector<Seg>& segments) {
    CKANT.first = 1;
    CKANT.last = 0;
    for (const Seg& s : segments) {
      CKANT.pen = s.pen;
      CKANT.lineType = 1;
      KANTNEU(s.x1, s.y1, s.x2, s.y2, s.cx, s.cy, s.r);
    }
  }
  // The line written in file mode; the file's elements.
  std::vector<d2::Element> Write(double x1, double y1, double x2, double y2) {
    const int32_t line = sectiontest::Line(sectiontest::Pt(x1, y1, 0), sectiontest::Pt(x2, y2, 0), 5);
    TempFile file("edges", ".bin");
    {
      CadFile out(file.Path(), "wb");
      CBEFEHL.export2DFile = CadFileAttach(&out);
      KANTLIN(ReadObj(line).rec, 1, 1, 0);
      CadFileDetach(CBEFEHL.export2DFile);
      CBEFEHL.export2DFile = 0;
    }
    d2::Reader r(d2::FileBytes(file.Path().string()));
    std::vector<d2::Element> elements;
    while (r.Ok() && !r.AtEnd()) elements.push_back(d2::ReadElement(r, r.Int()));
    EXPECT_TRUE(r.Ok()) << r.Error();
    return elements;
  }
};

TEST_F(EdgeExportTest, OnlyWhatTheBufferDoesNotHoldOfALineIsWrittenAndAppended) {
  struct Case {
    const char* name;
    std::vector<Seg> buffer;
    Seg line;
    std::vector<Seg> written;
  };
  const std::vector<Case> cases = {
      {"the same extent", {{0, 0, 10, 0}}, {0, 0, 10, 0}, {}},
      {"the same, the other way", {{0, 0, 10, 0}}, {10, 0, 0, 0}, {}},
      {"half over it", {{0, 0, 10, 0}}, {5, 0, 15, 0}, {{10, 0, 15, 0}}},
      {"over its middle", {{4, 0, 6, 0}}, {0, 0, 10, 0}, {{0, 0, 4, 0}, {6, 0, 10, 0}}},
      {"a closing record covers nothing", {{0, 0, 10, 0, 0, 0, 0, 0}}, {0, 0, 10, 0}, {{0, 0, 10, 0}}},
      {"beside it", {{0, 1, 10, 1}}, {0, 0, 10, 0}, {{0, 0, 10, 0}}},
      {"vertical, along y", {{0, 0, 0, 10}}, {0, 5, 0, 15}, {{0, 10, 0, 15}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer(c.buffer);
    const int32_t before = CKANT.last;
    const auto elements = Write(c.line.x1, c.line.y1, c.line.x2, c.line.y2);
    ASSERT_EQ(elements.size(), c.written.size());
    for (size_t k = 0; k < elements.size(); ++k) {
      const d2::Figure& f = elements[k].figure;
      EXPECT_EQ(f.kind, 1);
      EXPECT_NEAR(f.points[0].x, c.written[k].x1, 1e-9);
      EXPECT_NEAR(f.points[0].y, c.written[k].y1, 1e-9);
      EXPECT_NEAR(f.points[1].x, c.written[k].x2, 1e-9);
      EXPECT_NEAR(f.points[1].y, c.written[k].y2, 1e-9);
    }
    // Each piece written is appended as a chain of two records.
    EXPECT_EQ(CKANT.last - before, 2 * static_cast<int32_t>(c.written.size()));
  }
  // A line of no length writes nothing.
  Buffer({});
  EXPECT_TRUE(Write(3, 3, 3, 3).empty());
}

TEST_F(EdgeExportTest, ALineAlongABufferedArcChordIsAPieceOfThatArc) {
  // The chord (0, 0)-(10, 0) of the circle about (5, -5), held by a record
  // of pen 0, so that it covers nothing.
  const double r = std::sqrt(50.0);
  Buffer({{0, 0, 10, 0, 5, -5, r, 0}});
  const auto elements = Write(0, 0, 10, 0);
  ASSERT_EQ(elements.size(), 1u);
  const d2::Figure& f = elements[0].figure;
  ASSERT_TRUE(f.kind == 3 || f.kind == 4) << f.kind;
  EXPECT_NEAR(f.points[1].x, 5, 1e-9);
  EXPECT_NEAR(f.points[1].y, -5, 1e-9);
  for (const d2::Point* p : {&f.points[0], &f.points[2]}) EXPECT_NEAR(std::hypot(p->x - 5, p->y + 5), r, 1e-9);
  // From (0, 0) to (10, 0) about a centre below: clockwise, over the top.
  EXPECT_EQ(f.kind, 4);
}

TEST_F(EdgeExportTest, TheStoreyClipOfAFaceLeavesTheBufferedEdgesAlone) {
  // Outside the floor plan a face is clipped at the storey's heights while
  // the edges already written sit in the same entries from the bottom.
  Buffer({{0, 0, 10, 0}, {10, 0, 10, 10}});
  const int32_t filled = CKANT.last;
  SetCurrentStorey([](int32_t& storey, double& lower, double& upper) {
    storey = 1;
    lower = 0.0;
    upper = 3.0;
  });
  services.intParams = {{302, 9}, {303, 2}};
  const double face[4][3] = {{0, 0, -1}, {2, 0, -1}, {2, 0, 4}, {0, 0, 4}};
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t e = DBUFTOP(k + 1);
    std::copy(face[k], face[k] + 3, CDBUF.DBUF[e]);
    CDBUF.DBUFATT[e][0] = CDBUF.DBUFATT[e][1] = 1;
  }
  CDBUF.DBUFANZ = 1;
  int32_t n = 4;
  ZCLIPPOLY(n);
  SetCurrentStorey(nullptr);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(CKANT.last, filled);
  // Both edges still cover themselves: nothing is written twice.
  EXPECT_TRUE(Write(0, 0, 10, 0).empty());
  EXPECT_TRUE(Write(10, 0, 10, 10).empty());
}

}  // namespace
