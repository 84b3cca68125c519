#include "kernel/views.h"

#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/startup.h"

#include <cmath>
#include <cstring>

namespace {

KernelView& V() { return CALLG.view; }

double& At(double* m, int r, int c) { return m[r + 4 * c]; }
double At(const double* m, int r, int c) { return m[r + 4 * c]; }

}  // namespace

void TRAFPKT(const double* m, const double& x, const double& y, const double& z, double& ox, double& oy,
             double& oz) {
  const double px = x, py = y, pz = z;
  ox = At(m, 0, 0) * px + At(m, 0, 1) * py + At(m, 0, 2) * pz + At(m, 0, 3);
  oy = At(m, 1, 0) * px + At(m, 1, 1) * py + At(m, 1, 2) * pz + At(m, 1, 3);
  oz = At(m, 2, 0) * px + At(m, 2, 1) * py + At(m, 2, 2) * pz + At(m, 2, 3);
}

double TRAFKOMP(const double* m, const double& x, const double& y, const double& z, const int32_t& i) {
  const int r = (i >= 1 && i <= 3) ? i - 1 : 0;
  return At(m, r, 0) * x + At(m, r, 1) * y + At(m, r, 2) * z + At(m, r, 3);
}

void MATMUL4(const double* a, const double* b, double* r) {
  double t[16];
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += At(a, row, k) * At(b, k, col);
      At(t, row, col) = s;
    }
  std::memcpy(r, t, sizeof t);
}

double MATDET3(const double* m) {
  return At(m, 0, 0) * (At(m, 1, 1) * At(m, 2, 2) - At(m, 1, 2) * At(m, 2, 1)) -
         At(m, 0, 1) * (At(m, 1, 0) * At(m, 2, 2) - At(m, 1, 2) * At(m, 2, 0)) +
         At(m, 0, 2) * (At(m, 1, 0) * At(m, 2, 1) - At(m, 1, 1) * At(m, 2, 0));
}

bool MATINV4(const double* m, double* inverse) {
  // Affine inverse: the fourth row is never used.
  const double det = MATDET3(m);
  if (!std::isfinite(det) || std::fabs(det) < 1e-300) return false;
  double t[16];
  KernelIdentity(t);
  At(t, 0, 0) = (At(m, 1, 1) * At(m, 2, 2) - At(m, 1, 2) * At(m, 2, 1)) / det;
  At(t, 0, 1) = (At(m, 0, 2) * At(m, 2, 1) - At(m, 0, 1) * At(m, 2, 2)) / det;
  At(t, 0, 2) = (At(m, 0, 1) * At(m, 1, 2) - At(m, 0, 2) * At(m, 1, 1)) / det;
  At(t, 1, 0) = (At(m, 1, 2) * At(m, 2, 0) - At(m, 1, 0) * At(m, 2, 2)) / det;
  At(t, 1, 1) = (At(m, 0, 0) * At(m, 2, 2) - At(m, 0, 2) * At(m, 2, 0)) / det;
  At(t, 1, 2) = (At(m, 0, 2) * At(m, 1, 0) - At(m, 0, 0) * At(m, 1, 2)) / det;
  At(t, 2, 0) = (At(m, 1, 0) * At(m, 2, 1) - At(m, 1, 1) * At(m, 2, 0)) / det;
  At(t, 2, 1) = (At(m, 0, 1) * At(m, 2, 0) - At(m, 0, 0) * At(m, 2, 1)) / det;
  At(t, 2, 2) = (At(m, 0, 0) * At(m, 1, 1) - At(m, 0, 1) * At(m, 1, 0)) / det;
  for (int r = 0; r < 3; ++r)
    At(t, r, 3) = -(At(t, r, 0) * At(m, 0, 3) + At(t, r, 1) * At(m, 1, 3) + At(t, r, 2) * At(m, 2, 3));
  std::memcpy(inverse, t, sizeof t);
  return true;
}

void WELTANS(const double& x, const double& y, const double& z, double& ox, double& oy, double& oz) {
  if (V().kind == 0) {
    ox = x, oy = y, oz = z;
    return;
  }
  TRAFPKT(V().worldToView, x, y, z, ox, oy, oz);
}

void ANSWELT(const double& x, const double& y, const double& z, double& ox, double& oy, double& oz) {
  if (V().kind == 0) {
    ox = x, oy = y, oz = z;
    return;
  }
  TRAFPKT(V().viewToWorld, x, y, z, ox, oy, oz);
}

void PROJPKT(double& x, double& y, double& z) {
  const KernelView& v = V();
  if (v.projection == 1) {
    const double ez = v.eye[2];
    if (z >= ez) return;
    const double t = (v.plane - z) / (ez - z);  // ez - z > 0 here
    x += t * (v.eye[0] - x);
    y += t * (v.eye[1] - y);
    z = -t;
  } else if (v.projection == 2) {
    x -= v.obliqueCos * v.obliqueFactor * z;
    y -= v.obliqueSin * v.obliqueFactor * z;
  }
}

void RPROJPKT(double& x, double& y, double& z) {
  const KernelView& v = V();
  if (v.projection == 1) {
    const double b = -z;
    if (b >= 1) return;
    const double d = 1 - b;
    x = (x - b * v.eye[0]) / d;
    y = (y - b * v.eye[1]) / d;
    z = (v.plane - b * v.eye[2]) / d;
  } else if (v.projection == 2) {
    x += v.obliqueCos * v.obliqueFactor * z;
    y += v.obliqueSin * v.obliqueFactor * z;
  }
}

void RPROJSCHR(double& x, double& y, const double& z) {
  const KernelView& v = V();
  if (v.projection != 2) return;
  x += v.obliqueCos * v.obliqueFactor * z;
  y += v.obliqueSin * v.obliqueFactor * z;
}

int32_t GETPROJ() { return V().projection; }

void GETANSMAT(double* m) {
  if (V().kind == 0)
    KernelIdentity(m);
  else
    std::memcpy(m, V().worldToView, sizeof V().worldToView);
}

int32_t ANSIST(const int32_t& kind, int32_t& flag) {
  flag = V().kind == kind ? 1 : 0;
  return V().kind;
}

void SETPROJSCHALTER() {
  const int32_t p = V().projection;
  Services().PUTPAR(32, p == 1 ? 3.0 : p == 2 ? 2.0 : 1.0);
}

void SETANSSCHALTER() { Services().PUTPAR(31, V().kind + 1.0); }

void SETANS(const int32_t& kind, const int32_t& projection) {
  V().kind = kind;
  V().projection = projection;
  SETPROJSCHALTER();
}

void ANSAUFDRAUF(int32_t& kind, int32_t& projection) {
  kind = V().kind;
  projection = V().projection;
  V().kind = 0;
  V().projection = 0;
  Services().PUTPAR(32, 1.0);
}

void SETSCHRPAR() {
  KernelServices& s = Services();
  const double angle = s.GETPAR(168);
  double sn = std::sin(angle);
  double cs = std::cos(angle);
  switch (s.IGTPAR(503)) {
    case 2: cs = -cs; break;
    case 3: cs = -cs; sn = -sn; break;
    case 4: sn = -sn; break;
    default: break;
  }
  V().obliqueSin = sn;
  V().obliqueCos = cs;
  V().obliqueFactor = s.GETPAR(169);
}

void GETANSGRENZ(int32_t& sectionMode, double& plane, double& lower, double& upper) {
  sectionMode = CDATEI.sectionMode;
  plane = V().storedPlane;
  lower = V().lowerLimit;
  upper = V().upperLimit;
}

void SETANSGRENZ(const int32_t& sectionMode, const double& lower, const double& upper) {
  CDATEI.sectionMode = sectionMode;
  V().lowerLimit = lower;
  V().upperLimit = upper;
}

void SETANSREF(const double& plane) { V().storedPlane = plane; }

void SETFENSTER(const double& xmin, const double& ymin, const double& xmax, const double& ymax) {
  CKONST.window[0] = xmin;
  CKONST.window[1] = ymin;
  CKONST.window[2] = xmax;
  CKONST.window[3] = ymax;
  const double w = xmax - xmin;
  const double h = ymax - ymin;
  // A window without width keeps an aspect ratio of 1.
  V().aspect = w != 0 ? h / w : 1.0;
  V().windowTenth = (w > h ? w : h) / 10.0;
}

double GETFENST10() { return V().windowTenth; }

void MATVERSCH(double* a, double* b, const double* p, const double* q) {
  const double d[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
  for (int i = 0; i < 3; ++i) a[12 + i] -= d[i];
  for (int r = 0; r < 3; ++r) At(b, r, 3) = At(b, r, 0) * d[0] + At(b, r, 1) * d[1] + At(b, r, 2) * d[2] + At(b, r, 3);
}

void ANSMATRIX(const double& dx, const double& dy, const double& dz, const double& angle, double* m,
               double* mi) {
  const double a = -dx, b = -dy, c = -dz;
  const double h = std::sqrt(a * a + b * b);
  const double l = std::sqrt(h * h + c * c);
  double t[16], hh[16], tt[16], ht[16];
  KernelIdentity(t);
  KernelIdentity(hh);
  if (l > 1e-12) {
    At(t, 1, 1) = At(t, 2, 2) = -c / l;
    At(t, 1, 2) = h / l;
    At(t, 2, 1) = -h / l;
  }
  if (h > 1e-12) {
    At(hh, 0, 0) = At(hh, 1, 1) = b / h;
    At(hh, 0, 1) = -a / h;
    At(hh, 1, 0) = a / h;
  }
  for (int r = 0; r < 4; ++r)
    for (int col = 0; col < 4; ++col) {
      At(tt, r, col) = At(t, col, r);
      At(ht, r, col) = At(hh, col, r);
    }
  MATMUL4(t, hh, m);
  MATMUL4(ht, tt, mi);
  if (angle != 0) {
    double rr[16], rt[16];
    KernelIdentity(rr);
    At(rr, 0, 0) = At(rr, 1, 1) = std::cos(angle);
    At(rr, 0, 1) = std::sin(angle);
    At(rr, 1, 0) = -std::sin(angle);
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < 4; ++col) At(rt, r, col) = At(rr, col, r);
    MATMUL4(rr, m, m);
    MATMUL4(mi, rt, mi);
  }
}

void DREHMATRIX(double* m, double* mi, const double& a, const double& b, const double& c) {
  double rx[16], ry[16], rz[16];
  KernelIdentity(rx);
  KernelIdentity(ry);
  KernelIdentity(rz);
  At(rx, 1, 1) = At(rx, 2, 2) = std::cos(a);
  At(rx, 1, 2) = -std::sin(a);
  At(rx, 2, 1) = std::sin(a);
  At(ry, 0, 0) = At(ry, 2, 2) = std::cos(b);
  At(ry, 0, 2) = std::sin(b);
  At(ry, 2, 0) = -std::sin(b);
  At(rz, 0, 0) = At(rz, 1, 1) = std::cos(c);
  At(rz, 0, 1) = -std::sin(c);
  At(rz, 1, 0) = std::sin(c);
  double t[16];
  MATMUL4(rz, ry, t);
  MATMUL4(t, rx, m);
  KernelIdentity(mi);
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) At(mi, r, col) = At(m, col, r);
}

void SETANSFLAG(const int32_t& code, const int32_t& value) {
  const int32_t c = (code < 0 || code > kViewCodes) ? kViewCodes : code;
  CBEFEHL.viewFlags[c] = static_cast<int8_t>(value & 0xFF);
}

void GETANSFLAG(const int32_t& code, int32_t& value) {
  if (code >= 1 && code <= kViewCodes) value = CBEFEHL.viewFlags[code];
}

int32_t NEUANSCODE() {
  for (int32_t c = 6; c <= kViewCodes; ++c)
    if (CBEFEHL.viewFlags[c] == -1) {
      CBEFEHL.viewFlags[c] = 0;
      return c;
    }
  return kViewCodes;
}

void SETANSSPERRE() { V().lock = 1; }
void RESANSSPERRE() { V().lock = 0; }
