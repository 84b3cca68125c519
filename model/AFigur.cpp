#include "model/AFigur.h"

#include "kernel/plane_geometry.h"
#include "model/AoArc.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/AoPoint.h"
#include "model/KernelAccess.h"
#include "app/DebugLog.h"
#include "app/MessageService.h"
#include "geom/PlaneIntersect.h"
#include "geom/Trafo3D.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numbers>

namespace {

// The unknown-subtype report: a box titled with the method, a line in the log.
void ReportUnknownSubtype(const char* title, const char* boxText, const char* logText) {
  BoxRequest req;
  req.kind = BoxKind::Warning;
  req.text = boxText;
  req.caption = title;
  if (MessageService* service = GetMessageService())
    service->ShowBox(req);
  else
    std::fprintf(stderr, "%s: %s\n", title, boxText);
  DebugLog("%s", logText);
}

bool IsLineLike(int32_t subtype) { return subtype == AFigur::kLine || subtype == AFigur::kBogen4P; }
bool IsArc(int32_t subtype) { return subtype >= AFigur::kArcCcw && subtype <= AFigur::kCircle; }

}  // namespace

void AFigur::Reset() {
  objNr = 0;
  subtype = 0;
  pen = 1;
  lineType = 1;
  for (int32_t& n : pointNr) n = 0;
}

int AFigur::UsedSlots(int slots[4]) const {
  switch (subtype) {
    case kLine:
      slots[0] = 0;
      slots[1] = 1;
      return 2;
    case kPoint:
      slots[0] = 0;
      return 1;
    case kArcCcw:
    case kArcCw:
    case kCircle:
      slots[0] = 0;
      slots[1] = 1;
      slots[2] = 2;
      return 3;
    case kBogen4P:
      slots[0] = 0;
      slots[1] = 1;
      slots[2] = 3;
      slots[3] = 4;
      return 4;
    default:
      return 0;
  }
}

void AFigur::MulMat(const Trafo3D* matrix) {
  if (!matrix) return;
  int slots[4];
  const int n = UsedSlots(slots);
  if (n == 0) {
    char box[96], log[96];
    std::snprintf(box, sizeof box, "AFigur::MulMat subtype unbekannt: %d", subtype);
    std::snprintf(log, sizeof log, "AFigur::MulMat:  subtype: %d\n", subtype);
    ReportUnknownSubtype("AFigur::MulMat", box, log);
    return;
  }
  for (int i = 0; i < n; ++i) {
    const Punkt3D p = pt[slots[i]];
    matrix->TransformPunkt(p, pt[slots[i]]);
  }
}

void AFigur::GetFDataMulMat(int32_t obj, const Trafo3D* matrix) {
  GetFData(obj, 1);
  MulMat(matrix);
}

void AFigur::LoadCoordinates() {
  for (int i = 0; i < kSlots; ++i)
    if (pointNr[i] > 0) PktMemGetPunkt(pointNr[i], pt[i]);
}

double AFigur::Radius() const { return IsArc(subtype) ? DistPunkt3D(pt[2], pt[0]) : 0.0; }

double AFigur::Length() const {
  if (IsLineLike(subtype)) return Distance(pt[0], pt[1]);
  if (subtype == kArcCcw || subtype == kArcCw) {
    const double r = DistPunkt3D(pt[2], pt[0]);
    if (r < 1e-6) return 0.0;
    const double x = std::min(1.0, Distance(pt[0], pt[1]) / (2.0 * r));
    double sweep = 2.0 * std::asin(x);
    double s = SideOfLine2D(pt[2].x, pt[2].y, pt[0].x, pt[0].y, pt[1].x, pt[1].y);
    if (subtype == kArcCw) s = -s;
    if (s > 0.0) sweep = 2.0 * std::numbers::pi - sweep;
    return sweep * r;
  }
  if (subtype == kCircle) return 2.0 * std::numbers::pi * DistPunkt3D(pt[2], pt[0]);
  return 0.0;
}

int AFigur::Offset(double distance, AFigur& out) const {
  out = *this;
  double d = distance;
  switch (subtype) {
    case kLine: {
      double nx = 1.0, ny = 0.0;
      int32_t err = 0;
      NORMVEK2D(pt[0].x, pt[0].y, pt[1].x, pt[1].y, 1, nx, ny, err);
      const Punkt3D shift(nx * d, ny * d, 0.0);
      out.pt[0] += shift;
      out.pt[1] += shift;
      return 1;
    }
    case kArcCw:
      d = -d;
      [[fallthrough]];
    case kArcCcw:
    case kCircle: {
      if (d < 0.0 && DistPunkt3D(pt[2], pt[0]) < -d) return 0;
      double ux, uy;
      UnitDir2D(pt[2].x, pt[2].y, pt[0].x, pt[0].y, ux, uy);
      out.pt[0].x += d * ux;
      out.pt[0].y += d * uy;
      UnitDir2D(pt[2].x, pt[2].y, pt[1].x, pt[1].y, ux, uy);
      out.pt[1].x += d * ux;
      out.pt[1].y += d * uy;
      return 1;
    }
    default:
      return 0;
  }
}

int AFigur::InSweep(const Punkt3D& p) const {
  switch (subtype) {
    case kLine:
    case kBogen4P:
      return InBox2D(p, pt[0], pt[1]);
    case kArcCcw:
      return SideOfLine2D(p.x, p.y, pt[0].x, pt[0].y, pt[1].x, pt[1].y) >= 0.0 ? 1 : 0;
    case kArcCw:
      return SideOfLine2D(p.x, p.y, pt[1].x, pt[1].y, pt[0].x, pt[0].y) >= 0.0 ? 1 : 0;
    case kCircle:
      return 1;
    default:
      return 0;
  }
}

int AFigur::IsBetween(const Punkt3D& p, const Punkt3D& limit) const {
  const Punkt3D& s = pt[0];
  switch (subtype) {
    case kLine:
    case kBogen4P: {
      const double lo = 1e-12;
      const bool inX = p.x >= std::min(limit.x, s.x) - lo && p.x <= std::max(limit.x, s.x) + lo;
      const bool inY = p.y >= std::min(limit.y, s.y) - lo && p.y <= std::max(limit.y, s.y) + lo;
      return inX && inY ? 1 : 0;
    }
    case kArcCcw:
    case kCircle:
    case kArcCw: {
      if (limit.IsEqualTol2D(s)) return 0;
      if (p.IsEqualTol2D(s)) return 1;
      const double side = SideOfLine2D(limit.x, limit.y, s.x, s.y, p.x, p.y);
      return (subtype == kArcCw ? side >= 0.0 : side <= 0.0) ? 1 : 0;
    }
    default:
      return 1;
  }
}

int AFigur::Side(double x, double y) const {
  if (IsLineLike(subtype)) return PKTSEITE(x, y, pt[0].x, pt[0].y, pt[1].x, pt[1].y);
  if (!IsArc(subtype)) return 0;
  const double dp = Dist2D(x, y, pt[2].x, pt[2].y);
  const double ds = Dist2D(pt[0].x, pt[0].y, pt[2].x, pt[2].y);
  if (NearlyEqual(dp, ds)) return 0;
  const int side = dp > ds ? 1 : -1;
  return subtype == kArcCw ? -side : side;
}

namespace {

// Figure intersection of the input geometry for two carriers: kinds 1 and 10
// are unbounded lines through (x0, y0) and (x1, y1), every other kind the full
// circle about (x2, y2) through (x0, y0). Stands in for that module's routine
// until it serves carriers.
struct Carrier {
  bool line;
  Vektor2 a, b;  // line points
  Vektor2 c;     // centre
  double r;
};

Carrier MakeCarrier(const AFigur& f) {
  Carrier k;
  k.line = IsLineLike(f.subtype);
  k.a = {f.pt[0].x, f.pt[0].y};
  k.b = {f.pt[1].x, f.pt[1].y};
  k.c = {f.pt[2].x, f.pt[2].y};
  k.r = Vektor2Distance(k.c, k.a);
  return k;
}

int IntersectFigureCarriers(const Carrier& a, const Carrier& b, Vektor2& p1, Vektor2& p2) {
  if (a.line && b.line) {
    double x, y, z;
    const int r = IntersectLines2D(a.a.x, a.a.y, 0.0, a.b.x, a.b.y, 0.0, b.a.x, b.a.y, b.b.x, b.b.y, x, y, z);
    if (r == 1) p1 = p2 = {x, y};
    return r;
  }
  if (a.line) return IntersectLineCircle(a.a, a.b, b.c, b.r, p1, p2, 0);
  if (b.line) return IntersectLineCircle(b.a, b.b, a.c, a.r, p1, p2, 0);
  if (Vektor2Equal(a.c, b.c)) return NearlyEqual(a.r, b.r) ? -1 : 0;
  return IntersectCircles(a.c, a.r, b.c, b.r, p1, p2);
}

}  // namespace

void AFigur::IntersectCarriers(const AFigur& a, const AFigur& b, Punkt3D& p1, Punkt3D& p2, int& count) {
  p1.z = p2.z = a.pt[0].z;
  Vektor2 v1{p1.x, p1.y}, v2{p2.x, p2.y};
  count = IntersectFigureCarriers(MakeCarrier(a), MakeCarrier(b), v1, v2);
  p1.x = v1.x;
  p1.y = v1.y;
  p2.x = v2.x;
  p2.y = v2.y;
}

namespace {

// Keeps the points that lie on f (snapping near misses to its ends). Returns
// false when the only point fails and stopAtLoneMiss is set.
bool KeepOnFigure(const AFigur& f, Punkt3D& p1, Punkt3D& p2, int& n, bool stopAtLoneMiss) {
  const auto keep = [&](Punkt3D& p) {
    if (f.InSweep(p)) return true;
    if (p.IsEqualTol2D(f.pt[0])) {
      p = f.pt[0];
      return true;
    }
    if (p.IsEqualTol2D(f.pt[1])) {
      p = f.pt[1];
      return true;
    }
    return false;
  };
  if (n >= 2 && !keep(p2)) n = 1;
  if (n >= 1 && !keep(p1)) {
    if (n == 1 && stopAtLoneMiss) return false;
    if (n == 2) p1 = p2;
    --n;
  }
  return true;
}

}  // namespace

int AFigurIntersect(int mode, const AFigur& a, const AFigur& b, const Punkt3D& ref, Punkt3D& out) {
  Punkt3D p1, p2;
  int n = 0;
  AFigur::IntersectCarriers(a, b, p1, p2, n);
  const Punkt3D& s = a.pt[0];
  const Punkt3D& e = a.pt[1];
  if ((mode & 1) && n >= 1 && !NearlyEqual(s.z, e.z)) {
    const auto lift = [&](Punkt3D& p) {
      if (std::fabs(e.x - s.x) > std::fabs(e.y - s.y))
        p.z = s.z + (p.x - s.x) / (e.x - s.x) * (e.z - s.z);
      else if (e.y - s.y != 0.0)
        p.z = s.z + (p.y - s.y) / (e.y - s.y) * (e.z - s.z);
    };
    lift(p1);
    if (n >= 2) lift(p2);
  }
  if (mode & 2) KeepOnFigure(a, p1, p2, n, false);
  if ((mode & 4) && !KeepOnFigure(b, p1, p2, n, true)) return 0;
  if (n >= 2 && Distance2D(p2, ref) < Distance2D(p1, ref)) p1 = p2;
  if (n < 1) return 0;
  out = p1;
  return 1;
}

namespace {

void Report(const char* title, const char* boxFormat, const char* logFormat, int32_t a, int32_t b, bool two) {
  char box[128], log[128];
  if (two) {
    std::snprintf(box, sizeof box, boxFormat, a, b);
    std::snprintf(log, sizeof log, logFormat, a, b);
  } else {
    std::snprintf(box, sizeof box, boxFormat, a);
    std::snprintf(log, sizeof log, logFormat, a);
  }
  ReportUnknownSubtype(title, box, log);
}

// A record field of a figure kind and the carrier's slot it belongs to.
struct SlotField {
  int slot;
  int32_t* field;
};

// The pen, the line type and the points of the slots between the carrier
// and a record of its kind, either way.
template <class Kind>
void Exchange(AFigur& f, Kind& record, bool toRecord, std::initializer_list<SlotField> slots) {
  if (toRecord) {
    record.pen = f.pen;
    record.lineType = f.lineType;
    for (const SlotField& s : slots) *s.field = f.pointNr[s.slot];
  } else {
    f.pen = record.pen;
    f.lineType = record.lineType;
    for (const SlotField& s : slots) f.pointNr[s.slot] = *s.field;
  }
}

// Each kind's fields against the slots (see AFigur).
void Exchange(AFigur& f, Ao::Line& line, bool toRecord) {
  Exchange(f, line, toRecord, {{0, &line.points[0]}, {1, &line.points[1]}});
}

void Exchange(AFigur& f, Ao::Point& point, bool toRecord) {
  Exchange(f, point, toRecord, {{0, &point.point}});
  if (!toRecord) f.pointNr[1] = point.point;
}

void Exchange(AFigur& f, Ao::Arc& arc, bool toRecord) {
  Exchange(f, arc, toRecord, {{0, &arc.start}, {1, &arc.end}, {2, &arc.centre}});
  if (toRecord) arc.type = f.subtype;
}

void Exchange(AFigur& f, Ao::Bogen4P& b, bool toRecord) {
  Exchange(f, b, toRecord, {{0, &b.first}, {1, &b.fourth}, {3, &b.second}, {4, &b.third}});
}

template <class Kind, class Use>
void WithRecord(ObjRef* ref, Use& use) {
  if (ref) {
    Kind record(ref);
    use(record);
  } else {
    Kind record;
    use(record);
  }
}

// Calls use with the record of the subtype's kind: the one of ref, or a new
// one for none. False for a subtype that is no figure kind.
template <class Use>
bool OnRecord(int32_t subtype, ObjRef* ref, Use use) {
  switch (subtype) {
    case AFigur::kLine: WithRecord<Ao::Line>(ref, use); return true;
    case AFigur::kPoint: WithRecord<Ao::Point>(ref, use); return true;
    case AFigur::kArcCcw:
    case AFigur::kArcCw:
    case AFigur::kCircle: WithRecord<Ao::Arc>(ref, use); return true;
    case AFigur::kBogen4P: WithRecord<Ao::Bogen4P>(ref, use); return true;
    default: return false;
  }
}

// A new object of the filled record.
int32_t Create(Ao::Line& line) { return line.Create(); }
int32_t Create(Ao::Point& point) { return point.Create(); }
int32_t Create(Ao::Arc& arc) { return arc.CreateObject(); }
int32_t Create(Ao::Bogen4P& b) { return b.CreateObject(); }

}  // namespace

void AFigur::GetFData(int32_t obj, int32_t withCoordinates) {
  Reset();
  objNr = obj;
  ObjRef ref(obj, 0);
  if (ref.objClass != 1) return;
  subtype = ref.typeCode;
  if (!OnRecord(subtype, &ref, [this](auto& record) { Exchange(*this, record, false); })) {
    Report("AFigur::GetFData", "AFigur::GetFData (%d) subtype unbekannt: %d", "AFigur::GetFData (%d):  subtype: %d\n",
           obj, subtype, true);
    return;
  }
  if (withCoordinates) LoadCoordinates();
}

int32_t AFigur::PutFObjekt(int32_t newPoints) {
  int slots[4];
  const int used = UsedSlots(slots);
  if (used == 0) {
    Report("AFigur::PutFObjekt", "AFigur::PutFObjekt subtype unbekannt: %d", "AFigur::PutFObjekt:  subtype: %d\n",
           subtype, 0, false);
    objNr = 0;
    return 0;
  }
  if (newPoints) {
    for (int i = 0; i < used; ++i) {
      const int s = slots[i];
      if (subtype == kCircle && s == 1) continue;
      pointNr[s] = PktMemNew(pt[s].x, pt[s].y, pt[s].z);
    }
    if (subtype == kCircle) {
      // The full circle ends where it starts: one point, held twice.
      pointNr[1] = pointNr[0];
      PktMemAddRef(pointNr[0], 1, 1);
    }
  }
  OnRecord(subtype, nullptr, [this](auto& record) {
    Exchange(*this, record, true);
    objNr = Create(record);
  });
  return objNr;
}

int32_t AFigur::Duplikat() {
  int slots[4];
  const int used = UsedSlots(slots);
  if (used == 0)
    Report("AFigur::Duplikat", "AFigur::Duplikat subtype unbekannt: %d", "AFigur::Duplikat:  subtype: %d\n", subtype, 0,
           false);
  for (int i = 0; i < used; ++i)
    if (pointNr[slots[i]] > 0) PktMemAddRef(pointNr[slots[i]], 1, 1);
  return PutFObjekt(0);
}

void AFigur::UpdateFData() {
  ObjRef ref(objNr, 0);
  const auto rewrite = [this](auto& record) {
    Exchange(*this, record, true);
    record.Update();
  };
  if (!OnRecord(subtype, &ref, rewrite))
    Report("AFigur::UpdateFData", "AFigur::UpdateFData subtype unbekannt: %d", "AFigur::UpdateFData:  subtype: %d\n",
           subtype, 0, false);
}

int32_t DUPFIG(const int32_t& obj, int32_t& newObj) {
  AFigur f(obj, 1);
  newObj = f.Duplikat();
  return newObj;
}

int32_t DUPFIGLIS(const int32_t& list, int32_t& newList) {
  int32_t result = 0;
  int32_t cursor = list, value = 0;
  AFigur f;
  while (MemListNext(cursor, value) != 0) {
    f.GetFData(value, 1);
    result = LISPUSH(result, f.Duplikat());
  }
  REVLIS(result);
  newList = result;
  return result;
}
