#include "store/PktMem.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "app/DebugLog.h"
#include "store/ReaderMaps.h"
#include "store/RecordStore.h"
#include "store/StoreChanges.h"

using tirk::store::kStoreErrIndex;
using tirk::store::kStoreErrUsed;
using tirk::store::RecordStore;
using tirk::store::StoreTraits;
constexpr auto kPoints = tirk::store::StoreKind::kPoints;

namespace {

constexpr StoreTraits kPktTraits{
    sizeof(PktRecord),
    0.33,
    "APK",
    "PunktFehler(Speicherplatz) : %d\n",
    "PunktFehler(Index) : %d\n",
    "PunktFehler(Used) : %d\n",
    "PunktFehler(Auslagerungsdatei) : %d\n",
    "Unbekannter PunktFehler : %d\n",
};

using TheStore = tirk::store::TheRecordStore<PktRecord, kPktTraits, tirk::store::g_pktPoints>;
inline RecordStore<PktRecord>& Store() { return TheStore::Get(); }

using Ref = RecordStore<PktRecord>::Ref;

// A located point that has references (fatal error 3 otherwise).
Ref Referenced(int32_t n) {
  auto& s = Store();
  s.Check(n);
  Ref r = s.Locate(n);
  if (r.rec->refs == 0) s.frame.Fail(kStoreErrUsed, n);
  return r;
}

// Counts stop at their largest value and then never change again.
void CountUp(uint16_t& count) {
  if (count != kPktMaxCount) ++count;
}
void CountDown(uint16_t& count) {
  if (count != 0 && count != kPktMaxCount) --count;
}

// Drops a use and/or a reference; a point left without references is freed.
void Release(int32_t n, bool dropRef, bool dropUse) {
  auto& s = Store();
  tirk::store::NoteStoreChange(kPoints, n, 1);
  Ref r = Referenced(n);
  if (dropUse) CountDown(r.rec->uses);
  if (dropRef && r.rec->refs != kPktMaxCount) --r.rec->refs;
  if (r.rec->refs != 0) {
    s.WriteBack(r);
    return;
  }
  // A point in the swap file keeps its former counts there and is never
  // reused; only resident points go onto the free list.
  if (r.spilled) return;
  if (r.rec->link != 0) s.frame.Fail(kStoreErrUsed, n);
  s.PutFree(r);
}

int32_t GetTag(int32_t n, int32_t* use, bool currentOnly) {
  auto& s = Store();
  s.TagCheck(n);
  const Ref r = s.Locate(n);
  if (use) *use = r.rec->uses;
  const bool visible = currentOnly ? r.rec->stamp == s.stamp : r.rec->stamp != 0 && s.OfThisFilling(r.rec->stamp);
  return visible ? r.rec->tag : 0;
}

void NewStamp(int32_t n) {
  auto& s = Store();
  tirk::store::g_pktStamp = &s.stamp;
  // The stamps go on for the life of the process: where they run out, a
  // new one clears every tag.
  if (n == 0 && s.stamp >= 0 && s.stamp < INT32_MAX - 1)
    ++s.stamp;
  else
    s.ResetTagMap();
}

}  // namespace

void PktMemInit() {
  tirk::store::NoteStoreChange();
  const auto sizes = Store().Start();
  if (sizes.reserve)
    DebugLog("mPktMem: mPktMax: %u, %u\n", sizes.first / kPktTraits.slotSize, sizes.reserve / kPktTraits.slotSize);
}

void PktMemInit(int32_t& /*ignored*/) { PktMemInit(); }

void PktMemExit() { Store().frame.End(); }

void PktMemSizes(uint32_t& first, uint32_t& reserve, uint32_t& step) {
  tirk::store::PlannedStoreSizes(kPktTraits, first, reserve, step);
}

void PktMemError(int32_t code, int32_t value) { Store().frame.Fail(code, value); }

void PktMemCheckpoint(int32_t keep) {
  tirk::store::NoteStoreChange();
  Store().Checkpoint(keep);
}

void PktMemStats(int32_t& reserved, int32_t& used) { Store().Stats(reserved, used); }

int32_t PktMemCount() { return Store().count; }

bool PktMemTagNumberOk(int32_t n) { return Store().TagNumberOk(n); }

namespace {

// A new point of one reference and one use (PKTNEU).
[[gnu::always_inline]] inline int32_t NewPoint(RecordStore<PktRecord>& s, double x, double y, double z,
                                               bool clearTag = false) {
  // An appended slot in the swap file is only read for a tag set ahead on
  // it (check off).
  Ref r = s.TakeSlot(!s.check);
  const auto number = static_cast<int32_t>(r.n);
  tirk::store::NoteStoreChange(kPoints, number, 1);
  r.rec->x = x;
  r.rec->y = y;
  r.rec->z = z;
  r.rec->link = 0;
  r.rec->refs = 1;
  r.rec->uses = 1;
  // A tag of an earlier stamp maps nothing of the read at hand.
  if (s.check || clearTag || r.rec->stamp != s.stamp) r.rec->tag = 0;
  r.rec->stamp = s.stamp;
  s.WriteBack(r);
  return number;
}

}  // namespace

void PKTNEU(const double& x, const double& y, const double& z, int32_t& n) {
  const double px = x, py = y, pz = z;
  n = NewPoint(Store(), px, py, pz);
}

int32_t PktMemNewUntagged(double x, double y, double z) { return NewPoint(Store(), x, y, z, true); }

int32_t PktMemTagOrGet(int32_t n, double& x, double& y, double& z) {
  auto& s = Store();
  s.TagCheck(n);
  const Ref r = s.Locate(n);
  if (r.rec->stamp == s.stamp && r.rec->tag != 0) return r.rec->tag;
  s.Check(n);
  tirk::store::NoteStoreRead(kPoints, n, 1);
  x = r.rec->x;
  y = r.rec->y;
  z = r.rec->z;
  return 0;
}

int32_t PktMemCopyMapped(int32_t n, const double* m) {
  auto& s = Store();
  s.TagCheck(n);
  const Ref r = s.Locate(n);
  if (r.rec->stamp == s.stamp && r.rec->tag != 0) {
    const int32_t known = r.rec->tag;
    PktMemAddRef(known, 1, 1);
    return known;
  }
  s.Check(n);
  tirk::store::NoteStoreRead(kPoints, n, 1);
  const double x = r.rec->x, y = r.rec->y, z = r.rec->z;
  // The products summed in TRAFPKT's order, so that the copy's coordinates
  // are the same to the last bit.
  const double ox = m[0] * x + m[4] * y + m[8] * z + m[12];
  const double oy = m[1] * x + m[5] * y + m[9] * z + m[13];
  const double oz = m[2] * x + m[6] * y + m[10] * z + m[14];
  const int32_t copy = NewPoint(s, ox, oy, oz, true);
  s.SetTag(n, copy);
  return copy;
}

void PKTGET(const int32_t& n, double& x, double& y, double& z) {
  auto& s = Store();
  s.Check(n);
  tirk::store::NoteStoreRead(kPoints, n, 1);
  const Ref r = s.Locate(n);
  x = r.rec->x;
  y = r.rec->y;
  z = r.rec->z;
}

void PKTPUT(const int32_t& n, const double& x, const double& y, const double& z) {
  auto& s = Store();
  tirk::store::NoteStoreChange(kPoints, n, 1);
  const double px = x, py = y, pz = z;
  s.Check(n);
  Ref r = s.Locate(n);
  r.rec->x = px;
  r.rec->y = py;
  r.rec->z = pz;
  s.WriteBack(r);
}

void PKTREF(const int32_t& n) { PktMemAddRef(n, 1, 1); }

void PKTLOES(const int32_t& n) { Release(n, true, true); }

void PKTUSE(const int32_t& n, const int32_t& delta) {
  tirk::store::NoteStoreChange(kPoints, n, 1);
  const int32_t d = delta;
  Ref r = Referenced(n);
  if (d > 0)
    CountUp(r.rec->uses);
  else
    CountDown(r.rec->uses);
  Store().WriteBack(r);
}

void PKTSETTAG(const int32_t& n, const int32_t& value) {
  if (n >= 1)
    Store().SetTag(n, value);
  else
    NewStamp(n);
}

int32_t PKTGETTAG(const int32_t& n) { return GetTag(n, nullptr, true); }
int32_t PKTGETTAGX(const int32_t& n) { return GetTag(n, nullptr, false); }
int32_t PKTGETUSE(const int32_t& n, int32_t& use, int32_t& tag) { return tag = GetTag(n, &use, true); }
void PKTSETCHECK(const int32_t& flag) { Store().SetCheck(flag == 1); }

void PKTGETALL(const int32_t& n, double& x, double& y, double& z, int32_t& link, int32_t& refs, int32_t& uses,
               int32_t& stamp, int32_t& tag) {
  auto& s = Store();
  s.Check(n);
  tirk::store::NoteStoreRead(kPoints, n, 1);
  const PktRecord rec = *s.Locate(n).rec;
  x = rec.x;
  y = rec.y;
  z = rec.z;
  link = rec.link;
  refs = rec.refs;
  uses = rec.uses;
  stamp = rec.stamp;
  tag = rec.tag;
}

int32_t PKTGETREF(const int32_t& n) {
  auto& s = Store();
  s.Check(n);
  tirk::store::NoteStoreRead(kPoints, n, 1);
  return s.Locate(n).rec->refs;
}

int32_t PktMemNew(double x, double y, double z) {
  int32_t n = 0;
  PKTNEU(x, y, z, n);
  return n;
}

void PktMemGet(int32_t n, double& x, double& y, double& z) { PKTGET(n, x, y, z); }

bool PktMemGetIfPointStepwise(int32_t n, double& x, double& y, double& z) {
  auto& s = Store();
  if (n < 1 || n > s.count) {
    x = y = z = 0.0;
    return false;
  }
  tirk::store::NoteStoreRead(kPoints, n, 1);
  const Ref r = s.Locate(n);
  x = r.rec->x;
  y = r.rec->y;
  z = r.rec->z;
  return true;
}

tirk::store::RecordsView tirk::store::g_pktPoints;
const int32_t* tirk::store::g_pktStamp = nullptr;

void PktMemSet(int32_t n, const double& x, const double& y, const double& z) { PKTPUT(n, x, y, z); }

void PktMemAddRef(int32_t n, int32_t addRef, int32_t addUse) {
  tirk::store::NoteStoreChange(kPoints, n, 1);
  Ref r = Referenced(n);
  if (addRef) CountUp(r.rec->refs);
  if (addUse) CountUp(r.rec->uses);
  Store().WriteBack(r);
}

namespace {

// PktMemRefTagged step by step: records in the swap file or about to grow
// the store, a read trace, a kept change journal.
[[gnu::noinline]] int32_t RefTaggedStepwise(int32_t number) {
  auto& s = Store();
  if (!s.TagNumberOk(number)) return 0;
  const Ref tagged = s.Locate(number);
  if (tagged.rec->stamp != s.stamp) return 0;
  const int32_t p = tagged.rec->tag;
  if (p < 1 || p > s.count) return 0;
  tirk::store::NoteStoreRead(kPoints, p, 1);
  Ref r = s.Locate(p);
  if (r.rec->refs == 0) return 0;
  tirk::store::NoteStoreChange(kPoints, p, 1);
  CountUp(r.rec->refs);
  CountUp(r.rec->uses);
  s.WriteBack(r);
  return p;
}

}  // namespace

int32_t PktMemRefTagged(int32_t number) {
  // The common case in one go: both records resident, no read trace and the
  // change journal given up, so that the point's change is the count alone;
  // the same checks and counts as the steps. Everything else (also a tagged
  // number past the resident records, which the steps grow the store for)
  // goes step by step, out of this line.
  RecordStore<PktRecord>* const store = TheStore::cached;
  if (store == nullptr || tirk::store::g_readTrace != nullptr || !tirk::store::g_changeJournal.overflowed)
      [[unlikely]]
    return RefTaggedStepwise(number);
  auto& s = *store;
  if (!s.TagNumberOk(number)) return 0;
  if (!s.frame.IsResident(number)) [[unlikely]]
    return RefTaggedStepwise(number);
  PktRecord* const records = TheStore::Slots(s);
  const PktRecord& tagged = records[number];
  if (tagged.stamp != s.stamp) return 0;
  const int32_t p = tagged.tag;
  if (p < 1 || p > s.count) return 0;
  if (!s.frame.IsResident(p)) [[unlikely]]
    return RefTaggedStepwise(number);
  PktRecord& r = records[p];
  if (r.refs == 0) return 0;
  ++tirk::store::g_storeChanges;  // NoteStoreChange(kPoints, p, 1) with the journal given up
  CountUp(r.refs);
  CountUp(r.uses);
  return p;
}

void PktMemRelease(int32_t n, int32_t dropRef, int32_t dropUse) { Release(n, dropRef != 0, dropUse != 0); }

void PktMemSetTag(int32_t n, int32_t value) {
  if (n < 1) Store().frame.Fail(kStoreErrIndex, n);
  Store().SetTag(n, value);
}

int32_t PktMemGetTag(int32_t n, int32_t* use, int32_t currentOnly) { return GetTag(n, use, currentOnly != 0); }

void PktMemGetTags(const int32_t* numbers, int32_t count, int32_t* tags) {
  auto& s = Store();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t n = numbers[i];
    if (n < 1 || n > s.count) {
      tags[i] = 0;
      continue;
    }
    const Ref r = s.Locate(n);
    tags[i] = r.rec->stamp == s.stamp ? r.rec->tag : 0;
  }
}

void PktMemGetTagsOrPoints(const int32_t* numbers, int32_t count, int32_t maxTag, int32_t* tags, double* xyz,
                           int32_t stride) {
  auto& s = Store();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t n = numbers[i];
    double* const p = xyz + static_cast<ptrdiff_t>(i) * stride;
    if (n < 1 || n > s.count) {
      tags[i] = 0;
      PKTGET(n, p[0], p[1], p[2]);
      continue;
    }
    const Ref r = s.Locate(n);
    const int32_t tag = r.rec->stamp == s.stamp ? r.rec->tag : 0;
    tags[i] = tag;
    if (tag >= 1 && tag <= maxTag) continue;
    tirk::store::NoteStoreRead(kPoints, n, 1);
    p[0] = r.rec->x;
    p[1] = r.rec->y;
    p[2] = r.rec->z;
  }
}

PktResidentTags PktMemResidentTags() {
  RecordStore<PktRecord>* const store = TheStore::cached;
  if (store == nullptr || tirk::store::g_readTrace != nullptr) return {};
  auto& s = *store;
  const int64_t last = std::min<int64_t>(s.count, static_cast<int64_t>(s.frame.Resident()) - 1);
  if (last < 1) return {};
  return {TheStore::Slots(s), static_cast<int32_t>(last), s.stamp};
}

bool PktMemSetResidentTag(int32_t n, int32_t value) {
  RecordStore<PktRecord>* const store = TheStore::cached;
  if (store == nullptr || n < 1 || n > store->count || !store->frame.IsResident(n)) return false;
  PktRecord& r = TheStore::Slots(*store)[n];
  r.tag = value;
  r.stamp = store->stamp;
  return true;
}

void PktMemNewStamp(int32_t reset) { NewStamp(reset == 0 ? 0 : -1); }

void PktMemSetCheck(int32_t flag) { Store().SetCheck(flag != 0); }

tirk::store::UncommittedRange PktMemRangeAhead(uint64_t bytes) { return Store().frame.RangeAhead(bytes); }

tirk::store::StoreFrameInfo PktMemFrameInfo() { return Store().frame.Info(); }

void PktMemPrefetch(const int32_t* numbers, int32_t n) {
  auto& s = Store();
  // Resident records lie in one range: a number past the resident part or
  // the count is left out.
  const int64_t last = std::min<int64_t>(s.count, static_cast<int64_t>(s.frame.Resident()) - 1);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t k = numbers[i];
    if (k < 1 || k > last) continue;
    const uint8_t* p = s.frame.Slot(k);
    __builtin_prefetch(p);
    __builtin_prefetch(p + sizeof(PktRecord) - 1);
  }
}

namespace {

[[gnu::noinline]] int32_t MappedPointStepwise(int32_t number) {
  auto& s = Store();
  if (!s.TagNumberOk(number)) return 0;
  const Ref r = s.Locate(number);
  if (r.rec->stamp != s.stamp) return 0;
  const int32_t p = r.rec->tag;
  return p >= 1 && p <= s.count ? p : 0;
}

}  // namespace

int32_t PktMemMappedPoint(int32_t number) {
  // A resident tag slot is answered here, with the checks of the steps; one
  // in the swap file or one the store grows for goes step by step.
  RecordStore<PktRecord>* const store = TheStore::cached;
  if (store == nullptr) [[unlikely]]
    return MappedPointStepwise(number);
  auto& s = *store;
  if (!s.TagNumberOk(number)) return 0;
  if (!s.frame.IsResident(number)) [[unlikely]]
    return MappedPointStepwise(number);
  const PktRecord& tagged = TheStore::Slots(s)[number];
  if (tagged.stamp != s.stamp) return 0;
  const int32_t p = tagged.tag;
  return p >= 1 && p <= s.count ? p : 0;
}

namespace {

// PktMemNewMapped step by step: a free slot to take, records in the swap
// file or about to grow the store, a kept change journal, a bad number.
[[gnu::noinline]] int32_t NewMappedStepwise(double x, double y, double z, int32_t number) {
  auto& s = Store();
  const int32_t p = NewPoint(s, x, y, z);
  s.SetTag(number, p);
  return p;
}

}  // namespace

int32_t PktMemNewMapped(double x, double y, double z, int32_t number) {
  // The common case in one go: no free slot, the appended record and the
  // number's tag slot resident and the change journal given up, so that
  // the point's change is the count alone; the same record, tag and
  // checks as the steps (NewPoint, then SetTag under the new count).
  RecordStore<PktRecord>* const store = TheStore::cached;
  if (store == nullptr || !tirk::store::g_changeJournal.overflowed) [[unlikely]]
    return NewMappedStepwise(x, y, z, number);
  auto& s = *store;
  if (s.freeHead != 0 || s.count == INT32_MAX) [[unlikely]]
    return NewMappedStepwise(x, y, z, number);
  const int32_t p = s.count + 1;
  if (!s.TagNumberOkAt(number, p) || !s.frame.IsResident(p) || !s.frame.IsResident(number)) [[unlikely]]
    return NewMappedStepwise(x, y, z, number);
  s.count = p;
  ++tirk::store::g_storeChanges;  // NoteStoreChange(kPoints, p, 1) with the journal given up
  PktRecord* const records = TheStore::Slots(s);
  PktRecord& r = records[p];
  r.x = x;
  r.y = y;
  r.z = z;
  r.link = 0;
  r.refs = 1;
  r.uses = 1;
  if (s.check || r.stamp != s.stamp) r.tag = 0;
  r.stamp = s.stamp;
  PktRecord& tagged = records[number];
  tagged.tag = p;
  tagged.stamp = s.stamp;
  return p;
}
