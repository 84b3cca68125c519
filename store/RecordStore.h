#pragma once

#include <algorithm>
#include <cstdint>

#include "store/StoreFrame.h"

// The part that the object table and the point store share: fixed records
// located by number (in place when resident, else through one staging
// record), the free-list head, the count, the stamp/tag state and the
// one-level checkpoint.
namespace tirk::store {

// How far above the count a tag may be set while the number check is off.
// Such numbers come from files (a loader maps file numbers to records); a
// damaged file must not send the store billions of slots ahead.
inline constexpr int32_t kMaxTagAhead = 1 << 24;

template <class Record>
class RecordStore {
 public:
  explicit RecordStore(const StoreTraits& traits) : frame(traits) {}

  struct Ref {
    Record* rec;
    int64_t n;
    bool spilled;
  };

  // The record of slot n: in place when resident (after growing), else a
  // copy in the staging record, read from the swap file when read is set.
  Ref Locate(int64_t n, bool read = true) {
    if (frame.Grow(n)) return {reinterpret_cast<Record*>(frame.Slot(n)), n, false};
    if (read) frame.ReadSpilled(n, &staging, sizeof(Record));
    return {&staging, n, true};
  }
  void WriteBack(const Ref& r) {
    if (r.spilled) frame.WriteSpilled(r.n, r.rec, sizeof(Record));
  }

  void Check(int32_t n) const {
    if (n < 1 || n > count) frame.Fail(kStoreErrIndex, n);
  }
  bool TagNumberOk(int32_t n) const { return TagNumberOkAt(n, count); }
  // The same under the count c (one a caller is about to set).
  bool TagNumberOkAt(int32_t n, int32_t c) const {
    if (n < 1) return false;
    if (check) return n <= c;
    return static_cast<int64_t>(n) <= static_cast<int64_t>(c) + kMaxTagAhead;
  }
  void TagCheck(int32_t n) const {
    if (!TagNumberOk(n)) frame.Fail(kStoreErrIndex, n);
  }

  // The slot of a new record: the head of the free list, else the one after
  // the count. An appended slot that lies in the swap file is read only when
  // readAppended is set.
  Ref TakeSlot(bool readAppended = true) {
    if (freeHead != 0) {
      const int32_t n = freeHead;
      Check(n);
      Ref r = Locate(n);
      freeHead = r.rec->link;
      return r;
    }
    if (count == INT32_MAX) frame.Fail(kStoreErrIndex, INT32_MIN);
    return Locate(++count, readAppended);
  }

  // Tag of record n, set under the current stamp.
  void SetTag(int32_t n, int32_t value) {
    TagCheck(n);
    Ref r = Locate(n);
    r.rec->tag = value;
    r.rec->stamp = stamp;
    WriteBack(r);
  }

  // Empties the store; the range is reserved on the first start only. The
  // slots keep the tags and stamps the last filling gave them (in memory
  // and in the swap file): the stamps go on from there, and a tag of a
  // stamp before the filling's first is none, so that no tag of one
  // drawing maps a number of the next.
  StoreSizes Start() {
    count = 0;
    freeHead = 0;
    heldHead = 0;
    check = true;
    const StoreSizes sizes = frame.EnsureRange();
    NextStamp();
    firstStamp = stamp;
    return sizes;
  }

  void Checkpoint(int32_t keep) {
    if (keep != 0) {
      markCount = count;
      markHead = freeHead;
      freeHead = 0;
    } else {
      count = markCount;
      freeHead = markHead;
      heldHead = 0;
    }
  }

  // The slot of a record given up (resident, in use until now) to the
  // free list; while the check is off, to the held slots: a read maps
  // its file's numbers to records then, and a number that mapped the
  // record given up is to name nothing for the rest of the read, not a
  // record made later in the same slot.
  void PutFree(const Ref& r) {
    int32_t& head = check ? freeHead : heldHead;
    r.rec->link = head;
    head = static_cast<int32_t>(r.n);
  }

  // The number check on or off; turned on, the held slots go to the free list.
  void SetCheck(bool on) {
    check = on;
    if (!on || heldHead == 0) return;
    for (int32_t n = heldHead;;) {
      Ref r = Locate(n);
      if (r.rec->link == 0) {
        r.rec->link = freeHead;
        WriteBack(r);
        break;
      }
      n = r.rec->link;
    }
    freeHead = heldHead;
    heldHead = 0;
  }

  void Stats(int32_t& reserved, int32_t& used) const {
    reserved = static_cast<int32_t>(frame.ReservedBytes());
    const int64_t bytes = static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(Record));
    used = bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
  }

  // A new stamp, and stamp and tag of every record cleared.
  void ResetTagMap() {
    NextStamp();
    ClearTags(count);
  }

  // A stamp after every one a slot holds. When the stamps run out they
  // start again at 1 (once in two thousand million), every slot that can
  // hold one cleared first, and the filling's first stamp with them.
  void NextStamp() {
    if (stamp >= 0 && stamp < INT32_MAX - 1) {
      ++stamp;
      return;
    }
    ClearTags(std::max<int64_t>(count, static_cast<int64_t>(frame.Resident()) - 1));
    stamp = 1;
    firstStamp = 1;
  }

  // Whether a slot's tag of this stamp is one of the current filling's.
  bool OfThisFilling(int32_t slotStamp) const { return slotStamp >= firstStamp; }

  StoreFrame frame;
  int32_t count = 0;
  int32_t freeHead = 0;
  // Slots given up while the check was off (PutFree).
  int32_t heldHead = 0;
  int32_t stamp = 0;
  // The stamp the store's current filling started with (Start).
  int32_t firstStamp = 0;
  bool check = true;
  int32_t markCount = 0;
  int32_t markHead = 0;
  Record staging{};

 private:
  void ClearTags(int64_t last) {
    for (int64_t n = 1; n <= last; ++n) {
      Ref r = Locate(n);
      r.rec->stamp = 0;
      r.rec->tag = 0;
      WriteBack(r);
    }
  }
};

// The process's one store of a record kind, of the traits kTraits, whose
// frame and count the readers in line see through view. Reached on every
// access: after the first call, cached is a plain load.
template <class Record, const StoreTraits& kTraits, RecordsView& view>
class TheRecordStore {
 public:
  static_assert(kTraits.slotSize == sizeof(Record));

  static inline RecordStore<Record>* cached = nullptr;

  static RecordStore<Record>& Get() {
    if (!cached) [[unlikely]]
      cached = &Instance();
    return *cached;
  }

  // The records from slot 0 on, to be indexed by a resident slot's number.
  [[gnu::always_inline]] static Record* Slots(RecordStore<Record>& s) {
    return reinterpret_cast<Record*>(s.frame.Slot(0));
  }

 private:
  static RecordStore<Record>& Instance() {
    static RecordStore<Record> store(kTraits);
    static const bool viewed = (view = {&store.frame, &store.count}, true);
    (void)viewed;
    return store;
  }
};

}  // namespace tirk::store
