#include "model/AoPoint.h"

#include "kernel/dispatch.h"
#include "kernel/points.h"

#include "model/FigurePoints.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"

namespace Ao {

namespace {
constexpr int32_t kPointOffset = 16;
static_assert(kPointOffset + 4 == Point::kRecordSize);
}  // namespace

void Point::Fields(RecordIO& io) {
  Geo::Fields(io);
  io.Field<kPointOffset>(point);
}

void Point::Dump(VisitorDump& visitor) {
  Geo::Dump(visitor);
  if (const auto dumpPoint = GetModelVisitorOps().dumpPoint) dumpPoint(visitor, point);
}

int32_t Point::Release() { return figure::Release(*this, &point, 1); }
int32_t Point::Insert() { return figure::Insert(*this, &point, 1, kTypeCode); }
int32_t Point::Create() { return figure::Create(*this, kTypeCode); }
void Point::Skip(CadFile& file) { figure::Skip(file, 1); }

}  // namespace Ao

void PUTPUNKT(int32_t& obj, const int32_t& pen, const int32_t& lineType, const int32_t& point) {
  Ao::Point p;
  p.pen = static_cast<int16_t>(pen);
  p.lineType = static_cast<int16_t>(lineType);
  p.point = point;
  obj = p.Create();
}

void GETPUNKT(const int32_t& record, int32_t& pen, int32_t& lineType, int32_t& point) {
  Ao::ByHandle<Ao::Point> k(record);
  pen = k.object.pen;
  lineType = k.object.lineType;
  point = k.object.point;
}

void SETPUNKT(const int32_t& record, const int32_t& pen, const int32_t& lineType, const int32_t& point) {
  Ao::ByHandle<Ao::Point> k(record);
  k.object.pen = static_cast<int16_t>(pen);
  k.object.lineType = static_cast<int16_t>(lineType);
  k.object.point = point;
  k.object.Update();
}

int32_t DELPUNKT(const int32_t& record, int32_t& kept) { return Ao::DelFigure<Ao::Point>(record, kept); }

void REFPUNKT(const int32_t& record) {
  Ao::ByHandle<Ao::Point> k(record);
  Ao::figure::AddHolder(k.object, &k.object.point, 1);
}

void EINAUSPUNKT(const int32_t& record, const int32_t& step) {
  Ao::ByHandle<Ao::Point> k(record);
  Ao::figure::ChangeActivity(k.object, &k.object.point, 1, step);
}

int32_t SICHPUNKT(const int32_t&, const int32_t& obj, const int32_t&) {
  Ao::ByObject<Ao::Point> k(obj);
  return Ao::figure::WriteElement(k.object, obj, &k.object.point, 1, Ao::Point::kFileCode);
}

int32_t KOPPUNKT(const int32_t& obj, const int32_t& record) {
  int32_t pen = 0, lineType = 0, point = 0;
  GETPUNKT(record, pen, lineType, point);
  int32_t copy = 0;
  PUTPUNKT(copy, pen, lineType, KOPPKTTRAF(point));
  IDXSETTAG(obj, copy);
  return copy;
}

void TRAFPUNKT(const int32_t& record) {
  int32_t pen = 0, lineType = 0, point = 0;
  GETPUNKT(record, pen, lineType, point);
  MANPPKTTRAF(point);
}

void ERSPUNKT(const int32_t& record) {
  int32_t pen = 0, lineType = 0, point = 0;
  GETPUNKT(record, pen, lineType, point);
  ERSPKT(point);
  SETPUNKT(record, pen, lineType, point);
}

int32_t TESTERSPUNKT(const int32_t& record) {
  int32_t pen = 0, lineType = 0, point = 0;
  GETPUNKT(record, pen, lineType, point);
  return point >= 1 && PKTGETTAG(point) > 0 ? 1 : 0;
}

void RegisterPointKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::Point);
  r.delRec = [](int32_t& record, int32_t& kept) { DELPUNKT(record, kept); };
  r.refFig = [](int32_t& record) { REFPUNKT(record); };
  r.einAus = [](int32_t& record, int32_t& step) { EINAUSPUNKT(record, step); };
  r.sich = [](int32_t& obj, int32_t& record, int32_t& file) { return SICHPUNKT(record, obj, file); };
  r.kop = [](int32_t& obj, int32_t& record, int32_t&) { return KOPPUNKT(obj, record); };
  r.traf = [](int32_t& record) { TRAFPUNKT(record); };
  r.ers = [](int32_t&, int32_t& record) { ERSPUNKT(record); };
  r.ers2 = r.ers;
  r.testErs = [](int32_t& record) { return TESTERSPUNKT(record); };
  RegisterKindRoutines(ElementKind::Point, r);
}
