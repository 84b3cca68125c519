#include "OrbelOld/Basics/Elementary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace dadozur {

namespace {

[[noreturn]] void fail(const char* format, double value)
{
    std::fprintf(stderr, format, value);
    std::fflush(stderr);
    std::exit(-1);
}

// Remainder with the sign of the dividend, as the series reduction uses it.
double reduce(double x, double period) { return std::fmod(x, period); }

} // namespace

double orbelAsin(double x)
{
    if (std::fabs(x) > 1.0)
        fail("Argument out of range in asin: %f\n", x);
    return std::asin(x);
}

double orbelAcos(double x) { return std::numbers::pi / 2.0 - orbelAsin(x); }
double orbelAtan2(double y, double x) { return std::atan2(y, x); }
double orbelAtan(double x) { return orbelAtan2(x, 1.0); }
double orbelSin(double x) { return std::sin(reduce(x, 2.0 * std::numbers::pi)); }
double orbelCos(double x) { return std::cos(reduce(x, 2.0 * std::numbers::pi)); }
double orbelTan(double x) { return std::tan(reduce(x, std::numbers::pi)); }

double orbelExp(double x)
{
    // The binary exponent must stay below 256, for negative x as well.
    if (std::fabs(x) * 1.4426950408889634 + 0.5 >= 256.0)
        fail("Overflow in exponent of %e\n", x);
    return std::exp(x);
}

double orbelLog(double x)
{
    if (x < 0.0)
        fail("log of a negative number: %f\n", x);
    return std::log(x);
}

double orbelLog10(double x) { return orbelLog(x) * 0.4342944819032518; }

double orbelSinh(double x)
{
    const double e = orbelExp(x);
    return (e - 1.0 / e) / 2.0;
}

double orbelCosh(double x)
{
    const double e = orbelExp(x);
    return (e + 1.0 / e) / 2.0;
}

double orbelTanh(double x)
{
    const double e2 = orbelExp(2.0 * x);
    return (e2 - 1.0) / (e2 + 1.0);
}

double orbelPow(double base, double exponent)
{
    if (base == 0.0)
        return 0.0;
    if (exponent == 0.0)
        return 1.0;
    return orbelExp(exponent * orbelLog(base));
}

double orbelFloor(double x) { return std::floor(x); }

} // namespace dadozur
