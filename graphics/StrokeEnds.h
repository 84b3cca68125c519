#pragma once

#include <cstdint>

#include "geom/Vektor2.h"

// The rounded device ends of a glyph's strokes, as the screen output keys
// its kept pixel runs on them. Two forms that give the same results: a
// plain one for every processor and one with SSE2 where the compiler has
// it; KeptStrokeBounds and KeptStrokeKey are the one the build selects.

// The lowest and highest rounded column and row of the n ends, or false
// when an end lies outside [lo, hi] in either coordinate or is not a
// number. Rounding as the line path does: truncation of the value plus a half.
struct StrokeSpan {
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};
bool KeptStrokeBoundsPlain(const Vektor2* ends, int n, const double lo[2], const double hi[2], StrokeSpan& span);
// The ends rounded, less (minX, minY), into key (2 n values, x then y);
// returns their hash.
uint64_t KeptStrokeKeyPlain(const Vektor2* ends, int n, int32_t minX, int32_t minY, int32_t* key);

#if defined(__SSE2__) && defined(__x86_64__)
#define TIRK_STROKE_ENDS_SSE2 1
bool KeptStrokeBoundsSse2(const Vektor2* ends, int n, const double lo[2], const double hi[2], StrokeSpan& span);
uint64_t KeptStrokeKeySse2(const Vektor2* ends, int n, int32_t minX, int32_t minY, int32_t* key);
inline bool KeptStrokeBounds(const Vektor2* ends, int n, const double lo[2], const double hi[2], StrokeSpan& span) {
  return KeptStrokeBoundsSse2(ends, n, lo, hi, span);
}
inline uint64_t KeptStrokeKey(const Vektor2* ends, int n, int32_t minX, int32_t minY, int32_t* key) {
  return KeptStrokeKeySse2(ends, n, minX, minY, key);
}
#else
inline bool KeptStrokeBounds(const Vektor2* ends, int n, const double lo[2], const double hi[2], StrokeSpan& span) {
  return KeptStrokeBoundsPlain(ends, n, lo, hi, span);
}
inline uint64_t KeptStrokeKey(const Vektor2* ends, int n, int32_t minX, int32_t minY, int32_t* key) {
  return KeptStrokeKeyPlain(ends, n, minX, minY, key);
}
#endif
