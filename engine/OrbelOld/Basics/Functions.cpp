#include "OrbelOld/Basics/Functions.h"

#include <cmath>

namespace dadozur {

bool isNearZero(float x) { return std::fabs(x) < std::ldexp(1.0f, -21); }
bool isNearZero(double x) { return std::fabs(x) < std::ldexp(1.0, -50); }
bool isHuge(float x) { return std::fabs(x) > std::ldexp(1.0f, 31); }
bool isHuge(double x) { return std::fabs(x) > std::ldexp(1.0, 255); }

double roundHalfUp(double x) { return std::floor(x + 0.5); }
double fractionOf(double x) { return x - std::floor(x); }

void splitReal(double x, uint32_t& integer, double& fraction)
{
    const double f = std::floor(x);
    fraction = x - f;
    const double m = std::fmod(f, 4294967296.0);
    integer = static_cast<uint32_t>(static_cast<int64_t>(m < 0 ? m + 4294967296.0 : m));
}

} // namespace dadozur
