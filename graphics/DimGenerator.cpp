#include "graphics/DimGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "geom/Punkt3D.h"
#include "graphics/GraphikOutput.h"
#include "graphics/TextStyle.h"
#include "kernel/dimension_block.h"
#include "kernel/plane_geometry.h"
#include "model/AoBemassung.h"
#include "model/BemText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr double kArrowSlope = 0.2560527699807555;

Vektor2 Unit(const Vektor2& v) {
  const double l = std::hypot(v.x, v.y);
  return l > 0 ? Vektor2(v.x / l, v.y / l) : v;
}
Vektor2 Perp(const Vektor2& v) { return {-v.y, v.x}; }
Vektor2 Add(const Vektor2& a, const Vektor2& b) { return {a.x + b.x, a.y + b.y}; }
Vektor2 Sub(const Vektor2& a, const Vektor2& b) { return {a.x - b.x, a.y - b.y}; }
Vektor2 Mul(const Vektor2& a, double s) { return {a.x * s, a.y * s}; }
double Len(const Vektor2& v) { return std::hypot(v.x, v.y); }

double RoundToDecimals(double v, int32_t d) {
  double p = 1;
  for (int32_t i = 0; i < std::abs(d); ++i) p *= 10;
  if (d < 0) p = 1 / p;
  const double r = std::floor(std::fabs(v) * p + 0.5000005) / p;
  return v < 0 ? -r : r;
}

double Pow10(int32_t e) {
  double p = 1;
  for (int32_t i = 0; i < std::abs(e); ++i) p *= 10;
  return e < 0 ? 1 / p : p;
}

bool AllZeros(const std::string& s) {
  for (char c : s)
    if (c != '0') return false;
  return true;
}

// "%.*f" of r >= 0 with d decimals, split at the point. The digits come from
// the integer nearest r * 10^d where that product is exact enough to round
// the same way as the C library (within a quarter of its nearest integer,
// below 2^50: the product's own error is at most an eighth); else from
// snprintf.
void FixedDigits(double r, int32_t d, std::string& integer, std::string& fraction) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (d < static_cast<int32_t>(std::size(kTens))) {
    const double t = r * kTens[d];
    if (t >= 0 && t < 0x1p50) {
      const double n = std::nearbyint(t);
      if (std::fabs(t - n) < 0.25) {
        char buf[24];
        char* end = buf + sizeof buf;
        char* q = end;
        for (uint64_t k = static_cast<uint64_t>(n); k != 0; k /= 10) *--q = static_cast<char>('0' + k % 10);
        // At least one integer digit.
        while (end - q < d + 1) *--q = '0';
        integer.assign(q, static_cast<std::size_t>(end - q - d));
        fraction.assign(end - d, static_cast<std::size_t>(d));
        return;
      }
    }
  }
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", d, r);
  const char* dot = std::strchr(buf, '.');
  integer.assign(buf, dot ? static_cast<std::size_t>(dot - buf) : std::strlen(buf));
  fraction.assign(dot ? dot + 1 : "");
}

// Places a template triangle with its tip at a along d.
void PlaceArrow(const Vektor2& a, const Vektor2& d, double length, Vektor2 out[3]) {
  const Vektor2 t[3] = {{0, 0}, {length, -kArrowSlope * length}, {length, kArrowSlope * length}};
  for (int i = 0; i < 3; ++i) out[i] = {a.x + t[i].x * d.x - t[i].y * d.y, a.y + t[i].x * d.y + t[i].y * d.x};
}

// The one intersection of the arc about c from a to b (counter-clockwise)
// with the circle of radius r about tip; false unless exactly one.
bool ArcCut(const Vektor2& c, const Vektor2& a, const Vektor2& b, const Vektor2& tip, double r, Vektor2& p) {
  const double R = Len(Sub(a, c));
  const Vektor2 d = Sub(tip, c);
  const double dist = Len(d);
  if (dist <= 0 || R <= 0) return false;
  const double x = (dist * dist - r * r + R * R) / (2 * dist);
  const double h2 = R * R - x * x;
  if (h2 < 0) return false;
  const double h = std::sqrt(h2);
  const Vektor2 u = Mul(d, 1 / dist);
  const Vektor2 base = Add(c, Mul(u, x));
  const Vektor2 cand[2] = {Add(base, Mul(Perp(u), h)), Sub(base, Mul(Perp(u), h))};
  const double a0 = std::atan2(a.y - c.y, a.x - c.x);
  double sweep = std::atan2(b.y - c.y, b.x - c.x) - a0;
  while (sweep <= 0) sweep += 2 * M_PI;
  int found = 0;
  for (const Vektor2& q : cand) {
    double t = std::atan2(q.y - c.y, q.x - c.x) - a0;
    while (t < 0) t += 2 * M_PI;
    if (t <= sweep + 1e-9) {
      p = q;
      ++found;
    }
  }
  return found == 1 || (found == 2 && h <= 1e-12);
}

std::u16string FormatOnce(double value, double unit, int32_t rounding, int32_t exponent, int32_t decimals,
                          int32_t trailing, int32_t leadingZero, int32_t raiseLast, bool suppressZero) {
  bool negative = value < 0;
  const double v = std::fabs(value);
  if (v > 1e30) return u"*****";
  if (unit == 0) unit = 1;
  const int32_t d = decimals;
  double r;
  if (rounding == 2)
    r = RoundToDecimals(v / unit * 2 * Pow10(exponent + d - 1), 0) / (2 * Pow10(d - 1));
  else
    r = RoundToDecimals(v / unit * Pow10(exponent), d);
  if (r == 0) negative = false;
  std::string integer, fraction;
  FixedDigits(r, d > 0 ? d : 0, integer, fraction);
  if (suppressZero && AllZeros(integer) && AllZeros(fraction)) return u"";
  char raised = 0;
  bool shortFraction = true;
  if (d > 0 && trailing > 0) {
    if (raiseLast == 1 && d == trailing) {
      const char last = fraction.empty() ? '0' : fraction.back();
      if (!fraction.empty()) fraction.pop_back();
      if (last != '0') raised = last;
    } else if (d >= trailing) {
      bool zeros = true;
      for (int32_t i = trailing - 1; i < d && i < static_cast<int32_t>(fraction.size()); ++i)
        zeros = zeros && fraction[static_cast<std::size_t>(i)] == '0';
      if (zeros)
        fraction.resize(static_cast<std::size_t>(trailing - 1));
      else
        shortFraction = false;
    }
  }
  bool dropInteger = false;
  if (leadingZero == 1 && shortFraction && AllZeros(integer)) {
    dropInteger = true;
    std::size_t k = 0;
    while (k + 1 < fraction.size() && fraction[k] == '0') ++k;
    fraction = fraction.substr(k);
  }
  // Sign, digits, point and raised digit written once into the text.
  std::u16string out(integer.size() + fraction.size() + 4, u'\0');
  char16_t* q = out.data();
  if (negative) *q++ = u'-';
  if (!dropInteger) {
    for (char c : integer) *q++ = static_cast<char16_t>(c);
    if (!fraction.empty()) *q++ = u'.';
  }
  for (char c : fraction) *q++ = static_cast<char16_t>(c);
  if (raised) {
    *q++ = u'\u0001';
    *q++ = static_cast<char16_t>(raised);
  }
  out.resize(static_cast<std::size_t>(q - out.data()));
  return out;
}

}  // namespace

std::u16string FormatDimValue(double value, double unit, int32_t rounding, int32_t exponent, int32_t decimals,
                              int32_t trailing, int32_t leadingZero, int32_t raiseLast, bool suppressZero) {
  // The last value formatted, by its exact bits and settings: the segments
  // of a chain often measure alike.
  struct Last {
    double numbers[2] = {0, 0};
    int32_t settings[7] = {-1, 0, 0, 0, 0, 0, 0};
    std::u16string text;
  };
  static Last last;
  const double numbers[2] = {value, unit};
  const int32_t settings[7] = {rounding, exponent, decimals, trailing, leadingZero, raiseLast, suppressZero ? 1 : 0};
  if (std::memcmp(numbers, last.numbers, sizeof numbers) != 0 ||
      std::memcmp(settings, last.settings, sizeof settings) != 0) {
    last.text = FormatOnce(value, unit, rounding, exponent, decimals, trailing, leadingZero, raiseLast, suppressZero);
    std::memcpy(last.numbers, numbers, sizeof numbers);
    std::memcpy(last.settings, settings, sizeof settings);
  }
  return last.text;
}

void DimPlaneMap::Set(const double rows[12]) {
  std::copy(rows, rows + 12, m_);
  auto minusZero = [](double v) { return v == 0 && std::signbit(v); };
  flat_ = m_[0] == 1 && m_[1] == 0 && m_[4] == 0 && m_[5] == 1 && m_[8] == 0 && m_[9] == 0;
  for (int r = 0; r < 3; ++r) flat_ = flat_ && std::isfinite(m_[4 * r + 3]) && !minusZero(m_[4 * r + 3]);
}

void DimInverse(const double m[3][3], double det, double inv[3][3]) {
  static constexpr double kIdentity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (std::memcmp(m, kIdentity, sizeof kIdentity) == 0) {
    std::memcpy(inv, kIdentity, sizeof kIdentity);
    return;
  }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
      inv[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
    }
}

int32_t DimArrowHeads(bool onArc, const Vektor2& a, double cx, double cy, const Vektor2& b, double length,
                      Vektor2 first[3], Vektor2 second[3]) {
  int32_t result = 0;
  Vektor2 d;
  const Vektor2 c(cx, cy);
  if (!onArc) {
    d = Sub(b, a);
    if (Len(d) - 2 * length >= -1e-6) {
      result |= 1;
      d = Unit(d);
      PlaceArrow(a, d, length, first);
      PlaceArrow(b, Mul(d, -1), length, second);
      result |= 2;
    }
    return result;
  }
  Vektor2 p;
  if (ArcCut(c, a, b, a, length, p) && Len(Sub(p, a)) > 0) {
    PlaceArrow(a, Unit(Sub(p, a)), length, first);
    result |= 1;
  }
  if (ArcCut(c, a, b, b, length, p) && Len(Sub(p, b)) > 0) {
    PlaceArrow(b, Unit(Sub(p, b)), length, second);
    result |= 2;
  }
  return result;
}

Vektor2 DimTextAxes(Vektor2& direction, Vektor2& yAxis, double height, double width, double slant) {
  const double l = Len(direction);
  Vektor2 u = l < 1e-6 ? Vektor2(1, 0) : Vektor2(direction.x / l, direction.y / l);
  yAxis = Mul(Add(Mul(u, slant), Perp(u)), height);
  direction = Mul(u, width);
  return direction;
}

void DimTextAcross(bool across, Vektor2& x, int32_t& align) {
  if (across) {
    x = Perp(x);
    if (LESEKIPP(x.x, x.y) == 0) {
      align = align == 1 ? 7 : (align == 3 ? 1 : 4);
    } else {
      x = Mul(x, -1);
      align = align == 1 ? 3 : (align == 3 ? 9 : 6);
    }
  } else if (align < 1 || align > 3) {
    align = 2;
  }
}

void HKTEXTPOS(const int32_t* style, const Vektor2& up, const double& x, const double& y, const double& u,
               const double& v, const int32_t& code, double& tx, double& ty, Vektor2& width, Vektor2& height,
               int32_t& alignment) {
  // Sums of the style's reals in single precision, as the marks are drawn.
  const DimStyleFields f(style);
  const int16_t shift = f.Half(58);
  const int32_t digit = code % 10, form = code / 10;
  // The mark's right-hand side: the text runs along it.
  const Vektor2 across(up.y, -up.x);
  const float k = f.Real(44) + f.Real(20);
  Vektor2 at;
  if (digit == 1) {
    at = Add(Vektor2(x, y), Mul(up, k));
    alignment = form == 1 ? 1 : 2;
  } else {
    at = Sub(Vektor2(x, y), Mul(up, k));
    alignment = form == 1 ? 7 : 8;
  }
  if (shift == 1 && form != 1) {
    --alignment;
    at = Sub(at, Mul(across, f.Real(40) / 2));
  }
  at = Sub(Add(at, Mul(up, u)), Mul(across, v));
  tx = at.x;
  ty = at.y;
  width = across;
  DimTextAxes(width, height, f.Real(12), f.Real(8), f.Real(16));
}
