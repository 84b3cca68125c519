#include "kernel/face_routines.h"

#include "kernel/area_measure.h"
#include "kernel/element_kinds.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"

#include <cmath>

namespace {

constexpr double kOnChord = 1e-6;

double Distance(const double a[3], const double b[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

void FLEBENE(const int32_t& outline, double plane[3]) {
  plane[0] = plane[1] = plane[2] = 0;
  double n[3] = {0, 0, 0};
  int32_t error = 1;
  FLNORMAL(outline, n[0], n[1], n[2], 0, error);
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(length > 0)) return;
  for (double& v : n) v /= length;
  int32_t points[kMaxOutline + 1];
  int32_t count = 0;
  FIGLISPKT(outline, 0, points, nullptr, nullptr, kMaxOutline, count);
  if (count < 1) return;
  double p[3];
  GETPKTM(points[1], p[0], p[1], p[2]);
  const double c = n[0] * p[0] + n[1] * p[1] + n[2] * p[2];
  for (int k = 0; k < 3; ++k) plane[k] = -c * n[k];
}

int32_t PKTAUFSTRECKE(const double& x, const double& y, const double& z, const int32_t& figure) {
  if (figure <= 0) return 0;
  const ObjEntry e = ReadObj(figure);
  const ElementKind kind = KindOf(e.cls, e.type);
  const bool chord = kind == ElementKind::Line || kind == ElementKind::Bogen4P;
  if (!chord || !Records().getFig) return 0;
  int32_t subtype = 0, pen = 0, lineType = 0, ends[4] = {0, 0, 0, 0};
  const int32_t count = Records().getFig(figure, subtype, pen, lineType, ends, 4);
  if (count < 2) return 0;
  double a[3], b[3];
  const double p[3] = {x, y, z};
  GETPKTM(ends[0], a[0], a[1], a[2]);
  GETPKTM(ends[count - 1], b[0], b[1], b[2]);
  return std::fabs(Distance(p, a) + Distance(p, b) - Distance(a, b)) <= kOnChord ? 1 : 0;
}
