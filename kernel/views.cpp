#include "kernel/views.h"

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/startup.h"
#include "kernel/view_state.h"
#include "store/MemMem.h"

#include <algorithm>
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

namespace {

constexpr double kEmptyBox = 1e10;

// The box of the eight corners of a box (xmin, xmax, ymin, ymax, zmin, zmax) under a matrix.
void MapBox(const double* m, const double* in, double* out) {
  for (int i = 0; i < 3; ++i) {
    out[2 * i] = 1e300;
    out[2 * i + 1] = -1e300;
  }
  for (int c = 0; c < 8; ++c) {
    const double x = in[(c & 1) ? 1 : 0], y = in[(c & 2) ? 3 : 2], z = in[(c & 4) ? 5 : 4];
    double p[3];
    TRAFPKT(m, x, y, z, p[0], p[1], p[2]);
    for (int i = 0; i < 3; ++i) {
      if (p[i] < out[2 * i]) out[2 * i] = p[i];
      if (p[i] > out[2 * i + 1]) out[2 * i + 1] = p[i];
    }
  }
}

void GrowBox(double* box, double x, double y, double z) {
  const double p[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    if (p[i] < box[2 * i]) box[2 * i] = p[i];
    if (p[i] > box[2 * i + 1]) box[2 * i + 1] = p[i];
  }
}

void StartBox(double* box, double x, double y, double z) {
  box[0] = box[1] = x;
  box[2] = box[3] = y;
  box[4] = box[5] = z;
}

void Unit(double& x, double& y, double& z) {
  const double l = std::sqrt(x * x + y * y + z * z);
  if (l > 0 && std::isfinite(l)) {
    x /= l, y /= l, z /= l;
  }
}

}  // namespace

void GETPROJPAR(int32_t& kind, double& front, double& back, double* three) {
  const KernelView& v = V();
  kind = v.projection;
  if (v.projection == 1) {
    front = 0;
    const double b = -v.viewBox[4];
    back = b < 1 ? (v.plane - b * v.eye[2]) / (1 - b) : v.viewBox[4];
    for (int i = 0; i < 3; ++i) three[i] = v.eye[i];
    return;
  }
  front = v.viewBox[5];
  back = v.viewBox[4];
  if (v.kind == 6) {
    front = 0;
    if (CDATEI.sectionMode == 2 && v.lowerLimit > back) back = v.lowerLimit;
  } else if (v.kind == 8) {
    front = v.storedPlane;
  }
  if (front < back) back = front;
  three[0] = v.viewBox[1];
  three[1] = v.viewBox[3];
  three[2] = v.viewBox[5];
}

int32_t GETANSKD() {
  switch (V().kind) {
    case 0: case 1: case 2: case 3: case 4: return V().kind;
    case 8: return 5;
    case 6: return Services().GETSCHNITTCODE();
    default: return -1;
  }
}

void PROJAUSSCHALTER() {
  const double toggle = Services().GETPAR(32);
  V().projection = toggle == 2.0 ? 2 : toggle == 3.0 ? 1 : 0;
}

void GETANSMOD(int32_t& kind, int32_t& projection) {
  PROJAUSSCHALTER();
  kind = V().kind;
  projection = V().projection;
}

void SETZBEREICH(const double& zmin, const double& zmax) {
  Services().PUTPAR(18, zmin);
  Services().PUTPAR(19, zmax);
}

void ANSINIT(const int32_t& full) {
  KernelView& v = V();
  v.projection = v.storedProjection;
  SETTIEF();
  if (v.kind == 6) {
    if (v.lowerLimit > v.extent[4]) v.extent[4] = v.lowerLimit;
    v.extent[5] = 0;
  } else if (v.kind == 8) {
    if (full == 1) {
      std::memcpy(v.windows, v.savedWindows, sizeof v.windows);
      v.windowNumber = v.savedWindowNumber;
    }
    v.projection = 0;
    double from = 0, to = 0, section = 0;
    Services().GESCH2DBEREICH(from, to, section);
    v.lowerLimit = from;
    v.upperLimit = to;
    v.storedPlane = section;
    v.plane = section;
    v.extent[4] = from;
    v.extent[5] = to;
  }
  SETPROJSCHALTER();
  if (v.kind >= 0 && v.kind <= 8) SETANSSCHALTER();
  SETZBEREICH(v.extent[4], v.extent[5]);
  const int32_t w = (v.windowNumber >= 1 && v.windowNumber <= 10) ? v.windowNumber - 1 : 0;
  SETFENSTER(v.windows[w][0], v.windows[w][1], v.windows[w][2], v.windows[w][3]);
  Services().ANSHGSETZ();
}

void ANSNEU() { ANSINIT(1); }

void GETZNGEXT(const int32_t& flag) {
  KernelView& v = V();
  double box[6];
  Services().ObjListExtentInView(flag, CALLG.lists.elementList, box);
  if (box[0] >= kEmptyBox) {
    // An empty drawing: the centre of window 1 at height 0.
    const double cx = (v.windows[0][0] + v.windows[0][2]) / 2;
    const double cy = (v.windows[0][1] + v.windows[0][3]) / 2;
    StartBox(v.extent, cx, cy, 0.0);
  } else {
    const double e[6] = {box[0], box[3], box[1], box[4], box[2], box[5]};
    std::memcpy(v.extent, e, sizeof e);
  }
  ANSBOXWELT();
}

void ANSBOXWELT() {
  KernelView& v = V();
  std::memcpy(v.viewBox, v.extent, sizeof v.viewBox);
  if (v.kind == 0)
    std::memcpy(v.worldBox, v.viewBox, sizeof v.worldBox);
  else
    MapBox(v.viewToWorld, v.viewBox, v.worldBox);
}

void WELTBOXANS() {
  KernelView& v = V();
  if (v.kind == 0)
    std::memcpy(v.viewBox, v.worldBox, sizeof v.viewBox);
  else
    MapBox(v.worldToView, v.worldBox, v.viewBox);
}

void ANSBOXSTART(const double& x, const double& y, const double& z) {
  double p[3];
  WELTANS(x, y, z, p[0], p[1], p[2]);
  StartBox(V().viewBox, p[0], p[1], p[2]);
}

void WELTBOXSTART(const double& x, const double& y, const double& z) {
  double p[3];
  ANSWELT(x, y, z, p[0], p[1], p[2]);
  StartBox(V().worldBox, p[0], p[1], p[2]);
}

void ANSBOXPKT(const double& x, const double& y, const double& z) {
  double p[3];
  WELTANS(x, y, z, p[0], p[1], p[2]);
  GrowBox(V().viewBox, p[0], p[1], p[2]);
}

void WELTBOXPKT(const double& x, const double& y, const double& z) {
  double p[3];
  ANSWELT(x, y, z, p[0], p[1], p[2]);
  GrowBox(V().worldBox, p[0], p[1], p[2]);
}

void ROTMAT3(const double& a, const double& b, const double& c, double matrix[16]) {
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
               sc = std::sin(c);
  const double m[16] = {cc * cb, sc * cb, -sb, 0,
                        cc * sb * sa - sc * ca, cc * ca + sb * sc * sa, cb * sa, 0,
                        cc * sb * ca + sc * sa, sb * sc * ca - sa * cc, ca * cb, 0,
                        0, 0, 0, 1};
  std::copy(m, m + 16, matrix);
}

void KAMERASETZ(const double& ex, const double& ey, const double& ez, const double& tx, const double& ty,
                const double& tz, const double& d) {
  KernelView& v = V();
  KernelIdentity(v.worldToView);
  KernelIdentity(v.viewToWorld);
  if (std::fabs(ex - tx) > 1e-6 || std::fabs(ey - ty) > 1e-6) {
    double w[3] = {ex - tx, ey - ty, ez - tz};
    Unit(w[0], w[1], w[2]);
    // u = unit(z × w), v = unit(w × u); a zero product gives (0, 0, 1).
    double u[3] = {-w[1], w[0], 0.0};
    if (u[0] == 0 && u[1] == 0) u[2] = 1;
    Unit(u[0], u[1], u[2]);
    double vv[3] = {w[1] * u[2] - w[2] * u[1], w[2] * u[0] - w[0] * u[2], w[0] * u[1] - w[1] * u[0]};
    if (vv[0] == 0 && vv[1] == 0 && vv[2] == 0) vv[2] = 1;
    Unit(vv[0], vv[1], vv[2]);
    const double* axes[3] = {u, vv, w};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        At(v.viewToWorld, c, r) = axes[r][c];  // columns u, v, w
        At(v.worldToView, r, c) = axes[r][c];  // rows u, v, w
      }
  }
  double e[3];
  TRAFPKT(v.worldToView, ex, ey, ez, e[0], e[1], e[2]);
  if (std::fabs(d - v.eye[2]) > 1e-6 && v.eye[2] != 0) {
    const double f = d / v.eye[2];
    int32_t number = 1;
    double windows[10][4];
    Services().GETZOOMBOXES(number, windows);
    const int32_t w = (number >= 1 && number <= 10) ? number - 1 : 0;
    for (int k = 0; k < 4; ++k) windows[w][k] = v.eye[k % 2] + f * (windows[w][k] - v.eye[k % 2]);
    for (int k = w + 1; k < 10; ++k) {
      windows[k][0] = windows[k][1] = windows[k][3] = windows[w][0];
      windows[k][2] = windows[w][0] - 1;
    }
    Services().SETZOOMBOXES(number, windows);
    v.eye[2] = d;
  } else if (v.eye[2] == 0) {
    v.eye[2] = d;
  }
  MATVERSCH(v.worldToView, v.viewToWorld, e, v.eye);
  WELTBOXANS();
  Services().RESFLBILD();
}

void ZENTRALPROJ(const double& d, int32_t& error) {
  error = 1;
  if (!(d > 0)) return;
  KernelView& v = V();
  GETZNGEXT(1);
  if (v.extent[5] < 0) v.extent[5] = 0;
  SETZBEREICH(v.extent[4], v.extent[5]);
  v.plane = 0;
  v.eye[0] = v.camera[0];
  v.eye[1] = v.camera[1];
  v.eye[2] = d;
  v.projection = 1;
  if (v.eye[0] - v.windows[0][0] > d) {
    v.windowNumber = 2;
    const double r = v.aspect;
    const double w[4] = {v.eye[0] - d, v.eye[1] - d * r, v.eye[0] + d, v.eye[1] + d * r};
    std::memcpy(v.windows[1], w, sizeof w);
    v.windows[2][2] = v.windows[2][0] - 1;
  }
  error = 0;
}

namespace {

// Window 1 := the box, the current window; the stored views follow it.
void SetFirstWindow(KernelServices& s, const double box[4], int32_t& number, double windows[10][4]) {
  std::memcpy(windows[0], box, 4 * sizeof(double));
  number = 1;
  s.SETZOOMBOXES(number, windows);
  s.ANSFENSTPRUEF(windows);
  s.SETZOOMBOXES(number, windows);
  s.ANSFENSTALLE();
  s.PUTPAR(652, windows[0][1]);
  s.PUTPAR(653, windows[0][3]);
}

}  // namespace

void SETZNGFENSTER(const double box[4]) {
  KernelServices& s = Services();
  int32_t number = 1;
  double windows[10][4];
  s.GETZOOMBOXES(number, windows);
  SetFirstWindow(s, box, number, windows);
}

void SETZNGGRENZ(int32_t& error) {
  KernelServices& s = Services();
  const double lo = s.GETPAR(40);
  const double hi = s.GETPAR(41);
  int32_t number = 1;
  double windows[10][4];
  s.GETZOOMBOXES(number, windows);
  if (hi - lo > 1) {
    const double w[4] = {lo, lo, hi, hi};
    SetFirstWindow(s, w, number, windows);
    error = 0;
    return;
  }
  error = 1;
  s.PUTPAR(40, windows[0][0]);
  s.PUTPAR(41, windows[0][2]);
  s.MELDUNG(1);
}

void VERDFENST(const double& xmin, const double& ymin, const double& xmax, const double& ymax, const double& value,
               int32_t& error) {
  double saved[4];
  std::memcpy(saved, CKONST.window, sizeof saved);
  SETFENSTER(xmin, ymin, xmax, ymax);
  PROJAUSSCHALTER();
  error = 0;
  if (GETANSKD() != 5) {
    int32_t work = 0;
    Services().VERDBERECH(value, error, work);
  }
  SETFENSTER(saved[0], saved[1], saved[2], saved[3]);
}

namespace {

// For a section, the side view whose horizontal axis the current view looks along.
int32_t AxisCode(int32_t current) {
  if (current < 6) return current;
  // Where the view's depth axis points in the world.
  double a[3], b[3];
  ANSWELT(0, 0, 0, a[0], a[1], a[2]);
  ANSWELT(0, 0, 1, b[0], b[1], b[2]);
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  if (std::fabs(dx + 1) <= 1e-6) return 1;
  if (std::fabs(dx - 1) <= 1e-6) return 2;
  if (std::fabs(dy - 1) <= 1e-6) return 3;
  if (std::fabs(dy + 1) <= 1e-6) return 4;
  return current;
}

}  // namespace

int32_t ANSVERGL(const int32_t& code) {
  if (code <= 0 || CBEFEHL.showAllViews == 1) return 1;
  const int32_t current = AxisCode(GETANSKD());
  if (current == code) return 1;
  if (code > kViewCodes) return 0;
  return CBEFEHL.viewFlags[code];
}

int32_t ANSRICHTCODE(const int32_t& code) { return code > 5 ? AxisCode(code) : code; }

void SCHNLINSTIL(const int32_t& mode, int32_t& colour, int32_t& lineType) {
  switch (mode) {
    case 0: colour = 0; lineType = 1; break;
    case 2: colour = 6; lineType = 6; break;
    case 4: colour = 7; lineType = 1; break;
    default:
      colour = Services().IGTPAR(79);
      lineType = Services().IGTPAR(80);
      break;
  }
}

void POLYSUCH(const int32_t& value, int32_t& list) {
  int32_t cursor = CALLG.lists.elementList;
  int32_t obj = 0;
  while (LISNEXT(cursor, obj) != 0) {
    if (obj < 1) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls == 2 && type == 5 && act > 0 && GETATT(obj, 5) == value) list = LISPUSH(list, obj);
  }
}
