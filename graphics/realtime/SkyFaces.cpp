#include "graphics/realtime/SkyFaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// The box's corners as offsets from its centre, and each face's corners in
// the order of its texture coordinates (0, 0), (1, 0), (1, 1), (0, 1).
constexpr int kCorners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
constexpr int kFaceCorners[6][4] = {{2, 3, 0, 1}, {1, 0, 4, 5}, {2, 1, 5, 6}, {3, 2, 6, 7}, {0, 3, 7, 4}, {5, 4, 7, 6}};

using Rgb = std::array<double, 3>;

Rgb Mix(const Rgb& a, const Rgb& b, double k) {
  k = std::clamp(k, 0.0, 1.0);
  return {a[0] + (b[0] - a[0]) * k, a[1] + (b[1] - a[1]) * k, a[2] + (b[2] - a[2]) * k};
}

Rgb Of(const double c[3]) { return {c[0], c[1], c[2]}; }

// The dome: a zenith blue that pales towards the horizon, the more the
// hazier, and a glow around the sun.
Rgb Dome(const SkyDescription& sky, const double d[3], double elevation) {
  const double haze = std::clamp((sky.turbidity - 2) / 14.0, 0.0, 1.0);
  const Rgb zenith = Mix({0.22, 0.42, 0.85}, {0.55, 0.62, 0.75}, haze);
  const Rgb horizon = Mix({0.75, 0.84, 0.95}, {0.9, 0.9, 0.88}, haze);
  Rgb c = Mix(horizon, zenith, std::pow(std::max(elevation, 0.0) / 90.0, 0.5));
  const double s = std::sqrt(sky.sun[0] * sky.sun[0] + sky.sun[1] * sky.sun[1] + sky.sun[2] * sky.sun[2]);
  if (s > 0) {
    const double cosine = std::max(0.0, (d[0] * sky.sun[0] + d[1] * sky.sun[1] + d[2] * sky.sun[2]) / s);
    const double glow = std::pow(cosine, 400) + 0.25 * (1 + haze) * std::pow(cosine, 8);
    c = {std::min(1.0, c[0] + glow), std::min(1.0, c[1] + glow * 0.95), std::min(1.0, c[2] + glow * 0.8)};
  }
  return c;
}

Rgb PicturePixel(const SkyDescription& sky, double u, double v) {
  const int x = std::clamp(static_cast<int>(u * sky.width), 0, sky.width - 1);
  const int y = std::clamp(static_cast<int>(v * sky.height), 0, sky.height - 1);
  const uint8_t* p = sky.picture + (static_cast<size_t>(y) * sky.width + x) * 4;
  return {p[2] / 255.0, p[1] / 255.0, p[0] / 255.0};
}

}  // namespace

std::array<double, 3> SkyColour(const SkyDescription& sky, const double d[3]) {
  const double elevation = std::asin(std::clamp(d[2], -1.0, 1.0)) * kDegrees;
  const double floorAngle = std::max(sky.floorAngle, 0.001);
  if (sky.kind == 5 && sky.picture && sky.width > 0 && sky.height > 0) {
    const double span = 360.0 * sky.height / sky.width * std::max(sky.heightScale, 1e-6);
    const double bottom = -std::clamp(sky.horizon, 0.0, 1.0) * span, top = bottom + span;
    double u = (std::atan2(d[1], d[0]) * kDegrees - sky.startAngle) / 360.0;
    u -= std::floor(u);
    if (elevation > top) return Mix(PicturePixel(sky, u, 1.0), Of(sky.zenith), (elevation - top) / std::max(sky.zenithAngle, 0.001));
    if (elevation < bottom) return Mix(PicturePixel(sky, u, 0.0), Of(sky.floor), (bottom - elevation) / floorAngle);
    return PicturePixel(sky, u, (elevation - bottom) / span);
  }
  const Rgb above = Dome(sky, d, std::max(elevation, 0.0));
  if (elevation >= 0) return above;
  return Mix(above, Of(sky.floor), -elevation / floorAngle);
}

void SkyFaceDirection(int32_t face, double u, double v, double d[3]) {
  const int* c = kFaceCorners[std::clamp(face, 0, 5)];
  const double w[4] = {(1 - u) * (1 - v), u * (1 - v), u * v, (1 - u) * v};
  double length = 0;
  for (int k = 0; k < 3; ++k) {
    d[k] = 0;
    for (int i = 0; i < 4; ++i) d[k] += w[i] * kCorners[c[i]][k];
    length += d[k] * d[k];
  }
  length = std::sqrt(length);
  for (int k = 0; k < 3; ++k) d[k] /= length;
}

std::array<std::vector<uint8_t>, 6> MakeSkyFaces(const SkyDescription& sky, int32_t size) {
  std::array<std::vector<uint8_t>, 6> faces;
  if (size <= 0) return faces;
  for (int32_t face = 0; face < 6; ++face) {
    std::vector<uint8_t>& image = faces[static_cast<size_t>(face)];
    image.resize(static_cast<size_t>(size) * size * 4);
    for (int32_t row = 0; row < size; ++row)
      for (int32_t column = 0; column < size; ++column) {
        double d[3];
        SkyFaceDirection(face, (column + 0.5) / size, (row + 0.5) / size, d);
        const Rgb c = SkyColour(sky, d);
        uint8_t* p = &image[(static_cast<size_t>(row) * size + column) * 4];
        p[0] = static_cast<uint8_t>(std::lround(c[2] * 255));
        p[1] = static_cast<uint8_t>(std::lround(c[1] * 255));
        p[2] = static_cast<uint8_t>(std::lround(c[0] * 255));
        p[3] = 255;
      }
  }
  return faces;
}
