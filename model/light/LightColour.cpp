#include "model/light/LightColour.h"

#include <algorithm>

namespace Ao {

namespace {
uint32_t Byte(int32_t value) {
  const int32_t v = std::clamp(value, 0, 255) - 128;
  return static_cast<uint32_t>(static_cast<uint8_t>(static_cast<int8_t>(v)));
}
int32_t Value(int32_t colour, int shift) {
  return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(colour) >> shift)) + 128;
}
}  // namespace

int32_t PackLightColour(int32_t red, int32_t green, int32_t blue, int32_t intensity) {
  return static_cast<int32_t>(Byte(red) | Byte(green) << 8 | Byte(blue) << 16 | Byte(intensity) << 24);
}

void UnpackLightColour(int32_t colour, int32_t& red, int32_t& green, int32_t& blue, int32_t& intensity) {
  red = Value(colour, 0);
  green = Value(colour, 8);
  blue = Value(colour, 16);
  intensity = Value(colour, 24);
}

}  // namespace Ao

void UnpackLightColour(const int32_t& colour, float& red, float& green, float& blue, int32_t& power) {
  int32_t r = 0, g = 0, b = 0;
  Ao::UnpackLightColour(colour, r, g, b, power);
  red = static_cast<float>(r) / 255.0f;
  green = static_cast<float>(g) / 255.0f;
  blue = static_cast<float>(b) / 255.0f;
}
