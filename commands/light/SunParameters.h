#pragma once

#include <cstdint>

// The sun's document parameters and the film's own set of them: 5130
// height, 5129 azimuth, 5135 longitude, 5136 latitude, 5137 local time, 5138
// time zone, 5134 north direction (reals), 5139 to 5141 the date
// (integers), 5131 and 5132 the state and place names (texts); the film's
// are 5777, 5776, 5768, 5769, 5774, 5770, 5775, 5771 to 5773, 5766, 5767.

// toSun non-zero: every film value into its sun parameter; 0: the other way.
void CopyFilmSunParameters(int32_t toSun);
// 1 keeps the sun values in a program-wide copy; 0 writes the copy back.
void SaveSunParameters(int32_t save);
