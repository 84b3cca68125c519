#include "kernel/manipulation.h"

#include <cmath>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/copy_move.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

int32_t g_refMarker = 0;

// The input helper list that holds the mirror axis.
int32_t& AxisList() { return CALLG.auxGeo[1]; }

void SetIdentity3(double* m) {
  for (int i = 0; i < 9; ++i) m[i] = (i % 4 == 0) ? 1.0 : 0.0;
}

// m := f x m.
void ApplyLeft(const double* f, double* m) {
  double r[9];
  MATMUL3(f, m, r);
  for (int i = 0; i < 9; ++i) m[i] = r[i];
}

void Translation(double dx, double dy, double* m) {
  SetIdentity3(m);
  m[6] = dx;
  m[7] = dy;
}

void SetMarker(double x, double y, double z) {
  int32_t slot = 0;
  MARKPKTSETZ(x, y, z, slot);
  g_refMarker = slot;
  CALLG.manip.moveMarkerSlot = slot;
}

// The reference point from the marker (view coordinates); false without one.
bool ReferencePoint(double& x, double& y, double& z) {
  if (g_refMarker < 1) return false;
  int32_t point = 0;
  GETMARKPKT(g_refMarker, point);
  if (point < 1) return false;
  GETPKT(point, x, y, z);
  return true;
}

struct Transform {
  double angle = 0.0, scaleX = 1.0, scaleY = 1.0;
  int32_t mirror = 0;
};

Transform ReadTransform() {
  KernelServices& s = Services();
  Transform t;
  t.angle = s.GETPAR(24);
  t.scaleX = s.GETPAR(25);
  t.scaleY = s.GETPAR(26);
  t.mirror = s.IGTPAR(27) - 1;
  if (t.mirror < 0 || t.mirror > 3) t.mirror = 0;
  return t;
}

// The move in one undo block; pointValues false records the mirror's
// (mode, 0, 0) in place of the two points.
void MoveInBlock(int32_t& list, double rx, double ry, double rz, double tx, double ty, const Transform& t,
                 bool pointValues, bool markerAtTarget) {
  KernelServices& s = Services();
  UNDOANF();
  int32_t journal = 0, error = 0;
  VERSCHIEBEN(list, journal, rx, ry, tx, ty, t.angle, t.scaleX, t.scaleY, t.mirror, error);
  PUTMARKLIS(list, 4);
  if (error != 0) {
    UNDOENDE();
    s.MELDUNG(error);
    if (markerAtTarget) SetMarker(tx, ty, rz);
    return;
  }
  const int32_t offset = s.IGTPAR(60);
  if (offset != 0) {
    const int32_t copy = LISPUSH(KOPLIS(list), offset);
    UNDOPUSH(kUndoLayerAssigned, copy, 0);
    s.PUTPAR(60, 0.0);
  }
  const int32_t materials = TakeAreaMaterialJournal();
  if (materials > 0) UNDOPUSH(kUndoAreaMaterials, materials, 0);
  journal = LISPUSH(journal, t.mirror);
  int32_t base = 0, target = 0;
  if (pointValues) {
    NEWPKT(rx, ry, rz, base);
    NEWPKT(tx, ty, rz, target);
  }
  journal = LISPUSH(journal, base);
  journal = LISPUSH(journal, target);
  UNDOPUSH(kUndoMoved, journal, KOPLIS(list));
  UNDOENDE();
  BEMAZEIGLIS(list, 1);
  UNDOEINGSTAT(-1);
  if (markerAtTarget) SetMarker(tx, ty, rz);
}

// The axis line taken off the helper list: its points A and B, the line deleted.
bool TakeAxis(double& ax, double& ay, double& az, double& bx, double& by, double& bz) {
  int32_t& axis = AxisList();
  if (axis < 1) return false;
  int32_t line = 0;
  axis = LISPOP(axis, line);
  DELLIS(axis);
  if (line < 1) return false;
  Services().ZEIGELEM(line, 0);
  int32_t subtype = 0, pen = 0, lineType = 0, points[2] = {0, 0};
  Records().getFig(line, subtype, pen, lineType, points, 2);
  GETPKT(points[0], ax, ay, az);
  GETPKT(points[1], bx, by, bz);
  LOESOBJ(line);
  return true;
}

// The mirror mode of the axis; B moves onto A for the axis-parallel modes.
int32_t AxisMode(double ax, double ay, double& bx, double& by) {
  if (GLEICH(ay, by) != 0) {
    bx = ax;
    by = ay;
    return 1;
  }
  if (GLEICH(ax, bx) != 0) {
    bx = ax;
    by = ay;
    return 2;
  }
  return 4;
}

}  // namespace

void MATMUL3(const double* a, const double* b, double* c) {
  double r[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += a[i + 3 * k] * b[k + 3 * j];
      r[i + 3 * j] = s;
    }
  for (int i = 0; i < 9; ++i) c[i] = r[i];
}

void DREHMAT2D(const double& angle, double* m) {
  m[0] = std::cos(angle);
  m[3] = std::sin(angle);
  m[1] = -std::sin(angle);
  m[4] = std::cos(angle);
}

void SKALMAT2D(const double& sx, const double& sy, double* m) {
  m[0] = sx;
  m[4] = sy;
}

void TRAF2DMAT(const double& x1, const double& y1, const double& x2, const double& y2, const double& angle,
               double& scaleX, double& scaleY, const int32_t& mirror, double* matrix, int32_t& identity) {
  if (!(scaleX > 0.0)) scaleX = 1.0;
  if (!(scaleY > 0.0)) scaleY = 1.0;
  SetIdentity3(matrix);
  identity = 1;
  if (XYGLEICH(x1, y1, x2, y2) != 0 && angle == 0.0 && scaleX == 1.0 && scaleY == 1.0 && mirror == 0) return;
  identity = 0;
  double f[9];
  Translation(-x1, -y1, matrix);
  SetIdentity3(f);
  SKALMAT2D(scaleX, scaleY, f);
  ApplyLeft(f, matrix);
  SetIdentity3(f);
  switch (mirror) {
    case 1:
      f[4] = -1;
      break;
    case 2:
      f[0] = -1;
      break;
    case 3:
      f[0] = -1;
      f[4] = -1;
      break;
    case 4: {
      const double beta = std::atan2(y2 - y1, x2 - x1);
      f[0] = std::cos(2 * beta);
      f[3] = std::sin(2 * beta);
      f[1] = std::sin(2 * beta);
      f[4] = -std::cos(2 * beta);
      break;
    }
    default:
      break;
  }
  ApplyLeft(f, matrix);
  SetIdentity3(f);
  DREHMAT2D(-angle, f);
  ApplyLeft(f, matrix);
  if (mirror == 4) Translation(x1, y1, f);
  else Translation(x2, y2, f);
  ApplyLeft(f, matrix);
}

int32_t ManipulationMarker() { return g_refMarker; }

void MANPREFSETZ(const double& x, const double& y) {
  MANPREFLOES();
  double px = x, py = y;
  RPROJSCHR(px, py, 0.0);
  SetMarker(px, py, 0.0);
}

void MANPREFHOLE(double& x, double& y) {
  double px = 0, py = 0, pz = 0;
  if (!ReferencePoint(px, py, pz)) return;
  PROJPKT(px, py, pz);
  x = px;
  y = py;
}

void MANPREFLOES() {
  if (g_refMarker > 0) MARKPKTLOES(g_refMarker);
  g_refMarker = 0;
  CALLG.manip.moveMarkerSlot = 0;
}

void MANPPARINIT() {
  KernelServices& s = Services();
  s.PUTPAR(24, 0.0);
  s.PUTPAR(25, 1.0);
  s.PUTPAR(26, 1.0);
  s.PUTPAR(27, 1.0);
  s.PUTPAR(60, 0.0);
  // A marker left over is taken off the screen rather than forgotten.
  MANPREFLOES();
}

void MANPVERAUSF(int32_t& list, const double& x, const double& y) {
  double rx = 0, ry = 0, rz = 0;
  if (!ReferencePoint(rx, ry, rz)) return;
  MANPREFLOES();
  double tx = x, ty = y;
  RPROJSCHR(tx, ty, rz);
  MoveInBlock(list, rx, ry, rz, tx, ty, ReadTransform(), true, true);
}

void MANPKOPAUSF(int32_t& list, const double& x, const double& y) {
  double rx = 0, ry = 0, rz = 0;
  if (!ReferencePoint(rx, ry, rz)) return;
  double tx = x, ty = y;
  RPROJSCHR(tx, ty, rz);
  const Transform t = ReadTransform();
  int32_t copies = 0, error = 0;
  KOPIEREN(list, copies, rx, ry, tx, ty, t.angle, t.scaleX, t.scaleY, t.mirror, error);
  PUTMARKLIS(list, 4);
  if (error == 0) UNDOEINGSTAT(-1);
  else Services().MELDUNG(error);
}

void MANPACHSE(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& error) {
  error = 1;
  if (XYGLEICH(x1, y1, x2, y2) != 0) return;
  int32_t points[2] = {0, 0};
  NEWPKT(x1, y1, 0.0, points[0]);
  NEWPKT(x2, y2, 0.0, points[1]);
  const int32_t line = Records().putLine(7, 1, points);
  Services().ZEIGELEM(line, 1);
  MANPACHSELOES();
  AxisList() = LISPUSH(0, line);
  error = 0;
}

void MANPACHSELOES() {
  int32_t& axis = AxisList();
  if (axis < 1) return;
  Services().ZEIGHILFSGEO(0);
  int32_t value = 0;
  while (axis > 0) {
    axis = LISPOP(axis, value);
    if (value > 0) {
      Services().ZEIGELEM(value, 0);
      LOESOBJ(value);
    }
  }
}

void MANPSVERAUSF(int32_t& list) {
  double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
  if (!TakeAxis(ax, ay, az, bx, by, bz)) return;
  Transform t;
  t.mirror = AxisMode(ax, ay, bx, by);
  MoveInBlock(list, ax, ay, az, bx, by, t, false, false);
}

void MANPSKOPAUSF(int32_t& list) {
  double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
  if (!TakeAxis(ax, ay, az, bx, by, bz)) return;
  const int32_t mode = AxisMode(ax, ay, bx, by);
  int32_t copies = 0, error = 0;
  KOPIEREN(list, copies, ax, ay, bx, by, 0.0, 1.0, 1.0, mode, error);
  PUTMARKLIS(list, 4);
  if (error == 0) UNDOEINGSTAT(-1);
  else Services().MELDUNG(error);
}
