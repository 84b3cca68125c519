#pragma once

#include <cstdint>

// The kernel's numbers (id - 5000) of the text parameters that the text
// back-ends read.
namespace textpar {

inline constexpr int32_t kLayer = 7;
inline constexpr int32_t kCurrentColour = 8;
inline constexpr int32_t kFont = 174;
inline constexpr int32_t kScale = 175;
inline constexpr int32_t kAngle = 176;
inline constexpr int32_t kHeight = 177;
inline constexpr int32_t kSlant = 179;
inline constexpr int32_t kSpacing = 180;
inline constexpr int32_t kJustification = 181;
inline constexpr int32_t kLineSpacing = 182;
inline constexpr int32_t kElevation = 185;
inline constexpr int32_t kViewAssignment = 186;
inline constexpr int32_t kExpansion = 313;
inline constexpr int32_t kColour = 314;
inline constexpr int32_t kFlags = 315;

}  // namespace textpar
