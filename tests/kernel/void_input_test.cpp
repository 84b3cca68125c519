// The void input's services: a void's area put onto a face's plane, and
// the solid picked as host.
#include <gtest/gtest.h>

#include <vector>

#include "KernelTestEnv.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/object_table.h"
#include "kernel/roof_body.h"
#include "store/PktMem.h"

namespace {

class VoidInput : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    RegisterStandInRecordKinds();
  }
  static int32_t Area(const std::vector<std::array<double, 3>>& pts) {
    std::vector<int32_t> p;
    for (const auto& q : pts) {
      int32_t n = 0;
      PKTNEU(q[0], q[1], q[2], n);
      p.push_back(n);
    }
    std::vector<int32_t> figs;
    for (size_t i = 0; i < p.size(); ++i) figs.push_back(facework::NewLine(1, 1, p[i], p[(i + 1) % p.size()]));
    for (int32_t n : p) PKTLOES(n);
    return facework::NewArea(1, figs, 0);
  }
  static std::vector<facework::Xyz> Points(int32_t area) {
    std::vector<facework::Xyz> v;
    for (int32_t fig : ListValues(facework::ReadArea(area).outline))
      v.push_back(facework::At(facework::ReadFig(fig).First()));
    return v;
  }
};

TEST_F(VoidInput, AnAreaIsPutOntoTheFacesPlane) {
  const int32_t area = Area({{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}});
  // The plane z = x / 2 + 1.
  const int32_t face = Area({{0, 0, 1}, {10, 0, 6}, {0, 10, 1}});
  FLAUFEBENE(area, face);
  for (const facework::Xyz& p : Points(area)) EXPECT_NEAR(p.z, p.x / 2 + 1, 1e-9);
  // A face standing upright in the view leaves the area as it is.
  const int32_t upright = Area({{0, 0, 0}, {10, 0, 0}, {10, 0, 5}});
  const std::vector<facework::Xyz> before = Points(area);
  FLAUFEBENE(area, upright);
  const std::vector<facework::Xyz> after = Points(area);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].z, after[i].z);
}

TEST_F(VoidInput, TheHostIsTheSolidUnderThePoint) {
  const int32_t bottom = Area({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
  BodyFields f;
  f.faces = LISPUSH(0, bottom);
  int32_t solid = 0;
  NEWOBJ(solid, 2, 1, 1, Records().putBody(ElementKind::Voll, f));
  ADDOBJ(solid);
  int32_t element = 0;
  LEERWAHL(2.0, 2.0, element);
  EXPECT_EQ(element, solid);
  LEERWAHL(9.0, 2.0, element);
  EXPECT_EQ(element, -1);
}

}  // namespace
