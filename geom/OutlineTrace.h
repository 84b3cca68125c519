#pragma once

#include <cstdint>

// Outline tracing around a picked point: from the plane lines and four-point
// curves around Q, walk always taking the sharpest right turn until the walk
// returns to its start, and write the closed outline into the caller's
// arrays (x, y, point code). Codes of the result: 1 start of a line, 10 start
// of a curve followed by its two inner points (code 2), -1 the end mark
// repeating the first point. All geometry is plain 2D arithmetic on doubles.

struct UmrissPunkt {
  double x = 0.0;
  double y = 0.0;
};

// One drawing element in walking direction; a curve is judged by its chord.
struct UmrissElement {
  int32_t kind = 0; // 1 line, 2 four-point curve
  UmrissPunkt start;
  UmrissPunkt end;
  UmrissPunkt inner1;
  UmrissPunkt inner2;
};

// Where the tracing takes its elements from and shows its progress. The
// element call has the kernel element source's contract: a cursor of 0
// restarts; kind 1 or 10 with (x1, y1), (x2, y2) asks for the figures whose
// box meets the box of those points, kind 0 for all; it answers the next
// figure (kind 1 line, 10 four-point curve with inner points (x3, y3),
// (x4, y4), any other kind an element the tracing cannot use), the cursor -1
// at the end, -2 on a user abort.
class UmrissQuelle {
public:
  virtual ~UmrissQuelle() = default;
  virtual void Element(int32_t& cursor, int32_t& kind, double& x1, double& y1, double& x2, double& y2, double& x3,
                       double& y3, double& x4, double& y4) = 0;
  // One line of the live display, drawn in XOR: drawing it twice removes it.
  virtual void XorLinie(double, double, double, double, int32_t /*colour*/, int32_t /*lineType*/) {}
};

// Result codes (message id = code + 10000).
inline constexpr int32_t kUmrissAufElement = 154;
inline constexpr int32_t kUmrissNichtBerechenbar = 155;
inline constexpr int32_t kUmrissAbgebrochen = 156;
inline constexpr int32_t kUmrissKeinElement = 157;
inline constexpr int32_t kUmrissNichtGeschlossen = 158;
inline constexpr int32_t kUmrissVoll = 159;

// crossingMode 1: elements connect wherever they cross or touch; 0: only
// where their end points coincide. Returns 0 on success; on every exit the
// arrays end with the end mark behind the entries stored.
int32_t UmrissSuchen(UmrissQuelle& source, double qx, double qy, double* x, double* y, int32_t* code,
                     int32_t capacity, int32_t crossingMode);

// The geometric building blocks, exposed for their tests.
namespace umriss {
int SeiteStreng(const UmrissPunkt& p, const UmrissPunkt& a, const UmrissPunkt& b);
int SeiteTol(const UmrissPunkt& p, const UmrissPunkt& a, const UmrissPunkt& b);
bool PunktAufStrecke(const UmrissPunkt& p, const UmrissPunkt& a, const UmrissPunkt& b);
double ParameterAufElement(const UmrissElement& e, const UmrissPunkt& p);
// 1 when computed (the same point for (s, t) and (t, s)), 0 for a degenerate
// or parallel pair.
int SchnittGeraden(const UmrissElement& s, const UmrissElement& t, UmrissPunkt& p, double& ts, double& tt);
void ElementUmkehren(UmrissElement& e);
} // namespace umriss
