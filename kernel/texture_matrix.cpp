#include "kernel/texture_matrix.h"

#include "kernel/face_lists.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "kernel/view_state.h"
#include "kernel/views.h"

#include <algorithm>
#include <cmath>

void TEXMATRIX(const int32_t& area, const double normal[3], const double* mapping, int32_t& mode, double matrix[16],
               const int32_t& width, const int32_t& height) {
  const double angle = mapping[4];
  const double tileU = mapping[5], tileV = mapping[6];
  double offsetU = mapping[7], offsetV = mapping[8];
  double m[16], mi[16];
  ANSMATRIX(normal[0], normal[1], normal[2], angle, m, mi);

  // The face's box in the turned frame.
  double low[3] = {1e300, 1e300, 1e300}, high[2] = {-1e300, -1e300};
  int32_t points[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(area, 0, points, nullptr, nullptr, kMaxOutline, n);
  for (int32_t i = 1; i <= n; ++i) {
    double x, y, z, tx, ty, tz;
    GETPKT(points[i], x, y, z);
    TRAFPKT(m, x, y, z, tx, ty, tz);
    low[0] = std::min(low[0], tx), low[1] = std::min(low[1], ty), low[2] = std::min(low[2], tz);
    high[0] = std::max(high[0], tx), high[1] = std::max(high[1], ty);
  }
  if (n < 1) low[0] = low[1] = low[2] = high[0] = high[1] = 0;
  const double origin[3] = {0, 0, 0};
  MATVERSCH(m, mi, low, origin);
  const double w = high[0] - low[0], h = high[1] - low[1];
  const double pw = width, ph = height;

  double lu = w, lv = h;
  switch (mode) {
    case 1:
      lu = tileU, lv = tileV;
      break;
    case 2:
      lu = pw != 0 ? (2 + pw) * tileU / pw : tileU;
      lv = ph != 0 ? (2 + ph) * tileV / ph : tileV;
      if (pw != 0) offsetU -= tileU / pw;
      if (ph != 0) offsetV -= tileV / ph;
      break;
    case 3:
      lu = pw != 0 ? w * (1 + pw) / pw : w;
      lv = ph != 0 ? h * (1 + ph) / ph : h;
      offsetU = offsetV = 0;
      break;
    case 4:
      lu = w, lv = tileV;
      offsetU = 0;
      break;
    case 5:
      lu = tileU, lv = h;
      offsetV = 0;
      break;
    case 6: {
      const double nu = tileU != 0 ? std::round(w / tileU) : 0;
      const double nv = tileV != 0 ? std::round(h / tileV) : 0;
      lu = nu != 0 ? w / nu : w;
      lv = nv != 0 ? h / nv : h;
      break;
    }
    default:
      break;
  }
  if (mode >= 2 && mode <= 6) mode = 1;
  if (lu == 0) lu = 1;
  if (lv == 0) lv = 1;
  for (int r = 0; r < 4; ++r) {
    m[r * 4 + 0] /= lu;
    m[r * 4 + 1] /= lv;
  }
  const double shift[3] = {offsetU / lu, offsetV / lv, 0};
  MATVERSCH(m, mi, shift, origin);
  std::copy(m, m + 16, matrix);
}

namespace {

SectionTriangleWriter g_sectionWriter = nullptr;

struct ViewPoint {
  double x, y, z;
};

// One Sutherland-Hodgman pass on view z: keep z <= limit (below) or
// z >= limit (above); a strict crossing gives a point on the limit.
std::vector<ViewPoint> ClipPass(const std::vector<ViewPoint>& in, double limit, bool keepBelow) {
  std::vector<ViewPoint> out;
  out.reserve(in.size() * 2);
  auto inside = [&](const ViewPoint& p) { return keepBelow ? p.z <= limit : p.z >= limit; };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const ViewPoint& from = in[i == 0 ? in.size() - 1 : i - 1];
    const ViewPoint& to = in[i];
    const bool crosses = (from.z < limit && to.z > limit) || (from.z > limit && to.z < limit);
    if (crosses) {
      const double t = (limit - from.z) / (to.z - from.z);
      out.push_back({from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), limit});
    }
    if (inside(to)) out.push_back(to);
  }
  return out;
}

}  // namespace

SectionTriangleWriter SetSectionTriangleWriter(SectionTriangleWriter writer) {
  SectionTriangleWriter previous = g_sectionWriter;
  g_sectionWriter = writer;
  return previous;
}

void POLYTIEFCLIP(const double& upper, const double& lower, const double* polygon, const int32_t& count,
                  std::vector<double>& out) {
  out.clear();
  if (count < 1) return;
  std::vector<ViewPoint> points(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const double* p = polygon + 3 * i;
    WELTANS(p[0], p[1], p[2], points[i].x, points[i].y, points[i].z);
  }
  points = ClipPass(points, upper, true);
  if (points.size() > 2 && lower != upper) points = ClipPass(points, lower, false);
  out.resize(points.size() * 3);
  for (std::size_t i = 0; i < points.size(); ++i)
    ANSWELT(points[i].x, points[i].y, points[i].z, out[3 * i], out[3 * i + 1], out[3 * i + 2]);
}

void DREIECKSCHNITT(const double p1[3], const double p2[3], const double p3[3], const int32_t& a, const int32_t& b) {
  if (!g_sectionWriter) return;
  if (CALLG.view.kind != KernelView::kSectionView) {
    g_sectionWriter(p1, p2, p3, a, b);
    return;
  }
  const double upper = 0.0;
  const double lower = GETTIEFAKT() == 1 ? CALLG.view.lowerLimit : 0.0;
  const double corners[9] = {p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], p3[0], p3[1], p3[2]};
  std::vector<double> q;
  POLYTIEFCLIP(upper, lower, corners, 3, q);
  const std::size_t n = q.size() / 3;
  for (std::size_t i = 2; i < n; ++i) g_sectionWriter(&q[0], &q[3 * (i - 1)], &q[3 * i], a, b);
}
