// The plans of the sample drawings drawn by the screen's visitor, pixel for
// pixel the same whether the walk reads every list cell and table entry live
// or takes them from what the walk before it kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "commands/InputTestEnv.h"
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorExtent.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/views.h"
#include "model/ModelVisitors.h"
#include "store/StoreChanges.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "tests/graphics/HatchCanvas.h"

#ifndef TIRK_SAMPLES_DIR
#define TIRK_SAMPLES_DIR TIRK_TEST_DATA_DIR "/../../samples"
#endif

namespace {

class NoTrace : public tirk::store::ReadTrace {
 public:
  void Read(tirk::store::StoreKind, int32_t, int32_t) override {}
};

class SampleRedraw : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InitScreenKinds();
  }

  // The redraw's two walks over the drawing, fills first, then lines and
  // texts, into a fresh canvas showing the box.
  std::vector<uint32_t> Picture(const Box& box) {
    HatchCanvas canvas{400, 300};
    canvas.out.SetWindow(box);
    VisitorDraw draw;
    draw.SetOutput(&canvas.out);
    draw.SetDrawMode(1);
    draw.LoadViewMatrices();
    draw.ReadDisplayOptions();
    const int32_t list = GETOBJLIS();
    draw.drawPass = 1;
    draw.VisitList(list, 0);
    draw.drawPass = 2;
    draw.VisitList(list, 0);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < canvas.h; ++y)
      for (int x = 0; x < canvas.w; ++x) pixels.push_back(canvas.canvas.Pixel(x, y));
    return pixels;
  }
};

TEST_F(SampleRedraw, TheKeptWalkDrawsTheSamplesAsTheLiveWalk) {
  // tag.3d's filled areas gather their labels in a list of the word store
  // while they are drawn (a change of the stores' structure), so its walks
  // stay live.
  const struct {
    const char* sample;
    uint64_t keptWalks;
  } cases[] = {{"haus.3d", 4}, {"tag.3d", 0}, {"erster_entwurf.3d", 4}, {"raum.3d", 4}};
  for (const auto& [sample, keptWalks] : cases) {
    SCOPED_TRACE(sample);
    ResetDrawingDocument();
    LineTypeServices* const standIn = SetLineTypeServices(nullptr);
    SetLineTypeServices(standIn);
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    const DrawingFileResult r = OpenDrawingFile(std::filesystem::path(TIRK_SAMPLES_DIR) / sample);
    ASSERT_TRUE(r) << r.code << " " << r.value;
    CALLG.view.kind = 0;
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    ObjListExtentInView(1, GETOBJLIS(), x0, y0, z0, x1, y1, z1);
    ASSERT_LT(x0, x1);
    const Box box(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    std::vector<uint32_t> live;
    {
      NoTrace trace;
      tirk::store::ScopedReadTrace scope(&trace);
      live = Picture(box);
    }
    const uint64_t keptBefore = Visitor3D::KeptWalks();
    const std::vector<uint32_t> kept = Picture(box), again = Picture(box);
    // The extent's walk was live, and kept: all four walks of the two pictures take what it kept.
    EXPECT_EQ(Visitor3D::KeptWalks() - keptBefore, keptWalks);
    SetLineTypeServices(standIn);
    int inked = 0;
    for (uint32_t p : live) inked += p != HatchCanvas::kWhite;
    EXPECT_GT(inked, 1000);
    EXPECT_TRUE(kept == live);
    EXPECT_TRUE(again == live);
  }
}

}  // namespace
