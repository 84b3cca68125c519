#include "kernel/dimension_text.h"

#include "kernel/KernelServices.h"
#include "kernel/dimension_block.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/kernel_state.h"
#include "kernel/plane_geometry.h"
#include "kernel/texture_access.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "kernel/points.h"
#include "kernel/views.h"

#include <cmath>
#include <cstdio>
#include <string>

double WINKELCCW(const double& x0, const double& y0, const double& x1, const double& y1, const double& x2,
                 const double& y2) {
  const double a1 = std::atan2(y1 - y0, x1 - x0);
  const double a2 = std::atan2(y2 - y0, x2 - x0);
  if (a2 > a1) return a2 - a1;
  return 2.0 * kKernelPi - a1 + a2;
}

void TRAFPKT2D(const double& x, const double& y, double& ox, double& oy, const double* m) {
  const double nx = m[0] * x + m[3] * y + m[6];
  const double ny = m[1] * x + m[4] * y + m[7];
  ox = nx;
  oy = ny;
}

void FLMATVEKTRAF(double& x, double& y, double& z) {
  const KernelManipulation& m = CALLG.manip;
  double ox = 0, oy = 0, oz = 0, ex = 0, ey = 0, ez = 0;
  if (m.mode == 3) {
    TRAFPKT2D(0.0, 0.0, ox, oy, m.plane);
    TRAFPKT2D(x, y, ex, ey, m.plane);
    ez = z;
  } else {
    TRAFPKT(m.matrix, 0.0, 0.0, 0.0, ox, oy, oz);
    TRAFPKT(m.matrix, x, y, z, ex, ey, ez);
  }
  x = ex - ox;
  y = ey - oy;
  z = ez - oz;
  if (MirroringManipulation()) {
    x = -x;
    y = -y;
    z = -z;
  }
}

int32_t FLMATALT(int32_t* words, const int32_t& capacity, int32_t& count) {
  const int32_t n = count;
  if (n <= 1) return 0;
  const int32_t q = words[1] / 4;
  if (q < 0 || q + 5 > n || n + 6 > capacity) return 0;
  std::basic_string<int32_t> old(words, words + n);
  for (int32_t i = 1; i <= 6; ++i) words[i] = 0;
  words[7] = old[q + 3];
  words[8] = old[q + 4];
  for (int32_t i = 1; i <= q + 2; ++i) words[8 + i] = old[i];
  for (int32_t i = q + 5; i < n; ++i) words[i + 6] = old[i];
  count = n + 6;
  return 1;
}

int32_t AngleText(double angle, int32_t unit, int32_t decimals, int32_t rounding, int32_t smallDecimals,
                  const char16_t signs[2], char16_t* out, int32_t capacity) {
  double v = angle * (unit == 1 ? 180.0 : 200.0) / kKernelPi;
  const int32_t k = decimals;
  if (rounding == 2) {
    const double f = 2.0 * std::pow(10.0, k - 1);
    v = std::round(v * f) / f;
  } else {
    const double f = std::pow(10.0, k);
    v = std::round(v * f) / f;
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%31.7f", v);
  std::string text(buffer);
  const size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? "0" : text.substr(first);
  if (!text.empty() && text[0] == '.') text = "0" + text;
  std::string raised;
  const size_t point = text.find('.');
  if (point != std::string::npos) {
    if (k < 1) {
      text.resize(point);
    } else {
      std::string digits = text.substr(point + 1, static_cast<size_t>(std::min(k, 7)));
      if (smallDecimals != 0) {
        // The last decimal is shown raised unless it is 0.
        const char last = digits.back();
        digits.pop_back();
        if (last != '0') raised = std::string(1, last);
      }
      while (!digits.empty() && digits.back() == '0' && raised.empty()) digits.pop_back();
      text = text.substr(0, point) + (digits.empty() && raised.empty() ? "" : "." + digits);
    }
  }
  std::u16string result(text.begin(), text.end());
  if (!raised.empty()) {
    result += u'\x01';
    result += static_cast<char16_t>(raised[0]);
  }
  if (unit == 1) {
    result += signs[0];
  } else {
    result += u'\x01';
    result += signs[1];
  }
  int32_t n = 0;
  for (; n < static_cast<int32_t>(result.size()) && n + 1 < capacity; ++n) out[n] = result[static_cast<size_t>(n)];
  if (capacity > 0) out[n] = 0;
  return n;
}

namespace {

double Snap(double v) { return std::fabs(v) <= kKernelTolerance ? 0.0 : v; }

void Unit(double dx, double dy, double& ux, double& uy) {
  const double l = std::hypot(dx, dy);
  if (l <= kKernelTolerance) {
    ux = 1;
    uy = 0;
    return;
  }
  ux = dx / l;
  uy = dy / l;
}

}  // namespace

void BEMVEKDREH(const double& x, const double& y, double& along, double& across) {
  const double c = CBEMA.unitX, s = CBEMA.unitY;
  along = Snap(x * c + y * s);
  across = Snap(-x * s + y * c);
}

void FKTEXTPOS(const double& x1, const double& y1, const double& x2, const double& y2, const double& height,
               const double& gap, const double& along, const double& across, double& ox, double& oy, double& dx,
               double& dy, int32_t& code) {
  double ux = 0, uy = 0;
  Unit(x2 - x1, y2 - y1, ux, uy);
  const double nx = -uy, ny = ux;
  double lift = gap + across;
  dx = ux;
  dy = uy;
  code = 1;
  if (LESEKIPP(ux, uy) != 0) {
    // The turned text hangs from its base line: move it up by its height.
    dx = -ux;
    dy = -uy;
    lift += height;
    code = 3;
  }
  ox = (x1 + x2) / 2 + ux * along + nx * lift;
  oy = (y1 + y2) / 2 + uy * along + ny * lift;
  CBEMA.textX = dx;
  CBEMA.textY = dy;
}

void FKTEXTREL(const int32_t& obj) {
  double line[4];
  int32_t text = 0;
  if (!Dimensions().OpeningDimension(obj, line, text) || text < 1) return;
  Unit(line[2] - line[0], line[3] - line[1], CBEMA.unitX, CBEMA.unitY);
  double px = 0, py = 0, dx = 0, dy = 0;
  int32_t code = 0;
  FKTEXTPOS(line[0], line[1], line[2], line[3], 0.0, 0.0, 0.0, 0.0, px, py, dx, dy, code);
  double a = 0, b = 0;
  Dimensions().BEMTXTGETW(text, a, b);
  double along = 0, across = 0;
  BEMVEKDREH(a - px, b - py, along, across);
  const int32_t fresh = Dimensions().BEMTXTPUTW(text, along, across);
  Dimensions().SetOpeningText(obj, fresh);
  Dimensions().MEMLOESI(text);
}

void BEMTEXTPLATZ(const double& x1, const double& y1, const double& x2, const double& y2, const double& height,
                  const double& factor, const double& along, const double& across, const int32_t& side,
                  int32_t& alignment, double& ox, double& oy) {
  double ux = 0, uy = 0;
  Unit(x2 - x1, y2 - y1, ux, uy);
  const double nx = -uy, ny = ux;
  double bx = (x1 + x2) / 2, by = (y1 + y2) / 2;
  if (side == 1) bx = x1, by = y1;
  if (side == 3) bx = x2, by = y2;
  const double lift = height * factor + across;
  ox = bx + ux * along + nx * lift;
  oy = by + uy * along + ny * lift;
  CBEMA.textX = ux;
  CBEMA.textY = uy;
  if (LESEKIPP(ux, uy) != 0) {
    CBEMA.textX = -ux;
    CBEMA.textY = -uy;
    if (alignment == 1)
      alignment = 7;
    else if (alignment == 2)
      alignment = 4;
    else if (alignment == 3)
      alignment = 1;
  }
}

void WKSCHENKEL(const double& x1, const double& y1, const double& x2, const double& y2, const double& radius,
                double& start, double& end, int32_t& mode) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (mode == 2) {
    start = 0;
    end = length;
    return;
  }
  const int32_t* p = CBEMA.angleParams;
  start = ParamReal(p, kWkGap);
  end = radius + ParamReal(p, kWkOverhang);
  if (p[kWkLimit] == 1 && end > length) end = length;
  if (start > end) start = end;
}

void WKTEXTPKT(const double& x, const double& y, const double& along, const double& across, double& ox, double& oy,
               const int32_t& n, double box[4], int32_t& code) {
  const double* m = CBEMA.placement;
  ox = x + along * m[0] + across * m[2];
  oy = y + along * m[1] + across * m[3];
  code = 2;
  const int32_t* p = CBEMA.angleParams;
  Dimensions().TEXTBOXD(n, ParamReal(p, kWkTextHeight), ParamReal(p, kWkWidthFactor), ParamReal(p, kWkSlant), box);
}

void WKTEXT(const double& angle, char16_t* out, int32_t& count, int32_t& length) {
  // The unit signs of kernel text 451: degrees and gon.
  char16_t signs[3] = {};
  Services().CADTEXT(451, signs, 3);
  const int32_t* p = CBEMA.angleParams;
  count = AngleText(angle, p[kWkUnit], p[kWkDecimals], p[kWkRounding], p[kWkSmallDecimals], signs, out, 64);
  length = count + 1;
}

void WidenAngleParams(int32_t* p, int32_t count) {
  if (count != 13 && count != 14) return;
  if (count == 13) {
    // Word 12 of layout 14 (the limit word once the pens are split) is new.
    for (int32_t i = 13; i >= 12; --i) p[i + 1] = p[i];
    p[12] = 0;
  }
  // The packed bytes of word 8 become two words of 16-bit fields.
  const uint32_t packed = static_cast<uint32_t>(p[kWkTextPenFont]);
  for (int32_t i = 14; i >= kWkLinePens; --i) p[i + 1] = p[i];
  const int32_t textPen = packed & 0xFF, linePen = (packed >> 8) & 0xFF, font = (packed >> 16) & 0xFF,
                extPen = (packed >> 24) & 0xFF;
  p[kWkTextPenFont] = textPen | (font << 16);
  p[kWkLinePens] = linePen | (extPen << 16);
}

void WKPARNEU(const int32_t& count) {
  if (count != 13 && count != 14) return;
  WidenAngleParams(CBEMA.angleParams, count);
  CBEMA.angleParamCount = kAngleParamWords;
}

void LESWKPAR(const int32_t& file, int32_t& error) {
  error = 1;
  int32_t count = 0, err = 0;
  CADREADI(file, count, err);
  if (err != 0 || count < 13 || count > kAngleParamWords) return;
  int32_t words[kAngleParamWords + 1] = {};
  CADREADIA(file, words + 1, count, err);
  if (err != 0) return;
  for (int32_t i = 1; i <= count; ++i) CBEMA.angleParams[i] = words[i];
  CBEMA.angleParamCount = count;
  if (count < kAngleParamWords) WKPARNEU(count);
  int32_t& w = CBEMA.angleParams[kWkTextPenFont];
  const int32_t font = Dimensions().MAPFONTNRCP((static_cast<uint32_t>(w) >> 16) & 0xFFFF);
  w = (w & 0xFFFF) | (font << 16);
  error = 0;
}

void FLMATFLAECHE(const int32_t& material, const int32_t& face) {
  SurfaceTexture t;
  if (material < 1 || !Textures().FLMATLES(material, t)) return;
  if (std::fabs(t.direction[0]) >= 1e10 || std::fabs(t.direction[1]) >= 1e10 || std::fabs(t.direction[2]) >= 1e10)
    return;
  AreaFields a;
  Records().getArea(face, a);
  int32_t pts[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(a.outline, 0, pts, nullptr, nullptr, kMaxOutline, n);
  if (n < 3) return;
  // Newell's normal relative to the first point.
  double p0[3];
  GETPKT(pts[1], p0[0], p0[1], p0[2]);
  NewellSum sum;
  for (int32_t i = 1; i <= n; ++i) {
    double a1[3], a2[3];
    GETPKT(pts[i], a1[0], a1[1], a1[2]);
    GETPKT(pts[i == n ? 1 : i + 1], a2[0], a2[1], a2[2]);
    for (int k = 0; k < 3; ++k) a1[k] -= p0[k], a2[k] -= p0[k];
    sum.Add(a1, a2);
  }
  const double nx = sum.x, ny = sum.y, nz = sum.z;
  if (nx == 0 && ny == 0 && nz == 0) return;
  double m[16], mi[16];
  ANSMATRIX(nx, ny, nz, 0.0, m, mi);
  // Origin and direction end into the face's plane view, flattened onto
  // the plane, and back.
  double o[3], e[3];
  TRAFPKT(m, t.origin[0], t.origin[1], t.origin[2], o[0], o[1], o[2]);
  TRAFPKT(m, t.origin[0] + t.direction[0], t.origin[1] + t.direction[1], t.origin[2] + t.direction[2], e[0], e[1],
          e[2]);
  e[2] = o[2];
  double wo[3], we[3];
  TRAFPKT(mi, o[0], o[1], o[2], wo[0], wo[1], wo[2]);
  TRAFPKT(mi, e[0], e[1], e[2], we[0], we[1], we[2]);
  double d[3] = {we[0] - wo[0], we[1] - wo[1], we[2] - wo[2]};
  const double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (l <= kKernelTolerance) {
    // A direction along the normal has no trace in the plane.
    d[0] = 1, d[1] = 0, d[2] = 0;
  } else {
    for (double& v : d) v /= l;
  }
  for (int k = 0; k < 3; ++k) t.direction[k] = d[k];
  Textures().FLMATSCHREIB(material, t);
}

void FLMATPKT(const int32_t& faces) {
  int32_t cursor = faces, face = 0;
  while (LISNEXT(cursor, face) != 0) {
    if (face < 1) continue;
    AreaFields a;
    Records().getArea(face, a);
    if (a.material >= 1) FLMATFLAECHE(a.material, face);
  }
}
