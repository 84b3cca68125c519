#include "model/ProfilInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/PathTable.h"
#include "kernel/element_list.h"
#include "kernel/points.h"
#include "model/AoArc.h"
#include "model/ProfileFixture.h"
#include "store/KernelText.h"
#include "support/TempFile.h"

namespace {

using namespace profiletest;
namespace fs = std::filesystem;

class ProfileInput : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    ShapeParameters(services, 1);
    services.doubleParams.push_back({73, 36.0});
  }
  static int32_t Arc(P3 start, P3 centre, P3 end, int32_t type, bool sameEnd = false) {
    Ao::Arc arc;
    arc.start = PktMemNew(start[0], start[1], start[2]);
    arc.centre = PktMemNew(centre[0], centre[1], centre[2]);
    arc.end = sameEnd ? arc.start : PktMemNew(end[0], end[1], end[2]);
    if (sameEnd) PKTREF(arc.start);
    arc.type = type;
    return arc.CreateObject();
  }
  static std::vector<P3> Ends(int32_t lines) {
    std::vector<P3> out;
    std::vector<int32_t> v = ListValues(lines);
    for (auto it = v.rbegin(); it != v.rend(); ++it) {
      int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
      Records().getFig(*it, sub, pen, lineType, pts, 5);
      P3 p{};
      PKTGET(pts[1], p[0], p[1], p[2]);
      out.push_back(p);
    }
    return out;
  }
  static double Degrees(const P3& p, double cx, double cy) {
    double a = std::atan2(p[1] - cy, p[0] - cx) * 180.0 / std::numbers::pi;
    return a < -1e-9 ? a + 360.0 : a;
  }
};

TEST_F(ProfileInput, ArcsBecomeChordsAtWholeStepsFromTheViewsXAxis) {
  const double r = 2.0, a0 = 5.0 * std::numbers::pi / 180, a1 = 95.0 * std::numbers::pi / 180;
  const int32_t arc = Arc({1 + r * std::cos(a0), 1 + r * std::sin(a0), 0}, {1, 1, 0},
                          {1 + r * std::cos(a1), 1 + r * std::sin(a1), 0}, 3);
  int32_t lines = 0, count = 0;
  PROFBOGEN(arc, lines, count);
  EXPECT_EQ(count, 10);
  std::vector<double> expected = {10, 20, 30, 40, 50, 60, 70, 80, 90, 95};
  const std::vector<P3> ends = Ends(lines);
  ASSERT_EQ(ends.size(), expected.size());
  for (size_t k = 0; k < ends.size(); ++k) EXPECT_NEAR(Degrees(ends[k], 1, 1), expected[k], 1e-9) << k;

  // A full clockwise circle of 8 parts: 8 chords from its first point, the
  // last onto the circle's own end point.
  services.doubleParams.back() = {73, 8.0};
  const int32_t circle = Arc({3, 0, 0}, {0, 0, 0}, {3, 0, 0}, 4);
  int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
  Records().getFig(circle, sub, pen, lineType, pts, 5);
  const int32_t endPoint = pts[2];
  lines = 0;
  count = 0;
  PROFBOGEN(circle, lines, count);
  EXPECT_EQ(count, 8);
  const std::vector<P3> round = Ends(lines);
  EXPECT_NEAR(Degrees(round[0], 0, 0), 315.0, 1e-9);
  Records().getFig(ListValues(lines)[0], sub, pen, lineType, pts, 5);
  EXPECT_EQ(pts[1], endPoint);
}

TEST_F(ProfileInput, ARisingArcClimbsWithThePlanLength) {
  services.doubleParams.back() = {73, 4.0};  // quarter steps
  const int32_t arc = Arc({2, 0, 0}, {0, 0, 0}, {-2, 0, 3}, 3);
  int32_t lines = 0, count = 0;
  PROFBOGEN(arc, lines, count);
  ASSERT_EQ(count, 2);
  const std::vector<P3> ends = Ends(lines);
  EXPECT_NEAR(ends[0][2], 1.5, 1e-9);
  EXPECT_NEAR(ends[1][2], 3.0, 1e-9);
}

TEST_F(ProfileInput, StepsAreTakenBackWholeAndZeroLengthLinesDropped) {
  const auto line = [](P3 a, P3 b) {
    const int32_t ends[2] = {PktMemNew(a[0], a[1], a[2]), PktMemNew(b[0], b[1], b[2])};
    return Records().putLine(1, 1, ends);
  };
  int32_t figures = 0, end = 0, steps = 0, error = -1;
  figures = LISPUSH(figures, line({0, 0, 0}, {4, 0, 0}));
  PROFSEGNEU(figures, end, 1, steps, error);
  EXPECT_EQ(error, 0);
  figures = LISPUSH(figures, line({4, 0, 0}, {4, 0, 0}));
  PROFSEGNEU(figures, end, 1, steps, error);
  EXPECT_EQ(ListValues(figures).size(), 1u);
  // A rectangle: four lines, the closing corner a point of its own.
  const int32_t c0 = PktMemNew(4, 0, 0), c1 = PktMemNew(6, 0, 0), c2 = PktMemNew(6, 2, 0), c3 = PktMemNew(4, 2, 0);
  const int32_t corners[5] = {c0, c1, c2, c3, c0};
  for (int i = 0; i < 4; ++i) {
    PKTREF(corners[i]);
    PKTREF(corners[i + 1]);
    const int32_t ends[2] = {corners[i], corners[i + 1]};
    figures = LISPUSH(figures, Records().putLine(1, 1, ends));
  }
  PROFSEGNEU(figures, end, 4, steps, error);
  EXPECT_EQ(ListValues(figures).size(), 5u);
  EXPECT_NE(end, c0);
  double x, y, z;
  PKTGET(end, x, y, z);
  EXPECT_EQ(x, 4.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(ListValues(steps), (std::vector<int32_t>{4, 1}));
  PROFSEGLOES(figures, end, steps);
  EXPECT_EQ(ListValues(figures).size(), 1u);
  PKTGET(end, x, y, z);
  EXPECT_EQ(x, 4.0);
  PROFEINGLOES(steps);
  EXPECT_EQ(steps, 0);
}

TEST_F(ProfileInput, F1MakesTheElementFromTheCurrentProfileFile) {
  const TempDir tmp("tirk_profile_input");
  const fs::path dir = tmp.Path();
  ASSERT_FALSE(dir.empty());
  fs::create_directories(dir / "Gesims");
  const std::string oldFolder = GetPfad(kProfileFolderSlot);
  SetPfad(kProfileFolderSlot, dir.string());
  SetParamTextSource([](int id) { return std::string(id == kProfileTypeParam ? "Gesims" : "Traufe"); });
  const auto restore = [&] {
    SetParamTextSource(nullptr);
    SetPfad(kProfileFolderSlot, oldFolder);
  };
  const int32_t ends[2] = {PktMemNew(0, 0, 0), PktMemNew(5, 0, 0)};
  int32_t figures = LISPUSH(0, Records().putLine(1, 1, ends)), end = 0, steps = 0, error = -1;
  PROFSEGNEU(figures, end, 1, steps, error);
  // No file yet: its message, and the path stays for another try.
  PROFENDE(figures, steps, error);
  EXPECT_EQ(error, kProfFileMissing);
  EXPECT_EQ(services.messages, std::vector<int32_t>{kProfFileMissing});
  EXPECT_EQ(ListValues(figures).size(), 1u);

  ASSERT_EQ(WriteProfileSectionFile(dir / "Gesims" / "Traufe.PR3", {-0.5, -0.5, 0.5, 0.5},
                                    Section({Rect(-0.5, -0.5, 0.5, 0.5)})),
            0);
  PROFENDE(figures, steps, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(figures, 0);
  EXPECT_EQ(steps, 0);
  const std::vector<int32_t> drawing = ListValues(CALLG.lists.elementList);
  ASSERT_EQ(drawing.size(), 1u);
  const Fields f = Read(drawing[0]);
  EXPECT_EQ(ListValues(f.path).size(), 1u);
  EXPECT_EQ(Bodies(f).size(), 1u);
  EXPECT_EQ(MemGetString(f.name), u"Traufe");
  restore();
}

}  // namespace
