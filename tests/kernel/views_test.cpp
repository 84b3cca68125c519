#include "KernelTestEnv.h"
#include "geom/Trafo3D.h"
#include "kernel/axis_rotation.h"
#include "kernel/kernel_state.h"
#include "kernel/views.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

class ViewsTest : public KernelTest {};

TEST_F(ViewsTest, TopViewCopiesWhateverTheMatricesHold) {
  for (double& v : CALLG.view.worldToView) v = 7;
  double x, y, z;
  WELTANS(1, 2, 3, x, y, z);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(z, 3);
  ANSWELT(4, 5, 6, x, y, z);
  EXPECT_EQ(y, 5);
  double m[16];
  GETANSMAT(m);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1 : 0);
}

TEST_F(ViewsTest, KernelMatrixMatchesTrafo3D) {
  double m[16], mi[16];
  DREHMATRIX(m, mi, 0.3, -0.4, 1.1);
  m[12] = 5, m[13] = -2, m[14] = 0.5;
  const Trafo3D t = Trafo3D::FromKernelMatrix(m);
  double x, y, z;
  TRAFPKT(m, 1, 2, 3, x, y, z);
  double back[16];
  t.ToKernelMatrix(back);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(back[i], m[i]);
  EXPECT_NEAR(TRAFKOMP(m, 1, 2, 3, 2), y, 1e-12);
  // The inverse undoes the map; a singular matrix is refused.
  double inv[16], p[3];
  ASSERT_TRUE(MATINV4(m, inv));
  TRAFPKT(inv, x, y, z, p[0], p[1], p[2]);
  EXPECT_NEAR(p[0], 1, 1e-12);
  EXPECT_NEAR(p[2], 3, 1e-12);
  double zero[16] = {};
  EXPECT_FALSE(MATINV4(zero, inv));
  // R = A·B applies B first, also in place.
  double r[16];
  MATMUL4(m, mi, r);
  MATMUL4(m, mi, m);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(r[i], m[i]);
}

TEST_F(ViewsTest, LookingAlongADirectionPutsItOnPlusZ) {
  double m[16], mi[16];
  ANSMATRIX(1, 2, -3, 0.4, m, mi);
  double x, y, z;
  TRAFPKT(m, 1, 2, -3, x, y, z);  // the direction ends on +z
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  EXPECT_NEAR(z, std::sqrt(14.0), 1e-12);
  double p[3];
  TRAFPKT(mi, x, y, z, p[0], p[1], p[2]);
  EXPECT_NEAR(p[0], 1, 1e-12);
  // A zero direction leaves the identity.
  ANSMATRIX(0, 0, 0, 0, m, mi);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1 : 0);
}

TEST_F(ViewsTest, CentralProjectionAndItsInverse) {
  CALLG.view.projection = 1;
  CALLG.view.eye[0] = 1;
  CALLG.view.eye[1] = 2;
  CALLG.view.eye[2] = 10;
  CALLG.view.plane = 0;
  double x = 3, y = 4, z = 10;  // at the eye: unchanged
  PROJPKT(x, y, z);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(z, 10);
  x = 3, y = 4, z = -10;
  PROJPKT(x, y, z);
  EXPECT_NEAR(x, 2, 1e-12);  // half way to the eye
  EXPECT_NEAR(z, -0.5, 1e-12);
  RPROJPKT(x, y, z);
  EXPECT_NEAR(x, 3, 1e-12);
  EXPECT_NEAR(y, 4, 1e-12);
  EXPECT_NEAR(z, -10, 1e-12);
  CALLG.view.projection = 2;
  CALLG.view.obliqueCos = 1;
  CALLG.view.obliqueSin = 0;
  CALLG.view.obliqueFactor = 0.5;
  x = 0, y = 0, z = 2;
  PROJPKT(x, y, z);
  EXPECT_EQ(x, -1);
  RPROJSCHR(x, y, z);
  EXPECT_EQ(x, 0);
}

TEST_F(ViewsTest, WindowAspectAndTenth) {
  SETFENSTER(0, 0, 20, 20);
  EXPECT_EQ(CALLG.view.aspect, 1);
  EXPECT_EQ(GETFENST10(), 2);
  SETFENSTER(0, 0, 10, 30);
  EXPECT_EQ(GETFENST10(), 3);
  SETFENSTER(5, 0, 5, 30);  // no width: no division by zero
  EXPECT_TRUE(std::isfinite(CALLG.view.aspect));
}

TEST_F(ViewsTest, ViewCodeFlags) {
  RESANSFLAGS();
  SETANSFLAG(250, 1);
  EXPECT_EQ(CBEFEHL.viewFlags[100], 1);
  int32_t value = 42;
  GETANSFLAG(0, value);
  EXPECT_EQ(value, 42);
  GETANSFLAG(100, value);
  EXPECT_EQ(value, 1);
  for (int i = 0; i < 94; ++i) {
    const int32_t code = NEUANSCODE();
    EXPECT_GE(code, 6);
    EXPECT_LE(code, 99);
  }
  EXPECT_EQ(NEUANSCODE(), 100);  // none free
  CALLG.view.kind = 2;
  EXPECT_EQ(ANSVERGL(2), 1);
  EXPECT_EQ(ANSVERGL(7), 0);  // hidden
  EXPECT_EQ(ANSVERGL(0), 1);
}

TEST_F(ViewsTest, EmptyDrawingExtentIsTheCentreOfWindowOne) {
  const double w[4] = {0, 0, 40, 20};
  std::memcpy(CALLG.view.windows[0], w, sizeof w);
  GETZNGEXT(1);
  EXPECT_EQ(CALLG.view.extent[0], 20);
  EXPECT_EQ(CALLG.view.extent[1], 20);
  EXPECT_EQ(CALLG.view.extent[2], 10);
  EXPECT_EQ(CALLG.view.extent[5], 0);
  EXPECT_EQ(CALLG.view.worldBox[3], 10);
}

TEST_F(ViewsTest, CentralProjectionRefusesAnEyeDistanceOfZero) {
  int32_t error = 0;
  ZENTRALPROJ(0.0, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(CALLG.view.projection, 0);
  ZENTRALPROJ(5.0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(CALLG.view.projection, 1);
  EXPECT_EQ(CALLG.view.eye[2], 5.0);
}

TEST_F(ViewsTest, CameraFromEyeToTarget) {
  CALLG.view.kind = 5;
  CALLG.view.eye[2] = 10;
  KAMERASETZ(10, 0, 0, 0, 0, 0, 10);
  // The target lies straight ahead along -z of the view.
  double x, y, z;
  WELTANS(0, 0, 0, x, y, z);
  EXPECT_NEAR(x, CALLG.view.eye[0], 1e-9);
  EXPECT_NEAR(y, CALLG.view.eye[1], 1e-9);
  EXPECT_NEAR(z, CALLG.view.eye[2] - 10, 1e-9);
  // Eye above the target in plan: identity matrices, no division by zero.
  KAMERASETZ(0, 0, 5, 0, 0, 0, 10);
  for (double v : CALLG.view.worldToView) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace

// A symbol's box and reference point in the preview view of each code; the
// oblique box is the one round its corners, projected here by hand.
TEST_F(ViewsTest, PreviewBoxesOfTheViewCodes) {
  struct Case {
    int32_t code;
    double ref[3], lo[3], hi[3];
  };
  const Case cases[] = {
      {1, {1, 2, 3}, {0, 1, 2}, {4, 5, 6}},
      {2, {1, 3, 2}, {0, 2, 1}, {4, 6, 5}},
      {3, {2, 3, 1}, {1, 2, 0}, {5, 6, 4}},
  };
  for (const Case& c : cases) {
    double r[3] = {1, 2, 3}, lo[3] = {0, 1, 2}, hi[3] = {4, 5, 6};
    BOXANSICHT(c.code, r[0], r[1], r[2], lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(r[k], c.ref[k]) << c.code;
      EXPECT_EQ(lo[k], c.lo[k]) << c.code;
      EXPECT_EQ(hi[k], c.hi[k]) << c.code;
    }
  }
  KernelView& v = CALLG.view;
  v.projection = 0;
  v.obliqueCos = 0.6, v.obliqueSin = 0.8, v.obliqueFactor = 0.5;
  double r[3] = {1, 2, 3}, lo[3] = {0, 1, 2}, hi[3] = {4, 5, 6};
  BOXANSICHT(4, r[0], r[1], r[2], lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
  // y and z exchanged: x 0..4, y 2..6, z 1..5, set on z = 0: z 0..4; the
  // oblique shift of a corner is (0.3 z, 0.4 z).
  EXPECT_DOUBLE_EQ(lo[0], 0 - 0.3 * 4);
  EXPECT_DOUBLE_EQ(hi[0], 4);
  EXPECT_DOUBLE_EQ(lo[1], 2 - 0.4 * 4);
  EXPECT_DOUBLE_EQ(hi[1], 6);
  EXPECT_DOUBLE_EQ(lo[2], 0);
  EXPECT_DOUBLE_EQ(hi[2], 4);
  EXPECT_DOUBLE_EQ(r[0], 1 - 0.3 * 2);
  EXPECT_DOUBLE_EQ(r[1], 3 - 0.4 * 2);
  EXPECT_EQ(v.projection, 0);
}

namespace {

// The rotation of three angles is the turn about x, then y, then z, for
// points taken as rows: the product of the three single turns, and a
// rotation (orthonormal rows).
TEST_F(ViewsTest, ThreeAngleRotationIsTheProductOfItsTurns) {
  const auto product = [](const double l[9], const double r[9], double out[9]) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        out[3 * i + j] = 0;
        for (int k = 0; k < 3; ++k) out[3 * i + j] += l[3 * i + k] * r[3 * k + j];
      }
  };
  for (const auto& [a, b, c] : {std::array{0.3, -0.4, 1.1}, std::array{0.0, 0.0, 0.0}, std::array{-2.0, 1.2, 3.0}}) {
    const double x[9] = {1, 0, 0, 0, std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a)};
    const double y[9] = {std::cos(b), 0, -std::sin(b), 0, 1, 0, std::sin(b), 0, std::cos(b)};
    const double z[9] = {std::cos(c), std::sin(c), 0, -std::sin(c), std::cos(c), 0, 0, 0, 1};
    double xy[9], want[9], m[16];
    product(x, y, xy);
    product(xy, z, want);
    ROTMAT3(a, b, c, m);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[4 * i + j], want[3 * i + j], 1e-12) << i << j;
      EXPECT_EQ(m[4 * i + 3], 0);
      EXPECT_EQ(m[12 + i], 0);
    }
    EXPECT_EQ(m[15], 1);
  }
}

}  // namespace
