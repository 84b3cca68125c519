#include "model/light/AoLQuSP.h"

#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/KernelAccess.h"
#include "model/KernelCallWrappers.h"
#include "model/ModelVisitors.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace Ao {

namespace {
constexpr int32_t kCodeLayer = 1;
constexpr int32_t kCodeKind = 22;
static_assert(LQuSP::kRecordSize == 40);
}  // namespace

void LQuSP::Fields(RecordIO& io) {
  io.Field<8>(layer, Att{kCodeLayer});
  io.Field<10>(kind, Att{kCodeKind});
  io.Field<12>(position);
  io.Field<16>(second);
  io.Field<20>(colour);
  io.Field<24>(angle);
  io.Field<32>(number);
}

int32_t LQuSP::Delete() {
  // A light holds a reference of its points but no use (it has no on/off
  // operation that would keep uses in step).
  if (position > 0) PktMemRelease(position, 1, 0);
  if (second > 0) PktMemRelease(second, 1, 0);
  position = second = 0;
  return OTyp::Delete();
}

void LQuSP::Skip(CadFile& file) {
  file.ReadInt();  // record number
  file.ReadInt();  // layer
  file.ReadInt();  // light number
  file.ReadInt();  // kind and state
  SkipPoints3D(file, 2);
  file.ReadInt();     // colour
  file.ReadDouble();  // opening angle
}

int32_t LQuSP::InViewRange(VisitorGraf& visitor) const {
  const auto inRange = GetModelVisitorOps().pointInDepthRange;
  if (!inRange) return 1;
  double x = 0, y = 0, z = 0;
  PKTGET(IsSpot() ? second : position, x, y, z);
  return inRange(visitor, x, y, z);
}

}  // namespace Ao

namespace {

// The accessors' argument order of point lights; SETLQUSP keeps the number.
using LQuSPSetFields = Ao::Fields<Ao::LQuSP, &Ao::LQuSP::layer, &Ao::LQuSP::kind, &Ao::LQuSP::position,
                                  &Ao::LQuSP::second, &Ao::LQuSP::colour, &Ao::LQuSP::angle>;
using LQuSPFields = LQuSPSetFields::And<&Ao::LQuSP::number>;

}  // namespace

int32_t PUTLQUSP(int32_t& record, const int32_t& layer, const int32_t& kind, const int32_t& position,
                 const int32_t& second, const int32_t& colour, const double& angle, const int32_t& number) {
  return LQuSPFields::Put(record, layer, kind, position, second, colour, angle, NEUELEMNR(number));
}

void GETLQUSP(const int32_t& record, int32_t& layer, int32_t& kind, int32_t& position, int32_t& second, int32_t& colour,
              double& angle, int32_t& number) {
  LQuSPFields::Get(record, layer, kind, position, second, colour, angle, number);
}

void SETLQUSP(const int32_t& record, const int32_t& layer, const int32_t& kind, const int32_t& position,
              const int32_t& second, const int32_t& colour, const double& angle) {
  LQuSPSetFields::Update(record, layer, kind, position, second, colour, angle);
}

void CHGLQUSP(const int32_t& record, const int32_t& position, const int32_t& second) {
  Ao::ByHandle<Ao::LQuSP> l(record);
  l.object.position = position;
  l.object.second = second;
  l.object.Update();
}

void DELLQUSP(int32_t& record) { Ao::DelRecord<Ao::LQuSP>(record); }

int32_t GETLQUSPPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::LQuSP>(record, code); }
void SETLQUSPPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::LQuSP>(record, code, value);
}

// The kernel module of the kind: the drawing-file record (0 or -1 at the
// first failed write; the reader gives -1 and makes nothing on a read error
// or a point number of 0 or below) and the manipulation operations, reached
// through the kind's table.
namespace {

int32_t SICHLQUSP(const int32_t& obj, const int32_t& record) {
  Ao::ByHandle<Ao::LQuSP> l(record);
  const int32_t file = CDATEI.file;
  int32_t err = 0;
  CADWRITEI(file, Ao::LQuSP::kFileCode, err);
  if (err != 0 || SICHRECNR(file, obj) != 0) return -1;
  if (Records().writeLayer(l.object.layer) != 0) return -1;
  CADWRITEI(file, l.object.number, err);
  if (err == 0) CADWRITEI(file, l.object.kind, err);
  if (err != 0 || SICHPKT(l.object.position) != 0 || SICHPKT(l.object.second) != 0) return -1;
  CADWRITEI(file, l.object.colour, err);
  if (err == 0) CADWRITED(file, l.object.angle, err);
  return err != 0 ? -1 : 0;
}

int32_t LESLQUSP() {
  const int32_t file = CDATEI.file;
  int32_t recordNumber = 0, layer = 0, number = 0, kind = 0, colour = 0, err = 0;
  if (ReadRecordNumber(recordNumber) != 0) return -1;
  if (Records().readLayer(layer) != 0) return -1;
  CADREADENR(file, number, err);
  if (err == 0) CADREADI(file, kind, err);
  if (err != 0) return -1;
  int32_t position = 0, second = 0;
  if (PKTLESEN(position) < 0 || position <= 0) return -1;
  if (PKTLESEN(second) < 0 || second <= 0) {
    PktMemRelease(position, 1, 0);
    return -1;
  }
  double angle = 0;
  CADREADI(file, colour, err);
  if (err == 0) CADREADD(file, angle, err);
  if (err != 0) {
    PktMemRelease(position, 1, 0);
    PktMemRelease(second, 1, 0);
    return -1;
  }
  int32_t record = 0, obj = 0;
  PUTLQUSP(record, layer, kind, position, second, colour, angle, number);
  NEWOBJ(obj, Ao::LQuSP::kObjClass, Ao::LQuSP::kTypeCode, 1, record);
  MapRecordNumber(recordNumber, obj);
  return obj;
}

int32_t KOPLQUSP(const int32_t& obj) {
  Ao::ByObject<Ao::LQuSP> l(obj);
  const int32_t position = KOPPKTTRAF(l.object.position);
  const int32_t second = KOPPKTTRAF(l.object.second);
  int32_t record = 0, made = 0;
  PUTLQUSP(record, l.object.layer, l.object.kind, position, second, l.object.colour, l.object.angle, 0);
  NEWOBJ(made, Ao::LQuSP::kObjClass, Ao::LQuSP::kTypeCode, 1, record);
  IdxMemSetTag(obj, made);
  return made;
}

void TRAFLQUSP(const int32_t& record) {
  Ao::ByHandle<Ao::LQuSP> l(record);
  MANPPKTTRAF(l.object.position);
  MANPPKTTRAF(l.object.second);
}

// The aim point follows a moved position (a light moved alone keeps its
// direction), then both points follow their replacements.
void ERSLQUSP(const int32_t& record) {
  Ao::ByHandle<Ao::LQuSP> l(record);
  const int32_t moved = PKTGETTAG(l.object.position);
  const int32_t target = l.object.second;
  if (moved > 0 && PKTGETTAG(target) == 0) {
    double px = 0, py = 0, pz = 0, mx = 0, my = 0, mz = 0, tx = 0, ty = 0, tz = 0;
    PKTGET(l.object.position, px, py, pz);
    PKTGET(moved, mx, my, mz);
    PKTGET(target, tx, ty, tz);
    int32_t follower = 0;
    PKTNEU(tx + (mx - px), ty + (my - py), tz + (mz - pz), follower);
    // As a transformed replacement: the journal holds the target and the new point.
    PKTREF(target);
    SETERSPKT(target, follower);
    PKTSETTAG(follower, 0);
  }
  ERSPKT(l.object.position);
  ERSPKT(l.object.second);
  l.object.Update();
}

int32_t TESTERSLQUSP(const int32_t& record) {
  Ao::ByHandle<Ao::LQuSP> l(record);
  return PKTGETTAG(l.object.position) > 0 ? 1 : 0;
}

void ERS2LQUSP(const int32_t& record) {
  Ao::ByHandle<Ao::LQuSP> l(record);
  ERSPKT(l.object.position);
  ERSPKT(l.object.second);
  l.object.Update();
}

}  // namespace

void RegisterLQuSPKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::LQuSP);
  Ao::AddRecordRoutines<Ao::LQuSP>(r);
  r.sich = [](int32_t& obj, int32_t& record, int32_t&) { return SICHLQUSP(obj, record); };
  r.les = [](int32_t&, int32_t& obj) { obj = LESLQUSP(); };
  r.kop = [](int32_t& obj, int32_t&, int32_t&) { return KOPLQUSP(obj); };
  r.traf = [](int32_t& record) { TRAFLQUSP(record); };
  r.ers = [](int32_t&, int32_t& record) { ERSLQUSP(record); };
  r.testErs = [](int32_t& record) { return TESTERSLQUSP(record); };
  r.ers2 = [](int32_t&, int32_t& record) { ERS2LQUSP(record); };
  RegisterKindRoutines(ElementKind::LQuSP, r);
}
