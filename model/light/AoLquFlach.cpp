#include "model/light/AoLquFlach.h"

#include <utility>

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
constexpr int32_t kCodeState = 22;
static_assert(LquFlach::kRecordSize == 36);

}  // namespace

void LquFlach::Fields(RecordIO& io) {
  io.Field<8>(layer, Att{kCodeLayer});
  io.Field<10>(state, Att{kCodeState});
  io.Field<12>(colour);
  io.Array<16>(corners);
  io.Field<32>(number);
}

int32_t LquFlach::Delete() {
  for (int32_t& c : corners) {
    if (c > 0) PktMemRelease(c, 1, 0);
    c = 0;
  }
  return OTyp::Delete();
}

void LquFlach::Skip(CadFile& file) {
  for (int i = 0; i < 5; ++i) file.ReadInt();  // record number, layer, light number, state, colour
  SkipPoints3D(file, 4);
}

int32_t LquFlach::InViewRange(VisitorGraf& visitor) const {
  const auto inRange = GetModelVisitorOps().pointInDepthRange;
  if (!inRange) return 1;
  for (int32_t c : corners) {
    double x = 0, y = 0, z = 0;
    PKTGET(c, x, y, z);
    if (inRange(visitor, x, y, z) == 0) return 0;
  }
  return 1;
}

}  // namespace Ao

int32_t PUTLQUFLACH(int32_t& obj, const int32_t& layer, const int32_t& state, const int32_t& colour,
                    const int32_t corners[4], const int32_t& number) {
  Ao::LquFlach l;
  l.layer = static_cast<int16_t>(layer);
  l.state = static_cast<int16_t>(state);
  l.colour = colour;
  for (int i = 0; i < 4; ++i) l.corners[i] = corners[i];
  l.number = NEUELEMNR(number);
  return Ao::PutObject(l, Ao::LquFlach::kObjClass, Ao::LquFlach::kTypeCode, obj);
}

void GETLQUFLACH(const int32_t& record, int32_t& layer, int32_t& state, int32_t& colour, int32_t corners[4],
                 int32_t& number) {
  Ao::ByHandle<Ao::LquFlach> l(record);
  layer = l.object.layer;
  state = l.object.state;
  colour = l.object.colour;
  for (int i = 0; i < 4; ++i) corners[i] = l.object.corners[i];
  number = l.object.number;
}

void DELLQUFLACH(int32_t& record) { Ao::DelRecord<Ao::LquFlach>(record); }

int32_t GETLQUFLACHPAR(const int32_t& record, const int32_t& code) {
  return Ao::GetPar<Ao::LquFlach>(record, code);
}
void SETLQUFLACHPAR(const int32_t& record, const int32_t& code, const int32_t& value) {
  Ao::SetPar<Ao::LquFlach>(record, code, value);
}

namespace {

// Orientation modes of a manipulation that mirrors.
// Corner 1 with 4 and 2 with 3 exchange their coordinates, so that a
// mirrored light keeps its facing side.
void SwapCornerCoordinates(const int32_t corners[4]) {
  for (const auto& [a, b] : {std::pair{0, 3}, std::pair{1, 2}}) {
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    PktMemGet(corners[a], ax, ay, az);
    PktMemGet(corners[b], bx, by, bz);
    PktMemSet(corners[a], bx, by, bz);
    PktMemSet(corners[b], ax, ay, az);
  }
}

// The manipulation operations: a copy keeps the light number and, under a
// mirroring operation, its facing side; the replacement re-links the
// corners (reversing their order under a mirroring operation, ERS2 without).
int32_t KOPLQUFLACH(const int32_t& obj) {
  Ao::ByObject<Ao::LquFlach> l(obj);
  Ao::LquFlach copy = l.object;
  copy.ref = nullptr;
  for (int32_t& c : copy.corners) c = KOPPKTTRAF(c);
  if (MirroringManipulation()) SwapCornerCoordinates(copy.corners);
  int32_t made = 0;
  Ao::PutObject(copy, Ao::LquFlach::kObjClass, Ao::LquFlach::kTypeCode, made);
  IdxMemSetTag(obj, made);
  return made;
}

void TRAFLQUFLACH(const int32_t& record) {
  Ao::ByHandle<Ao::LquFlach> l(record);
  for (int32_t c : l.object.corners) MANPPKTTRAF(c);
}

void ERSLQUFLACH(const int32_t& obj) {
  Ao::ByObject<Ao::LquFlach> l(obj);
  for (int32_t& c : l.object.corners) ERSPKT(c);
  if (MirroringManipulation()) {
    std::swap(l.object.corners[0], l.object.corners[3]);
    std::swap(l.object.corners[1], l.object.corners[2]);
  }
  l.object.Update();
}

void ERS2LQUFLACH(const int32_t& obj) {
  Ao::ByObject<Ao::LquFlach> l(obj);
  for (int32_t& c : l.object.corners) ERSPKT(c);
  l.object.Update();
}

int32_t TESTERSLQUFLACH(const int32_t& record) {
  Ao::ByHandle<Ao::LquFlach> l(record);
  for (int32_t c : l.object.corners)
    if (PKTGETTAG(c) > 0) return 1;
  return 0;
}

// The drawing-file record (0 or -1; the reader -1 on a failure, nothing made).
int32_t SICHLQUFLACH(const int32_t& obj, const int32_t& record) {
  Ao::ByHandle<Ao::LquFlach> l(record);
  const int32_t file = CDATEI.file;
  int32_t err = 0;
  CADWRITEI(file, Ao::LquFlach::kFileCode, err);
  if (err != 0 || SICHRECNR(file, obj) != 0) return -1;
  if (Records().writeLayer(l.object.layer) != 0) return -1;
  CADWRITEI(file, l.object.number, err);
  if (err == 0) CADWRITEI(file, l.object.state, err);
  if (err == 0) CADWRITEI(file, l.object.colour, err);
  if (err != 0) return -1;
  for (int32_t c : l.object.corners)
    if (SICHPKT(c) != 0) return -1;
  return 0;
}

int32_t LESLQUFLACH() {
  const int32_t file = CDATEI.file;
  int32_t recordNumber = 0, layer = 0, number = 0, state = 0, colour = 0, err = 0;
  if (ReadRecordNumber(recordNumber) != 0) return -1;
  if (Records().readLayer(layer) != 0) return -1;
  CADREADENR(file, number, err);
  if (err == 0) CADREADI(file, state, err);
  if (err == 0) CADREADI(file, colour, err);
  if (err != 0) return -1;
  int32_t corners[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (PKTLESEN(corners[i]) < 0 || corners[i] <= 0) {
      for (int k = 0; k < i; ++k) PktMemRelease(corners[k], 1, 0);
      return -1;
    }
  }
  int32_t obj = 0;
  PUTLQUFLACH(obj, layer, state, colour, corners, number);
  MapRecordNumber(recordNumber, obj);
  return obj;
}

}  // namespace

void RegisterLquFlachKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::LquFlach);
  Ao::AddRecordRoutines<Ao::LquFlach>(r);
  r.sich = [](int32_t& obj, int32_t& record, int32_t&) { return SICHLQUFLACH(obj, record); };
  r.les = [](int32_t&, int32_t& obj) { obj = LESLQUFLACH(); };
  r.kop = [](int32_t& obj, int32_t&, int32_t&) { return KOPLQUFLACH(obj); };
  r.traf = [](int32_t& record) { TRAFLQUFLACH(record); };
  r.ers = [](int32_t& obj, int32_t&) { ERSLQUFLACH(obj); };
  r.testErs = [](int32_t& record) { return TESTERSLQUFLACH(record); };
  r.ers2 = [](int32_t& obj, int32_t&) { ERS2LQUFLACH(obj); };
  RegisterKindRoutines(ElementKind::LquFlach, r);
}
