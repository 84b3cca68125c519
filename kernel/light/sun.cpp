#include "kernel/light/sun.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/copy_move.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/startup.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kParAzimuth = 129;  // 5129
constexpr int32_t kParHeight = 130;   // 5130
constexpr int32_t kSunWords = 6;      // three doubles
constexpr double kObliquity = 0.41015237421866746;  // 23.5 degrees

// The sun section's entries, each the handle of a counted int array; the
// first is the sun. Its records live in the word store of the drawing.
int32_t g_sunList = 0;

int32_t& AuxLines() { return CALLG.auxGeo[0]; }

void Normalised(double& x, double& y, double& z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length > 0.0) {
    x /= length;
    y /= length;
    z /= length;
  }
}

}  // namespace

void SONNINIT() { g_sunList = 0; }

void SONNSETZ() {
  if (g_sunList != 0) {
    int32_t record = LISVAL(g_sunList);
    MEMLOESI(record);
    g_sunList = 0;
  }
  const double azimuth = Services().GETPAR(kParAzimuth);
  const double height = Services().GETPAR(kParHeight);
  double d[3] = {0.0, 0.0, 1.0};
  if (GLEICH(height, std::numbers::pi / 2.0)) {
    d[2] = 1.0;
  } else if (GLEICH(height, -std::numbers::pi / 2.0)) {
    d[2] = -1.0;
  } else {
    d[0] = std::cos(azimuth);
    d[1] = std::sin(azimuth);
    d[2] = std::tan(height);
    Normalised(d[0], d[1], d[2]);
  }
  int32_t words[kSunWords];
  std::memcpy(words, d, sizeof d);
  int32_t record = 0;
  MEMPUTI(record, words, kSunWords);
  g_sunList = LISPUSH(0, record);
}

void SONNLINIE() {
  int32_t line = 0;
  AuxLines() = LISPOP(AuxLines(), line);
  if (line < 1) return;
  Services().ZEIGELEM(line, 0);
  int32_t subtype = 0, pen = 0, lineType = 0, points[5] = {};
  const int32_t n = Records().getFig ? Records().getFig(line, subtype, pen, lineType, points, 5) : 0;
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  if (n >= 2) {
    PKTGET(points[0], x1, y1, z1);
    PKTGET(points[n - 1], x2, y2, z2);
  }
  DELRECOBJ(line);
  if (XYGLEICH(x1, y1, x2, y2)) x2 = x1 + 1.0;
  Services().PUTPAR(kParAzimuth, std::atan2(y2 - y1, x2 - x1));
  SONNSETZ();
}

void SONNHILFLOES() {
  Services().ZEIGHILFSGEO(0);
  if (AuxLines() > 0) LOESOBJLIS(AuxLines());
  AuxLines() = 0;
}

void GETSONNE(double& dx, double& dy, double& dz) {
  dx = -1.0, dy = -1.0, dz = 1.0;
  if (g_sunList != 0) {
    int32_t words[kSunWords] = {};
    int32_t count = 0;
    MEMGETI(LISVAL(g_sunList), words, kSunWords, count);
    if (count == kSunWords) {
      double d[3];
      std::memcpy(d, words, sizeof d);
      dx = d[0], dy = d[1], dz = d[2];
    }
  }
  Normalised(dx, dy, dz);
}

std::vector<std::vector<int32_t>> SunSectionEntries() {
  std::vector<std::vector<int32_t>> entries;
  for (int32_t cursor = g_sunList, record = 0; LISNEXT(cursor, record) != 0;) {
    // A counted array says its own length in its first word.
    int32_t first[1] = {};
    int32_t count = 0;
    MEMGETI(record, first, 1, count);
    std::vector<int32_t> values(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0) MEMGETI(record, values.data(), count, count);
    entries.push_back(std::move(values));
  }
  return entries;
}

void SetSunSectionEntries(const std::vector<std::vector<int32_t>>& entries) {
  g_sunList = 0;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    int32_t record = 0;
    MEMPUTI(record, it->data(), static_cast<int32_t>(it->size()));
    g_sunList = LISPUSH(g_sunList, record);
  }
}

int32_t SunDayNumber(int32_t day, int32_t month) {
  static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int32_t n = day - 1;
  for (int32_t m = 1; m < month && m <= 12; ++m) n += kDays[m - 1];
  return n;
}

double SunDeclination(int32_t day, int32_t month) {
  const double n = SunDayNumber(day, month);
  const auto until = [&](int32_t m, int32_t d) { return month < m || (month == m && day <= d); };
  double psi = 0.0, sign = 1.0;
  if (until(3, 21)) {
    psi = 79.0 - n, sign = -1.0;
  } else if (until(6, 21)) {
    psi = (n - 79.0) * 90.0 / 92.0;
  } else if (until(9, 21)) {
    psi = (263.0 - n) * 90.0 / 92.0;
  } else if (until(12, 21)) {
    psi = (n - 263.0) * 90.0 / 91.0, sign = -1.0;
  } else {
    psi = 444.0 - n, sign = -1.0;
  }
  return sign * std::asin(std::sin(kObliquity) * std::sin(psi * std::numbers::pi / 180.0));
}

bool SunPosition(const SunPlaceTime& in, SunAngles& out) {
  if (in.day == 0 || in.month == 0 || in.year == 0) return false;
  const double delta = SunDeclination(in.day, in.month);
  const double universal = in.hours + in.minutes / 60.0 - (in.zoneHours + in.zoneMinutes / 60.0);
  double h = in.longitude + (universal - 12.0) / 24.0 * 2.0 * std::numbers::pi;
  if (h > std::numbers::pi) h -= 2.0 * std::numbers::pi;
  if (h < -std::numbers::pi) h += 2.0 * std::numbers::pi;
  const double phi = in.latitude;
  const double height =
      std::asin(std::cos(phi) * std::cos(delta) * std::cos(h) + std::sin(phi) * std::sin(delta));
  // At the zenith the azimuth is undefined: the sun is then taken as due south.
  const double ch = std::cos(height);
  const double c = ch > 1e-12
                       ? std::clamp((std::cos(h) * std::cos(delta) * std::sin(phi) - std::cos(phi) * std::sin(delta)) / ch,
                                    -1.0, 1.0)
                       : 1.0;
  double z = std::acos(c);
  if (h < 0.0) z = -z;
  double a = -(z + std::numbers::pi / 2.0);
  if (a > std::numbers::pi)
    a -= 2.0 * std::numbers::pi;
  else if (a < -std::numbers::pi)
    a += 2.0 * std::numbers::pi;
  out.geographicAzimuth = a;
  out.height = std::clamp(height, 0.0, std::numbers::pi / 2.0);
  return true;
}

double DrawingAzimuth(double geographicAzimuth, double northDirection) {
  double azimuth = geographicAzimuth + (northDirection - std::numbers::pi / 2.0);
  if (azimuth >= 2.0 * std::numbers::pi)
    azimuth -= 2.0 * std::numbers::pi;
  else if (azimuth <= -2.0 * std::numbers::pi)
    azimuth += 2.0 * std::numbers::pi;
  return azimuth;
}
