#pragma once

#include <cstdint>

// The symbol of a height mark: its frame, the filled part, the outline and
// the reference line, built from the height-mark parameter record of the
// dimension work block (CBEMA.heightParams, words 1..19). Every argument by
// reference.

// The frame the symbol is drawn in: local (x, y) maps to
// (a11 x + a12 y + tx, a21 x + a22 y + ty); the local y axis is the mark's
// up direction, (tx, ty) its tip. Q is the marked point (reference-line
// mode 2), code 10 x form + placement digit (digit 2 mirrors the mark).
struct HeightMarkFrame {
  double a11 = 0, a12 = 0, tx = 0, a21 = 0, a22 = 0, ty = 0;
  double qx = 0, qy = 0;
  int32_t code = 0;
};
extern HeightMarkFrame CHKFRAME;

// The axes from P1 towards P2: up u = (P2 - P1) / |P2 - P1|, right u turned
// by -90 degrees; the translation keeps its value. Equal points give zero axes.
void HKACHSEN(const double& x1, const double& y1, const double& x2, const double& y2);
// The symbol in the frame: the filled part A (nA points, 0 or 3), the
// outline B (nB = 4 points, a polyline) and the reference line R (2 points).
void HKSYMBOL(int32_t& nA, double* xA, double* yA, int32_t& nB, double* xB, double* yB, double* xR, double* yR);
