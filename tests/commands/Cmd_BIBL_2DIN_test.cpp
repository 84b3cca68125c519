#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/MessageRecorder.h"
#include "app/PathTable.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "geom/Punkt3D.h"
#include "io/Drawing2dBytes.h"
#include "io/DrawingParameters.h"
#include "kernel/kernel_state.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "model/KernelAccess.h"
#include "params/Parameter.h"
#include "store/PktMem.h"
#include "support/TempFile.h"

namespace {

constexpr int32_t kRead2d = 1286;

// A drawing whose extent runs from (2, 3) to (10, 10), with one line from
// (2, 3) to (4, 5).
std::string SmallDrawing() {
  Drawing2dBytes d(21);
  d.Extents(2, 3, 10, 10).I32(3).I32(1).F64(0).F64(0).F64(20).F64(20).I32(0).I32(0);
  d.BeginObjects().I32(1).I32(1).Line(0, 2, 3, 4, 5);
  return d.EndObjects().End().Data();
}

class Read2dCommandTest : public InputTest {
 protected:
  // The pick answered No reads nothing; the same pick answered Yes goes on.
  void PickAnsweredNoThenYes(double x, double y) {
    answers.answer = kBoxNo;
    Pick(x, y);
    EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
    answers.answer = kBoxYes;
    Pick(x, y);
  }
  void SetUp() override {
    InputTest::SetUp();
    RegisterTableCommands(view.Manager(), {kRead2d});
    ASSERT_FALSE(folder.empty());
    std::ofstream(folder / "haus.2d", std::ios::binary) << SmallDrawing();
    SetPfad(16, folder.string());
    FindParameter(5190)->SetText("haus");
    SetParI(5986, 1);
    GetDrawingParameters().SetInt(5986, 1);
    const double window[4] = {-100, -100, 100, 100};
    for (int i = 0; i < 4; ++i) CALLG.view.windows[0][i] = window[i];
    CALLG.view.kind = 0;
  }
  void TearDown() override { InputTest::TearDown(); }
  // The start of the first figure of the only element.
  Punkt3D FirstPoint() {
    const std::vector<int32_t> drawing = ListValues(GETOBJLIS());
    EXPECT_EQ(drawing.size(), 1u);
    if (drawing.size() != 1) return {};
    const Ao::ByObject<Ao::Poly> p(drawing[0]);
    const Ao::ByObject<Ao::Line> l(ListValues(p.object.figureList)[0]);
    Punkt3D q;
    return PktMemGetPunkt(l.object.points[0], q);
  }
  TempDir tmp{"tirk_read2d"};
  std::filesystem::path folder = tmp.Path();
  MessageRecorder answers;
};

// Placed by its extent, the drawing's lower left corner lands on the point.
TEST_F(Read2dCommandTest, ExtentPlacesTheDrawingAtThePoint) {
  SetParI(5191, 2);
  Run(kRead2d);
  Pick(100 - 10, 50);
  const Punkt3D p = FirstPoint();
  EXPECT_DOUBLE_EQ(p.x, 90);
  EXPECT_DOUBLE_EQ(p.y, 50);
}

// Origin on origin asks first; No reads nothing, Yes reads it unmoved.
TEST_F(Read2dCommandTest, OriginOnOriginAsksFirst) {
  SetParI(5191, 3);
  Run(kRead2d);
  PickAnsweredNoThenYes(40, 40);
  EXPECT_DOUBLE_EQ(FirstPoint().x, 2);
}

// A drawing that would leave the saved window asks to widen the limits.
TEST_F(Read2dCommandTest, DrawingOutsideTheWindowWidensTheLimitsOnYes) {
  SetParI(5191, 2);
  Run(kRead2d);
  PickAnsweredNoThenYes(95, 0);
  EXPECT_DOUBLE_EQ(FindParameter(5041)->GetDouble(), 103);
  EXPECT_DOUBLE_EQ(FindParameter(5040)->GetDouble(), -100);
  EXPECT_DOUBLE_EQ(FirstPoint().x, 95);
}

// Layers matched by names need a drawing of the newest format.
TEST_F(Read2dCommandTest, ImportByNamesRefusesAnOlderDrawing) {
  SetParI(5986, 2);
  GetDrawingParameters().SetInt(5986, 2);
  Drawing2dBytes d(20);
  d.Extents(0, 0, 10, 10).I32(3).I32(1).F64(0).F64(0).F64(20).F64(20).I32(0).I32(0);
  d.BeginObjects().I32(1).I32(1).Line(0, 2, 3, 4, 5);
  std::ofstream(folder / "haus.2d", std::ios::binary | std::ios::trunc) << d.EndObjects().End().Data();
  Run(kRead2d);
  Pick(0, 0);
  ASSERT_FALSE(answers.boxes.empty());
  EXPECT_NE(answers.boxes.back().text.find("ab Version 22.0"), std::string::npos);
  EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
}

TEST_F(Read2dCommandTest, RefusalsLeaveTheDrawingEmpty) {
  Run(kRead2d);
  CALLG.view.kind = 1;
  Pick(0, 0);
  ASSERT_FALSE(answers.boxes.empty());
  EXPECT_NE(answers.boxes.back().text.find("Draufsicht"), std::string::npos);
  CALLG.view.kind = 0;
  FindParameter(5190)->SetText("fehlt");
  Pick(0, 0);
  EXPECT_NE(answers.boxes.back().text.find("fehlt.2D"), std::string::npos);
  FindParameter(5190)->SetText("");
  Pick(0, 0);
  EXPECT_NE(answers.boxes.back().text.find("Ungültiger Name"), std::string::npos);
  EXPECT_TRUE(ListValues(GETOBJLIS()).empty());
}

}  // namespace
