#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "geom/Punkt3D.h"
#include "geom/Vektor2.h"
#include "graphics/VisitorGraf.h"

namespace Ao {
class OTyp;
}

// The dimension generators: each dimension object is drawn by a generator
// made on the stack of one drawing call. The shared part loads the record's
// lists, spans the dimension's plane from its placement points, formats
// measured values, builds and lays out the value texts and draws lines,
// ticks and texts through the drawing visitor in world coordinates.

// A dimension style record's fields by byte offset: bytes, half-words and
// single-precision reals, as the record holds them.
class DimStyleFields {
 public:
  explicit DimStyleFields(const int32_t* words) : m_words(words) {}
  int8_t Byte(int off) const { return reinterpret_cast<const int8_t*>(m_words)[off]; }
  int16_t Half(int off) const { return Field<int16_t>(off); }
  float Real(int off) const { return Field<float>(off); }

 private:
  template <class T>
  T Field(int off) const {
    T v;
    std::memcpy(&v, reinterpret_cast<const char*>(m_words) + off, sizeof v);
    return v;
  }
  const int32_t* m_words;
};

// The number formatter of dimension values: scaled by the unit length and
// a power of ten, rounded to `decimals` (rounding 2: to halves of the last
// decimal), trailing zeros cut from position `trailing`, the last decimal
// raised (U+0001 before it), leading zeros dropped; with suppressZero a
// value that rounds to 0 gives the empty text. Above 1e30: "*****".
std::u16string FormatDimValue(double value, double unit, int32_t rounding, int32_t exponent, int32_t decimals,
                              int32_t trailing, int32_t leadingZero, int32_t raiseLast, bool suppressZero);

// The value text of a height mark of the style (19 words): the value
// divided by the style's scale plus its base height, formatted with the
// style's format bytes, with its sign ("+", "-" or "±" for zero).
std::u16string HeightMarkValueText(const int32_t* style, double value);

// The value text of an angle of the angle style (15 words): in degrees
// with the degree sign or in gon, empty when it rounds to nothing.
std::u16string AngleValueText(const int32_t* style, double angle);

// The extension line of one leg of an angle dimension (style of 15 words,
// measured 3 or 4 points): along the leg direction from the vertex, from
// line[0] to line[1]; first and second are the leg's measured points, r the
// arc's radius, all relative to the vertex. False when it has no length.
bool AngleLegLine(const int32_t* style, int32_t measured, const Vektor2& leg, const Vektor2& first,
                  const Vektor2& second, double r, Vektor2 line[2]);

// Arrowheads of length `length` at a (first) and b (second), on straight
// segments or on the arc about (cx, cy): bit 1 the first made, bit 2 the second.
int32_t DimArrowHeads(bool onArc, const Vektor2& a, double cx, double cy, const Vektor2& b, double length,
                      Vektor2 first[3], Vektor2 second[3]);

// Glyph axes from a direction: the y axis height (slant u + perp u), the
// direction becomes width times its unit vector (also returned).
Vektor2 DimTextAxes(Vektor2& direction, Vektor2& yAxis, double height, double width, double slant);

// A chain's value text with its reading direction x (never pointing back)
// and justification code 1 to 3 along its segment: set across the segment
// (across true) x turns a quarter to read upwards and the code becomes the
// matching keypad position; along it a code out of range becomes 2.
void DimTextAcross(bool across, Vektor2& x, int32_t& align);

// The text of a height mark of the style (19 words) whose mark point is
// (x, y) and whose up direction is the unit vector `up`: with digit 1 of
// the code the text stands above the symbol (alignment 1 for form 1, else
// 2), with any other digit below it (7, else 8); the style's text-shift
// flag sets a centred text beside the symbol instead. (u, v) moves the
// text along up and across it. The width and height vectors run across
// the mark, upright along up. Alignments are keypad positions of the box.
void HKTEXTPOS(const int32_t* style, const Vektor2& up, const double& x, const double& y, const double& u,
               const double& v, const int32_t& code, double& tx, double& ty, Vektor2& width, Vektor2& height,
               int32_t& alignment);

// A dimension plane's points in the world: rows (x, y, z, origin) of the
// three world coordinates, each the sum x * p.x + y * p.y + origin. A plane
// whose axes are the world's x and y (the usual floor plan dimension) maps
// a point by adding the origin alone: the products by one and zero and
// their sums give those very bits for finite points when no origin
// coordinate is -0, so only there is the shortcut taken.
class DimPlaneMap {
 public:
  void Set(const double rows[12]);
  Punkt3D operator()(const Vektor2& p) const {
    if (flat_ && std::isfinite(p.x) && std::isfinite(p.y)) return {p.x + m_[3], p.y + m_[7], m_[11]};
    return Full(p);
  }
  Punkt3D Full(const Vektor2& p) const {
    const double* m = m_;
    return {m[0] * p.x + m[1] * p.y + m[3], m[4] * p.x + m[5] * p.y + m[7], m[8] * p.x + m[9] * p.y + m[11]};
  }
  bool Flat() const { return flat_; }

 private:
  double m_[12] = {};
  bool flat_ = false;
};

// The length of a dimension's vector: hypot, whose value on an axis is the
// other coordinate's magnitude, so that value is taken without the call.
inline double DimLength(const Vektor2& v) {
  if (v.x == 0) return std::fabs(v.y);
  if (v.y == 0) return std::fabs(v.x);
  return std::hypot(v.x, v.y);
}

// v divided by its length l = DimLength(v) > 0, each coordinate by l: on
// an axis the quotients are the zero as it is and the other coordinate's
// sign, so they are taken without dividing (not for an infinite one).
inline Vektor2 DimDivided(const Vektor2& v, double l) {
  if (v.x == 0 && std::isfinite(v.y)) return {v.x, std::copysign(1.0, v.y)};
  if (v.y == 0 && std::isfinite(v.x)) return {std::copysign(1.0, v.x), v.y};
  return {v.x / l, v.y / l};
}

// The inverse of the 3 x 3 matrix m, whose determinant is det, by
// cofactors. The identity (its zeros +0) gives cofactors and det of exactly
// 1 and +0: it is its own inverse to the bit, taken without them.
void DimInverse(const double m[3][3], double det, double inv[3][3]);

// Draws a dimension object (chains, arc-length chains, height marks, angle
// and window dimensions) through the visitor: extension lines, dimension
// lines and arcs, ticks and value texts.
void DrawDimension(VisitorGraf& visitor, Ao::OTyp& object);
