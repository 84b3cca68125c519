#include "kernel/dimension_text.h"

#include "kernel/kernel_state.h"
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
  const int32_t kind = GETSPIEGMOD();
  if (kind == 1 || kind == 2 || kind == 4) {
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
