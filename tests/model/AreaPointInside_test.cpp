#include "kernel/face_routines.h"

#include <gtest/gtest.h>

#include "tests/support/BoostPlanTypes.h"

#include <random>
#include <vector>

#include "kernel/KernelTestEnv.h"
#include "kernel/element_records.h"
#include "model/ModelElementRecords.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "tests/model/LineOutlines.h"
#include "store/PktMem.h"

namespace {

class AreaPointInside : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    RegisterLineKindRoutines();
    RegisterFlaecheKindRoutines();
    // The kernel reads the area through the model's records.
    previous_ = SetElementRecords(nullptr);
    InstallModelElementRecords();
  }
  void TearDown() override {
    SetElementRecords(previous_);
    KernelTest::TearDown();
  }
  const ElementRecords* previous_ = nullptr;
};

TEST_F(AreaPointInside, ConcaveOutlineAgainstBoostGeometry) {
  // A U: the notch between x = 1 and x = 3 above y = 1 is outside.
  const std::vector<BPoint> u{{0, 0}, {4, 0}, {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  std::vector<std::array<double, 2>> corners;
  for (const BPoint& p : u) corners.push_back({p.x(), p.y()});
  const int32_t area = AreaOverLines(corners, true, true);
  bg::model::polygon<BPoint, false> poly;
  for (const BPoint& p : u) bg::append(poly.outer(), p);
  bg::correct(poly);
  struct Case {
    double x, y;
    int32_t inside;
  };
  for (const Case& c : {Case{0.5, 2, 1}, Case{2, 0.5, 1}, Case{2, 2, 0}, Case{5, 1, 0}, Case{2, 1, 1}, Case{0, 0, 1}})
    EXPECT_EQ(FLCHPKTIN(c.x, c.y, area), c.inside) << c.x << ", " << c.y;
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> d(-0.5, 4.5);
  for (int k = 0; k < 2000; ++k) {
    const double x = d(rng), y = d(rng);
    EXPECT_EQ(FLCHPKTIN(x, y, area), bg::covered_by(BPoint(x, y), poly) ? 1 : 0) << x << ", " << y;
  }
}

TEST_F(AreaPointInside, NoAreaOrNoOutlineIsNeverInside) {
  int32_t empty = 0;
  PUTFLCH(1, 0, 0, empty);
  EXPECT_EQ(FLCHPKTIN(0.0, 0.0, empty), 0);
  Ao::Line l;
  l.points[0] = PktMemNew(-1, -1, 0);
  l.points[1] = PktMemNew(1, 1, 0);
  EXPECT_EQ(FLCHPKTIN(0.0, 0.0, l.Create()), 0);
}

}  // namespace
