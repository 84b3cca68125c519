#include "kernel/height_mark_symbol.h"

#include <cmath>
#include <cstring>

#include "kernel/dimension_block.h"
#include "kernel/plane_geometry.h"

HeightMarkFrame CHKFRAME;

namespace {

float RecordReal(int32_t word) {
  float v = 0;
  std::memcpy(&v, &CBEMA.heightParams[word], sizeof v);
  return v;
}

int16_t RecordHalf(int32_t word, int half) {
  int16_t v = 0;
  std::memcpy(&v, reinterpret_cast<const char*>(&CBEMA.heightParams[word]) + 2 * half, sizeof v);
  return v;
}

}  // namespace

void HKACHSEN(const double& x1, const double& y1, const double& x2, const double& y2) {
  HeightMarkFrame& f = CHKFRAME;
  double ux = x2 - x1, uy = y2 - y1;
  const double l = std::hypot(ux, uy);
  if (l != 0) ux /= l, uy /= l;
  f.a12 = ux;
  f.a22 = uy;
  f.a11 = uy;
  f.a21 = -ux;
}

void HKSYMBOL(int32_t& nA, double* xA, double* yA, int32_t& nB, double* xB, double* yB, double* xR, double* yR) {
  const HeightMarkFrame& f = CHKFRAME;
  const double w = RecordReal(11), h = RecordReal(12), l = RecordReal(13);
  const int32_t form = f.code / 10, digit = f.code % 10;
  nA = 0;
  for (int i = 0; i < 3; ++i) xA[i] = yA[i] = 0;
  auto setA = [&](double x1, double y1, double x2, double y2) {
    nA = 3;
    xA[0] = 0, yA[0] = 0;
    xA[1] = x1, yA[1] = y1;
    xA[2] = x2, yA[2] = y2;
  };
  nB = 4;
  // The closed triangle, unless form 1 replaces it.
  double bx[4] = {0, -w / 2, w / 2, 0}, by[4] = {0, h, h, 0};
  switch (form) {
    case 1: {
      setA(-w / 2, h, 0, h);
      const double top = h + RecordReal(6) + RecordReal(4);
      const double sx[4] = {0, 0, -w / 2, w / 2}, sy[4] = {top, 0, h, h};
      std::memcpy(bx, sx, sizeof bx);
      std::memcpy(by, sy, sizeof by);
      break;
    }
    case 3:
      setA(w / 2, h, 0, h);
      break;
    case 4:
      setA(w / 2, h, -w / 2, h);
      break;
    default:
      break;
  }
  xR[0] = -l / 2, yR[0] = 0;
  xR[1] = l / 2, yR[1] = 0;
  const double sign = digit == 2 ? -1 : 1;
  for (int i = 0; i < 4; ++i) xB[i] = bx[i], yB[i] = sign * by[i];
  for (int i = 0; i < nA; ++i) yA[i] *= sign;
  for (int i = 0; i < nA; ++i) TRAF2DPKT(xA[i], yA[i], f.a11, f.a21, f.a12, f.a22, f.tx, f.ty);
  for (int i = 0; i < nB; ++i) TRAF2DPKT(xB[i], yB[i], f.a11, f.a21, f.a12, f.a22, f.tx, f.ty);
  for (int i = 0; i < 2; ++i) TRAF2DPKT(xR[i], yR[i], f.a11, f.a21, f.a12, f.a22, f.tx, f.ty);
  if (RecordHalf(15, 0) != 2) return;
  // The reference line reaches towards Q, stopping the gap f before it and
  // never passing to the other side of the mark's axis.
  const double ax = f.tx + f.a12, ay = f.ty + f.a22, gap = RecordReal(19);
  if (PKTSEITE(f.qx, f.qy, f.tx, f.ty, ax, ay) < 1) {
    xR[0] = f.qx + gap * f.a11, yR[0] = f.qy + gap * f.a21;
    if (PKTSEITE(xR[0], yR[0], f.tx, f.ty, ax, ay) == 1) xR[0] = f.qx, yR[0] = f.qy;
  } else {
    xR[1] = f.qx - gap * f.a11, yR[1] = f.qy - gap * f.a21;
    if (PKTSEITE(xR[1], yR[1], f.tx, f.ty, ax, ay) == -1) xR[1] = f.qx, yR[1] = f.qy;
  }
}
