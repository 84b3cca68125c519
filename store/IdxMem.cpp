#include "store/IdxMem.h"

#include <algorithm>

#include "app/DebugLog.h"
#include "store/MemMem.h"
#include "store/StoreChanges.h"
#include "store/ReaderMaps.h"
#include "store/RecordStore.h"

using tirk::store::kStoreErrUsed;
using tirk::store::RecordStore;
using tirk::store::StoreTraits;
constexpr auto kObjects = tirk::store::StoreKind::kObjects;

namespace {

constexpr StoreTraits kIdxTraits{
    sizeof(IdxRecord),
    0.22,
    "AID",
    "IndexFehler(Speicherplatz) : %d\n",
    "IndexFehler(Index) : %d\n",
    "IndexFehler(Used) : %d\n",
    "IndexFehler(Auslagerungsdatei) : %d\n",
    "Unbekannter IndexFehler : %d\n",
};

using TheStore = tirk::store::TheRecordStore<IdxRecord, kIdxTraits, tirk::store::g_idxEntries>;
inline RecordStore<IdxRecord>& Store() { return TheStore::Get(); }

using Ref = RecordStore<IdxRecord>::Ref;

// Every access to a record in use passes here (reads and writes alike).
Ref Checked(int32_t n) {
  auto& s = Store();
  s.Check(n);
  tirk::store::NoteStoreRead(kObjects, n, 1);
  return s.Locate(n);
}

// A reset of the tag map clears the stamp and tag of every record. Done in
// place it costs a pass over the whole table, and saving a drawing resets
// the map for every data section it writes (two for each symbol
// definition). So a reset starts a new stamp and notes it: a record whose
// stamp is older than the last reset and whose number the table held at a
// reset reads as cleared, and is cleared when it is taken again. Stamps
// only grow, from one start of the table to the next as well: what an
// earlier filling left in a slot (a drawing read or saved before the
// current one) reads as cleared wherever it is.
int32_t g_clearedBelow = 0;  // stamps below it are cleared
int32_t g_clearedUpTo = 0;   // the highest count the table had at a reset

inline bool Cleared(const RecordStore<IdxRecord>& s, int64_t n, const IdxRecord& rec) {
  return !s.OfThisFilling(rec.stamp) || (rec.stamp < g_clearedBelow && n <= g_clearedUpTo);
}

// The tag a new record in a slot keeps: while the check is off (a read
// maps its file's numbers), only the one set ahead on this number under
// the current stamp, which maps the number; a tag of an earlier stamp
// maps nothing of this read. Otherwise the tag as the slot holds it, but
// for one a reset cleared.
inline bool KeepsTag(const RecordStore<IdxRecord>& s, int64_t n, const IdxRecord& rec) {
  return s.check ? !Cleared(s, n, rec) : rec.stamp == s.stamp;
}

void ResetTags(RecordStore<IdxRecord>& s) {
  if (s.stamp < 0 || s.stamp >= INT32_MAX - 1) {
    // The stamps run out: cleared in place, once in two thousand million resets.
    s.ResetTagMap();
    g_clearedBelow = 0;
    g_clearedUpTo = 0;
    return;
  }
  ++s.stamp;
  g_clearedBelow = s.stamp;
  g_clearedUpTo = std::max(g_clearedUpTo, s.count);
}

// A new stamp without a reset; where the stamps run out, one with it.
void NewStamp(RecordStore<IdxRecord>& s) {
  if (s.stamp < 0 || s.stamp >= INT32_MAX - 1)
    ResetTags(s);
  else
    ++s.stamp;
}

int32_t GetTag(int32_t n, bool currentOnly) {
  auto& s = Store();
  s.TagCheck(n);
  const Ref r = s.Locate(n);
  if (Cleared(s, n, *r.rec)) return 0;
  if (currentOnly && r.rec->stamp != s.stamp) return 0;
  return r.rec->tag;
}

void SetMark(int32_t n, bool mark) {
  auto& s = Store();
  Ref r = Checked(n);
  const int32_t handle = IdxMemUnmarked(r.rec->data);
  r.rec->data = mark ? -handle : handle;
  s.WriteBack(r);
}

}  // namespace

void IdxMemInit() {
  tirk::store::NoteStoreChange();
  const auto sizes = Store().Start();
  g_clearedBelow = 0;
  g_clearedUpTo = 0;
  if (sizes.reserve) DebugLog("mIdxMem: mIdxMem: %u, %u\n", sizes.first / 4, sizes.first / 4);
}

void IdxMemExit() { Store().frame.End(); }

void IdxMemSizes(uint32_t& first, uint32_t& reserve, uint32_t& step) {
  tirk::store::PlannedStoreSizes(kIdxTraits, first, reserve, step);
}

void IdxMemError(int32_t code, int32_t value) { Store().frame.Fail(code, value); }

void IdxMemCheckpoint(int32_t keep) {
  tirk::store::NoteStoreChange();
  Store().Checkpoint(keep);
}

void IdxMemStats(int32_t& reserved, int32_t& used) { Store().Stats(reserved, used); }

int32_t IdxMemCount() { return Store().count; }

void IdxMemPrefetchFollowing(int32_t n, int32_t count) {
  auto& s = Store();
  const int64_t first = std::max<int64_t>(static_cast<int64_t>(n) + 1, 1);
  const int64_t last = std::min<int64_t>(static_cast<int64_t>(n) + std::max(count, 0), s.count);
  // Asked for together, a few at a time.
  constexpr int32_t kBatch = 8;
  int32_t handles[kBatch];
  int32_t taken = 0;
  for (int64_t k = first; k <= last && s.frame.IsResident(k); ++k) {
    const auto* rec = reinterpret_cast<const IdxRecord*>(s.frame.Slot(k));
    if (rec->link != -1) continue;
    handles[taken++] = IdxMemUnmarked(rec->data);
    if (taken == kBatch) {
      MemPrefetch(handles, taken);
      taken = 0;
    }
  }
  if (taken > 0) MemPrefetch(handles, taken);
  // The entries the next visits read in turn, a few numbers on.
  constexpr int64_t kEntriesOn = 4;
  // Only after entries asked for: a number far below the first gives no
  // slot to point at.
  if (count > 0 && last >= first && last + kEntriesOn <= s.count && s.frame.IsResident(last + kEntriesOn))
    __builtin_prefetch(s.frame.Slot(last + kEntriesOn));
}

bool IdxMemPeek(int32_t n, int32_t& data, int32_t& type) {
  auto& s = Store();
  if (n < 1 || n > s.count || !s.frame.IsResident(n)) return false;
  const auto* rec = reinterpret_cast<const IdxRecord*>(s.frame.Slot(n));
  if (rec->link != -1) return false;
  data = IdxMemUnmarked(rec->data);
  type = rec->type;
  return true;
}

void IdxMemPrefetchEntry(int32_t n) {
  auto& s = Store();
  if (n >= 1 && n <= s.count && s.frame.IsResident(n)) __builtin_prefetch(s.frame.Slot(n));
}

bool IdxMemTagNumberOk(int32_t n) { return Store().TagNumberOk(n); }

namespace {

// IDXNEU step by step: a slot from the free list or in the swap file, or
// one the store grows for, or a kept change journal.
[[gnu::noinline]] int32_t NewObjectStepwise(const int32_t& data, const int32_t& type) {
  auto& s = Store();
  Ref r = s.TakeSlot();
  const auto n = static_cast<int32_t>(r.n);
  tirk::store::NoteStoreChange(kObjects, n, 1);
  // A tag set ahead on this number (while the check was off) becomes the
  // record's tag.
  if (!KeepsTag(s, n, *r.rec)) r.rec->tag = 0;
  r.rec->link = -1;
  r.rec->data = data;
  r.rec->type = type;
  r.rec->stamp = s.stamp;
  s.WriteBack(r);
  return n;
}

}  // namespace

int32_t IDXNEU(const int32_t& data, const int32_t& type) {
  // The common case in one go: no free slot, the next one resident and the
  // change journal given up, so that the change is the counts alone; the
  // same slot and words as the steps. Everything else goes step by step,
  // out of this line.
  RecordStore<IdxRecord>* const store = TheStore::cached;
  if (store != nullptr && store->freeHead == 0 && store->count < INT32_MAX && tirk::store::g_changeJournal.overflowed)
      [[likely]] {
    const int64_t n = static_cast<int64_t>(store->count) + 1;
    if (store->frame.IsResident(n)) [[likely]] {
      store->count = static_cast<int32_t>(n);
      ++tirk::store::g_storeChanges;  // NoteStoreChange(kObjects, n, 1) with the journal given up
      ++tirk::store::g_storeStructureChanges;
      // The tag as in the steps.
      IdxRecord& r = TheStore::Slots(*store)[n];
      if (!KeepsTag(*store, n, r)) r.tag = 0;
      r.link = -1;
      r.data = data;
      r.type = type;
      r.stamp = store->stamp;
      return static_cast<int32_t>(n);
    }
  }
  return NewObjectStepwise(data, type);
}

int32_t IDXGET(const int32_t& n, int32_t& data, int32_t& type) {
  // A resident entry read untraced, in place; the same check and fields as
  // the steps below.
  if (IdxMemEntryInPlace(n, data, type)) [[likely]]
    return data;
  const Ref r = Checked(n);
  data = IdxMemUnmarked(r.rec->data);
  type = r.rec->type;
  return data;
}

void IDXPUTDAT(const int32_t& n, const int32_t& value) {
  auto& s = Store();
  tirk::store::NoteStoreChange(kObjects, n, 1);
  Ref r = Checked(n);
  r.rec->data = value;
  s.WriteBack(r);
  r.rec->type &= 0x00FFFFFF;
  s.WriteBack(r);
}

void IDXPUTTYP(const int32_t& n, const int32_t& type) {
  tirk::store::NoteStoreChange(kObjects, n, 1);
  Ref r = Checked(n);
  r.rec->type = type;
  Store().WriteBack(r);
}

void IDXLOES(const int32_t& n) {
  auto& s = Store();
  tirk::store::NoteStoreChange(kObjects, n, 1);
  Ref r = Checked(n);
  if (r.rec->link != -1) s.frame.Fail(kStoreErrUsed, n);
  // A record in the swap file stays in use; only resident ones are reused.
  if (r.spilled) return;
  s.PutFree(r);
}

void IDXMARK(const int32_t& n) { SetMark(n, true); }
void IDXUNMARK(const int32_t& n) { SetMark(n, false); }

int32_t IDXISMARK(const int32_t& n) { return Checked(n).rec->data < 0 ? 1 : -1; }

void IDXSETTAG(const int32_t& n, const int32_t& value) {
  auto& s = Store();
  if (n >= 1)
    s.SetTag(n, value);
  else if (n == 0)
    NewStamp(s);
  else
    ResetTags(s);
}

int32_t IDXGETTAG(const int32_t& n) { return GetTag(n, true); }
int32_t IDXTAGRAW(const int32_t& n) { return GetTag(n, false); }
void IDXSETCHECK(const int32_t& flag) { Store().SetCheck(flag == 1); }

void IdxMemGet(int32_t n, int32_t& data, int32_t& type) { IDXGET(n, data, type); }

tirk::store::RecordsView tirk::store::g_idxEntries;
void IdxMemFree(int32_t n) { IDXLOES(n); }
void IdxMemSetMark(int32_t n, int32_t flag) { SetMark(n, flag != 0); }
int32_t IdxMemIsMarked(int32_t n) { return Checked(n).rec->data < 0 ? 1 : 0; }

void IdxMemSetTag(int32_t n, int32_t value) {
  if (n < 1) Store().frame.Fail(tirk::store::kStoreErrIndex, n);
  Store().SetTag(n, value);
}

int32_t IdxMemGetTag(int32_t n, int32_t currentOnly) { return GetTag(n, currentOnly != 0); }

void IdxMemNewStamp(int32_t reset) {
  auto& s = Store();
  if (reset == 0)
    NewStamp(s);
  else
    ResetTags(s);
}

void IdxMemSetCheck(int32_t flag) { Store().SetCheck(flag != 0); }

void IdxMarkList(int32_t list, int32_t flag) {
  int32_t cursor = list;
  int32_t value = 0;
  while (MemListNext(cursor, value)) SetMark(value, flag != 0);
}

tirk::store::UncommittedRange IdxMemRangeAhead(uint64_t bytes) { return Store().frame.RangeAhead(bytes); }

tirk::store::StoreFrameInfo IdxMemFrameInfo() { return Store().frame.Info(); }

namespace {

// The object the file number maps to, -1 for none (IdxMemMappedObject).
[[gnu::always_inline]] inline int32_t ObjectOfNumber(RecordStore<IdxRecord>& s, int32_t number) {
  if (!s.TagNumberOk(number)) return -1;
  const Ref r = s.Locate(number);
  if (r.rec->stamp != s.stamp) return -1;
  const int32_t obj = r.rec->tag;
  return obj >= 1 && obj <= s.count ? obj : -1;
}

}  // namespace

namespace {

[[gnu::noinline]] int32_t MappedObjectStepwise(int32_t number) {
  auto& s = Store();
  const int32_t obj = ObjectOfNumber(s, number);
  return obj >= 1 && s.Locate(obj).rec->link == -1 ? obj : -1;
}

[[gnu::noinline]] int32_t MappedEntryStepwise(int32_t number, int32_t& data, int32_t& type) {
  auto& s = Store();
  const int32_t obj = ObjectOfNumber(s, number);
  if (obj < 1) return -1;
  tirk::store::NoteStoreRead(kObjects, obj, 1);
  const Ref r = s.Locate(obj);
  if (r.rec->link != -1) return -1;
  data = IdxMemUnmarked(r.rec->data);
  type = r.rec->type;
  return obj;
}

}  // namespace

// Both look-ups answer a resident tag slot here, with the checks of the
// steps; a slot in the swap file or one the store grows for, and a traced
// read, go step by step, out of this line. A number names its object only
// while the object is there: one deleted since it was read is no answer
// (its slot's record is freed, or another's).
int32_t IdxMemMappedObject(int32_t number) {
  RecordStore<IdxRecord>* const store = TheStore::cached;
  if (store == nullptr) [[unlikely]]
    return MappedObjectStepwise(number);
  auto& s = *store;
  if (!s.TagNumberOk(number)) return -1;
  if (!s.frame.IsResident(number)) [[unlikely]]
    return MappedObjectStepwise(number);
  const IdxRecord& tagged = TheStore::Slots(s)[number];
  if (tagged.stamp != s.stamp) return -1;
  const int32_t obj = tagged.tag;
  if (obj < 1 || obj > s.count) return -1;
  if (!s.frame.IsResident(obj)) [[unlikely]]
    return MappedObjectStepwise(number);
  return TheStore::Slots(s)[obj].link == -1 ? obj : -1;
}

int32_t IdxMemMappedEntry(int32_t number, int32_t& data, int32_t& type) {
  RecordStore<IdxRecord>* const store = TheStore::cached;
  if (store == nullptr || tirk::store::g_readTrace != nullptr) [[unlikely]]
    return MappedEntryStepwise(number, data, type);
  auto& s = *store;
  if (!s.TagNumberOk(number)) return -1;
  if (!s.frame.IsResident(number)) [[unlikely]]
    return MappedEntryStepwise(number, data, type);
  IdxRecord* const records = TheStore::Slots(s);
  const IdxRecord& tagged = records[number];
  if (tagged.stamp != s.stamp) return -1;
  const int32_t obj = tagged.tag;
  if (obj < 1 || obj > s.count) return -1;
  if (!s.frame.IsResident(obj)) [[unlikely]]
    return MappedEntryStepwise(number, data, type);
  if (records[obj].link != -1) return -1;
  data = IdxMemUnmarked(records[obj].data);
  type = records[obj].type;
  return obj;
}

namespace {

// IdxMemMapNumber step by step: a tag slot in the swap file or about to
// grow the store.
[[gnu::noinline]] bool MapNumberStepwise(int32_t number, int32_t obj) {
  auto& s = Store();
  if (!s.TagNumberOk(number)) return false;
  s.SetTag(number, obj);
  return true;
}

}  // namespace

bool IdxMemMapNumber(int32_t number, int32_t obj) {
  // A resident slot takes the tag in place, as SetTag leaves it; anything
  // else goes step by step, out of this line.
  RecordStore<IdxRecord>* const store = TheStore::cached;
  if (store == nullptr) [[unlikely]]
    return MapNumberStepwise(number, obj);
  if (!store->TagNumberOk(number)) return false;
  if (!store->frame.IsResident(number)) [[unlikely]]
    return MapNumberStepwise(number, obj);
  IdxRecord& r = TheStore::Slots(*store)[number];
  r.tag = obj;
  r.stamp = store->stamp;
  return true;
}
