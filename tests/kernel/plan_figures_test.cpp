// The kernel's cut lines of export rows (ZSCHNPOLY) against the crossings
// Boost.Geometry computes, and the hidden-line registration of faces and
// polylines as it arrives in the hidden-line source file.
#include "ElementTestEnv.h"
#include "kernel/body_export.h"
#include "kernel/export2d_polygons.h"
#include "kernel/hidden_line_file.h"
#include "kernel/section_buffer.h"
#include "kernel/views.h"
#include "tests/support/HiddenLineSourceReader.h"
#include "tests/support/PlanOutputRecorders.h"

#include "tests/support/BoostPlanTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

class PlanFiguresTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    SetExport2DPolygons(&recorder);
    SETFENSTER(-100.0, -100.0, 100.0, 100.0);
    CALLG.view.lowerLimit = -100;
    CALLG.view.upperLimit = 100;
    CALLG.tolerance = 1e-6;
    CDBUF.DBUFUNT = 1;
    CDBUF.DBUFANZ = 1;
    CDBUF.DBUFOFS = 0;
  }
  void TearDown() override {
    SetHiddenLineModelWalk(nullptr);
    SetExport2DPolygons(nullptr);
    CEXPPOLY = {};
    ElementTest::TearDown();
  }
  RecordingExport2DPolygons recorder;
};

// Pieces (x from, x to) of the line z = h inside the polygon given in the
// (x, z) plane.
std::vector<std::pair<double, double>> Inside(const std::vector<std::array<double, 2>>& outline, double h) {
  BPolygon poly;
  for (const auto& p : outline) bg::append(poly.outer(), BPoint(p[0], p[1]));
  bg::correct(poly);
  BLine probe{{-1000, h}, {1000, h}};
  BLines pieces;
  bg::intersection(probe, poly, pieces);
  std::vector<std::pair<double, double>> out;
  for (const BLine& l : pieces) {
    if (bg::length(l) < 1e-12) continue;
    const double a = l.front().x(), b = l.back().x();
    out.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(PlanFiguresTest, CutLinesOfExportRowsAreThePiecesInsideThePolygon) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 2>> outline;  // x, z
    double h;
  } cases[] = {
      {"square", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 1.5},
      {"diamond", {{2, 0}, {4, 2}, {2, 4}, {0, 2}}, 1.0},
      {"U of two arms", {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 4}, {0, 4}}, 2.5},
      {"comb of three teeth", {{0, 0}, {7, 0}, {7, 3}, {6, 3}, {6, 1}, {4, 1}, {4, 3}, {3, 3}, {3, 1}, {1, 1},
                              {1, 3}, {0, 3}}, 2.0},
      {"wholly below", {{0, 0}, {1, 0}, {1, 1}}, 5.0},
      {"vertex touching the height", {{0, 0}, {2, 0}, {1, 2}}, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.calls.clear();
    const int32_t n = static_cast<int32_t>(c.outline.size());
    for (int32_t k = 1; k <= n; ++k) {
      double* row = CDBUF.DBUF[DBUFTOP(k)];
      row[0] = c.outline[k - 1][0];
      row[1] = 0.0;
      row[2] = c.outline[k - 1][1];
    }
    Export2D().ZSCHNPOLY(c.h, 4, 2, DBUFTOP(n), DBUFTOP(1), 2, 3);
    std::vector<std::pair<double, double>> got;
    for (const Export2DCall& call : recorder.calls) {
      if (call.name != "ZNGLINIE") continue;
      EXPECT_EQ(call.args, (std::vector<int32_t>{3, 4, 2}));
      EXPECT_DOUBLE_EQ(call.points[1], 0.0);
      got.emplace_back(std::min(call.points[0], call.points[2]), std::max(call.points[0], call.points[2]));
    }
    std::sort(got.begin(), got.end());
    const auto want = Inside(c.outline, c.h);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << i;
      EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << i;
    }
  }
}

std::vector<int32_t> g_faces;

// The walk of the test: the faces of a box, then a polyline of two
// segments of which the second is invisible (pen 0).
void BoxAndPolyline() {
  for (int32_t face : g_faces) HDLFL(face);
  HDLPOLYANF();
  int32_t n = 0;
  HDLPKT(n, 5, 5, 1, 7, 1);
  HDLPKT(n, 8, 5, 1, 0, 1);
  HDLPKT(n, 8, 9, 1, 7, 1);
  int32_t last = 0;
  HDLPOLYLIN(n, 1, last);
}

TEST_F(PlanFiguresTest, RegisteredFacesAndPolylinesArriveInTheHiddenLineFile) {
  // The box spans x 0..2, y 0..1, z 0..3; seen from above its sides are
  // edge-on and left out.
  const int32_t box = MakeBody(ElementKind::Voll, 1, 5);
  BodyFields f;
  Records().getBody(ElementKind::Voll, ReadObj(box).rec, f);
  g_faces = ListValues(f.faces);
  SetExport2DPolygons(nullptr);
  SetHiddenLineModelWalk(BoxAndPolyline);
  CEXPPOLY.viewId = 0;
  std::string path;
  int32_t faces = 0, status = -1;
  HDLSCHREIBEN(path, faces, status);
  ASSERT_EQ(status, 0);
  // The test box's bottom and top outlines run the same way: both face the
  // viewer, one after the other, each closed.
  ASSERT_EQ(faces, 3);
  const std::vector<SourceFace> records = ReadHiddenLineSource(path, faces);
  std::filesystem::remove(path);
  BPolygon want{{{0, 0}, {0, 1}, {2, 1}, {2, 0}, {0, 0}}};
  bg::correct(want);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const SourceFace& face = records[i];
    EXPECT_EQ(face.first, 1 + 5 * i);
    ASSERT_EQ(face.count, 5);
    EXPECT_NEAR(face.nz, 1.0, 1e-12);
    BPolygon plan;
    for (const SourceEntry& p : face.points) {
      EXPECT_DOUBLE_EQ(p.z, 3.0 * i);
      bg::append(plan.outer(), BPoint(p.x, p.y));
    }
    bg::correct(plan);
    EXPECT_TRUE(bg::equals(plan, want));
    EXPECT_EQ(face.points.back().colour, -1) << "the closing copy";
  }

  // The polyline: a face of loose edges, numbered on after the top, its
  // first segment whole and the invisible second one left out.
  const SourceFace& line = records[2];
  EXPECT_EQ(line.first, 11);
  EXPECT_EQ(line.nx, 0.0);
  EXPECT_EQ(line.ny, 0.0);
  EXPECT_EQ(line.nz, 0.0);
  ASSERT_EQ(line.count, 2);
  EXPECT_EQ(line.points[0].colour, 7);
  EXPECT_DOUBLE_EQ(line.points[0].x, 5.0);
  EXPECT_DOUBLE_EQ(line.points[1].x, 8.0);
  EXPECT_EQ(line.points[1].colour, 0);
}

}  // namespace
