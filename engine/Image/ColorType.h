#pragma once

// The colour types of engine images: numbers stored and passed as 32-bit
// integers, names as they appear in raw image file extensions.

#include <cstdint>

namespace dadozur {

namespace ColorType {
constexpr int32_t unknown_colortype = 0;
constexpr int32_t L_1x8bit = 1;
constexpr int32_t LL_2x8bit = 2;
constexpr int32_t rgb_3x8bit = 3;
constexpr int32_t rgba_4x8bit = 4;
constexpr int32_t bgra_4x8bit = 5;
constexpr int32_t L_1x16bit = 6;
constexpr int32_t LL_2x16bit = 7;
constexpr int32_t rgb_3x16bit = 8;
constexpr int32_t rgba_4x16bit = 9;
constexpr int32_t L_1x32bit = 10;
constexpr int32_t LL_2x32bit = 11;
constexpr int32_t rgb_3x32bit = 12;
constexpr int32_t rgba_4x32bit = 13;
} // namespace ColorType

// Bytes per pixel; an undefined type shows the message box and gives 0.
int32_t sizeOfColorType(int32_t type);
// The type's name; an undefined type shows the message box and gives null.
const char* colorTypeName(int32_t type);
// A leading '.' is dropped; exact comparison with the names and "bgra"; 0 when none matches.
int32_t colorTypeFromName(const char* name);
int32_t channelCountOfColorType(int32_t type);
bool isHalfColorType(int32_t type);
bool isFloatColorType(int32_t type);
bool isFloatingPointColorType(int32_t type);
// Bytes per channel: 1, 2 or 4; 0 for an undefined type (no message box).
int32_t channelSizeOfColorType(int32_t type);

float byteToFloat(uint8_t byte);
uint8_t floatToByte(float x);

} // namespace dadozur
