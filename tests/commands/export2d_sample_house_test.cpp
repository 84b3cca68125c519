// The 2D drawing export of the program over a real drawing: the sample
// house as floor plan and as wire-frame view, checked by the test's own
// reader of the format. ExportSampleHouse serves the round trip through the
// drawing reader as well.
#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "commands/InputTestEnv.h"
#include "graphics/Export2DProgram.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/VisitorDump.h"
#include "io/DrawingFileIO.h"
#include "io/Zng2d.h"
#include "kernel/hidden_line_file.h"
#include "kernel/object_table.h"
#include "kernel/section_buffer.h"
#include "kernel/views.h"
#include "model/ALayerTabelle.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "model/KernelAccess.h"
#include "geom/Punkt3D.h"
#include "kernel/export2d_file.h"
#include "kernel/kernel_state.h"
#include "model/AoText.h"
#include "model/Export2dCallbacks.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/CadFile.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/io/KeptFolders.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/SamplesDir.h"
#include "tests/support/Installed.h"

namespace {

// Exports the sample house, loaded by the caller, as the current view kind
// (8 floor plan, 0 top view, ...) in the export mode (the document's 5066)
// into path, through the kernel services installed; the status.
int32_t ExportSampleHouse(const std::filesystem::path& path, int32_t viewKind, int32_t mode) {
  if (!FindParameter(5066) || FindParameter(5066)->SetInt(mode) != 1) return -1;
  CALLG.view.kind = viewKind;
  int32_t status = -1;
  {
    std::unique_ptr<CadFile> file = CadFileOpen(path, 1);
    if (!file) return -1;
    Export2DProgramScope scope;
    const int32_t handle = CadFileAttach(file.get());
    SICH2DZNG(handle, 1, status);
    CadFileDetach(handle);
  }
  return status;
}

class Export2DProgram : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // The start folder is the data folder, as in the program, where the
    // floor plan finds the material table file.
    SetPfad(kPfadStart, TIRK_DATA_DIR);
    InstallModelDumpOps();
    // The floor plan measures its elements as they are drawn.
    InstallModelDrawOps();
    ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
  }
  void TearDown() override {
    // The export is called here without the command that would show what
    // it left pending: nothing is, for the next test to meet.
    EXPECT_EQ(GetPendingErrorId(), 0);
    ClearPendingError();
    InputTest::TearDown();
  }
  // The folder table as the test found it, put back after it.
  const KeptFolders keptFolders;
  TempDir dir{"export2d_house"};
};

TEST_F(Export2DProgram, SampleHouseExportsAsFloorPlanAndAsView) {
  for (const auto& [kind, mode] : {std::pair{8, 3}, std::pair{0, 3}}) {
    SCOPED_TRACE(kind);
    const std::filesystem::path path = dir / "haus.2d";
    ASSERT_EQ(ExportSampleHouse(path, kind, mode), 0);
    const d2::Drawing d = d2::Decode(d2::FileBytes(path.string()));
    ASSERT_EQ(d.error, "");
    EXPECT_FALSE(d.elements.empty());
    EXPECT_TRUE(d.endTag);
    EXPECT_GE(d.layers.size(), 2u);
    // The extents hold every point the elements wrote, also those of 2D
    // walls.
    for (const d2::Element& e : d.elements) {
      std::vector<d2::Figure> figures = e.cls == 1 ? std::vector<d2::Figure>{e.figure} : e.group.members;
      if (e.cls == 2 && e.kind == 10) {
        for (const auto& list : e.wall.lists) figures.insert(figures.end(), list.begin(), list.end());
        for (const auto& o : e.wall.openings) figures.insert(figures.end(), o.figures.begin(), o.figures.end());
      }
      for (const d2::Figure& f : figures)
        for (const d2::Point& p : f.points) {
          if (f.kind >= 3 && &p == &f.points[1]) continue;  // an arc's centre
          EXPECT_GE(p.x, d.extents[0] - 1e-9);
          EXPECT_LE(p.x, d.extents[2] + 1e-9);
          EXPECT_GE(p.y, d.extents[1] - 1e-9);
          EXPECT_LE(p.y, d.extents[3] + 1e-9);
        }
    }
    for (const d2::Element& e : d.elements) {
      const int32_t layer = e.cls == 1 ? e.figure.layer : e.group.layer;
      EXPECT_LT(layer, static_cast<int32_t>(d.layers.size()));
    }
  }
}

TEST_F(Export2DProgram, ATextLineIsWrittenWithItsPlacementPointsAndCharacters) {
  // The text box from (10, 10) to (20, 12) anchored at (12, 10), written
  // in the top view without the window shift.
  CALLG.view.kind = 0;
  const double at[6][2] = {{10, 10}, {20, 10}, {20, 12}, {10, 12}, {12, 10}, {11, 10}};
  int32_t points[6];
  for (int i = 0; i < 6; ++i) points[i] = PktMemNew(at[i][0], at[i][1], 0);
  const std::u16string text = u"Küche";
  Ao::Text t;
  t.StoreChars(text);
  int32_t record = 0;
  PUTTEXT(record, 3, 2, 1, 0, 0.25, points, 6, 0, static_cast<int32_t>(text.size()), t.chars, t.wordCount);
  const std::filesystem::path path = dir / "text.2d";
  int32_t counter = 40;
  {
    std::unique_ptr<CadFile> file = CadFileOpen(path, 1);
    const int32_t handle = CadFileAttach(file.get());
    CBEFEHL.export2DFile = handle;
    EXPECT_EQ(TEXTWRITE2D(handle, record, 7, 0, counter, 0), 0);
    CBEFEHL.export2DFile = 0;
    CadFileDetach(handle);
  }
  EXPECT_EQ(counter, 43);
  d2::Reader r(d2::FileBytes(path.string()));
  EXPECT_EQ(r.Int(), 7);  // code, pen, font, layer
  EXPECT_EQ(r.Int(), 3);
  EXPECT_EQ(r.Int(), 2);
  EXPECT_EQ(r.Int(), 0);
  // The anchor, the direction's end and the box's top-left corner, moved
  // by the anchor's offset from the box corner.
  const double expected[3][2] = {{12, 10}, {13, 10}, {12, 12}};
  for (int i = 0; i < 3; ++i) {
    const d2::Point p = r.Pt();
    EXPECT_NEAR(p.x, expected[i][0], 1e-12);
    EXPECT_NEAR(p.y, expected[i][1], 1e-12);
    EXPECT_EQ(p.number, 41 + i);
  }
  EXPECT_EQ(r.Double(), 0.25);
  EXPECT_EQ(r.Int(), 1);
  EXPECT_EQ(r.Int(), 0);
  EXPECT_EQ(r.Text(), text);
  EXPECT_TRUE(r.Ok() && r.AtEnd()) << r.Error();
}

// A line of the drawing plane with its layer's name.
struct Segment {
  double x1, y1, x2, y2;
  std::u16string layer;
};

// The lines of the file, as the test's own reader sees them: top-level line
// figures and the line members of groups.
std::vector<Segment> FileLines(const d2::Drawing& d) {
  std::vector<Segment> lines;
  auto add = [&](const d2::Figure& f, int32_t layer) {
    if (f.kind != 1 || f.points.size() != 2) return;
    const std::u16string name = layer >= 0 && layer < static_cast<int32_t>(d.layers.size()) ? d.layers[layer].name : u"";
    lines.push_back({f.points[0].x, f.points[0].y, f.points[1].x, f.points[1].y, name});
  };
  for (const d2::Element& e : d.elements) {
    if (e.cls == 1) add(e.figure, e.figure.layer);
    else
      for (const d2::Figure& f : e.group.members) add(f, e.group.layer);
  }
  return lines;
}

// The lines of the polygons of the model, with their layers' names.
std::vector<Segment> ModelLines() {
  std::vector<Segment> lines;
  for (int32_t obj : ListValues(GETOBJLIS())) {
    const ObjEntry e = ReadObj(obj);
    if (e.cls != Ao::Poly::kObjClass || e.type != Ao::Poly::kTypeCode) continue;
    const Ao::ByObject<Ao::Poly> poly(obj);
    const ALayer* layer = g_CurLayerTable->GetLayer(poly.object.layer);
    for (int32_t fig : ListValues(poly.object.figureList)) {
      const ObjEntry f = ReadObj(fig);
      if (f.cls != 1 || f.type != Ao::Line::kTypeCode) continue;
      const Ao::ByHandle<Ao::Line> line(f.rec);
      Punkt3D a, b;
      PktMemGetPunkt(line.object.points[0], a);
      PktMemGetPunkt(line.object.points[1], b);
      lines.push_back({a.x, a.y, b.x, b.y, layer ? layer->name : u""});
    }
  }
  return lines;
}

bool SameSegment(const Segment& a, const Segment& b, double eps) {
  auto near = [eps](double u, double v) { return std::fabs(u - v) <= eps; };
  const bool forward = near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2);
  const bool backward = near(a.x1, b.x2) && near(a.y1, b.y2) && near(a.x2, b.x1) && near(a.y2, b.y1);
  return forward || backward;
}

// Every expected line matched by one line of the model (each used once);
// the expected lines without a match.
std::vector<Segment> Unmatched(const std::vector<Segment>& expected, const std::vector<Segment>& actual,
                               bool byLayer) {
  std::vector<bool> used(actual.size(), false);
  std::vector<Segment> missing;
  for (const Segment& s : expected) {
    bool found = false;
    for (std::size_t i = 0; i < actual.size() && !found; ++i)
      if (!used[i] && SameSegment(s, actual[i], 1e-9) && (!byLayer || s.layer == actual[i].layer))
        found = used[i] = true;
    if (!found) missing.push_back(s);
  }
  return missing;
}

std::string Describe(const std::vector<Segment>& lines) {
  std::string text;
  for (const Segment& s : lines)
    text += "(" + std::to_string(s.x1) + "," + std::to_string(s.y1) + ")-(" + std::to_string(s.x2) + "," +
            std::to_string(s.y2) + ") ";
  return text;
}

// The house exported as floor plan and as wire-frame view, read back into
// an emptied document: every line the file holds is a line of the model
// again, at the same place and on the layer of the same name.
TEST_F(Export2DProgram, SampleHouseReadsBackWithItsLinesAndLayers) {
  for (const auto& [kind, mode] : {std::pair{8, 3}, std::pair{0, 3}}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
    const std::filesystem::path path = dir / "round.2d";
    ASSERT_EQ(ExportSampleHouse(path, kind, mode), 0);
    const d2::Drawing d = d2::Decode(d2::FileBytes(path.string()));
    ASSERT_EQ(d.error, "");
    const std::vector<Segment> expected = FileLines(d);
    ASSERT_FALSE(expected.empty());
    ResetDrawingDocument();
    const DrawingFileResult read = InsertDrawing2d(path, 0, 0);
    ASSERT_EQ(read.code, 0) << read.value;
    const std::vector<Segment> missing = Unmatched(expected, ModelLines(), true);
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << expected.size() << ": " << Describe(missing);
  }
}

// Two squares in the view, the front one (z = 1) over the lower left
// quarter of the back one (z = 0), as the model walk writes their faces.
void WriteTwoSquares() {
  const double squares[2][3] = {{0, 0, 1}, {1, 1, 0}};
  for (const auto& q : squares) {
    const int32_t first = CDBUF.DBUFOFS + 1;
    int32_t status = 0;
    const double x = q[0], y = q[1], z = q[2];
    DBUFANH(1, 1, x, y, z, status);
    DBUFANH(1, 1, x + 2, y, z, status);
    DBUFANH(1, 1, x + 2, y + 2, z, status);
    DBUFANH(1, 1, x, y + 2, z, status);
    DBUFANH(-1, 1, x, y, z, status);
    HDLFLAECHE(first, CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1, 0.0, 0.0, 1.0);
  }
}

// The hidden-line modes write the visible pieces of the edges only: the
// back square's edges lose what the front square covers. Read back at the
// window's corner, the pieces are where the faces were.
TEST_F(Export2DProgram, HiddenLineExportKeepsOnlyTheVisibleEdges) {
  // The program's hidden-line export over two squares; what was installed
  // before comes back also when an assertion ends the test early.
  const Installed hiddenLine(SetHiddenLineExport, nullptr);
  InstallHiddenLineExport();
  const Installed walk(SetHiddenLineModelWalk, WriteTwoSquares);
  const std::vector<Segment> visible = {
      {0, 0, 2, 0, u""}, {2, 0, 2, 2, u""}, {2, 2, 0, 2, u""}, {0, 2, 0, 0, u""},  // the front square
      {2, 1, 3, 1, u""}, {3, 1, 3, 3, u""}, {3, 3, 1, 3, u""}, {1, 3, 1, 2, u""},  // what is left of the back one
  };
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    SETFENSTER(-5, -4, 10, 10);
    const std::filesystem::path path = dir / "hidden.2d";
    ASSERT_EQ(ExportSampleHouse(path, 0, mode), 0);
    const d2::Drawing d = d2::Decode(d2::FileBytes(path.string()));
    ASSERT_EQ(d.error, "");
    EXPECT_TRUE(d.endTag);
    ResetDrawingDocument();
    const DrawingFileResult read = InsertDrawing2d(path, -5, -4);
    ASSERT_EQ(read.code, 0) << read.value;
    const std::vector<Segment> lines = ModelLines();
    EXPECT_EQ(lines.size(), visible.size()) << Describe(lines);
    const std::vector<Segment> missing = Unmatched(visible, lines, false);
    EXPECT_TRUE(missing.empty()) << Describe(missing);
    ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
  }
}

}  // namespace
