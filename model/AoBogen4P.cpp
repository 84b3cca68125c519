#include "model/AoBogen4P.h"

#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "model/AoArc.h"
#include "kernel/points.h"
#include "model/AoLine.h"
#include "model/FigurePoints.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cmath>
#include <utility>

namespace Ao {

namespace {

int32_t Replacement(int32_t n) { return n > 0 ? PKTGETTAG(n) : 0; }

}  // namespace

void Bogen4P::Fields(RecordIO& io) {
  Geo::Fields(io);
  io.Field<16>(first);
  io.Field<20>(second);
  io.Field<24>(third);
  io.Field<28>(fourth);
  io.Field<32>(dCentre);
  io.Field<36>(dAxis1);
  io.Field<40>(dAxis2);
  io.Field<44>(state);
}

void Bogen4P::Dump(VisitorDump& visitor) {
  Geo::Dump(visitor);
  if (const auto dumpPoint = GetModelVisitorOps().dumpPoint)
    for (int32_t* p : {&first, &fourth, &second, &third}) dumpPoint(visitor, *p);
}

void Bogen4P::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setColourLineType || ops.setColourLineType(visitor, pen, lineType) == 0) return;
  const ArcDrawOps& arcOps = GetArcDrawOps();
  const bool asArc = arcOps.fourPointArcsAsArcs && arcOps.fourPointArcsAsArcs(visitor) != 0;
  if (asArc && state >= 0) {
    if (state == kNotDerived) Derive();
    if (state == kDerived && arcOps.ellipticArc3D) {
      Punkt3D c, a1, a2, s, e;
      PktMemGetPunkt(dCentre, c);
      PktMemGetPunkt(dAxis1, a1);
      PktMemGetPunkt(dAxis2, a2);
      PktMemGetPunkt(first, s);
      PktMemGetPunkt(fourth, e);
      arcOps.ellipticArc3D(visitor, c, s, e, a1 - c, a2 - c, 0, first, fourth);
      return;
    }
    if (state == kDerived) return;
  }
  if (ops.line3D) ops.line3D(visitor, first, fourth);
}

int Bogen4P::HeldPoints(int32_t points[7]) const {
  int n = 0;
  for (int32_t p : {first, second, third, fourth, dCentre, dAxis1, dAxis2})
    if (p > 0) points[n++] = p;
  return n;
}

int32_t Bogen4P::Release() {
  int32_t points[7];
  return figure::Release(*this, points, HeldPoints(points));
}

int32_t Bogen4P::CreateObject() { return figure::Create(*this, kTypeCode); }

int32_t Bogen4P::Insert() {
  int32_t points[7];
  return figure::Insert(*this, points, HeldPoints(points), kTypeCode);
}

void Bogen4P::Skip(CadFile& file) { figure::Skip(file, 4); }

void Bogen4P::DropDerived() {
  for (int32_t* p : {&dCentre, &dAxis1, &dAxis2}) {
    if (*p > 0) PktMemRelease(*p, 1, 1);
    *p = 0;
  }
  state = kNotDerived;
}

int32_t Bogen4P::Derive() {
  if (state != kNotDerived) return state;
  Punkt3D p[4];
  const int32_t numbers[4] = {first, second, third, fourth};
  for (int i = 0; i < 4; ++i)
    if (numbers[i] > 0) PktMemGetPunkt(numbers[i], p[i]);
  Punkt3D o, a1, a2;
  state = DeriveBogen4PCircle(p, o, a1, a2);
  if (state == kDerived) {
    dCentre = PktMemNew(o.x, o.y, o.z);
    dAxis1 = PktMemNew(o.x + a1.x, o.y + a1.y, o.z + a1.z);
    dAxis2 = PktMemNew(o.x + a2.x, o.y + a2.y, o.z + a2.z);
  }
  Update();
  return state;
}

int32_t DeriveBogen4PCircle(const Punkt3D p[4], Punkt3D& centre, Punkt3D& axis1, Punkt3D& axis2) {
  const Punkt3D m1 = (p[0] + p[2]) * 0.5;
  const Punkt3D m2 = (p[3] + p[1]) * 0.5;
  Punkt3D o;
  if (IntersectLines3D(p[1], m1, p[2], m2, o) != 1) return Bogen4P::kNoCircle;
  const double r = Distance(o, p[0]);
  if (!NearlyEqual(Distance(o, p[2]), r) || !NearlyEqual(Distance(o, p[3]), r) || !NearlyEqual(Distance(o, p[1]), r))
    return Bogen4P::kNoCircle;
  // The plane's normal in the arc's turning sense: from the start to the
  // second point (a third of the sweep, never half a turn or more, so that
  // half circles and longer arcs keep their sense).
  Punkt3D n = Cross(p[0] - o, p[1] - o);
  if (n.Length() < kKoordTol * r) return Bogen4P::kNoCircle;
  n.Normalize();
  if (std::fabs(n.z) <= 1.0 - 1e-6) {
    axis1 = Cross(n, Punkt3D(0, 0, 1));
    axis1.Normalize();
    axis1 *= r;
    axis2 = Cross(n, axis1);
  } else {
    axis1 = Punkt3D(r, 0, 0);
    axis2 = n.z > 0.0 ? Punkt3D(0, r, 0) : Punkt3D(0, -r, 0);
  }
  centre = o;
  return Bogen4P::kDerived;
}

}  // namespace Ao

void BOG4PPOLY(const int32_t& record, int32_t& lastPoint, int32_t& count) {
  if (count >= kPolylineMax - 1) return;
  int32_t pen = 0, lineType = 0, points[4] = {};
  GETBOGEN4P(record, pen, lineType, points);
  AppendPolylineFigure(points[0], points[3], pen, lineType, lastPoint, count);
}

void GETBOGEN4P(const int32_t& handle, int32_t& pen, int32_t& lineType, int32_t* points) {
  Ao::ByHandle<Ao::Bogen4P> b(handle);
  pen = b.object.pen;
  lineType = b.object.lineType;
  points[0] = b.object.first;
  points[1] = b.object.second;
  points[2] = b.object.third;
  points[3] = b.object.fourth;
}

int32_t PUTBOGEN4P(int32_t& obj, const int32_t& pen, const int32_t& lineType, const int32_t* points) {
  Ao::Bogen4P b;
  b.pen = static_cast<int16_t>(pen);
  b.lineType = static_cast<int16_t>(lineType);
  b.first = points[0];
  b.second = points[1];
  b.third = points[2];
  b.fourth = points[3];
  obj = b.CreateObject();
  return obj;
}

int32_t GETB4PPAR(const int32_t& handle, const int32_t& code) { return Ao::GetPar<Ao::Bogen4P>(handle, code); }

void SETB4PPAR(const int32_t& handle, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::Bogen4P>(handle, code, value);
}

void DELB4P(const int32_t& handle, int32_t& flag) {
  Ao::ByHandle<Ao::Bogen4P> b(handle);
  flag = b.object.Delete() != 0 ? 0 : 1;
}

void REFB4P(const int32_t& handle) {
  Ao::ByHandle<Ao::Bogen4P> b(handle);
  int32_t points[7];
  Ao::figure::AddHolder(b.object, points, b.object.HeldPoints(points));
}

void EINAUSB4P(const int32_t& handle, const int32_t& delta) {
  Ao::ByHandle<Ao::Bogen4P> b(handle);
  int32_t points[7];
  Ao::figure::ChangeActivity(b.object, points, b.object.HeldPoints(points), delta);
}

void TRAFB4P(const int32_t& handle) {
  Ao::ByHandle<Ao::Bogen4P> b(handle);
  int32_t points[7];
  const int n = b.object.HeldPoints(points);
  for (int i = 0; i < n; ++i)
    if (points[i] > 0) MANPPKTTRAF(points[i]);
}

namespace {

// Step 3 of the replacement: every point follows its replacement.
void FollowReplacements(Ao::Bogen4P& b) {
  for (int32_t* p : {&b.first, &b.second, &b.third, &b.fourth}) ERSPKT(*p);
  for (int32_t* p : {&b.dCentre, &b.dAxis1, &b.dAxis2})
    if (*p > 0) ERSPKT(*p);
  if (b.dCentre == 0) b.state = Ao::Bogen4P::kNotDerived;
  b.Update();
}

bool AnyDerivedUnreplaced(const Ao::Bogen4P& b) {
  for (int32_t p : {b.dCentre, b.dAxis1, b.dAxis2})
    if (p > 0 && Ao::Replacement(p) < 1) return true;
  return false;
}

// The middle point n moves to its place plus the offset: a new point set as
// its replacement (the middle point gets one more reference and use first,
// which the journal gives up at the end of the operation).
void ReplaceMiddle(int32_t n, const Punkt3D& offset) {
  if (n <= 0) return;
  PktMemAddRef(n, 1, 1);
  Punkt3D p;
  PktMemGetPunkt(n, p);
  p += offset;
  SETERSPKT(n, PktMemNew(p.x, p.y, p.z));
}

}  // namespace

void ERSB4P(const int32_t& obj) {
  Ao::ByObject<Ao::Bogen4P> r(obj);
  Ao::Bogen4P& b = r.object;
  const int32_t rep[4] = {Ao::Replacement(b.first), Ao::Replacement(b.second), Ao::Replacement(b.third),
                          Ao::Replacement(b.fourth)};
  const bool allReplaced = rep[0] >= 1 && rep[1] >= 1 && rep[2] >= 1 && rep[3] >= 1;
  if (!allReplaced) {
    const auto shift = [](int32_t n, int32_t replacement) {
      if (n <= 0 || replacement < 1) return Punkt3D();
      Punkt3D from, to;
      PktMemGetPunkt(n, from);
      PktMemGetPunkt(replacement, to);
      return to - from;
    };
    const Punkt3D d1 = shift(b.first, rep[0]);
    const Punkt3D d4 = shift(b.fourth, rep[3]);
    ReplaceMiddle(b.second, d1 * (2.0 / 3.0) + d4 * (1.0 / 3.0));
    ReplaceMiddle(b.third, d1 * (1.0 / 3.0) + d4 * (2.0 / 3.0));
    b.DropDerived();
  } else if (AnyDerivedUnreplaced(b)) {
    b.DropDerived();
  }
  FollowReplacements(b);
}

void ERSB4P2(const int32_t& obj) {
  Ao::ByObject<Ao::Bogen4P> r(obj);
  Ao::Bogen4P& b = r.object;
  if (b.dCentre > 0 && Ao::Replacement(b.dCentre) < 1 && Ao::Replacement(b.second) >= 1) b.DropDerived();
  FollowReplacements(b);
}

int32_t KOPB4P(const int32_t& obj) {
  Ao::ByObject<Ao::Bogen4P> r(obj);
  Ao::Bogen4P copy = r.object;
  copy.ref = nullptr;
  for (int32_t* p : {&copy.first, &copy.second, &copy.third, &copy.fourth, &copy.dCentre, &copy.dAxis1, &copy.dAxis2})
    if (*p > 0) *p = KOPPKTTRAF(*p);
  const int32_t newObj = copy.CreateObject();
  IdxMemSetTag(obj, newObj);
  return newObj;
}

void REVB4P(const int32_t& handle) {
  Ao::ByHandle<Ao::Bogen4P> r(handle);
  Ao::Bogen4P& b = r.object;
  std::swap(b.first, b.fourth);
  std::swap(b.second, b.third);
  if (b.dAxis2 > 0 && b.dCentre > 0) {
    Punkt3D c, a;
    PktMemGetPunkt(b.dCentre, c);
    PktMemGetPunkt(b.dAxis2, a);
    const Punkt3D m = c * 2.0 - a;
    PktMemSet(b.dAxis2, m.x, m.y, m.z);
  } else {
    b.state = Ao::Bogen4P::kNotDerived;
  }
  b.Update();
}

void LINBOG4P(const int32_t& obj, const int32_t* points) {
  ObjRef ref(obj, 0);
  if (ref.objClass != 1 || ref.typeCode != 1) return;
  Ao::Line line(&ref);
  if (ref.recordHandle > 0) MemFreeBytes(ref.recordHandle);
  Ao::Bogen4P b;
  b.pen = line.pen;
  b.lineType = line.lineType;
  b.refCount = line.refCount;
  b.activeCount = line.activeCount;
  b.first = points[0];
  b.second = points[1];
  b.third = points[2];
  b.fourth = points[3];
  ref.recordHandle = b.Store();
  ref.SetType(10);
  ref.Put();
}

void BOG4PLIN(const int32_t& obj) {
  ObjRef ref(obj, 0);
  if (ref.objClass != 1 || ref.typeCode != 10) return;
  Ao::Bogen4P b;
  b.Load(&ref);
  if (ref.recordHandle > 0) MemFreeBytes(ref.recordHandle);
  for (int32_t p : {b.second, b.third, b.dCentre, b.dAxis1, b.dAxis2})
    if (p > 0) PktMemRelease(p, 1, 1);
  Ao::Line line;
  line.pen = b.pen;
  line.lineType = b.lineType;
  line.refCount = b.refCount;
  line.activeCount = b.activeCount;
  line.points[0] = b.first;
  line.points[1] = b.fourth;
  ref.recordHandle = line.Store();
  ref.SetType(1);
  ref.Put();
}

int32_t SICHB4P(const int32_t&, const int32_t&, const int32_t& obj, const int32_t&) {
  Ao::Bogen4P b;
  ObjRef ref(obj, 0);
  b.Load(&ref);
  const int32_t points[4] = {b.first, b.second, b.third, b.fourth};
  return Ao::figure::WriteElement(b, obj, points, 4, Ao::Bogen4P::kFileCode);
}
