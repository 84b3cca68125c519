// The sky's faces: which way each face's pixels look, the dome's sky and
// floor with the sun's glow, and the panorama's picture around the horizon.
#include "graphics/realtime/SkyFaces.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

TEST(SkyFaces, EachFaceLooksAlongItsAxis) {
  const struct {
    int face;
    double d[3];
  } cases[] = {{0, {0, 0, -1}}, {1, {0, -1, 0}}, {2, {1, 0, 0}}, {3, {0, 1, 0}}, {4, {-1, 0, 0}}, {5, {0, 0, 1}}};
  for (const auto& c : cases) {
    double d[3];
    SkyFaceDirection(c.face, 0.5, 0.5, d);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(d[k], c.d[k], 1e-12) << c.face;
  }
  // The side faces' rows rise with their texture coordinate: row 0 looks down.
  double low[3], high[3];
  SkyFaceDirection(2, 0.5, 0.05, low);
  SkyFaceDirection(2, 0.5, 0.95, high);
  EXPECT_LT(low[2], 0);
  EXPECT_GT(high[2], 0);
}

TEST(SkyFaces, TheDomeIsBlueAboveTheFloorBelowAndBrightestAtTheSun) {
  SkyDescription sky;
  sky.floor[0] = 0.8, sky.floor[1] = 0.2, sky.floor[2] = 0.1;
  sky.floorAngle = 5;
  sky.sun[0] = 1, sky.sun[1] = 0, sky.sun[2] = 0.2;
  const double up[3] = {0, 0, 1}, down[3] = {0, 0, -1};
  EXPECT_GT(SkyColour(sky, up)[2], SkyColour(sky, up)[0]);
  EXPECT_DOUBLE_EQ(SkyColour(sky, down)[0], 0.8);
  const double n = std::sqrt(1.04);
  const double toSun[3] = {1 / n, 0, 0.2 / n}, away[3] = {-1 / n, 0, 0.2 / n};
  const auto bright = [&](const double* d) {
    const auto c = SkyColour(sky, d);
    return c[0] + c[1] + c[2];
  };
  EXPECT_GT(bright(toSun), bright(away) + 0.3);
  // Hazier skies are paler overhead.
  SkyDescription hazy = sky;
  hazy.turbidity = 16;
  EXPECT_GT(SkyColour(hazy, up)[0], SkyColour(sky, up)[0]);
  const auto faces = MakeSkyFaces(sky, 16);
  ASSERT_EQ(faces[5].size(), 16u * 16 * 4);
  EXPECT_EQ(faces[0][2], 204) << "the bottom face shows the floor's red";
  EXPECT_EQ(faces[0][3], 255);
}

TEST(SkyFaces, ThePanoramaRunsRoundFromItsStartAngle) {
  // Four columns: red, green, blue, white; two rows.
  std::vector<uint8_t> pixels;
  for (int row = 0; row < 2; ++row)
    for (const auto& c : {std::array<uint8_t, 3>{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}})
      pixels.insert(pixels.end(), {c[0], c[1], c[2], 255});
  SkyDescription sky;
  sky.kind = 5;
  sky.picture = pixels.data();
  sky.width = 4;
  sky.height = 2;
  sky.startAngle = 90;
  sky.horizon = 0.5;
  sky.heightScale = 1;  // 180 degrees high, the horizon in the middle
  const auto at = [&](double azimuthDeg) {
    const double a = azimuthDeg * 3.14159265358979323846 / 180;
    const double d[3] = {std::cos(a), std::sin(a), 0.01};
    return SkyColour(sky, d);
  };
  EXPECT_EQ(at(100)[0], 1.0) << "the first quarter from the start angle: red";
  EXPECT_EQ(at(190)[1], 1.0) << "green";
  EXPECT_EQ(at(280)[2], 1.0) << "blue";
  EXPECT_EQ(at(10)[0] + at(10)[1] + at(10)[2], 3.0) << "white before the start angle";
}

}  // namespace
