#include "kernel/view_transforms.h"

#include "KernelTestEnv.h"

#include <gtest/gtest.h>

namespace {

class ViewTransformsTest : public KernelTest {};

TEST_F(ViewTransformsTest, PointsGoBetweenViewAndWorldOfTheCurrentView) {
  const Punkt3D p(1, 2, 3);
  CALLG.view.kind = 0;  // top view: unchanged
  EXPECT_EQ(ViewToWorld(p), p);
  EXPECT_EQ(WorldToView(p), p);

  // Side view looking along +y: view (x, y, z) = world (x, z, -y).
  double* m = CALLG.view.worldToView;
  double* mi = CALLG.view.viewToWorld;
  m[1 + 4 * 1] = 0, m[1 + 4 * 2] = 1, m[2 + 4 * 1] = -1, m[2 + 4 * 2] = 0;
  mi[1 + 4 * 1] = 0, mi[1 + 4 * 2] = -1, mi[2 + 4 * 1] = 1, mi[2 + 4 * 2] = 0;
  CALLG.view.kind = 1;
  EXPECT_EQ(WorldToView(p), Punkt3D(1, 3, -2));
  EXPECT_EQ(ViewToWorld(WorldToView(p)), p);

  Punkt3D q = p;  // parallel projection: the picture plane is view space
  CALLG.view.projection = 0;
  RProjPunkt3D(q);
  EXPECT_EQ(q, p);
}

}  // namespace
