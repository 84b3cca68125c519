#include "model/AoMarker.h"

#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "model/KernelCallWrappers.h"
#include "model/KernelAccess.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace Ao {

namespace {
constexpr int32_t kSizeOffset = 24;
static_assert(kSizeOffset + 8 == Marker::kRecordSize);
}  // namespace

void Marker::Fields(RecordIO& io) {
  io.Field<8>(layer, Att{1});
  io.Field<10>(attribute5, Att{5});
  io.Field<12>(colour, Att{2});
  io.Field<14>(kind);
  io.Field<16>(point);
  io.Field<kSizeOffset>(size);
}

void Marker::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  DumpLayer(visitor, *this, layer);
  if (const auto dumpPen = GetVisitorBridge().dumpPen) dumpPen(visitor, colour);
  if (ops.dumpPoint) ops.dumpPoint(visitor, point);
}

namespace {
// What a marker's drawing and its point snap both ask: the visitor draws
// markers, takes the layer and the colour, and the point lies in the view's
// depth range; its coordinates.
bool MarkerShown(VisitorGraf& visitor, const Marker& marker, double& x, double& y, double& z) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.drawKindMask || (ops.drawKindMask(visitor) & 2) == 0) return false;
  if (!ops.setLayer || ops.setLayer(visitor, marker.layer) == 0) return false;
  if (!ops.setColourLineType || ops.setColourLineType(visitor, marker.colour, 1) == 0) return false;
  PKTGET(marker.point, x, y, z);
  return ops.pointInDepthRange && ops.pointInDepthRange(visitor, x, y, z) != 0;
}
}  // namespace

void Marker::Draw(VisitorGraf& visitor) {
  double x = 0, y = 0, z = 0;
  if (!MarkerShown(visitor, *this, x, y, z)) return;
  if (const auto marker3D = GetModelVisitorOps().marker3D) marker3D(visitor, kind, x, y, z, size, point);
}

void Marker::Snap(VisitorSnap& visitor) {
  VisitorGraf* const graf = GetVisitorBridge().snapAsGraf ? GetVisitorBridge().snapAsGraf(visitor) : nullptr;
  if (graf == nullptr) return;
  const ModelVisitorOps& ops = GetModelVisitorOps();
  if (!ops.snapPointsOnly || ops.snapPointsOnly(visitor) == 0) return Draw(*graf);
  // A line of no length at the point, with the point's number at both ends.
  double x = 0, y = 0, z = 0;
  if (MarkerShown(*graf, *this, x, y, z) && ops.line3D) ops.line3D(*graf, point, point);
}

int32_t Marker::Delete() {
  if (point > 0) PktMemRelease(point, 1, 1);
  return OTyp::Delete();
}

void Marker::Skip(CadFile& file) {
  file.ReadInt();  // element number
  file.ReadInt();  // colour
  file.ReadInt();  // kind
  file.ReadInt();  // layer
  SkipPoints3D(file);
  file.ReadDouble();  // size
}

int32_t Marker::Create() {
  int32_t obj = 0;
  return PutObject(*this, kObjClass, kTypeCode, obj);
}

int32_t Marker::WriteToFile(int32_t obj) {
  const int32_t file = CDATEI.file;
  int32_t err = 0;
  CADWRITEI(file, kFileCode, err);
  if (err != 0 || SICHRECNR(file, obj) != 0) return -1;
  CADWRITEI(file, colour, err);
  if (err == 0) CADWRITEI(file, kind, err);
  if (err != 0 || Records().writeLayer(layer) != 0) return -1;
  if (SICHPKT(point) != 0) return -1;
  CADWRITED(file, size, err);
  return err != 0 ? -1 : 0;
}

int32_t Marker::ReadFromFile() {
  const int32_t file = CDATEI.file;
  int32_t number = 0, colour = 0, kind = 0, layer = 0, err = 0;
  if (ReadRecordNumber(number) != 0) return -1;
  CADREADI(file, colour, err);
  if (err == 0) CADREADI(file, kind, err);
  if (err != 0 || Records().readLayer(layer) != 0) return -1;
  int32_t point = 0;
  if (PKTLESEN(point) < 0 || point <= 0) return -1;
  double size = 0;
  CADREADD(file, size, err);
  if (err != 0) return -1;
  Marker m;
  m.colour = static_cast<int16_t>(colour);
  m.kind = static_cast<int16_t>(kind);
  m.layer = static_cast<int16_t>(layer);
  m.point = point;
  m.size = size;
  const int32_t obj = m.Create();
  MapRecordNumber(number, obj);
  return obj;
}

}  // namespace Ao

void PUTMARKER(int32_t& obj, const int32_t& layer, const int32_t& attribute5, const int32_t& colour,
               const int32_t& kind, const int32_t& point, const double& size) {
  Ao::Marker m;
  m.layer = static_cast<int16_t>(layer);
  m.attribute5 = static_cast<int16_t>(attribute5);
  m.colour = static_cast<int16_t>(colour);
  m.kind = static_cast<int16_t>(kind);
  m.point = point;
  m.size = size;
  obj = m.Create();
}

int32_t GETMARKERPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::Marker>(record, code); }

void SETMARKERPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::Marker>(record, code, value);
}

void DELMARKER(int32_t& record) { Ao::DelRecord<Ao::Marker>(record); }

// Generic element operations of the kind, reached through its table.
namespace {

void EINAUSMARKER(const int32_t& record, const int32_t& step) {
  Ao::ByHandle<Ao::Marker> k(record);
  if (step == 1) PktMemAddRef(k.object.point, 0, 1);
  if (step == -1) PktMemRelease(k.object.point, 0, 1);
}

int32_t KOPMARKER(const int32_t& obj, const int32_t&) {
  Ao::ByObject<Ao::Marker> k(obj);
  Ao::Marker copy = k.object;
  copy.ref = nullptr;
  copy.point = KOPPKTTRAF(k.object.point);
  const int32_t made = copy.Create();
  IdxMemSetTag(obj, made);
  return made;
}

void TRAFMARKER(const int32_t& record) {
  Ao::ByHandle<Ao::Marker> k(record);
  MANPPKTTRAF(k.object.point);
}

void ERS2MARKER(const int32_t& record) {
  Ao::ByHandle<Ao::Marker> k(record);
  ERSPKT(k.object.point);
  k.object.Update();
}

void ERSMARKER(const int32_t& obj, const int32_t&) {
  Ao::ByObject<Ao::Marker> k(obj);
  ERSPKT(k.object.point);
  k.object.Update();
}

int32_t TESTERSMARKER(const int32_t& record) {
  Ao::ByHandle<Ao::Marker> k(record);
  return PKTGETTAG(k.object.point) > 0 ? 1 : 0;
}

}  // namespace

void RegisterMarkerKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::Marker);
  Ao::AddRecordRoutines<Ao::Marker>(r);
  r.einAus = [](int32_t& record, int32_t& step) { EINAUSMARKER(record, step); };
  r.kop = [](int32_t& obj, int32_t&, int32_t&) { return KOPMARKER(obj, 0); };
  r.traf = [](int32_t& record) { TRAFMARKER(record); };
  r.ers = [](int32_t& obj, int32_t&) { ERSMARKER(obj, 0); };
  r.ers2 = [](int32_t&, int32_t& record) { ERS2MARKER(record); };
  r.testErs = [](int32_t& record) { return TESTERSMARKER(record); };
  r.sich = [](int32_t& obj, int32_t& record, int32_t&) {
    Ao::ByHandle<Ao::Marker> k(record);
    return k.object.WriteToFile(obj);
  };
  r.les = [](int32_t&, int32_t& obj) { obj = Ao::Marker::ReadFromFile(); };
  RegisterKindRoutines(ElementKind::Marker, r);
}
