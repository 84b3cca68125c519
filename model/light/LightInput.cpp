#include "model/light/LightInput.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/light/light_switch.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "model/light/AoLQuSP.h"
#include "model/light/AoLquFlach.h"
#include "model/light/LightColour.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr double kHalfPi = std::numbers::pi / 2.0;
constexpr int32_t kSelectionSlot = 4;
constexpr int32_t kNothingDefined = 6;

// Kernel parameter numbers (id - 5000).
enum : int32_t {
  kLayer = 7,
  kLightSwitch = 128,
  kLightKind = 494,
  kIntensity = 495,
  kRed = 496,
  kGreen = 497,
  kBlue = 498,
  kSpotAngle = 499,
  kPointAngle = 500,
  kElevation = 501,
  kInclination = 502,
  kSpotRadius = 509,
  kPointRadius = 510,
  kNewColours = 513,
  kNewShape = 514,
  kAreaLength = 735,
  kAreaWidth = 736,
};
constexpr int32_t kOn = 2;

double Par(int32_t n) { return Services().GETPAR(n); }
int32_t IntPar(int32_t n) { return Services().IGTPAR(n); }

int32_t CurrentColour() {
  return Ao::PackLightColour(IntPar(kRed), IntPar(kGreen), IntPar(kBlue), IntPar(kIntensity));
}

Punkt3D LightPosition(double x, double y, double z) {
  Punkt3D p;
  LQUPKTPROJ(x, y, z, p.x, p.y, p.z);
  RPROJSCHR(p.x, p.y, p.z);
  return p;
}

int32_t NewPoint(const Punkt3D& p) {
  int32_t n = 0;
  NEWPKT(p.x, p.y, p.z, n);
  return n;
}

int32_t NewWorldPoint(const Punkt3D& p) {
  int32_t n = 0;
  PKTNEU(p.x, p.y, p.z, n);
  return n;
}

void AddNewLight(int32_t obj) {
  Services().ZEIGELEM(obj, 1);
  ADDOBJ(obj);
  UNDOPUSH(kUndoCreated, LISPUSH(0, obj), 0);
}

// The selection's slot given back unmarked; the list handed in, else the slot's.
int32_t TakeSelection(int32_t list) {
  int32_t taken = 0;
  NIMMMARKLIS(taken, kSelectionSlot);
  return list > 0 ? list : taken;
}

// The pair set symmetric about its midpoint at half its new length along its
// own direction.
void Symmetric(Punkt3D& a, Punkt3D& b, double half) {
  const Punkt3D m = (a + b) * 0.5;
  Punkt3D e = b - a;
  e.Normalize();
  a = m - e * half;
  b = m + e * half;
}

// The last light position picked (the projection mode's memory).
Punkt3D g_lastLightPosition;

int32_t g_lightInputRunning = 0;

}  // namespace

void SetLightInputRunning(int32_t running) { g_lightInputRunning = running != 0 ? 1 : 0; }

int32_t LightInputRunning() { return g_lightInputRunning; }

void LQUPKTPROJ(const double& x, const double& y, const double& z, double& ox, double& oy, double& oz) {
  ox = x, oy = y, oz = z;
  g_lastLightPosition = Punkt3D(x, y, z);
}

void LQUSPEING(const double& x1, const double& y1, const double& x2, const double& y2, int32_t& done) {
  done = 0;
  const double inclination = Par(kInclination);
  const bool upright = GLEICH(std::fabs(inclination), kHalfPi) != 0;
  if (XYGLEICH(x1, y1, x2, y2) && !upright) return;
  const Punkt3D p = LightPosition(x1, y1, Par(kElevation));
  const Punkt3D second = LightPosition(x2, y2, p.z);

  const int32_t kind = IntPar(kLightKind);
  const int32_t layer = IntPar(kLayer);
  double distance = 0, angle = 0;
  if (kind == 1) {
    angle = Par(kSpotAngle);
    distance = Par(kSpotRadius) / std::tan(angle / 2.0);
  } else {
    angle = Par(kPointAngle);
    distance = Par(kPointRadius);
  }
  // q lies behind the light, against its axis.
  Punkt3D q;
  if (upright) {
    q = Punkt3D(p.x, p.y, inclination > 0 ? p.z - distance : p.z + distance);
  } else {
    double dx = 0, dy = 0;
    EINHVEK2D(p.x, p.y, second.x, second.y, dx, dy);
    const double c = std::cos(inclination);
    q = p - Punkt3D(c * dx, c * dy, std::sin(inclination)) * distance;
  }
  const Punkt3D a = kind == 2 ? p : q;
  const Punkt3D b = kind == 2 ? p * 2.0 - q : p;
  const int32_t pa = NewPoint(a);
  const int32_t pb = NewPoint(b);
  int32_t record = 0;
  PUTLQUSP(record, layer, kind, pa, pb, CurrentColour(), angle, 0);
  done = 1;
  if (record <= 0) {
    PKTLOES(pa);
    PKTLOES(pb);
    return;
  }
  int32_t obj = 0;
  NEWOBJ(obj, Ao::LQuSP::kObjClass, Ao::LQuSP::kTypeCode, 1, record);
  AddNewLight(obj);
}

void LQUFLEING(const double& x1, const double& y1, const double& x2, const double& y2) {
  const double inclination = Par(kInclination);
  const Punkt3D p = LightPosition(x1, y1, Par(kElevation));
  const int32_t layer = IntPar(kLayer);
  const double hl = Par(kAreaLength) / 2.0;
  const double hw = Par(kAreaWidth) / 2.0;
  double dx = 0, dy = 0;
  EINHVEK2D(p.x, p.y, x2, y2, dx, dy);
  const Punkt3D l(dx, dy, 0.0);
  const double s = std::sin(inclination);
  const Punkt3D w(-dy * s, dx * s, std::cos(inclination));
  const int32_t corners[4] = {NewPoint(p - l * hl - w * hw), NewPoint(p + l * hl - w * hw),
                              NewPoint(p + l * hl + w * hw), NewPoint(p - l * hl + w * hw)};
  int32_t obj = 0;
  PUTLQUFLACH(obj, layer, 3, CurrentColour(), corners, 0);
  if (obj > 0) AddNewLight(obj);
}

void LQUFLNEU(const int32_t& obj, int32_t& made) {
  made = 0;
  int32_t cls = 0, type = 0, act = 0, record = 0;
  GETOBJ(obj, cls, type, act, record);
  if (cls != Ao::LquFlach::kObjClass || type != Ao::LquFlach::kTypeCode) return;
  int32_t layer = 0, state = 0, colour = 0, corners[4] = {}, number = 0;
  GETLQUFLACH(record, layer, state, colour, corners, number);
  if (IntPar(kNewColours) != 1) colour = CurrentColour();
  if (IntPar(kNewShape) == kOn) {
    const double hl = Par(kAreaLength) / 2.0;
    const double hw = Par(kAreaWidth) / 2.0;
    Punkt3D c[4];
    for (int i = 0; i < 4; ++i) PktMemGetPunkt(corners[i], c[i]);
    Symmetric(c[0], c[1], hl);
    Symmetric(c[2], c[3], hl);
    Symmetric(c[0], c[3], hw);
    Symmetric(c[1], c[2], hw);
    for (int i = 0; i < 4; ++i) corners[i] = NewWorldPoint(c[i]);
  } else {
    for (int32_t corner : corners) PKTREF(corner);
  }
  PUTLQUFLACH(made, layer, state, colour, corners, 0);
}

void LQUNEU(int32_t& list) {
  const int32_t old = TakeSelection(list);
  list = 0;
  if (old <= 0) {
    Services().MELDUNG(kNothingDefined);
    return;
  }
  const int32_t colour = CurrentColour();
  int32_t fresh = 0;
  for (int32_t cursor = old, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj < 1) continue;
    int32_t cls = 0, type = 0, act = 0, record = 0;
    GETOBJ(obj, cls, type, act, record);
    int32_t made = 0;
    if (cls == Ao::LquFlach::kObjClass && type == Ao::LquFlach::kTypeCode) {
      LQUFLNEU(obj, made);
    } else {
      int32_t layer = 0, kind = 0, pa = 0, pb = 0, ownColour = 0, number = 0;
      double angle = 0;
      GETLQUSP(record, layer, kind, pa, pb, ownColour, angle, number);
      Punkt3D a, b;
      PktMemGetPunkt(pa, a);
      PktMemGetPunkt(pb, b);
      const int32_t newColour = IntPar(kNewColours) == 1 ? ownColour : colour;
      if (IntPar(kNewShape) == kOn) {
        Punkt3D u = b - a;
        u.Normalize();
        if (std::abs(kind) == 1) {
          angle = Par(kSpotAngle);
          a = b - u * (Par(kSpotRadius) / std::tan(angle / 2.0));
        } else {
          angle = Par(kPointAngle);
          b = a + u * Par(kPointRadius);
        }
      }
      int32_t newRecord = 0;
      PUTLQUSP(newRecord, layer, kind, NewWorldPoint(a), NewWorldPoint(b), newColour, angle, 0);
      if (newRecord > 0) NEWOBJ(made, cls, type, 1, newRecord);
    }
    if (made >= 1) fresh = LISPUSH(fresh, made);
  }
  AUSOBJLIS(old);
  ADDOBJLIS(fresh);
  for (int32_t cursor = fresh, obj = 0; LISNEXT(cursor, obj) != 0;) Services().ZEIGELEM(obj, 1);
  UNDOPUSH(kUndoReplaced, fresh, old);
}

void LQUEINAUS(int32_t& list) {
  int32_t rest = TakeSelection(list);
  list = 0;
  if (rest <= 0) return;
  const int32_t mode = IntPar(kLightSwitch);
  int32_t collected = 0;
  while (rest > 0) {
    int32_t obj = 0;
    rest = LISPOP(rest, obj);
    if (obj < 1) continue;
    const int32_t state = GETATT(obj, 22);
    if (mode == 1 ? state < 0 : state > 0) collected = LISPUSH(collected, obj);
  }
  if (collected <= 0) return;
  LQUEINAUSUNDO(collected);
  UNDOPUSH(kUndoLightSwitch, collected, 0);
}
