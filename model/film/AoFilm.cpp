#include "model/film/AoFilm.h"

#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "model/ElementSkip.h"
#include "model/KernelAccess.h"
#include "model/KernelCallWrappers.h"
#include "model/ModelVisitors.h"
#include "model/film/FilmSettings.h"
#include "store/BinFile.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace Ao {

namespace {
static_assert(Kamera::kRecordSize == 48 && FilmSq::kRecordSize == 24 && FPfad::kRecordSize == 28);

struct Entry {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
};
Entry EntryOf(int32_t obj) {
  Entry e;
  GETOBJ(obj, e.cls, e.type, e.act, e.rec);
  return e;
}

// Records of a run up to its 0, each its code and the record.
void SkipRun(CadFile& file) { SkipObjectList(file); }

// Deletes every object of the list, popping each; the list ends empty.
void DeleteList(int32_t& list) {
  while (list > 0) {
    int32_t obj = 0;
    list = LISPOP(list, obj);
    if (obj > 0) DELOBJ(obj);
  }
  list = 0;
}

}  // namespace

void Kamera::Fields(RecordIO& io) {
  io.Field<8>(kind);
  io.Field<12>(eye);
  io.Field<16>(target);
  io.Field<24>(distance);
  io.Field<32>(angle);
  io.Field<40>(roll);
}

void Kamera::Draw(VisitorGraf& visitor) {
  if (const auto draw = GetModelVisitorOps().drawFilmObject) draw(visitor, *this);
}

void Kamera::Snap(VisitorSnap& visitor) {
  if (const auto snap = GetModelVisitorOps().snapFilmObject) snap(visitor, *this);
}

int32_t Kamera::Delete() {
  if (eye > 0) PktMemRelease(eye, 1, 1);
  if (target > 0) PktMemRelease(target, 1, 1);
  eye = target = 0;
  return OTyp::Delete();
}

void Kamera::Skip(CadFile& file) {
  file.ReadInt();         // record number
  file.ReadInt();         // kind
  SkipPoints3D(file, 2);  // eye and target
  for (int i = 0; i < 3; ++i) file.ReadDouble();
}

void FilmSq::Fields(RecordIO& io) {
  io.Field<8>(first);
  io.Field<12>(second);
  io.Field<16>(value);
}

void FilmSq::Draw(VisitorGraf& visitor) {
  if (const auto draw = GetModelVisitorOps().drawFilmObject) draw(visitor, *this);
}

int32_t FilmSq::Delete() {
  if (first > 0) DELOBJ(first);
  if (second > 0) DELOBJ(second);
  first = second = 0;
  return OTyp::Delete();
}

void FilmSq::Skip(CadFile& file) {
  file.ReadInt();  // record number
  for (int i = 0; i < 2; ++i) {
    const int32_t code = file.ReadInt();
    if (const auto skip = GetModelVisitorOps().skipObject)
      skip(file, code);
    else if (code == Kamera::kFileCode)
      Kamera::Skip(file);
    else
      BinFile::ThrowError(file, BinFile::kDamaged, code);
  }
  file.ReadDouble();
}

void FPfad::Fields(RecordIO& io) {
  io.Field<8>(layer, Att{kCodeLayer});
  io.Field<10>(spare);
  io.Field<12>(name);
  io.Field<16>(figures, Att{kCodeFigures});
  io.Field<20>(sequences);
  io.Field<24>(settings);
}

void FPfad::Dump(VisitorDump& visitor) {
  const ModelVisitorOps& ops = GetModelVisitorOps();
  DumpLayer(visitor, *this, layer);
  if (ops.dumpList) ops.dumpList(visitor, figures, ref);
}

void FPfad::Draw(VisitorGraf& visitor) {
  if (const auto draw = GetModelVisitorOps().drawFilmObject) draw(visitor, *this);
}

int32_t FPfad::Delete() {
  MemFreeString(name);
  DeleteList(figures);
  DeleteList(sequences);
  DELFPSET(settings);
  return OTyp::Delete();
}

void FPfad::Skip(CadFile& file) {
  file.ReadInt();  // record number
  file.ReadInt();  // layer
  const int32_t n = file.ReadInt();
  file.CheckCount(n, 1);
  std::u16string text;
  if (n > 0) file.ReadFixString(text, n);
  // The settings block is read whole and given back.
  FilmSettings s = ReadFilmSettings(file);
  s.Free();
  SkipRun(file);
  SkipRun(file);
}

}  // namespace Ao

// --- accessors --------------------------------------------------------------

namespace {

// The accessors' argument order of cameras.
using KameraFields = Ao::Fields<Ao::Kamera, &Ao::Kamera::kind, &Ao::Kamera::eye, &Ao::Kamera::target,
                                &Ao::Kamera::distance, &Ao::Kamera::angle, &Ao::Kamera::roll>;
// Of film sequences and film paths.
using FilmSqFields = Ao::Fields<Ao::FilmSq, &Ao::FilmSq::first, &Ao::FilmSq::second, &Ao::FilmSq::value>;
using FPfadFields = Ao::Fields<Ao::FPfad, &Ao::FPfad::layer, &Ao::FPfad::name, &Ao::FPfad::figures,
                               &Ao::FPfad::sequences, &Ao::FPfad::settings>;

}  // namespace

int32_t PUTKAMERAREC(int32_t& record, const int32_t& kind, const int32_t& eye, const int32_t& target,
                     const double& distance, const double& angle, const double& roll) {
  return KameraFields::Put(record, kind, eye, target, distance, angle, roll);
}

int32_t PUTKAMERA(int32_t& obj, const int32_t& kind, const int32_t& eye, const int32_t& target, const double& distance,
                  const double& angle, const double& roll) {
  int32_t record = 0;
  PUTKAMERAREC(record, kind, eye, target, distance, angle, roll);
  NEWOBJ(obj, Ao::Kamera::kObjClass, Ao::Kamera::kTypeCode, 1, record);
  return obj;
}

void GETKAMERA(const int32_t& record, int32_t& kind, int32_t& eye, int32_t& target, double& distance, double& angle,
               double& roll) {
  KameraFields::Get(record, kind, eye, target, distance, angle, roll);
}

void UPDKAMERA(const int32_t& record, const int32_t& kind, const int32_t& eye, const int32_t& target,
               const double& distance, const double& angle, const double& roll) {
  KameraFields::Update(record, kind, eye, target, distance, angle, roll);
}

void CHGKAMERA(const int32_t& record, const int32_t& eye, const int32_t& target) {
  Ao::ByHandle<Ao::Kamera> k(record);
  k.object.eye = eye;
  k.object.target = target;
  k.object.Update();
}

void DELKAMERA(int32_t& record) { Ao::DelRecord<Ao::Kamera>(record); }

int32_t PUTFILMSQ(int32_t& obj, const int32_t& first, const int32_t& second, const double& value) {
  return FilmSqFields::NewObject(obj, Ao::FilmSq::kTypeCode, first, second, value);
}

void GETFILMSQ(const int32_t& record, int32_t& first, int32_t& second, double& value) {
  FilmSqFields::Get(record, first, second, value);
}

void DELFILMSQ(int32_t& record) { Ao::DelRecord<Ao::FilmSq>(record); }

int32_t PUTFPFAD(int32_t& obj, const int32_t& layer, const int32_t& name, const int32_t& figures,
                 const int32_t& sequences, const int32_t& settings) {
  return FPfadFields::NewObject(obj, Ao::FPfad::kTypeCode, layer, name, figures, sequences, settings);
}

void GETFPFAD(const int32_t& record, int32_t& layer, int32_t& name, int32_t& figures, int32_t& sequences,
              int32_t& settings) {
  FPfadFields::Get(record, layer, name, figures, sequences, settings);
}

void UPDFPFAD(const int32_t& record, const int32_t& layer, const int32_t& name, const int32_t& figures,
              const int32_t& sequences, const int32_t& settings) {
  FPfadFields::Update(record, layer, name, figures, sequences, settings);
}

void DELFPFAD(int32_t& record) { Ao::DelRecord<Ao::FPfad>(record); }

int32_t GETFPFADPAR(const int32_t& record, const int32_t& code) { return Ao::GetPar<Ao::FPfad>(record, code); }

// The kernel modules of the three kinds, reached through their tables:
// drawing-file records (writers 0 or -1 at the first failed write or
// member; readers the object, 0 for a path without figures, -1 on a failed
// read) and the manipulations.
namespace {

// --- camera module ------------------------------------------------------------

int32_t SICHKAMERA(const int32_t& obj, const int32_t& record) {
  Ao::ByHandle<Ao::Kamera> k(record);
  const int32_t file = CDATEI.file;
  int32_t err = 0;
  CADWRITEI(file, Ao::Kamera::kFileCode, err);
  if (err != 0 || SICHRECNR(file, obj) != 0) return -1;
  CADWRITEI(file, k.object.kind, err);
  if (err != 0 || SICHPKT(k.object.eye) != 0 || SICHPKT(k.object.target) != 0) return -1;
  CADWRITED(file, k.object.distance, err);
  if (err == 0) CADWRITED(file, k.object.angle, err);
  if (err == 0) CADWRITED(file, k.object.roll, err);
  return err != 0 ? -1 : 0;
}

int32_t LESKAMERA() {
  const int32_t file = CDATEI.file;
  int32_t recordNumber = 0, kind = 0, err = 0;
  if (ReadRecordNumber(recordNumber) != 0) return -1;
  CADREADI(file, kind, err);
  if (err != 0) return -1;
  int32_t eye = 0, target = 0;
  if (PKTLESEN(eye) < 0 || eye <= 0) return -1;
  if (PKTLESEN(target) < 0 || target <= 0) {
    PktMemRelease(eye, 1, 1);
    return -1;
  }
  double v[3] = {};
  for (double& d : v)
    if (err == 0) CADREADD(file, d, err);
  if (err != 0) {
    PktMemRelease(eye, 1, 1);
    PktMemRelease(target, 1, 1);
    return -1;
  }
  int32_t obj = 0;
  PUTKAMERA(obj, kind, eye, target, v[0], v[1], v[2]);
  MapRecordNumber(recordNumber, obj);
  return obj;
}

int32_t KOPKAMERA(const int32_t& obj) {
  Ao::ByObject<Ao::Kamera> k(obj);
  const int32_t eye = KOPPKTTRAF(k.object.eye);
  const int32_t target = KOPPKTTRAF(k.object.target);
  int32_t made = 0;
  PUTKAMERA(made, k.object.kind, eye, target, k.object.distance, k.object.angle, k.object.roll);
  IdxMemSetTag(obj, made);
  return made;
}

void TRAFKAMERA(const int32_t& record) {
  Ao::ByHandle<Ao::Kamera> k(record);
  MANPPKTTRAF(k.object.eye);
  MANPPKTTRAF(k.object.target);
}

void ERSKAMERA(const int32_t& record) {
  Ao::ByHandle<Ao::Kamera> k(record);
  int32_t eye = k.object.eye, target = k.object.target;
  ERSPKT(eye);
  ERSPKT(target);
  CHGKAMERA(record, eye, target);
}

// --- film sequence module --------------------------------------------------------

int32_t SICHFILMSQ(const int32_t& obj, const int32_t& record) {
  Ao::ByHandle<Ao::FilmSq> s(record);
  const int32_t file = CDATEI.file;
  int32_t err = 0;
  CADWRITEI(file, Ao::FilmSq::kFileCode, err);
  if (err != 0 || SICHRECNR(file, obj) != 0) return -1;
  for (int32_t camera : {s.object.first, s.object.second}) {
    const Ao::Entry e = Ao::EntryOf(camera);
    if (SICHELE(camera, e.cls, e.type, e.rec) != 0) return -1;
  }
  CADWRITED(file, s.object.value, err);
  return err != 0 ? -1 : 0;
}

int32_t LESFILMSQ() {
  const int32_t file = CDATEI.file;
  int32_t recordNumber = 0, err = 0;
  if (ReadRecordNumber(recordNumber) != 0) return -1;
  int32_t cameras[2] = {};
  for (int32_t& camera : cameras) {
    int32_t code = 0, error = 0;
    CADREADI(file, code, err);
    if (err == 0) LESELE(code, camera, error);
    if (err != 0 || error > 0 || camera <= 0) {
      if (cameras[0] > 0) DELOBJ(cameras[0]);
      return -1;
    }
  }
  double value = 0;
  CADREADD(file, value, err);
  if (err != 0) {
    DELOBJ(cameras[0]);
    DELOBJ(cameras[1]);
    return -1;
  }
  int32_t obj = 0;
  PUTFILMSQ(obj, cameras[0], cameras[1], value);
  MapRecordNumber(recordNumber, obj);
  return obj;
}

int32_t KOPFILMSQ(const int32_t& obj) {
  Ao::ByObject<Ao::FilmSq> s(obj);
  int32_t copies[2] = {};
  const int32_t cameras[2] = {s.object.first, s.object.second};
  for (int i = 0; i < 2; ++i) {
    const Ao::Entry e = Ao::EntryOf(cameras[i]);
    copies[i] = KOPELE(cameras[i], e.cls, e.type, e.rec);
  }
  int32_t made = 0;
  PUTFILMSQ(made, copies[0], copies[1], s.object.value);
  IdxMemSetTag(obj, made);
  return made;
}

template <void (*Op)(const int32_t&, const int32_t&, const int32_t&, const int32_t&)>
void OnCameras(const int32_t& record) {
  Ao::ByHandle<Ao::FilmSq> s(record);
  for (int32_t camera : {s.object.first, s.object.second}) {
    const Ao::Entry e = Ao::EntryOf(camera);
    Op(camera, e.cls, e.type, e.rec);
  }
}
void TrafOne(const int32_t&, const int32_t& cls, const int32_t& type, const int32_t& rec) { TRAFELE(cls, type, rec); }

void TRAFFILMSQ(const int32_t& record) { OnCameras<TrafOne>(record); }
void ERSFILMSQ(const int32_t& record) { OnCameras<ERSELE>(record); }
void ERS2FILMSQ(const int32_t& record) { OnCameras<ERSELE2>(record); }

// --- camera path module -------------------------------------------------------------

int32_t SICHFPFAD(const int32_t& obj, const int32_t& record) {
  Ao::ByHandle<Ao::FPfad> p(record);
  const int32_t file = CDATEI.file;
  int32_t err = 0;
  CADWRITEI(file, Ao::FPfad::kFileCode, err);
  if (err != 0 || SICHRECNR(file, obj) != 0) return -1;
  if (Records().writeLayer(p.object.layer) != 0) return -1;
  if (CADWRITETEXT(file, p.object.name) != 0) return -1;
  if (SICHFPSET(p.object.settings, file) != 0) return -1;
  if (SICHFIGREC(p.object.figures) != 0) return -1;
  for (int32_t cursor = p.object.sequences, key = 0; LISNEXT(cursor, key) != 0;) {
    if (key < 1) continue;
    const Ao::Entry e = Ao::EntryOf(key);
    if (e.act < 1) continue;
    if (SICHELE(key, e.cls, e.type, e.rec) != 0) return -1;
  }
  CADWRITEI(file, kEndTag, err);
  return err != 0 ? -1 : 0;
}

int32_t LESFPFAD() {
  const int32_t file = CDATEI.file;
  CadFile* stream = CadFileFromHandle(file);
  if (!stream) return -1;
  int32_t recordNumber = 0, layer = 0;
  if (ReadRecordNumber(recordNumber) != 0) return -1;
  if (Records().readLayer(layer) != 0) return -1;
  int32_t name = 0;
  ReadKernelText(*stream, name);
  if (name < 0) return -1;
  int32_t settings = 0;
  try {
    settings = LESFPSET(file);
  } catch (const BinFile::Error&) {
    MemFreeString(name);
    return -1;
  }
  int32_t figures = 0;
  if (LESFIGREC(figures) < 0 || figures < 0) {
    MemFreeString(name);
    DELFPSET(settings);
    return -1;
  }
  int32_t keys = 0;
  for (;;) {
    int32_t code = 0, err = 0;
    CADREADI(file, code, err);
    int32_t key = -1, error = 0;
    if (err == 0 && code == kEndTag) break;
    if (err == 0) LESELE(code, key, error);
    if (err != 0 || error > 0 || key < 0) {
      MemFreeString(name);
      DELFPSET(settings);
      DELOBJLIS(figures);
      DELOBJLIS(keys);
      return -1;
    }
    if (key > 0) keys = LISPUSH(keys, key);
  }
  REVLIS(keys);
  if (figures <= 0) {
    // A path without figures is not made.
    MemFreeString(name);
    DELFPSET(settings);
    DELOBJLIS(keys);
    return 0;
  }
  int32_t obj = 0;
  PUTFPFAD(obj, layer, name, figures, keys, settings);
  MapRecordNumber(recordNumber, obj);
  return obj;
}

int32_t KOPFPFAD(const int32_t& obj) {
  Ao::ByObject<Ao::FPfad> p(obj);
  const int32_t name = MemCopyString(p.object.name);
  const int32_t figures = KOPOBJLIS(p.object.figures);
  const int32_t keys = KOPOBJLIS(p.object.sequences);
  const int32_t settings = KOPFPSET(p.object.settings);
  int32_t made = 0;
  PUTFPFAD(made, p.object.layer, name, figures, keys, settings);
  IdxMemSetTag(obj, made);
  return made;
}

void TRAFFPFAD(const int32_t& record) {
  Ao::ByHandle<Ao::FPfad> p(record);
  TRAFOBJLIS(p.object.figures);
  TRAFOBJLIS(p.object.sequences);
}

void ERSFPFAD(const int32_t& record) {
  Ao::ByHandle<Ao::FPfad> p(record);
  ERSOBJLIS(p.object.figures);
  ERSOBJLIS(p.object.sequences);
}

int32_t TESTERSFPFAD(const int32_t& record) {
  Ao::ByHandle<Ao::FPfad> p(record);
  return TESTERSLIS(p.object.figures);
}

void ERS2FPFAD(const int32_t& record) {
  Ao::ByHandle<Ao::FPfad> p(record);
  ERSOBJLIS2(p.object.figures);
  ERSOBJLIS2(p.object.sequences);
}

void EINAUSFPFAD(const int32_t& record, const int32_t& change) {
  Ao::ByHandle<Ao::FPfad> p(record);
  ChangeListActivity(p.object.figures, change);
}

}  // namespace

void RegisterFilmKindRoutines() {
  {
    KindRoutines r = RegisteredKindRoutines(ElementKind::Kamera);
    r.delRec = Ao::DelRecRoutine<Ao::Kamera>;
    r.sich = [](int32_t& obj, int32_t& record, int32_t&) { return SICHKAMERA(obj, record); };
    r.les = [](int32_t&, int32_t& obj) { obj = LESKAMERA(); };
    r.kop = [](int32_t& obj, int32_t&, int32_t&) { return KOPKAMERA(obj); };
    r.traf = [](int32_t& record) { TRAFKAMERA(record); };
    r.ers = [](int32_t&, int32_t& record) { ERSKAMERA(record); };
    r.ers2 = [](int32_t&, int32_t& record) { ERSKAMERA(record); };
    RegisterKindRoutines(ElementKind::Kamera, r);
  }
  {
    KindRoutines r = RegisteredKindRoutines(ElementKind::FilmSq);
    r.delRec = Ao::DelRecRoutine<Ao::FilmSq>;
    r.sich = [](int32_t& obj, int32_t& record, int32_t&) { return SICHFILMSQ(obj, record); };
    r.les = [](int32_t&, int32_t& obj) { obj = LESFILMSQ(); };
    r.kop = [](int32_t& obj, int32_t&, int32_t&) { return KOPFILMSQ(obj); };
    r.traf = [](int32_t& record) { TRAFFILMSQ(record); };
    r.ers = [](int32_t&, int32_t& record) { ERSFILMSQ(record); };
    r.ers2 = [](int32_t&, int32_t& record) { ERS2FILMSQ(record); };
    RegisterKindRoutines(ElementKind::FilmSq, r);
  }
  {
    KindRoutines r = RegisteredKindRoutines(ElementKind::FPfad);
    Ao::AddRecordRoutines<Ao::FPfad>(r);
    r.sich = [](int32_t& obj, int32_t& record, int32_t&) { return SICHFPFAD(obj, record); };
    r.les = [](int32_t&, int32_t& obj) { obj = LESFPFAD(); };
    r.kop = [](int32_t& obj, int32_t&, int32_t&) { return KOPFPFAD(obj); };
    r.traf = [](int32_t& record) { TRAFFPFAD(record); };
    r.ers = [](int32_t&, int32_t& record) { ERSFPFAD(record); };
    r.testErs = [](int32_t& record) { return TESTERSFPFAD(record); };
    r.ers2 = [](int32_t&, int32_t& record) { ERS2FPFAD(record); };
    r.einAus = [](int32_t& record, int32_t& change) { EINAUSFPFAD(record, change); };
    RegisterKindRoutines(ElementKind::FPfad, r);
  }
}
