#pragma once

#include <cstdint>

// Small numeric helpers of the oldest engine layer.
namespace dadozur {

#define DADOZUR_MINMAX(T)                                                        \
    inline T minOf(T a, T b) { return b < a ? b : a; }                           \
    inline T maxOf(T a, T b) { return b > a ? b : a; }                           \
    inline T min3(T a, T b, T c) { return minOf(minOf(a, b), c); }               \
    inline T max3(T a, T b, T c) { return maxOf(maxOf(a, b), c); }
DADOZUR_MINMAX(int32_t)
DADOZUR_MINMAX(long)
DADOZUR_MINMAX(int16_t)
DADOZUR_MINMAX(float)
DADOZUR_MINMAX(double)
#undef DADOZUR_MINMAX

#define DADOZUR_SIGNED(T)                                                        \
    inline T signOf(T x) { return static_cast<T>(x > 0 ? 1 : (x < 0 ? -1 : 0)); } \
    inline T absOf(T x) { return static_cast<T>(x < 0 ? -x : x); }               \
    inline T square(T x) { return static_cast<T>(x * x); }                       \
    inline T cube(T x) { return static_cast<T>(x * x * x); }
DADOZUR_SIGNED(int32_t)
DADOZUR_SIGNED(int16_t)
DADOZUR_SIGNED(float)
DADOZUR_SIGNED(double)
#undef DADOZUR_SIGNED

// The lower bound is tested first, so lo wins when lo > hi.
inline float clampTo(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
inline double clampTo(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

bool isNearZero(float x);
bool isNearZero(double x);
bool isHuge(float x);
bool isHuge(double x);

double roundHalfUp(double x);
double fractionOf(double x);
// fraction = x - floor(x); integer = floor(x) modulo 2^32.
void splitReal(double x, uint32_t& integer, double& fraction);

} // namespace dadozur
