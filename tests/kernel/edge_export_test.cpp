// Lines written through the edge buffer: what the buffer holds already is
// not written again, the rest is written and appended; a line along a
// buffered arc chord becomes a piece of that arc.
#include "kernel/edge_export.h"

#include "KernelTestEnv.h"
#include "SectionTestKit.h"
#include "kernel/export2d_writers.h"
#include "kernel/figlist_export.h"
#include "kernel/kernel_state.h"
#include "kernel/line_types.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/section_buffer.h"
#include "kernel/section_cut_lines.h"
#include "store/MemMem.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/Written2D.h"
#include "support/ProgramStorey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct Seg {
  double x1, y1, x2, y2;
  double cx = 0, cy = 0, r = 0;
  int16_t pen = 5;
};

class EdgeExportTest : public KernelTest {
 protected:
  const LayersUnderTheirNumbers layers_;
  void SetUp() override {
    KernelTest::SetUp();
    IdentityViewTransforms();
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
    return WrittenInto2DDrawing([&] { KANTLIN(ReadObj(line).rec, 1, 1, 0); });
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
  const ProgramStorey storey(0.0, 3.0);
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
  ASSERT_EQ(n, 4);
  EXPECT_EQ(CKANT.last, filled);
  // Both edges still cover themselves: nothing is written twice.
  EXPECT_TRUE(Write(0, 0, 10, 0).empty());
  EXPECT_TRUE(Write(10, 0, 10, 10).empty());
}

}  // namespace

namespace {

// The plain scan over every pair of buffered records, as the buffer is
// defined: the reference for the buffer's own search (the covered spans it
// finds are taken out of the free parts as the export takes them out).
void ScanFree(double x1, double y1, double x2, double y2, double* free, int32_t& count, double& cx, double& cy,
              double& r) {
  cx = cy = r = 0;
  const double dx = x2 - x1, dy = y2 - y1;
  const bool alongX = std::fabs(dx) > std::fabs(dy);
  auto side = [&](const double* p) {
    const double c = (p[0] - x2) * (y1 - y2) - (p[1] - y2) * (x1 - x2);
    return c > 1e-6 ? -1 : c < -1e-6 ? 1 : 0;
  };
  auto param = [&](const double* p) { return alongX ? (p[0] - x1) / dx : (p[1] - y1) / dy; };
  std::vector<double> covered;
  for (int32_t k = CKANT.first + 1; k <= CKANT.last; ++k) {
    const double* a = CDBUF.DBUF[k - 1];
    const double* b = CDBUF.DBUF[k];
    if (side(a) != 0 || side(b) != 0) continue;
    if (a[5] > 0) {
      cx = a[3];
      cy = a[4];
      r = a[5];
    }
    if (CDBUF.DBUFATT[k - 1][0] != 0) {
      covered.push_back(param(a));
      covered.push_back(param(b));
    }
    if (covered.size() >= 199) break;
  }
  if (covered.size() < 2) return;
  std::sort(covered.begin(), covered.end());
  SubtractCovered(covered, 1e-6 / std::hypot(dx, dy), free, count);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What the scan leaves free of a line, and its arc data.
struct FreeParts {
  double t[400] = {0.0, 1.0};
  int32_t n = 2;
  double x = 0, y = 0, r = 0;
  bool Covered() const { return n != 2 || t[0] != 0 || t[1] != 1; }
};

// Whether the buffer's own search (KANTFREI) leaves of the line what the
// scan leaves (want), bit for bit.
::testing::AssertionResult FreeAsScanned(double x1, double y1, double x2, double y2, FreeParts& want) {
  FreeParts got;
  ScanFree(x1, y1, x2, y2, want.t, want.n, want.x, want.y, want.r);
  KANTFREI(x1, y1, x2, y2, got.t, got.n, got.x, got.y, got.r);
  if (got.n != want.n) return ::testing::AssertionFailure() << got.n << " free ends against the scan's " << want.n;
  for (int32_t k = 0; k < want.n; ++k)
    if (!SameBits(got.t[k], want.t[k]))
      return ::testing::AssertionFailure() << "end " << k << ": " << got.t[k] << " against " << want.t[k];
  if (!SameBits(got.x, want.x) || !SameBits(got.y, want.y) || !SameBits(got.r, want.r))
    return ::testing::AssertionFailure() << "arc data " << got.x << " " << got.y << " " << got.r << " against "
                                         << want.x << " " << want.y << " " << want.r;
  return ::testing::AssertionSuccess();
}

TEST_F(EdgeExportTest, TheBufferSearchFindsWhatAScanOfEveryPairFinds) {
  // Pieces on a coarse lattice (many of them collinear, some arcs, some of
  // pen 0), buffers of a few up to thousands of pieces, which grow while
  // they are searched, and lines along the lattice, skew and very short.
  uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0;
  };
  auto lattice = [&](double scale) { return std::floor(next() * 40) * scale; };
  int32_t compared = 0, withCover = 0;
  for (const double scale : {0.25, 1.0, 1000.0}) {
    for (const int32_t pieces : {10, 200, 4000}) {
      CKANT.first = 1;
      CKANT.last = 0;
      for (int32_t i = 0; i < pieces; ++i) {
        Seg s{lattice(scale), lattice(scale), 0, 0};
        const int kind = static_cast<int>(next() * 3);
        s.x2 = kind == 0 ? s.x1 : lattice(scale);
        s.y2 = kind == 1 ? s.y1 : lattice(scale);
        if (next() < 0.05) s.r = 3 * scale, s.cx = s.x1, s.cy = s.y1 - scale;
        s.pen = next() < 0.1 ? 0 : 5;
        CKANT.pen = s.pen;
        CKANT.lineType = 1;
        KANTNEU(s.x1, s.y1, s.x2, s.y2, s.cx, s.cy, s.r);
        if (i % 7 != 0) continue;
        // A line now and then while the buffer grows.
        double x1 = lattice(scale), y1 = lattice(scale), x2 = lattice(scale), y2 = lattice(scale);
        const int line = static_cast<int>(next() * 4);
        if (line == 0) y2 = y1;
        if (line == 1) x2 = x1;
        if (line == 2) x2 = x1 + 1e-4 * scale, y2 = y1 + (next() - 0.5) * 1e-4 * scale;
        if (x1 == x2 && y1 == y2) continue;
        FreeParts want;
        ASSERT_TRUE(FreeAsScanned(x1, y1, x2, y2, want)) << scale << " " << pieces << " " << i;
        ++compared;
        withCover += want.Covered();
      }
    }
  }
  // The cases cut lines, not only passed them through.
  EXPECT_GT(compared, 500);
  EXPECT_GT(withCover, 50);
  // A piece that is no number lies on every line, as the scan sees it.
  CKANT.first = 1;
  CKANT.last = 0;
  CKANT.pen = 5;
  for (int32_t i = 0; i < 100; ++i) KANTNEU(i, 0, i + 0.5, 0, 0, 0, 0);
  KANTNEU(std::nan(""), 1, 3, 1, 0, 0, 0);
  FreeParts want;
  ASSERT_TRUE(FreeAsScanned(0, 5, 10, 5, want));
}

TEST_F(EdgeExportTest, RowsOfPiecesAlongALineGiveWhatTheScanGives) {
  // Rows of axis pieces as walls make them: in order along the row or
  // against it, gaps, overlaps, repeats, pieces of pen 0 and arcs, rows
  // long enough to end the search (100 covering pieces), and lines along
  // the rows both ways, from zero (signed zeros in the values) and beyond
  // the row's ends. The values are compared bit for bit.
  struct Row {
    int32_t pieces;
    bool backwards;
    double step, length;
    bool withArcs;
  };
  const Row rows[] = {
      {8, false, 1.0, 0.5, false},   {8, true, 1.0, 0.5, false},  {12, false, 1.0, 1.5, false},
      {30, false, 1.0, 1.0, false},  {30, true, 1.0, 0.75, true}, {150, false, 0.5, 0.25, false},
      {150, true, 0.5, 0.5, false},  {40, true, 0.0, 2.0, false},
  };
  int32_t compared = 0;
  for (const Row& row : rows) {
    for (const bool upright : {false, true}) {
      CKANT.first = 1;
      CKANT.last = 0;
      // A few other pieces first, so that the search has a grid.
      for (int32_t i = 0; i < 70; ++i) {
        CKANT.pen = 5;
        CKANT.lineType = 1;
        KANTNEU(-50 - i, -50 - 2 * i, -49 - i, -50 - 2 * i, 0, 0, 0);
      }
      for (int32_t i = 0; i < row.pieces; ++i) {
        const int32_t n = row.backwards ? row.pieces - 1 - i : i;
        double a = n * row.step, b = a + row.length;
        if (row.backwards && i % 3 == 0) std::swap(a, b);
        Seg s = upright ? Seg{0, a, 0, b} : Seg{a, 0, b, 0};
        if (row.withArcs && i % 5 == 0) s.r = 2, s.cx = upright ? 1 : a, s.cy = upright ? a : 1;
        s.pen = i % 11 == 4 ? 0 : 5;
        CKANT.pen = s.pen;
        CKANT.lineType = 1;
        KANTNEU(s.x1, s.y1, s.x2, s.y2, s.cx, s.cy, s.r);
      }
      const double end = row.pieces * row.step + row.length;
      // Also a line too short to keep anything, beyond the row.
      const double spans[][2] = {{0, end},       {end, 0},     {-3, end + 3},
                                 {end + 3, -3},  {2.25, 7.75}, {7.75, 2.25},
                                 {end + 3, end + 3 + 5e-7}};
      for (const auto& span : spans) {
        const double x1 = upright ? 0 : span[0], y1 = upright ? span[0] : 0;
        const double x2 = upright ? 0 : span[1], y2 = upright ? span[1] : 0;
        FreeParts want;
        ASSERT_TRUE(FreeAsScanned(x1, y1, x2, y2, want)) << row.pieces << " " << upright << " " << span[0];
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 112);
}

TEST_F(EdgeExportTest, LinesAlongAnAxisAtTheEdgeOfThePiecesGiveWhatTheScanGives) {
  // Pieces across a square, along its edges (one of them an arc's chord),
  // and lines along the axes just within, on and beyond the edges, short
  // and long: the search leaves out only what no piece can lie on.
  CKANT.first = 1;
  CKANT.last = 0;
  CKANT.lineType = 1;
  for (int32_t i = 0; i <= 10; ++i) {
    CKANT.pen = i % 4 == 3 ? 0 : 5;
    KANTNEU(0, i, 10, i, 0, 0, 0);
    KANTNEU(i, 0, i, 10, 0, 0, 0);
    KANTNEU(i, i, i + 0.5, i + 0.25, 0, 0, 0);
  }
  CKANT.pen = 5;
  KANTNEU(2, 10, 4, 10, 3, 9, std::sqrt(2.0));
  for (int32_t i = 0; i < 40; ++i) KANTNEU(0.25 * i, 10, 0.25 * i + 0.125, 10, 0, 0, 0);
  int32_t compared = 0, withCover = 0;
  for (const double offset : {-1e-3, -1e-9, 0.0, 1e-12, 1e-9, 5e-8, 1e-7, 1e-6, 1e-3}) {
    for (const double length : {2e-3, 1.0, 20.0}) {
      for (const double edge : {0.0, 10.0}) {
        const double at = edge == 0 ? -offset : edge + offset;
        for (const bool upright : {false, true}) {
          const double x1 = upright ? at : 1.5, y1 = upright ? 1.5 : at;
          const double x2 = upright ? at : 1.5 + length, y2 = upright ? 1.5 + length : at;
          FreeParts want;
          ASSERT_TRUE(FreeAsScanned(x1, y1, x2, y2, want)) << offset << " " << length << " " << edge << " " << upright;
          ++compared;
          withCover += want.Covered() || want.r > 0;
        }
      }
    }
  }
  EXPECT_EQ(compared, 108);
  EXPECT_GT(withCover, 20);
}

TEST_F(EdgeExportTest, PiecesOfSignedZeroAndNearHeightsGiveWhatTheScanGives) {
  // Heights that compare equal (0 and -0) and heights a hair apart, a
  // cluster of many close heights and one far off, entered in no order, in
  // a buffer large enough for the search: lines along either axis at each
  // of them take what a scan of every pair takes.
  std::vector<double> heights = {0.0, 3.0, -0.0, 1e-13, -1e-13, 3.0 + 1e-12, 2.0, -0.0, 7.0, 1.0, 1e6};
  for (int32_t i = 0; i < 40; ++i) heights.push_back(5.0 + ((i * 17) % 40) * 1e-7);
  const int32_t n = static_cast<int32_t>(heights.size());
  CKANT.first = 1;
  CKANT.last = 0;
  CKANT.lineType = 1;
  for (int32_t i = 0; i < 2 * n; ++i) {
    const double h = heights[static_cast<size_t>(i % n)], a = 0.5 * (i % 13), b = a + 0.75;
    CKANT.pen = i % 9 == 4 ? 0 : 5;
    if (i % 2 == 0)
      KANTNEU(a, h, b, h, 0, 0, 0);
    else
      KANTNEU(h, b, h, a, 0, 0, 0);
  }
  int32_t compared = 0, withCover = 0;
  for (const double h : heights) {
    for (const bool upright : {false, true}) {
      const double x1 = upright ? h : 8.0, y1 = upright ? 8.0 : h;
      const double x2 = upright ? h : -1.0, y2 = upright ? -1.0 : h;
      FreeParts want;
      ASSERT_TRUE(FreeAsScanned(x1, y1, x2, y2, want)) << h << " " << upright;
      ++compared;
      withCover += want.Covered();
    }
  }
  EXPECT_EQ(compared, 2 * n);
  EXPECT_GT(withCover, n);
}

}  // namespace

namespace {

TEST_F(EdgeExportTest, LinesAlongAnAxisBeyondThePiecesGiveWhatTheScanGives) {
  // Rows of axis pieces on one line and lines along that line wholly
  // before, wholly after, ending on and reaching a hair into the row, with
  // and without a piece of arc data far along the line: the search leaves
  // out the pieces only where none of them can give the line anything.
  int32_t compared = 0, withArc = 0, withCover = 0;
  for (const bool arc : {false, true}) {
    for (const bool upright : {false, true}) {
      CKANT.first = 1;
      CKANT.last = 0;
      CKANT.lineType = 1;
      for (int32_t i = 0; i < 80; ++i) {
        CKANT.pen = i % 7 == 3 ? 0 : 5;
        const double a = 10 + 0.5 * i, b = a + 0.75;
        if (upright)
          KANTNEU(3, a, 3, b, 0, 0, 0);
        else
          KANTNEU(a, 3, b, 3, 0, 0, 0);
      }
      if (arc) {
        CKANT.pen = 5;
        if (upright)
          KANTNEU(3, 60, 3, 61, 4, 60.5, std::sqrt(1.25));
        else
          KANTNEU(60, 3, 61, 3, 60.5, 4, std::sqrt(1.25));
      }
      const double spans[][2] = {{0, 9},       {9, 0},       {0, 10},    {10, 0},      {0, 10 + 1e-9},
                                 {70, 80},     {80, 70},     {50.25, 80}, {80, 50.25}, {-5, -1e-9},
                                 {50.25 - 1e-9, 90}};
      for (const auto& span : spans) {
        const double x1 = upright ? 3 : span[0], y1 = upright ? span[0] : 3;
        const double x2 = upright ? 3 : span[1], y2 = upright ? span[1] : 3;
        FreeParts want;
        ASSERT_TRUE(FreeAsScanned(x1, y1, x2, y2, want)) << arc << " " << upright << " " << span[0] << " " << span[1];
        ++compared;
        withArc += want.r > 0;
        withCover += want.Covered();
      }
    }
  }
  EXPECT_EQ(compared, 44);
  // The lines with the arc piece on their line take its data, also those
  // beyond every piece; some lines reach into the row.
  EXPECT_EQ(withArc, 22);
  EXPECT_GT(withCover, 4);
}

}  // namespace

namespace {

TEST_F(EdgeExportTest, WhatALineWritesIsWhatTheScanLeavesOfIt) {
  // Rows of axis pieces along y = 3 and x = 3 and lines along the axes
  // beside them (a hair off, on the far side from the other row, so off
  // the extent of all pieces by that hair, and further off), before
  // and after them, ending on them and reaching into them: each line writes
  // the parts a scan of every pair leaves, its ends where the line has
  // them, and the buffer is put back after each line.
  CKANT.first = 1;
  CKANT.last = 0;
  CKANT.lineType = 1;
  for (int32_t i = 0; i < 80; ++i) {
    CKANT.pen = i % 7 == 3 ? 0 : 5;
    const double a = 10 + 0.5 * i, b = a + 0.75;
    KANTNEU(a, 3, b, 3, 0, 0, 0);
    KANTNEU(3, a, 3, b, 0, 0, 0);
  }
  const double spans[][2] = {{0, 9},    {9, 0},      {0, 10},      {10, 0},     {0, 10 + 1e-9},
                             {70, 80},  {80, 70},    {50.25, 80},  {-5, -1e-9}, {50.25 - 1e-9, 90},
                             {12, 20.5}, {95, 100}};
  int32_t compared = 0, whole = 0, cut = 0;
  for (const double off : {0.0, 1e-9, 1e-6, 1e-3, 5.0, 60.0}) {
    for (const bool upright : {false, true}) {
      for (const auto& span : spans) {
        const double x1 = upright ? 3 - off : span[0], y1 = upright ? span[0] : 3 - off;
        const double x2 = upright ? 3 - off : span[1], y2 = upright ? span[1] : 3 - off;
        double want[400] = {0.0, 1.0};
        int32_t nWant = 2;
        double wx = 0, wy = 0, wr = 0;
        ScanFree(x1, y1, x2, y2, want, nWant, wx, wy, wr);
        ASSERT_EQ(wr, 0.0);
        const int32_t before = CKANT.last;
        const auto elements = Write(x1, y1, x2, y2);
        CKANT.last = before;
        ASSERT_EQ(static_cast<int32_t>(elements.size()), nWant / 2) << off << " " << upright << " " << span[0];
        for (int32_t k = 0; k < nWant / 2; ++k) {
          const d2::Figure& f = elements[static_cast<size_t>(k)].figure;
          EXPECT_EQ(f.kind, 1);
          EXPECT_NEAR(f.points[0].x, x1 + want[2 * k] * (x2 - x1), 1e-12);
          EXPECT_NEAR(f.points[0].y, y1 + want[2 * k] * (y2 - y1), 1e-12);
          EXPECT_NEAR(f.points[1].x, x1 + want[2 * k + 1] * (x2 - x1), 1e-12);
          EXPECT_NEAR(f.points[1].y, y1 + want[2 * k + 1] * (y2 - y1), 1e-12);
        }
        ++compared;
        if (nWant == 2 && want[0] == 0 && want[1] == 1)
          ++whole;
        else
          ++cut;
      }
    }
  }
  EXPECT_EQ(compared, 144);
  // Lines beside and beyond the pieces go out whole, those on them cut.
  EXPECT_GT(whole, 100);
  EXPECT_GT(cut, 10);
}

}  // namespace

namespace {

TEST_F(EdgeExportTest, EachLineOfAListCarriesItsOwnLookAndTheListsLayer) {
  // Two lists of lines whose looks change from line to line and come back,
  // written one after the other on two layers: every line's header has its
  // own pen and line type and the layer of its list.
  struct Look {
    int32_t pen, lineType;
  };
  const std::vector<Look> first = {{1, 1}, {1, 1}, {2, 1}, {2, 3}, {1, 3}, {1, 1}, {7, 40}, {7, 40}};
  const std::vector<Look> second = {{7, 40}, {1, 1}, {3, 2}};
  auto list = [](const std::vector<Look>& looks, double y) {
    int32_t cells = 0;
    for (size_t i = looks.size(); i-- > 0;) {
      const double x = 2.0 * static_cast<double>(i);
      const int32_t a = sectiontest::Pt(x, y, 0), b = sectiontest::Pt(x + 1, y, 0);
      cells = LISPUSH(cells, NewLineOn(looks[i].pen, looks[i].lineType, a, b));
    }
    return cells;
  };
  const int32_t a = list(first, 1), b = list(second, 2);
  const auto elements = WrittenInto2DDrawing([&] {
    KANTRESET();
    FIGLISEXP2D(a, 1, 4);
    FIGLISEXP2D(b, 1, 9);
  });
  ASSERT_EQ(elements.size(), first.size() + second.size());
  for (size_t k = 0; k < elements.size(); ++k) {
    const bool inFirst = k < first.size();
    const Look& want = inFirst ? first[k] : second[k - first.size()];
    const d2::Figure& f = elements[k].figure;
    EXPECT_EQ(f.kind, 1) << k;
    EXPECT_EQ(f.pen, want.pen) << k;
    EXPECT_EQ(f.lineType, LTYPMAP(want.lineType)) << k;
    EXPECT_EQ(f.layer, inFirst ? 4 : 9) << k;
  }
  CKANT = {};
}

}  // namespace
