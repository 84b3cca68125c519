#include "RecordingOutput.h"
#include "graphics/HiddenLine.h"
#include "graphics/KernelGraphics.h"
#include "kernel/export2d_polygons.h"
#include "platform/folders.h"
#include "tests/support/HiddenLineScenes.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using hlscene::Face;
using hlscene::Scene;

struct Line {
  double ax, ay, bx, by;
  int32_t colour, lineType;
};

// A square face in the plane z = depth, edges in the given colours.
Face Square(double x0, double y0, double x1, double y1, double depth, std::vector<int16_t> colours = {}) {
  return {{{x0, y0, depth}, {x1, y0, depth}, {x1, y1, depth}, {x0, y1, depth}}, std::move(colours), 0, {}};
}

class HiddenLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = g_curOutput;
    g_curOutput = &m_out;
  }
  void TearDown() override { g_curOutput = m_previous; }

  // Runs the computation over the scene; the lines drawn.
  std::vector<Line> Run(const Scene& scene, int32_t mode = 1) {
    TempFile source("hidden_line", ".hdl");
    const int32_t faces = hlscene::WriteSource(scene, source.Name());
    m_out.primitives.clear();
    EXPECT_EQ(HiddenLine().Run(source.Name(), faces, mode), 1);
    EXPECT_FALSE(std::filesystem::exists(source.Path())) << "the source file is deleted after use";
    std::vector<Line> lines;
    for (const auto& p : m_out.primitives)
      if (p.kind == "line")
        lines.push_back({p.values[0], p.values[1], p.values[2], p.values[3], p.attributes.lineColour,
                         p.attributes.lineType});
    return lines;
  }

  // Total drawn length along the horizontal line y between x0 and x1.
  static double LengthAlong(const std::vector<Line>& lines, double y, double x0, double x1) {
    double total = 0;
    for (const auto& l : lines)
      if (std::fabs(l.ay - y) < 1e-9 && std::fabs(l.by - y) < 1e-9)
        total += std::max(0.0, std::min(x1, std::max(l.ax, l.bx)) - std::max(x0, std::min(l.ax, l.bx)));
    return total;
  }

  RecordingOutput m_out{64, 64, Box(-10, -10, 10, 10)};
  GraphikOutput* m_previous = nullptr;
};

TEST_F(HiddenLineTest, FaceFileHoldsPlaneBoxAndDepthSortedAndFilesGoOnClose) {
  Scene s;
  s.faces.push_back(Square(0, 0, 2, 1, 5));
  s.faces.push_back({{{0, 0, 1}, {4, 0, 1}, {0, 3, 3}}, {}, 7, {}});
  s.faces.push_back({});  // no points: it draws nothing and hides nothing
  TempFile source("hidden_line_layout", ".hdl");
  ASSERT_EQ(hlscene::WriteSource(s, source.Name()), 3);
  HiddenLine hl;
  ASSERT_EQ(hl.Begin(source.Name(), 3, 1), 1);
  EXPECT_FALSE(std::filesystem::exists(source.Path()));
  EXPECT_EQ(hl.PointCount(), 9);
  const std::string folder = tirk::platform::PrivateTempFolder();
  for (const auto& [name, prefix, size] :
       {std::tuple{hl.PointFileName(), "hdp", 9 * 32}, std::tuple{hl.FaceFileName(), "hdf", 3 * 88}}) {
    EXPECT_EQ(std::filesystem::path(name).parent_path(), std::filesystem::path(folder));
    EXPECT_EQ(std::filesystem::path(name).filename().string().substr(0, 3), prefix);
    EXPECT_EQ(std::filesystem::file_size(name), static_cast<std::uintmax_t>(size));
  }
  // Ascending by zmax: the empty face (0), the tilted triangle (3), the square (5).
  EXPECT_EQ(hl.Faces()[0].pointCount, 0);
  EXPECT_EQ(hl.Faces()[0].d, 0);
  const HiddenLineFace* f = hl.Faces() + 1;
  EXPECT_EQ(f[0].firstPoint, 5);
  EXPECT_EQ(f[0].pointCount, 4);
  EXPECT_EQ(f[0].layer, 7);
  EXPECT_DOUBLE_EQ(f[0].zmax, 3);
  EXPECT_DOUBLE_EQ(f[0].xmax, 4);
  EXPECT_DOUBLE_EQ(f[0].ymax, 3);
  EXPECT_NEAR(f[0].nx * 0 + f[0].ny * 0 + f[0].nz * 1 + f[0].d, 0, 1e-12);
  EXPECT_EQ(f[1].firstPoint, 0);
  EXPECT_DOUBLE_EQ(f[1].d, -5);
  const std::string pointFile = hl.PointFileName(), faceFile = hl.FaceFileName();
  hl.Close();
  EXPECT_FALSE(std::filesystem::exists(pointFile));
  EXPECT_FALSE(std::filesystem::exists(faceFile));
  hl.Close();
}

TEST_F(HiddenLineTest, RefusedInputsFailWithoutDrawingOrLeavingFiles) {
  Scene one;
  one.faces.push_back(Square(0, 0, 1, 1, 0));
  struct Case {
    const char* what;
    int32_t faceCount;
    int32_t firstPointShift;
  } cases[] = {
      {"no faces", 0, 0},
      {"more faces than the file holds", 2, 0},
      {"a face referring past the points", 1, 3},
  };
  // A temporary folder of this test alone, so that nothing else writes there.
  const TempDir tmp("hidden_line_tmp");
  const std::filesystem::path temp = tmp.Path();
  ASSERT_FALSE(temp.empty());
  const ScopedEnv tmpdir("TMPDIR", temp.string());
  const std::string folder = tirk::platform::PrivateTempFolder();
  ASSERT_FALSE(folder.empty());
  for (const Case& c : cases) {
    TempFile source("hidden_line_refused", ".hdl");
    hlscene::WriteSource(one, source.Name());
    if (c.firstPointShift != 0) {
      std::string bytes = source.Get();
      bytes[0] = static_cast<char>(bytes[0] + c.firstPointShift);
      source.Put(bytes);
    }
    m_out.primitives.clear();
    int32_t error = 0;
    RunHiddenLine(1, source.Name(), c.faceCount, error);
    EXPECT_EQ(error, 1) << c.what;
    EXPECT_TRUE(m_out.primitives.empty()) << c.what;
    EXPECT_FALSE(std::filesystem::exists(source.Path())) << c.what;
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no temporary file is left behind";
}

TEST_F(HiddenLineTest, ColoursDecideWhatIsDrawnAndWhatHides) {
  // A front square of colour 0 edges (they hide, they are not drawn) over a
  // back square drawn in colour 3; aside, a square whose colour -2 edges
  // join nothing and are not drawn either.
  Scene s;
  s.faces.push_back(Square(-2, -2, 2, 2, 0, {3, 3, 3, 3}));
  s.faces.push_back(Square(-1, -3, 1, 3, 1, {0, 0, 0, 0}));
  s.faces.push_back(Square(5, 0, 6, 1, 0, {2, -2, 2, -2}));
  const auto lines = Run(s);
  int32_t colourTwo = 0;
  for (const auto& l : lines) {
    EXPECT_TRUE(l.colour == 3 || l.colour == 2) << l.colour;
    colourTwo += l.colour == 2;
  }
  EXPECT_EQ(colourTwo, 2);
  // The back square's bottom and top edges lose the stretch under the front one.
  EXPECT_NEAR(LengthAlong(lines, -2, -2, 2), 2, 1e-9);
  EXPECT_NEAR(LengthAlong(lines, 2, -2, 2), 2, 1e-9);
  EXPECT_NEAR(LengthAlong(lines, -2, -1, 1), 0, 1e-9);
}

TEST_F(HiddenLineTest, ShortEdgesAreNotDrawnAndAFaceNeverHidesItsOwnEdges) {
  Scene s;
  s.faces.push_back({{{0, 0, 0}, {4, 0, 0}, {4, 1e-13, 0}, {4, 2, 0}, {0, 2, 0}}, {}, 0, {}});
  const auto lines = Run(s);
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_NEAR(LengthAlong(lines, 0, 0, 4) + LengthAlong(lines, 2, 0, 4), 8, 1e-9);
}

TEST_F(HiddenLineTest, AnEdgeBehindAFaceAlongItsOutlineIsRemovedOnTheSharedStretch) {
  // The back square's bottom edge y = 1 runs along the front square's top
  // edge from x = 1 to x = 2.
  Scene s;
  s.faces.push_back(Square(0, 0, 2, 1, 1));
  s.faces.push_back(Square(1, 1, 3, 2, 0));
  const auto lines = Run(s);
  EXPECT_NEAR(LengthAlong(lines, 1, 0, 3), 3, 1e-9);
  EXPECT_NEAR(LengthAlong(lines, 1, 1, 2), 1, 1e-9) << "the shared stretch is drawn once, by the front face";
}

TEST_F(HiddenLineTest, APiercingEdgeLosesOnlyTheStretchBehindThePlaneInsideTheOutline) {
  // A horizontal edge from (-2, 0, -1) to (2, 0, 1) through the square z = 0
  // spanning x in [-1, 1]: behind it from x = -1 to 0 only.
  Scene s;
  s.faces.push_back(Square(-1, -1, 1, 1, 0, {0, 0, 0, 0}));
  s.faces.push_back({{{-2, 0, -1}, {2, 0, 1}, {2, 0.5, 1}}, {1, 0, 0}, 0, {}});
  const auto lines = Run(s);
  EXPECT_NEAR(LengthAlong(lines, 0, -2, 2), 3, 1e-9);
  EXPECT_NEAR(LengthAlong(lines, 0, -1, 0), 0, 1e-9);
}

TEST_F(HiddenLineTest, CrossingsBeyondTheHundredthAreIgnored) {
  // A comb of 60 teeth in front of a long edge: 120 crossings of the edge's
  // line. The outline is walked from the right, so the first 100 crossings
  // are those of the teeth from x = 21 on; the ten teeth left of it hide
  // nothing.
  Face comb;
  comb.points.push_back({0, -1, 1});
  comb.points.push_back({121, -1, 1});
  for (int i = 60; i >= 1; --i) {
    const double x = 2.0 * i;
    comb.points.push_back({x, 1, 1});
    comb.points.push_back({x - 1, 1, 1});
    comb.points.push_back({x - 1, -0.5, 1});
    comb.points.push_back({x - 2, -0.5, 1});
  }
  std::vector<int16_t> zero(comb.points.size(), 0);
  comb.colours = zero;
  Scene s;
  s.faces.push_back(comb);
  s.faces.push_back({{{0, 0, 0}, {121, 0, 0}, {121, 0.2, 0}}, {1, 0, 0}, 0, {}});
  const auto lines = Run(s);
  EXPECT_NEAR(LengthAlong(lines, 0, 0, 121), 121 - 50.5, 1e-9);
  EXPECT_NEAR(LengthAlong(lines, 0, 0, 21), 21, 1e-9);
}

TEST_F(HiddenLineTest, ManyFacesCoveringTheWholePictureLeaveTheFrontOneAlone) {
  // Every face spans the whole drawing: the candidate grid must not list each
  // of them in every one of its cells.
  Scene s;
  for (int i = 0; i < 3000; ++i) s.faces.push_back(Square(0, 0, 10, 10, i));
  const auto lines = Run(s);
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_NEAR(LengthAlong(lines, 0, 0, 10), 10, 1e-9);
}

class RecordingExport : public Export2DPolygons {
 public:
  void ZNGLINIE(double x1, double y1, double x2, double y2, int32_t layer, int32_t pen, int32_t lineType) override {
    lines.push_back({x1, y1, x2, y2, pen, lineType});
    layers.push_back(layer);
  }
  std::vector<Line> lines;
  std::vector<int32_t> layers;
};

TEST_F(HiddenLineTest, ModeTwoWritesEveryDrawnPieceAsALineOfTheFacesLayer) {
  Scene s;
  s.faces.push_back(Square(0, 0, 2, 2, 0, {4, 4, 4, 4}));
  s.faces.push_back(Square(1, 1, 3, 3, 1, {5, 5, 5, 5}));
  s.faces[0].layer = 12;
  s.faces[1].layer = 13;
  RecordingExport writer;
  Export2DPolygons* previous = SetExport2DPolygons(&writer);
  const auto drawn = Run(s, 2);
  const std::size_t written = writer.lines.size();
  Run(s, 1);
  SetExport2DPolygons(previous);
  EXPECT_EQ(writer.lines.size(), written) << "mode 1 only draws";
  ASSERT_EQ(written, drawn.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_DOUBLE_EQ(writer.lines[i].ax, drawn[i].ax);
    EXPECT_DOUBLE_EQ(writer.lines[i].by, drawn[i].by);
    EXPECT_EQ(writer.lines[i].colour, drawn[i].colour);
    EXPECT_EQ(writer.lines[i].lineType, 1);
    EXPECT_EQ(writer.layers[i], drawn[i].colour == 4 ? 12 : 13);
  }
}

TEST_F(HiddenLineTest, StepsReportTheShareOfFacesDone) {
  Scene s;
  for (int i = 0; i < 100; ++i) s.faces.push_back(Square(i, 0, i + 0.5, 1, 0));
  TempFile source("hidden_line_steps", ".hdl");
  HiddenLine hl;
  ASSERT_EQ(hl.Begin(source.Name(), hlscene::WriteSource(s, source.Name()), 1), 1);
  std::vector<int32_t> steps;
  for (int32_t p = 0; p < 100;) steps.push_back(p = hl.Step());
  EXPECT_EQ(steps, (std::vector<int32_t>{32, 64, 96, 100}));
  EXPECT_EQ(hl.FaceCount(), 0);
  EXPECT_TRUE(hl.PointFileName().empty());
}

}  // namespace
