#pragma once

#include <cstddef>
#include <cstdint>

#include "store/StoreChanges.h"
#include "store/StoreFrame.h"

class BinFile;

// The word store: blocks of 32-bit words named by the number of their first
// word (the record handle; 0 is no block and the empty list). The kernel
// keeps its lists as two-word cells (value, next), and its counted int
// arrays, raw word blocks, byte records and texts as blocks. The store does
// not record a block's kind or size: the caller knows them. Bad handles are
// internal errors that end the process.

// Start or reset (empties the store, keeps its memory), end, sizes.
void MemMemInit();
void MemMemExit();
void MemMemSizes(uint32_t& first, uint32_t& reserve, uint32_t& step);
[[noreturn]] void MemMemError(int32_t code, int32_t value);
// keep != 0 sets the mark (top and the free lists); 0 returns to it.
void MemCheckpoint(int32_t keep);
void MemStats(int32_t& reserved, int32_t& used);
// Counts the starts and resets of the store (MemMemInit): a value noted
// beside something stored tells later whether the store was emptied since.
uint32_t MemMemGeneration();

// Kernel lists (arguments by reference). LISPUSH and LISPOP return the new
// head and the rest of the list, which the caller stores as its list.
int32_t LISPUSH(const int32_t& list, const int32_t& value);
int32_t LISPOP(const int32_t& list, int32_t& value);
int32_t LISVAL(const int32_t& cell);
int32_t LISREST(const int32_t& cell);
// cursor <= 0: 0 (end); else value of the cell, cursor moves on, -1.
int32_t LISNEXT(int32_t& cursor, int32_t& value);
int32_t LISAPPEND(int32_t& list, const int32_t& value);
// LISAPPEND of each value in turn, the first behind the cell last (none:
// a list of its own), each new cell the last one for the next: the last
// new cell, and in first the first one (0 for none).
int32_t LisAppendAll(int32_t last, const int32_t* values, std::size_t n, int32_t& first);
// Inserts all of list b after the first cell of list a.
void LISSPLICE(const int32_t& a, const int32_t& b);
// Builds a list in the order of its values: a new cell behind tail (the
// list's last cell; 0 while it is empty, then head becomes the cell too).
// The cells and their words are those that pushing every value and
// turning the list (REVLIS) would give.
void MemListAppendAfter(int32_t& head, int32_t& tail, int32_t value);

// Raw word blocks, counted int arrays and byte records (by reference).
void MEMPUTW(int32_t& handle, const int32_t* words, const int32_t& n);
void MEMGETW(const int32_t& handle, int32_t* words, const int32_t& n);
void MEMSETW(const int32_t& handle, const int32_t* words, const int32_t& n);
void MEMLOESW(int32_t& handle, const int32_t& n);
void MEMPUTI(int32_t& handle, const int32_t* values, const int32_t& n);
void MEMGETI(const int32_t& handle, int32_t* values, const int32_t& max, int32_t& count);
void MEMSETI(const int32_t& handle, const int32_t* values, const int32_t& n);
void MEMLOESI(int32_t& handle);
int32_t MEMCOPYI(const int32_t& handle);
void MEMPUTB(int32_t& handle, const void* bytes, const int32_t& size);
int32_t MEMGETB(const int32_t& handle, void* buffer, const int32_t& max);
int32_t MEMCOPYB(const int32_t& handle);
void MEMLOESB(int32_t& handle);
// Writes the byte record to the file as an int byte count and the bytes
// (count 0 alone for handle <= 0); a failed write sets err to 1.
void MEMWRITEB(const int32_t& handle, BinFile& file, int32_t& err);
// Reads a byte count and that many bytes into a new byte record: its handle,
// 0 for a count of 0, -1 for a negative count or a failed read.
int32_t MEMREADB(BinFile& file);

// Operations for the object-oriented part (values). A pointer into a staging
// buffer (buffer choice 1, any other choice buffer 2) stays valid only until
// the next operation on the same buffer.
int32_t* MemAlloc(int32_t& handle, int32_t n, int32_t choice);
int32_t* MemLockWords(int32_t handle, int32_t n, int32_t choice);
void MemUnlockWords(int32_t handle, int32_t n, int32_t choice);
void MemFreeWords(int32_t handle, int32_t n);
int32_t MemListSetValue(int32_t cell, int32_t value);
int32_t MemPutBytes(const void* data, int32_t size);
int32_t MemGetBytes(int32_t handle, void* buffer, int32_t max);
void MemSetBytes(int32_t handle, const void* data, int32_t size);
void MemFreeBytes(int32_t handle);

// Wrappers for the DXF input and the line types (values).
int32_t MemListPush(int32_t list, int32_t value);
int32_t MemListPop(int32_t list, int32_t& value);
int32_t MemListContains(int32_t list, int32_t value);
int32_t MemListStep(int32_t& cursor, int32_t& value);
void MemListReverse(int32_t& list);
int32_t MemPutRawBytes(const void* data, int32_t size);
void MemGetRawBytes(int32_t handle, void* buffer, int32_t size);
void MemSetRawBytes(int32_t handle, const void* data, int32_t size);
void MemFreeRawBytes(int32_t handle, int32_t size);

// The next word never handed out (1 when empty).
int32_t MemMemTop();

// The frame of the store: reserve, committed part, resident count, swap file.
tirk::store::StoreFrameInfo MemMemFrameInfo();
// Up to bytes of the store's range beyond what it committed, made writable
// (see StoreFrame::RangeAhead).
tirk::store::UncommittedRange MemMemRangeAhead(uint64_t bytes);

// Asks the processor to bring the first words of these blocks (two cache
// lines from each handle on) into its caches ahead of their reads, so that
// their misses overlap instead of following one another. Nothing is read or
// checked; handles that name no resident words are passed over.
void MemPrefetch(const int32_t* handles, int32_t n);

namespace tirk::store {
// The word store's frame and top, for MemResidentWords in line; null until
// the store is first used.
struct MemWordsView {
  StoreFrame* frame = nullptr;
  const int32_t* top = nullptr;
};
extern MemWordsView g_memWords;
}  // namespace tirk::store

// A list step as LISNEXT takes it, 1 (the cell's value, cursor moved on)
// or 0 (cursor <= 0, the end). In line for a resident cell below the top
// read without a trace, as LISNEXT reads it then (walks take a step for
// every object); anything else (before the store's first use too) goes
// through LISNEXT.
inline int32_t MemListNext(int32_t& cursor, int32_t& value) {
  const int32_t cell = cursor;
  if (cell <= 0) return 0;
  const tirk::store::MemWordsView& v = tirk::store::g_memWords;
  if (v.frame != nullptr && tirk::store::g_readTrace == nullptr && static_cast<int64_t>(cell) + 2 <= *v.top &&
      v.frame->IsResident(cell)) [[likely]] {
    // Slots of one word: the block of a handle lies at base + handle.
    const int32_t* p = reinterpret_cast<const int32_t*>(v.frame->Slot(0)) + cell;
    value = p[0];
    cursor = p[1];
    return 1;
  }
  return LISNEXT(cursor, value) != 0 ? 1 : 0;
}

// MemResidentWords before the store's first use (it makes the store).
const int32_t* MemResidentWordsAtFirst(int32_t handle, int32_t n);

// Words handle to handle + n - 1 in place (word 0 is a block's count or
// byte size), for a look ahead that reads without a trace: null unless all
// of them are resident words below the top. Nothing is checked or noted.
// In line: drawings read their lines' records in place through it.
inline const int32_t* MemResidentWords(int32_t handle, int32_t n) {
  const tirk::store::MemWordsView& v = tirk::store::g_memWords;
  if (v.frame == nullptr) [[unlikely]]
    return MemResidentWordsAtFirst(handle, n);
  const int64_t end = static_cast<int64_t>(handle) + (n > 0 ? n : 0);
  if (handle < 1 || end > *v.top || end > static_cast<int64_t>(v.frame->Resident())) return nullptr;
  // Slots of one word: the block of a handle lies at base + handle.
  return reinterpret_cast<const int32_t*>(v.frame->Slot(0)) + handle;
}
// A look ahead's counted int array in place (at most max values, their
// number in count); null as MemResidentWords.
const int32_t* MemResidentInts(int32_t handle, int32_t max, int32_t& count);
