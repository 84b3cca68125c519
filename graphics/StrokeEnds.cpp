#include "graphics/StrokeEnds.h"

#if defined(TIRK_STROKE_ENDS_SSE2)
#include <emmintrin.h>
#endif

namespace {

constexpr uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;

int32_t RoundEnd(double v) { return static_cast<int32_t>(v + 0.5); }

// One end's key word as the SSE2 form stores it: x in the low half.
uint64_t KeyWord(int32_t x, int32_t y) {
  return static_cast<uint64_t>(static_cast<uint32_t>(x)) | static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32;
}

}  // namespace

bool KeptStrokeBoundsPlain(const Vektor2* ends, int n, const double lo[2], const double hi[2], StrokeSpan& span) {
  double least[2] = {ends[0].x, ends[0].y}, most[2] = {least[0], least[1]};
  bool outside = false;
  for (int i = 0; i < n; ++i) {
    const double p[2] = {ends[i].x, ends[i].y};
    for (int c = 0; c < 2; ++c) {
      // Written so that a value that is not a number counts as outside.
      outside |= !(p[c] >= lo[c]) || !(p[c] <= hi[c]);
      // As minpd and maxpd choose: the second operand unless the first wins.
      least[c] = least[c] < p[c] ? least[c] : p[c];
      most[c] = most[c] > p[c] ? most[c] : p[c];
    }
  }
  if (outside) return false;
  span = {RoundEnd(least[0]), RoundEnd(least[1]), RoundEnd(most[0]), RoundEnd(most[1])};
  return true;
}

uint64_t KeptStrokeKeyPlain(const Vektor2* ends, int n, int32_t minX, int32_t minY, int32_t* key) {
  uint64_t h = static_cast<uint64_t>(n);
  for (int i = 0; i < n; ++i) {
    // Differences of in-range values wrap as the SSE2 form's do.
    const int32_t x = static_cast<int32_t>(static_cast<uint32_t>(RoundEnd(ends[i].x)) - static_cast<uint32_t>(minX));
    const int32_t y = static_cast<int32_t>(static_cast<uint32_t>(RoundEnd(ends[i].y)) - static_cast<uint32_t>(minY));
    key[2 * i] = x;
    key[2 * i + 1] = y;
    h = (h ^ KeyWord(x, y)) * kHashFactor;
  }
  return h ^ (h >> 31);
}

#if defined(TIRK_STROKE_ENDS_SSE2)

bool KeptStrokeBoundsSse2(const Vektor2* ends, int n, const double lo[2], const double hi[2], StrokeSpan& span) {
  // Both coordinates at once.
  const __m128d boxLo = _mm_loadu_pd(lo), boxHi = _mm_loadu_pd(hi);
  __m128d least = _mm_loadu_pd(&ends[0].x), most = least, outside = _mm_setzero_pd();
  for (int i = 0; i < n; ++i) {
    const __m128d p = _mm_loadu_pd(&ends[i].x);
    outside = _mm_or_pd(outside, _mm_or_pd(_mm_cmpnge_pd(p, boxLo), _mm_cmpnle_pd(p, boxHi)));
    least = _mm_min_pd(least, p);
    most = _mm_max_pd(most, p);
  }
  if (_mm_movemask_pd(outside) != 0) return false;
  const __m128d half = _mm_set1_pd(0.5);
  const __m128i lowest = _mm_cvttpd_epi32(_mm_add_pd(least, half));
  const __m128i highest = _mm_cvttpd_epi32(_mm_add_pd(most, half));
  span.minX = _mm_cvtsi128_si32(lowest);
  span.minY = _mm_cvtsi128_si32(_mm_srli_si128(lowest, 4));
  span.maxX = _mm_cvtsi128_si32(highest);
  span.maxY = _mm_cvtsi128_si32(_mm_srli_si128(highest, 4));
  return true;
}

uint64_t KeptStrokeKeySse2(const Vektor2* ends, int n, int32_t minX, int32_t minY, int32_t* key) {
  const __m128d half = _mm_set1_pd(0.5);
  const __m128i lowest = _mm_set_epi32(0, 0, minY, minX);
  uint64_t h = static_cast<uint64_t>(n);
  for (int i = 0; i < n; ++i) {
    const __m128i q = _mm_sub_epi32(_mm_cvttpd_epi32(_mm_add_pd(_mm_loadu_pd(&ends[i].x), half)), lowest);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(key + 2 * i), q);
    h = (h ^ static_cast<uint64_t>(_mm_cvtsi128_si64(q))) * kHashFactor;
  }
  return h ^ (h >> 31);
}

#endif
