#include "ElementTestEnv.h"
#include "kernel/area_outline.h"
#include "kernel/dimension_text.h"
#include "kernel/material_record.h"
#include "kernel/texture_access.h"
#include "kernel/texture_map.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SurfaceTextureTest : public ElementTest {
 protected:
  void TearDown() override {
    SetSurfaceTextures(nullptr);
    ElementTest::TearDown();
  }
  // A square face in the plane given by two axes from the origin.
  int32_t Square(const double u[3], const double v[3], int32_t material) {
    const int32_t p[4] = {Pt(0, 0, 0), Pt(u[0], u[1], u[2]), Pt(u[0] + v[0], u[1] + v[1], u[2] + v[2]),
                          Pt(v[0], v[1], v[2])};
    std::vector<int32_t> figs;
    for (int i = 0; i < 4; ++i) figs.push_back(Line(p[i], p[(i + 1) % 4]));
    const int32_t face = Face(1, figs);
    for (int32_t f : figs) DELRECOBJ(f);
    for (int32_t q : p) PKTLOES(q);
    if (material > 0) PUTATT(face, 20, material);
    return face;
  }
  int32_t Material(const double direction[3], double angle = 0) {
    TexturMap map;
    map.name = u"ZIEGEL";
    const int16_t d[5] = {1, 2, 3, 0, 0};
    int32_t m = 0;
    PUTFLMAT(m, d, map.Store());
    SurfaceTexture t;
    for (int k = 0; k < 3; ++k) t.direction[k] = direction[k];
    t.angle = angle;
    Textures().FLMATSCHREIB(m, t);
    return m;
  }
  SurfaceTexture Read(int32_t m) {
    SurfaceTexture t;
    EXPECT_TRUE(Textures().FLMATLES(m, t));
    return t;
  }
};

TEST_F(SurfaceTextureTest, TextureDirectionFollowsTheFacesPlane) {
  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
  struct Case {
    const double *u, *v;
    double direction[3];
    double expected[3];
  } cases[] = {
      {x, y, {1, 0, 1}, {1, 0, 0}},  // floor: the rise is dropped
      {x, z, {0, 2, 2}, {0, 0, 1}},  // wall in x-z: the y part is dropped
      {y, z, {3, 4, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    const int32_t m = Material(c.direction);
    const int32_t face = Square(c.u, c.v, m);
    FLMATFLAECHE(m, face);
    const SurfaceTexture t = Read(m);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(t.direction[k], c.expected[k], 1e-9);
  }
  // An unset direction stays unset; a face list updates each face's own material.
  const double unset[3] = {1e10, 0, 0};
  const int32_t m0 = Material(unset);
  const double slope[3] = {1, 0, 5};
  const int32_t m1 = Material(slope);
  const int32_t faces[2] = {Square(x, y, m0), Square(x, y, m1)};
  FLMATPKT(ListOf(faces, 2));
  EXPECT_EQ(Read(m0).direction[0], 1e10);
  EXPECT_NEAR(Read(m1).direction[0], 1, 1e-9);
  EXPECT_NEAR(Read(m1).direction[2], 0, 1e-9);
}

TEST_F(SurfaceTextureTest, AlignmentTakesTheRotationAngleInTheFacesPlane) {
  const double x[3] = {1, 0, 0}, z[3] = {0, 0, 1}, any[3] = {5, 5, 5};
  const int32_t m = Material(any, kKernelPi / 3);
  const int32_t wall = Square(x, z, m);  // the plane y = 0
  CALLG.view.gridFlag = 1;
  FLMATAUSR(wall);
  EXPECT_EQ(CALLG.view.gridFlag, 1);  // restored
  const SurfaceTexture t = Read(m);
  EXPECT_NEAR(t.direction[1], 0, 1e-9);
  EXPECT_NEAR(std::hypot(t.direction[0], t.direction[2]), 1, 1e-9);
  EXPECT_DOUBLE_EQ(t.angle, kKernelPi / 3);
  // No material: nothing to align, nothing fails.
  FLMATAUSR(Square(x, z, 0));
}

TEST_F(SurfaceTextureTest, AngleFittedToTheFacesPlaneGivesItsDirectionBack) {
  const double x[3] = {1, 0, 0}, z[3] = {0, 0, 1};
  // Walls in the planes y = 0 and x = 0 and a sloped face; the direction lies in each plane.
  const double slopeU[3] = {1, 0, 0}, slopeV[3] = {0, 1, 1}, y[3] = {0, 1, 0};
  struct Case {
    const double *u, *v;
    double direction[3];
  } cases[] = {{x, z, {1, 0, 1}}, {y, z, {0, 3, -4}}, {slopeU, slopeV, {1, 2, 2}}};
  for (const Case& c : cases) {
    TexturMap map;
    map.name = u"ZIEGEL";
    map.angle = TexturMap::kAngleToFit;
    map.directionX = c.direction[0], map.directionY = c.direction[1], map.directionZ = c.direction[2];
    const int32_t texture = map.Store();
    const int16_t d[5] = {1, 2, 3, 0, 0};
    int32_t m = 0;
    PUTFLMAT(m, d, texture);
    const int32_t face = Square(c.u, c.v, m);
    MAPFLAECHE(texture, GETATT(face, 11));
    const double angle = TexturMap(texture).angle;
    ASSERT_NE(angle, TexturMap::kAngleToFit);
    // The angle turned back into the plane is the direction, as a unit vector.
    FLTEXLAGE(face);
    const TexturMap fitted(texture);
    const double length = std::hypot(c.direction[0], c.direction[1], c.direction[2]);
    EXPECT_NEAR(fitted.directionX, c.direction[0] / length, 1e-9);
    EXPECT_NEAR(fitted.directionY, c.direction[1] / length, 1e-9);
    EXPECT_NEAR(fitted.directionZ, c.direction[2] / length, 1e-9);
    EXPECT_DOUBLE_EQ(fitted.angle, angle);
  }
}

TEST_F(SurfaceTextureTest, MacroGivesAreasItsMaterialOnlyInMacroModeOne) {
  struct Macro : SurfaceTextures {
    int32_t GETMAKROMOD() override { return mode; }
    int32_t mode = 0;
  } macro;
  SetSurfaceTextures(&macro);
  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  const int32_t faces[2] = {Square(x, y, 0), Square(x, y, 0)};
  const int32_t list = ListOf(faces, 2);
  services.intParams = {{104, 10}, {105, 20}, {106, 30}, {126, 0}, {710, 0}};
  FLMATMAKRO(0, list);
  EXPECT_LE(GETATT(faces[0], 20), 0);
  macro.mode = 1;
  services.intParams = {{104, 255}, {105, 255}, {106, 255}, {126, 0}, {710, 0x10000}};
  FLMATMAKRO(0, list);  // neutral: the high bits of 710 do not count
  EXPECT_LE(GETATT(faces[0], 20), 0);
  services.intParams = {{104, 10}, {105, 20}, {106, 30}, {126, 0}, {710, 0}};
  FLMATMAKRO(0, list);
  EXPECT_GE(GETATT(faces[0], 20), 1);
  EXPECT_GE(GETATT(faces[1], 20), 1);
  EXPECT_NE(GETATT(faces[0], 20), GETATT(faces[1], 20));
}

}  // namespace
