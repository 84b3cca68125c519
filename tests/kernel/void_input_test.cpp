// The void input's services: a void's area put onto a face's plane, and
// the host picked through the solid filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "KernelTestEnv.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/roof_body.h"
#include "store/PktMem.h"
#include "model/ModelStartup.h"

namespace {

class VoidInput : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    InitModelKinds();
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

// The pick asks the snap for the element under the point through the
// solid filter (kind 36); the runs are the selection filters' own.
struct PickProbe {
  static inline int32_t kind = 0, answer = -1;
  static inline double x = 0, y = 0;
  static int32_t Pick(int32_t k, double px, double py) {
    kind = k;
    x = px;
    y = py;
    return answer;
  }
};

TEST_F(VoidInput, TheHostIsPickedThroughTheSolidFilter) {
  SelectionRuns runs;
  runs.pick = &PickProbe::Pick;
  const SelectionRuns previous = SetSelectionRuns(runs);
  int32_t element = 0;
  PickProbe::answer = 17;
  LEERWAHL(2.0, 3.0, element);
  EXPECT_EQ(element, 17);
  EXPECT_EQ(PickProbe::kind, 36);
  EXPECT_EQ(PickProbe::x, 2.0);
  EXPECT_EQ(PickProbe::y, 3.0);
  PickProbe::answer = -1;
  LEERWAHL(9.0, 2.0, element);
  EXPECT_EQ(element, -1);
  SetSelectionRuns(previous);
  // Without the selection filters nothing can be picked.
  LEERWAHL(2.0, 3.0, element);
  EXPECT_EQ(element, -1);
}

}  // namespace

namespace {

// A solid of boxes of faces (bottom, top, four sides) of the stand-in records.
struct Box {
  double x0, y0, z0, x1, y1, z1;
};
int32_t BoxSolid(std::initializer_list<Box> boxes) {
  int32_t faces = 0;
  for (const Box& b : boxes) {
    const double c[8][3] = {{b.x0, b.y0, b.z0}, {b.x1, b.y0, b.z0}, {b.x1, b.y1, b.z0}, {b.x0, b.y1, b.z0},
                            {b.x0, b.y0, b.z1}, {b.x1, b.y0, b.z1}, {b.x1, b.y1, b.z1}, {b.x0, b.y1, b.z1}};
    int32_t p[8];
    for (int i = 0; i < 8; ++i) PKTNEU(c[i][0], c[i][1], c[i][2], p[i]);
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& q : quads) {
      std::vector<int32_t> figs;
      for (int i = 0; i < 4; ++i) figs.push_back(facework::NewLine(1, 1, p[q[i]], p[q[(i + 1) % 4]]));
      faces = LISPUSH(faces, facework::NewArea(1, figs, 0));
    }
    for (int32_t n : p) PKTLOES(n);
  }
  BodyFields f;
  f.faces = faces;
  int32_t obj = 0;
  NEWOBJ(obj, 2, 1, 1, Records().putBody(ElementKind::Voll, f));
  return obj;
}

// A void drawn in an elevation goes onto the two nearest faces along its
// normal: through a wall-like solid from face to face, and through the
// first of two slabs one behind the other, not through the gap between.
TEST_F(VoidInput, AVoidDrawnInAnElevationRunsThroughItsHost) {
  // Seen from the front: view x = x, view y = z, view z = -y.
  CALLG.view.kind = 1;
  double* w = CALLG.view.worldToView;
  double* v = CALLG.view.viewToWorld;
  for (int i = 0; i < 16; ++i) w[i] = v[i] = 0.0;
  w[0] = 1, w[9] = 1, w[6] = -1, w[15] = 1;
  v[0] = 1, v[9] = -1, v[6] = 1, v[15] = 1;
  struct Case {
    const char* what;
    int32_t host;
    double front, back;
  } cases[] = {
      {"one slab", BoxSolid({{0, 0, 0, 4, 0.3, 2.5}}), 0.0, 0.3},
      {"two slabs", BoxSolid({{0, 0, 0, 4, 0.3, 2.5}, {0, 1, 0, 4, 1.3, 2.5}}), 0.0, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Base and top drawn in front of the wall (y = -1), the top at the same place.
    int32_t base = Area({{1, -1, 1}, {2, -1, 1}, {2, -1, 2}, {1, -1, 2}});
    int32_t top = Area({{1, -1, 1}, {2, -1, 1}, {2, -1, 2}, {1, -1, 2}});
    int32_t status = -1;
    LEERPROJ(base, top, c.host, status);
    EXPECT_EQ(status, 0);
    std::vector<double> ys;
    for (int32_t area : {base, top}) {
      const std::vector<facework::Xyz> pts = Points(area);
      for (const facework::Xyz& p : pts) EXPECT_NEAR(p.y, pts.front().y, 1e-9);
      ys.push_back(pts.front().y);
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[0], c.front, 1e-9);
    EXPECT_NEAR(ys[1], c.back, 1e-9);
  }
  CALLG.view.kind = 0;
}

}  // namespace
