#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The sky of the render display's background kinds 4 (sky dome) and 5
// (panorama picture) as the six faces of the engine's sky box: the colour
// seen in each direction from the eye (z up), with the floor colour below
// the horizon.
struct SkyDescription {
  int32_t kind = 4;
  // Below the horizon the floor colour takes over within the floor angle
  // (degrees); above a panorama's top the zenith colour within its angle.
  double floor[3] = {0.5, 0.5, 0.5};
  double floorAngle = 10;
  double zenith[3] = {0.2, 0.4, 0.9};
  double zenithAngle = 10;
  // The sky dome: its haze from 2 (clear) to 16, and the direction towards the sun.
  double turbidity = 2;
  double sun[3] = {-0.577, -0.577, 0.577};
  // The panorama: 32-bit pixels (blue, green, red, alpha), rows bottom-up,
  // spanning the whole circle from the start angle (degrees, counter-clockwise
  // from the x axis); its horizon at the relative height (0 bottom, 1 top);
  // its height in degrees is 360 x height / width times the height scale.
  const uint8_t* picture = nullptr;
  int32_t width = 0, height = 0;
  double startAngle = 0;
  double horizon = 0.5;
  double heightScale = 1;
};

// The colour (red, green, blue, 0 to 1) seen in the direction (a unit vector).
std::array<double, 3> SkyColour(const SkyDescription& sky, const double direction[3]);

// The six faces of size x size pixels, blue, green, red and alpha 255 each,
// row 0 at texture coordinate 0, in the sky box's face order (0 bottom, 1
// the y = - side, 2 x = +, 3 y = +, 4 x = -, 5 top), each pixel showing the
// colour of the direction in which the box shows it from its centre.
std::array<std::vector<uint8_t>, 6> MakeSkyFaces(const SkyDescription& sky, int32_t size);
// The direction from the box's centre to a face's texture coordinate (u, v).
void SkyFaceDirection(int32_t face, double u, double v, double direction[3]);
