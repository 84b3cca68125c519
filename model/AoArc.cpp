#include "model/AoArc.h"

#include "model/AoBogen4P.h"
#include "kernel/dispatch.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/FigurePoints.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"

#include <utility>

namespace Ao {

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

int32_t GETARCPAR(const int32_t& handle, const int32_t& code) {
  Ao::ByHandle<Ao::Arc> a(handle);
  if (code == 2) return a.object.pen;
  if (code == 3) return a.object.lineType;
  return -1;
}

int32_t SETARCPAR(const int32_t& handle, const int32_t& code, const int32_t& value) {
  if (code != 0 && code != 2 && code != 3) return code;
  Ao::ByHandle<Ao::Arc> a(handle);
  if (code == 0) a.object.type = value;
  if (code == 2) a.object.pen = static_cast<int16_t>(value);
  if (code == 3) a.object.lineType = static_cast<int16_t>(value);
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
  b4p.revFig = RevFigB4P;
  b4p.einAus = EinAusB4P;
  RegisterKindRoutines(ElementKind::Bogen4P, b4p);
}
