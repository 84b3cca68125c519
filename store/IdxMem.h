#pragma once

#include <cstdint>

#include "store/StoreChanges.h"
#include "store/StoreFrame.h"

// The object table: every drawing element's object number names a 20-byte
// object record with the element's record handle (its sign is the record's
// mark), its type word (object class, type code, state byte, fourth byte,
// lowest byte first) and the bookkeeping of the free list and the stamp/tag
// map. Numbers start at 1; 0 means no object. Bad numbers and double frees
// are internal errors that end the process.

// The record as it lies in memory and in the swap file.
struct IdxRecord {
  int32_t data;   // record handle; negative: marked
  int32_t type;   // type word, kept byte for byte
  int32_t link;   // -1 in use; free: next free number, 0 at the end
  int32_t stamp;  // stamp of the tag
  int32_t tag;
};
static_assert(sizeof(IdxRecord) == 20);

// The type word of an object class, type code and state byte (fourth byte 0).
constexpr int32_t MakeIdxType(int objectClass, int typeCode, int state) {
  return static_cast<int32_t>(static_cast<uint32_t>(objectClass & 0xFF) | (static_cast<uint32_t>(typeCode & 0xFF) << 8) |
                              (static_cast<uint32_t>(state & 0xFF) << 16));
}

// Start or reset (empties the table, keeps its memory), end, sizes.
void IdxMemInit();
void IdxMemExit();
void IdxMemSizes(uint32_t& first, uint32_t& reserve, uint32_t& step);
[[noreturn]] void IdxMemError(int32_t code, int32_t value);
// keep != 0 sets the mark; 0 returns to it (one level).
void IdxMemCheckpoint(int32_t keep);
void IdxMemStats(int32_t& reserved, int32_t& used);

// Kernel-callable operations (arguments by reference).
int32_t IDXNEU(const int32_t& data, const int32_t& type);
int32_t IDXGET(const int32_t& n, int32_t& data, int32_t& type);
void IDXPUTDAT(const int32_t& n, const int32_t& value);
void IDXPUTTYP(const int32_t& n, const int32_t& type);
void IDXLOES(const int32_t& n);
void IDXMARK(const int32_t& n);
void IDXUNMARK(const int32_t& n);
int32_t IDXISMARK(const int32_t& n);
// n >= 1 sets the tag; n = 0 starts a new stamp; n < 0 resets the map.
void IDXSETTAG(const int32_t& n, const int32_t& value);
int32_t IDXGETTAG(const int32_t& n);
int32_t IDXTAGRAW(const int32_t& n);
void IDXSETCHECK(const int32_t& flag);

// Operations for the object-oriented part (values).
void IdxMemGet(int32_t n, int32_t& data, int32_t& type);

// A record handle without its mark.
inline int32_t IdxMemUnmarked(int32_t data) { return data >= 0 ? data : (data == INT32_MIN ? INT32_MAX : -data); }

namespace tirk::store {
// The object table's frame and count, for IdxMemEntryInPlace.
extern RecordsView g_idxEntries;
}  // namespace tirk::store

// IDXGET's common case in line (every reference a walk makes reads an
// entry): the record handle without its mark and the type word of object n
// when its entry is resident and no read trace is installed, as IDXGET
// reads them then. False, with nothing read, for anything else (before the
// table's first use too): IDXGET takes it, and faults bad numbers.
inline bool IdxMemEntryInPlace(int32_t n, int32_t& data, int32_t& type) {
  if (tirk::store::g_readTrace != nullptr) return false;
  const IdxRecord* rec = tirk::store::g_idxEntries.Resident<IdxRecord>(n);
  if (rec == nullptr) return false;
  data = IdxMemUnmarked(rec->data);
  type = rec->type;
  return true;
}
// The marks' common case in line (an export marks and unmarks every
// figure it writes), under the same conditions: when object n's entry is
// resident and no read trace is installed, sets (or clears) its mark as
// IDXMARK (IDXUNMARK) does, or tells whether it is marked as IDXISMARK
// does. False, with nothing done, for anything else: IDXMARK, IDXUNMARK
// and IDXISMARK take it, and fault bad numbers.
inline bool IdxMemSetMarkInPlace(int32_t n, bool mark) {
  if (tirk::store::g_readTrace != nullptr) return false;
  const IdxRecord* rec = tirk::store::g_idxEntries.Resident<IdxRecord>(n);
  if (rec == nullptr) return false;
  // The slot lies in the store's own writable frame.
  IdxRecord* entry = const_cast<IdxRecord*>(rec);
  const int32_t handle = IdxMemUnmarked(entry->data);
  entry->data = mark ? -handle : handle;
  return true;
}
inline bool IdxMemMarkedInPlace(int32_t n, bool& marked) {
  if (tirk::store::g_readTrace != nullptr) return false;
  const IdxRecord* rec = tirk::store::g_idxEntries.Resident<IdxRecord>(n);
  if (rec == nullptr) return false;
  marked = rec->data < 0;
  return true;
}
// IDXMARK (mark) or IDXUNMARK, and IDXISMARK's answer as true for marked,
// with the common case in line.
inline void IdxMarkInLine(int32_t n, bool mark) {
  if (IdxMemSetMarkInPlace(n, mark)) return;
  if (mark)
    IDXMARK(n);
  else
    IDXUNMARK(n);
}
inline bool IdxIsMarkedInLine(int32_t n) {
  bool marked = false;
  return IdxMemMarkedInPlace(n, marked) ? marked : IDXISMARK(n) == 1;
}
void IdxMemFree(int32_t n);
void IdxMemSetMark(int32_t n, int32_t flag);
int32_t IdxMemIsMarked(int32_t n);
void IdxMemSetTag(int32_t n, int32_t value);
int32_t IdxMemGetTag(int32_t n, int32_t currentOnly);
void IdxMemNewStamp(int32_t reset);
void IdxMemSetCheck(int32_t flag);
// Marks (flag != 0) or unmarks every object of a kernel list.
void IdxMarkList(int32_t list, int32_t flag);

// The highest number handed out (0 when empty).
int32_t IdxMemCount();
// Asks for the words of the records of the count objects after number n
// ahead of their reads (see MemPrefetch): a walk that reads the objects one
// after another has the next records at hand. Nothing is checked or noted;
// numbers that name no object in use, or whose records lie in the swap
// file, are passed over.
// The entries of the table a little further on are asked for as well.
void IdxMemPrefetchFollowing(int32_t n, int32_t count);
// Record handle and type word of object n for a look ahead: false for a
// number that names no object in use or whose entry lies in the swap file.
// Nothing is checked, noted or faulted.
bool IdxMemPeek(int32_t n, int32_t& data, int32_t& type);
// Asks for the table entry of object n ahead of its read; nothing is
// checked, a number outside the resident table is passed over.
void IdxMemPrefetchEntry(int32_t n);
// Whether the tag operations take n under the current check flag; a reader
// tests a number from a file with it before it becomes a store index.
bool IdxMemTagNumberOk(int32_t n);

// The frame of the store: reserve, committed part, resident count, swap file.
tirk::store::StoreFrameInfo IdxMemFrameInfo();
// Up to bytes of the store's range beyond what it committed, made writable
// (see StoreFrame::RangeAhead).
tirk::store::UncommittedRange IdxMemRangeAhead(uint64_t bytes);
