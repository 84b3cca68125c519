#pragma once

#include <cstdint>

// The colour word of a light source: four signed bytes, red, green, blue and
// intensity in that order (byte 0 red), each holding its value 0 to 255
// minus 128.
namespace Ao {

int32_t PackLightColour(int32_t red, int32_t green, int32_t blue, int32_t intensity);
// Values 0 to 255 each (a byte out of range is cut to it when packed).
void UnpackLightColour(int32_t colour, int32_t& red, int32_t& green, int32_t& blue, int32_t& intensity);

}  // namespace Ao

// The renderers' form: red, green and blue divided by 255, the power 0 to 255.
void UnpackLightColour(const int32_t& colour, float& red, float& green, float& blue, int32_t& power);
