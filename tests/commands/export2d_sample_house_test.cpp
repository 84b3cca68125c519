// The 2D drawing export of the program over a real drawing: the sample
// house as floor plan and as wire-frame view, checked by the test's own
// reader of the format. ExportSampleHouse serves the round trip through the
// drawing reader as well.
#include "commands/InputTestEnv.h"
#include "graphics/Export2DProgram.h"
#include "graphics/VisitorDump.h"
#include "io/DrawingFileIO.h"
#include "kernel/export2d_file.h"
#include "kernel/kernel_state.h"
#include "model/AoText.h"
#include "model/Export2dCallbacks.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/CadFile.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/TempFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#ifndef TIRK_SAMPLES_DIR
#define TIRK_SAMPLES_DIR TIRK_TEST_DATA_DIR "/../../samples"
#endif

namespace {

// Kernel parameters of the export as the document would give them.
struct ExportParams : KernelServices {
  int32_t IGTPAR(int32_t n) override { return n == 66 ? mode : 0; }
  int32_t mode = 3;
};

// Exports the sample house, loaded by the caller, as the current view kind
// (8 floor plan, 0 top view, ...) in the export mode into path; the status.
int32_t ExportSampleHouse(const std::filesystem::path& path, int32_t viewKind, int32_t mode) {
  ExportParams params;
  params.mode = mode;
  KernelServices* previous = SetKernelServices(&params);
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
  SetKernelServices(previous);
  return status;
}

class Export2DProgram : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InstallModelDumpOps();
    ASSERT_TRUE(OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / "haus.3d"));
  }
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
    // The extents hold every point the elements wrote.
    for (const d2::Element& e : d.elements)
      for (const d2::Figure& f : e.cls == 1 ? std::vector<d2::Figure>{e.figure} : e.group.members)
        for (const d2::Point& p : f.points) {
          if (f.kind >= 3 && &p == &f.points[1]) continue;  // an arc's centre
          EXPECT_GE(p.x, d.extents[0] - 1e-9);
          EXPECT_LE(p.x, d.extents[2] + 1e-9);
          EXPECT_GE(p.y, d.extents[1] - 1e-9);
          EXPECT_LE(p.y, d.extents[3] + 1e-9);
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

}  // namespace
