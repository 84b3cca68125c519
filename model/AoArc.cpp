#include "model/AoArc.h"

#include "model/AoBogen4P.h"
#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/views.h"
#include "model/FigurePoints.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Ao {

namespace {

ArcDrawOps g_arcDrawOps;

}  // namespace

void SetArcDrawOps(const ArcDrawOps& ops) { g_arcDrawOps = ops; }
const ArcDrawOps& GetArcDrawOps() { return g_arcDrawOps; }

void Arc::Draw(VisitorGraf& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return;
  if (!ops.setColourLineType || ops.setColourLineType(visitor, pen, lineType) == 0) return;
  if (centre <= 0 || start <= 0) return;
  Punkt3D c, s, p, q;
  PktMemGetPunkt(start, s);
  Frame(c, p, q);
  if (type == 5) {
    if (g_arcDrawOps.ellipse3D) g_arcDrawOps.ellipse3D(visitor, c, p, q, centre, start);
    return;
  }
  Punkt3D e;
  if (end > 0) PktMemGetPunkt(end, e);
  if (g_arcDrawOps.ellipticArc3D) g_arcDrawOps.ellipticArc3D(visitor, c, s, e, p, q, centre, start, end);
}

void Arc::Frame(Punkt3D& c, Punkt3D& p, Punkt3D& q) const {
  Punkt3D s;
  PktMemGetPunkt(centre, c);
  PktMemGetPunkt(start, s);
  if (axis1 >= 1 && axis2 >= 1) {
    PktMemGetPunkt(axis1, p);
    PktMemGetPunkt(axis2, q);
    p -= c;
    q -= c;
    return;
  }
  // A circle in the plane of the current view: the second axis is the
  // first turned by a right angle there, in the arc's sense.
  Punkt3D cv, sv;
  WELTANS(c.x, c.y, c.z, cv.x, cv.y, cv.z);
  WELTANS(s.x, s.y, s.z, sv.x, sv.y, sv.z);
  const Punkt3D pv = sv - cv;
  const Punkt3D qv = type == 4 ? Punkt3D(pv.y, -pv.x, pv.z) : Punkt3D(-pv.y, pv.x, pv.z);
  Punkt3D pw, qw;
  ANSWELT(cv.x + pv.x, cv.y + pv.y, cv.z + pv.z, pw.x, pw.y, pw.z);
  ANSWELT(cv.x + qv.x, cv.y + qv.y, cv.z + qv.z, qw.x, qw.y, qw.z);
  p = pw - c;
  q = qw - c;
}

namespace {

// The parameter of the point on the arc's frame: v = p cos t + q sin t.
double FrameAngle(const Punkt3D& v, const Punkt3D& p, const Punkt3D& q) {
  const double pp = p.LengthSq(), qq = q.LengthSq(), pq = Dot(p, q);
  const double pv = Dot(p, v), qv = Dot(q, v);
  const double det = pp * qq - pq * pq;
  if (det <= 0) return 0;
  return std::atan2((pp * qv - pq * pv) / det, (qq * pv - pq * qv) / det);
}

}  // namespace

bool Arc::InnerThirds(Punkt3D& first, Punkt3D& second) const {
  if (centre <= 0 || start <= 0) return false;
  Punkt3D c, p, q, s, e;
  Frame(c, p, q);
  PktMemGetPunkt(start, s);
  PktMemGetPunkt(end > 0 ? end : start, e);
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  const double a = FrameAngle(s - c, p, q);
  double sweep = kTwoPi;
  // An arc that ends where it starts is a whole circle, as when it is
  // broken into pieces.
  if (type != 5 && !(XYGLEICH(s.x, s.y, e.x, e.y) != 0 && NearlyEqual(s.z, e.z))) {
    sweep = std::fmod(FrameAngle(e - c, p, q) - a, kTwoPi);
    if (sweep <= 0) sweep += kTwoPi;
  }
  auto at = [&](double t) { return c + p * std::cos(t) + q * std::sin(t); };
  first = at(a + sweep / 3);
  second = at(a + 2 * sweep / 3);
  return true;
}

void Arc::Fields(RecordIO& io) {
  Geo::Fields(io);
  io.Field<16>(start);
  io.Field<20>(centre);
  io.Field<24>(end);
  io.Field<28>(axis1);
  io.Field<32>(axis2);
  io.Field<36>(type);
}

void Arc::Dump(VisitorDump& visitor) {
  Geo::Dump(visitor);
  if (const auto dumpPoint = GetModelVisitorOps().dumpPoint)
    for (int32_t* p : {&start, &end, &centre}) dumpPoint(visitor, *p);
}

int Arc::HeldPoints(int32_t points[3]) const {
  int n = 0;
  for (int32_t p : {start, end, centre})
    if (p > 0) points[n++] = p;
  return n;
}

int32_t Arc::Release() {
  int32_t points[3];
  return figure::Release(*this, points, HeldPoints(points));
}

int32_t Arc::CreateObject() { return figure::Create(*this, type); }

int32_t Arc::Insert() {
  int32_t points[3];
  return figure::Insert(*this, points, HeldPoints(points), type);
}

}  // namespace Ao

void GETARC(const int32_t& handle, int32_t& pen, int32_t& lineType, int32_t* points) {
  Ao::ByHandle<Ao::Arc> a(handle);
  pen = a.object.pen;
  lineType = a.object.lineType;
  points[0] = a.object.start;
  points[1] = a.object.centre;
  points[2] = a.object.end;
}

int32_t GETARCPAR(const int32_t& handle, const int32_t& code) { return Ao::GetPar<Ao::Arc>(handle, code); }

int32_t SETARCPAR(const int32_t& handle, const int32_t& code, const int32_t& value) {
  Ao::ByHandle<Ao::Arc> a(handle);
  // Code 0 sets the type code (3, 4 or 5) and is never read.
  if (code == 0)
    a.object.type = value;
  else if (!a.object.SetPar(code, value))
    return code;
  a.object.Update();
  return 0;
}

void DELARC(const int32_t& handle, int32_t& flag) {
  Ao::ByHandle<Ao::Arc> a(handle);
  flag = a.object.Delete() != 0 ? 0 : 1;
}

void REFARC(const int32_t& handle) {
  Ao::ByHandle<Ao::Arc> a(handle);
  int32_t points[3];
  Ao::figure::AddHolder(a.object, points, a.object.HeldPoints(points));
}

void EINAUSARC(const int32_t& handle, const int32_t& delta) {
  Ao::ByHandle<Ao::Arc> a(handle);
  int32_t points[3];
  Ao::figure::ChangeActivity(a.object, points, a.object.HeldPoints(points), delta);
}

void REVARC(const int32_t& handle) {
  Ao::ByHandle<Ao::Arc> a(handle);
  Ao::Arc& arc = a.object;
  std::swap(arc.start, arc.end);
  if (arc.type == 3)
    arc.type = 4;
  else if (arc.type == 4)
    arc.type = 3;
  if (arc.type != 5 && arc.axis2 > 0 && arc.centre > 0) {
    double cx, cy, cz, px, py, pz;
    PktMemGet(arc.centre, cx, cy, cz);
    PktMemGet(arc.axis2, px, py, pz);
    PktMemSet(arc.axis2, 2 * cx - px, 2 * cy - py, 2 * cz - pz);
  }
  arc.Update();
}

int32_t KOPARC(const int32_t& obj) {
  Ao::ByObject<Ao::Arc> a(obj);
  Ao::Arc copy = a.object;
  copy.ref = nullptr;
  if (copy.start > 0) copy.start = KOPPKTTRAF(copy.start);
  if (copy.end > 0) copy.end = KOPPKTTRAF(copy.end);
  if (copy.centre > 0) copy.centre = KOPPKTTRAF(copy.centre);
  const int32_t newObj = copy.CreateObject();
  IdxMemSetTag(obj, newObj);
  return newObj;
}

namespace {

void DelRecArc(int32_t& record, int32_t& flag) { DELARC(record, flag); }
void RefFigArc(int32_t& record) { REFARC(record); }
int32_t GetAttArc(int32_t& record, int32_t& code) { return GETARCPAR(record, code); }
void PutAttArc(int32_t& record, int32_t& code, int32_t& value) { SETARCPAR(record, code, value); }
int32_t KopArc(int32_t& obj, int32_t&, int32_t&) { return KOPARC(obj); }
void RevFigArc(int32_t& record) { REVARC(record); }
void EinAusArc(int32_t& record, int32_t& step) { EINAUSARC(record, step); }

void DelRecB4P(int32_t& record, int32_t& flag) { DELB4P(record, flag); }
void RefFigB4P(int32_t& record) { REFB4P(record); }
int32_t GetAttB4P(int32_t& record, int32_t& code) { return GETB4PPAR(record, code); }
void PutAttB4P(int32_t& record, int32_t& code, int32_t& value) { SETB4PPAR(record, code, value); }
int32_t KopB4P(int32_t& obj, int32_t&, int32_t&) { return KOPB4P(obj); }
void TrafB4P(int32_t& record) { TRAFB4P(record); }
void ErsB4P(int32_t& obj, int32_t&) { ERSB4P(obj); }
void Ers2B4P(int32_t& obj, int32_t&) { ERSB4P2(obj); }
void RevFigB4P(int32_t& record) { REVB4P(record); }
void EinAusB4P(int32_t& record, int32_t& step) { EINAUSB4P(record, step); }

}  // namespace

int32_t TESTERSBOG4P(const int32_t& record) {
  int32_t pen = 0, lineType = 0, points[4] = {};
  GETBOGEN4P(record, pen, lineType, points);
  for (int32_t p : points)
    if (p >= 1 && PKTGETTAG(p) > 0) return 1;
  return 0;
}

int32_t SICHARC(const int32_t& obj) {
  Ao::Arc arc;
  ObjRef ref(obj, 0);
  arc.Load(&ref);
  Punkt3D a, b;
  if (!arc.InnerThirds(a, b)) return -1;
  // The inner points live only for this record; each gets its file number
  // when written and none is left behind.
  const int32_t inner[2] = {PktMemNew(a.x, a.y, a.z), PktMemNew(b.x, b.y, b.z)};
  for (int32_t p : inner) PKTSETTAG(p, 0);
  const int32_t points[4] = {arc.start, inner[0], inner[1], arc.end > 0 ? arc.end : arc.start};
  struct Drop {
    const int32_t* points;
    ~Drop() {
      for (int i = 0; i < 2; ++i) {
        PKTSETTAG(points[i], 0);
        PKTLOES(points[i]);
      }
    }
  } drop{inner};
  return Ao::figure::WriteElement(arc, obj, points, 4, Ao::Bogen4P::kFileCode);
}

void RegisterArcKindRoutines() {
  KindRoutines arc;
  arc.delRec = DelRecArc;
  arc.refFig = RefFigArc;
  arc.getAtt = GetAttArc;
  arc.putAtt = PutAttArc;
  arc.kop = KopArc;
  arc.revFig = RevFigArc;
  arc.einAus = EinAusArc;
  RegisterKindRoutines(ElementKind::Arc, arc);

  KindRoutines b4p;
  b4p.delRec = DelRecB4P;
  b4p.refFig = RefFigB4P;
  b4p.getAtt = GetAttB4P;
  b4p.putAtt = PutAttB4P;
  b4p.kop = KopB4P;
  b4p.traf = TrafB4P;
  b4p.ers = ErsB4P;
  b4p.ers2 = Ers2B4P;
  b4p.testErs = [](int32_t& record) { return TESTERSBOG4P(record); };
  b4p.revFig = RevFigB4P;
  b4p.einAus = EinAusB4P;
  RegisterKindRoutines(ElementKind::Bogen4P, b4p);
}
