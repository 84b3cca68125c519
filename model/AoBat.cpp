#include "model/AoBat.h"

#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/kernel_state.h"
#include "model/KernelAccess.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"

namespace Ao {

void Bat::Fields(RecordIO& io) {
  io.Field<8>(first);
  io.Field<12>(texts[0]);
  io.Field<16>(texts[1]);
  io.Field<20>(texts[2]);
  io.Field<24>(last);
}

int32_t Bat::Delete() {
  for (int32_t& t : texts) MemFreeString(t);
  return OTyp::Delete();
}

void Bat::Skip(CadFile& file) {
  file.ReadInt();  // record number
  file.ReadInt();  // first value
  for (int i = 0; i < 3; ++i) {
    const int32_t n = file.ReadInt();
    if (n > 0) file.SkipFixString(n);
  }
  file.ReadInt();  // last value
}

}  // namespace Ao

int32_t PUTBAT(const int32_t& first, const int32_t& text1, const int32_t& text2, const int32_t& text3,
               const int32_t& last) {
  Ao::Bat b;
  b.first = first;
  b.texts[0] = text1;
  b.texts[1] = text2;
  b.texts[2] = text3;
  b.last = last;
  int32_t obj = 0;
  return Ao::PutObject(b, Ao::Bat::kObjClass, Ao::Bat::kTypeCode, obj);
}

void GETBAT(const int32_t& record, int32_t& first, int32_t& text1, int32_t& text2, int32_t& text3, int32_t& last) {
  Ao::ByHandle<Ao::Bat> b(record);
  first = b.object.first;
  text1 = b.object.texts[0];
  text2 = b.object.texts[1];
  text3 = b.object.texts[2];
  last = b.object.last;
}

namespace {

void WriteInt(int32_t value, bool& failed) {
  if (failed) return;
  int32_t err = 0;
  CADWRITEI(CDATEI.file, value, err);
  failed = err != 0;
}

void WriteIntTo(int32_t file, int32_t value, bool& failed) {
  if (failed) return;
  int32_t err = 0;
  CADWRITEI(file, value, err);
  failed = err != 0;
}

int32_t SICHBAT(int32_t& obj, int32_t& record, int32_t&) {
  int32_t first = 0, texts[3] = {0, 0, 0}, last = 0;
  GETBAT(record, first, texts[0], texts[1], texts[2], last);
  bool failed = false;
  WriteInt(Ao::Bat::kFileCode, failed);
  failed = failed || SICHRECNR(CDATEI.file, obj) != 0;
  WriteInt(first, failed);
  for (const int32_t t : texts) failed = failed || CADWRITETEXT(CDATEI.file, t) != 0;
  WriteInt(last, failed);
  return failed ? -1 : 0;
}

}  // namespace

int32_t BATEXP2D(const int32_t& record) {
  int32_t first = 0, texts[3] = {0, 0, 0}, last = 0;
  GETBAT(record, first, texts[0], texts[1], texts[2], last);
  const int32_t file = CBEFEHL.export2DFile;
  bool failed = false;
  WriteIntTo(file, 6, failed);
  WriteIntTo(file, 4, failed);
  WriteIntTo(file, first, failed);
  for (const int32_t t : texts) failed = failed || CADWRITETEXT(file, t) != 0;
  WriteIntTo(file, last, failed);
  return failed ? 90 : 0;
}

namespace {

void LESBAT(int32_t&, int32_t& obj) {
  obj = -1;
  int32_t number = 0, first = 0, last = 0, err = 0;
  if (ReadRecordNumber(number) != 0) return;
  CELEM.recordCounter = number;
  CADREADI(CDATEI.file, first, err);
  if (err != 0) return;
  int32_t texts[3] = {0, 0, 0};
  bool ok = true;
  for (int32_t& t : texts) {
    if (!ok) break;
    CADREADTEXT(CDATEI.file, t);
    ok = t >= 0;
  }
  if (ok) CADREADI(CDATEI.file, last, err);
  if (!ok || err != 0) {
    for (int32_t& t : texts) {
      if (t > 0) MemFreeString(t);
    }
    return;
  }
  const int32_t bat = PUTBAT(first, texts[0], texts[1], texts[2], last);
  MapRecordNumber(number, bat);
  obj = bat;
}

int32_t KOPBAT(int32_t& obj, int32_t& record, int32_t&) {
  int32_t first = 0, texts[3] = {0, 0, 0}, last = 0;
  GETBAT(record, first, texts[0], texts[1], texts[2], last);
  for (int32_t& t : texts) t = t > 0 ? MEMCOPYTEXT(t) : 0;
  const int32_t copy = PUTBAT(first, texts[0], texts[1], texts[2], last);
  if (obj >= 1) IDXSETTAG(obj, copy);
  return copy;
}

}  // namespace

void RegisterBatKindRoutines() {
  KindRoutines r = RegisteredKindRoutines(ElementKind::Bat);
  r.delRec = Ao::DelRecRoutine<Ao::Bat>;
  r.sich = SICHBAT;
  r.les = LESBAT;
  r.kop = KOPBAT;
  RegisterKindRoutines(ElementKind::Bat, r);
}
