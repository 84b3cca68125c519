// The print picture of the construction menu: the view's window of the plan
// drawn again at the printer's resolution, line patterns included, and the
// factor of that resolution from the print quality.
#include "app/doc/DocFixture.h"
#include "app/shell/OrvEingabe.h"
#include "SizedView.h"
#include "app/shell/PrintLayout.h"
#include "graphics/GraphikOutput.h"
#include "graphics/KernelGraphics.h"
#include "graphics/LineTypeServices.h"
#include "graphics/LinienMuster.h"
#include "graphics/MPic32.h"
#include "graphics/OrvEingabeGO.h"
#include "graphics/ScreenDraw.h"
#include "graphics/VisitorDraw.h"
#include "kernel/line_types.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int32_t kDashed = 2;

// Line type 2 is a pattern of 6 drawing units of dash and 4 of gap (at the
// line-pattern scale 1).
class DashedLineTypes : public LineTypeServices, public LineTypeScreenServices {
 public:
  DashedLineTypes() {
    pattern.elementCount = 2;
    pattern.elements[0].kind = 1;
    pattern.elements[0].value = 6;
    pattern.elements[1].kind = 0;
    pattern.elements[1].value = 4;
    pattern.period = 10;
    pattern.extraValue = 4;
    m_kernel = SetLineTypeServices(this);
    m_screen = SetLineTypeScreenServices(this);
  }
  ~DashedLineTypes() override {
    SetLineTypeServices(m_kernel);
    SetLineTypeScreenServices(m_screen);
  }
  int32_t GetLinienMusterCount() override { return 40; }
  int GetScreenLineStyleMode() override { return 3; }
  GraphikOutput::LinienMuster* GetLinienMuster(int n) override { return n == kDashed ? &pattern : nullptr; }

  GraphikOutput::LinienMuster pattern;

 private:
  LineTypeServices* m_kernel = nullptr;
  LineTypeScreenServices* m_screen = nullptr;
};

// A wall 160 long and 20 thick from (20, 40): its long sides dashed, its
// ends solid, drawn in colour 1 on whatever output the view hands over.
class WallModel : public FakeModel {
 public:
  void Draw(GraphikOutput* output, const Box&) override {
    ++draws;
    drawnOn = output;
    output->SetLineColour(1);
    output->SetLineType(kDashed);
    output->DrawLine(20, 40, 180, 40);
    output->DrawLine(20, 60, 180, 60);
    output->SetLineType(0);
    output->DrawLine(20, 40, 20, 60);
    output->DrawLine(180, 40, 180, 60);
  }
  int draws = 0;
  GraphikOutput* drawnOn = nullptr;
};

class PlanPrint : public DocTest {
 protected:
  void SetUp() override {
    RegisterParameters();
    DocTest::SetUp();
    doc.reset();
    auto m = std::make_unique<WallModel>();
    wall = m.get();
    doc = std::make_unique<OrvFile>(host, std::move(m));
  }
  void TearDown() override {
    doc.reset();
    DocTest::TearDown();
    FreeParamDescs();
  }
  // A view of the size showing the world (0, 0)-(200, 100).
  static std::unique_ptr<SizedView> View(int32_t w, int32_t h) {
    auto view = std::make_unique<SizedView>(w, h);
    view->CreateOutput();
    view->SetWindow(Box(0, 0, 200, 100));
    return view;
  }
  static void PaintWhole(OrvEingabe& view) {
    view.PaintCanvas({0, 0, view.Canvas().Width(), view.Canvas().Height()});
  }
  // The picture's pixel of column x and row y counted from the top, as 0x00RRGGBB.
  static uint32_t PicturePixel(const MPic32& pic, int x, int y) {
    const uint8_t* p = pic.Bits() + (std::size_t(pic.Height() - 1 - y) * pic.Width() + x) * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
  }
  // Runs of ink and of paper along a picture row, from the first ink on.
  static std::vector<int> Runs(const MPic32& pic, int row) {
    std::vector<int> runs;
    bool ink = false;
    for (int x = 0; x < pic.Width(); ++x) {
      const bool here = PicturePixel(pic, x, row) != kWhite;
      if (runs.empty() && !here) continue;
      if (runs.empty() || here != ink) runs.push_back(0);
      ink = here;
      ++runs.back();
    }
    if (!runs.empty() && !ink) runs.pop_back();
    return runs;
  }

  DashedLineTypes lineTypes;
  WallModel* wall = nullptr;
};

TEST_F(PlanPrint, AtScreenQualityThePageHoldsWhatTheScreenShows) {
  auto view = View(200, 100);
  PaintWhole(*view);
  GraphikOutput* const before = g_curOutput;
  ASSERT_EQ(view->DrawPlanPicture(1.0), 0);
  EXPECT_EQ(wall->drawnOn->Window().xmin, view->ViewOutput()->Window().xmin);
  const MPic32& pic = *view->GetPrintPicture();
  ASSERT_EQ(pic.Width(), 200);
  ASSERT_EQ(pic.Height(), 100);
  EXPECT_EQ(pic.BitCount(), 32);
  int ink = 0, differ = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const uint32_t p = PicturePixel(pic, x, y);
      ink += p != kWhite;
      differ += p != view->Canvas().Pixel(x, y);
    }
  EXPECT_GT(ink, 200);
  EXPECT_EQ(differ, 0);
  // The screen drawing is the view's again afterwards.
  EXPECT_EQ(g_curOutput, before);
  EXPECT_EQ(CurrentDrawVisitor->GetOutput(), view->ViewOutput());
}

// Three times the screen's resolution: the page is the screen of a three
// times larger view at the same window, and the dashes and gaps are three
// times as long as on the smaller screen, 6 and 4 units of the wall.
TEST_F(PlanPrint, AFinerPageKeepsTheWallsDashesInProportion) {
  auto view = View(200, 100);
  ASSERT_EQ(view->DrawPlanPicture(3.0), 0);
  const MPic32& pic = *view->GetPrintPicture();
  ASSERT_EQ(pic.Width(), 600);
  ASSERT_EQ(pic.Height(), 300);

  // The larger screen at three times the scale of the smaller.
  const double scale = 3 * view->ViewOutput()->GetScale();
  auto large = View(600, 300);
  const double origin[2] = {0, 0};
  large->ViewOutput()->SetScale(scale, origin);
  PaintWhole(*large);
  int differ = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 600; ++x) differ += PicturePixel(pic, x, y) != large->Canvas().Pixel(x, y);
  EXPECT_EQ(differ, 0) << "the page differs from the screen at its scale";

  // About 3 pixels a unit; the wall's lower side is the row of y = 40.
  ASSERT_NEAR(scale, 3.0, 0.05);
  const int row = 299 - static_cast<int>(std::lround(40 * scale));
  std::vector<int> runs = Runs(pic, row);
  if (runs.empty()) runs = Runs(pic, row + 1);
  ASSERT_GE(runs.size(), 29u) << "16 periods: dashes with gaps between them";
  int first = 0;
  while (PicturePixel(pic, first, row) == kWhite && PicturePixel(pic, first, row + 1) == kWhite) ++first;
  EXPECT_NEAR(first, 20 * scale, 2);
  // Inside the line: dashes of about 18 pixels and gaps of 12 (the ends
  // share the rest), each within the pixel a line's last point adds; a dash
  // and its gap one period of 30.
  for (std::size_t i = 2; i + 2 < runs.size(); ++i) {
    EXPECT_NEAR(runs[i], i % 2 ? 4 * scale : 6 * scale, 2.0) << i;
    if (i % 2 == 0) {
      EXPECT_NEAR(runs[i] + runs[i + 1], 10 * scale, 1.5) << i;
    }
  }
  // The solid end of the wall runs through the gap rows unbroken.
  for (int y = row - static_cast<int>(20 * scale) + 2; y < row - 1; ++y)
    EXPECT_NE(PicturePixel(pic, static_cast<int>(std::lround(20 * scale)), y), kWhite) << y;
}

TEST_F(PlanPrint, APictureBeyondTheLimitOrBelowTheScreenIsNotMade) {
  auto view = View(200, 100);
  for (double factor : {0.5, 0.0, 501.0}) {
    wall->draws = 0;
    EXPECT_EQ(view->DrawPlanPicture(factor), 10093) << factor;
    EXPECT_EQ(wall->draws, 0) << factor;
  }
}

TEST(PrintPictureFactor, FromThePrintQualityAndThePrintableArea) {
  const struct {
    int32_t quality, areaW, areaH, w, h;
    double factor;
  } cases[] = {
      {1, 4800, 6800, 400, 300, 1.0},   // "Bildschirm": the screen's size
      {0, 4800, 6800, 400, 300, 1.0},
      {4, 4800, 6800, 400, 300, 12.0},  // "Präsentation": min(12, 22.67)
      {3, 4800, 6800, 400, 300, 6.0},
      {2, 4800, 6800, 400, 300, 3.0},   // "Entwurf"
      {2, 800, 600, 400, 300, 1.0},     // a quarter of 2 is raised to 1
      // r = 10 gives 1.2e9 pixels: halved to 1.25 (18.75e6 pixels)
      {4, 40000, 40000, 4000, 3000, 1.25},
      {2, 40000, 40000, 4000, 3000, 1.0},
      {4, 0, 6800, 400, 300, 1.0},      // a printer without an area
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(PrintPictureFactor(c.quality, c.areaW, c.areaH, c.w, c.h), c.factor)
        << c.quality << " " << c.areaW << "x" << c.areaH << " " << c.w << "x" << c.h;
}

}  // namespace
