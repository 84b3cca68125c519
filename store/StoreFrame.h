#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/vmem.h"

// The frame shared by the three record stores (object table, word store,
// point store): numbered fixed-size slots in one reserved address range that
// is committed in whole steps as the numbers grow; slots beyond the committed
// part live in a swap file of the store's own. A number reaches its slot by
// one multiplication, so nothing ever moves.
namespace tirk::store {

// The memory the stores may take: the initial size and the budget in bytes,
// and the page size that every size is rounded to.
struct StoreBudget {
  uint32_t initialBytes = 0;
  uint32_t maxBytes = 0;
  uint32_t pageSize = 0;
};

// The budget the stores take at their next first start: the one set by
// SetStoreBudgetOverride, else the start-up settings.
StoreBudget CurrentStoreBudget();
// Replaces the settings' budget (tests use small budgets); null goes back.
void SetStoreBudgetOverride(const StoreBudget* budget);
// The budget SetStoreBudgetOverride set; null without one.
const StoreBudget* StoreBudgetOverride();

// First commit, reserve and grow step of one store, in bytes.
struct StoreSizes {
  uint32_t first = 0;
  uint32_t reserve = 0;
  uint32_t step = 0;
};
StoreSizes ComputeStoreSizes(double share, const StoreBudget& budget);

// Called with the text of a store's fatal error before the process ends.
// Tests install one that throws, so that a fault can be checked without
// ending the test; when the hook returns, the fatal stop follows.
using StoreFatalHook = void (*)(std::string_view text);
StoreFatalHook SetStoreFatalHook(StoreFatalHook hook);

// Makes a new empty temporary file for a swap file; true with its path set.
using StoreTempFileHook = bool (*)(std::string_view prefix, std::string& path);
StoreTempFileHook SetStoreTempFileHook(StoreTempFileHook hook);

// What tells the three stores apart.
struct StoreTraits {
  uint32_t slotSize;
  double share;
  const char* swapPrefix;
  // Fatal texts by code: 1 swap file cannot be opened, 2 number out of range,
  // 3 record in the wrong state (null: use the "other" text), 4 swap-file I/O
  // error, and any other code.
  const char* textNoSwapFile;
  const char* textIndex;
  const char* textUsed;
  const char* textSwapIo;
  const char* textOther;
};

// The sizes a store of these traits takes at its next first start, handed
// out as the stores' size queries give them.
void PlannedStoreSizes(const StoreTraits& traits, uint32_t& first, uint32_t& reserve, uint32_t& step);

// What a store's frame holds at the moment (statistics and tests).
struct StoreFrameInfo {
  uint32_t reserved = 0;
  uint32_t committed = 0;
  uint32_t resident = 0;
  bool hasSwapFile = false;
  std::string swapPath;  // the name it was made under (removed at once)
  uint64_t fileSize = 0;
  uint64_t fileEnd = 0;
};

// Part of a store's reserved range beyond what it has committed.
struct UncommittedRange {
  uint8_t* begin = nullptr;
  std::size_t bytes = 0;
};

inline constexpr int kStoreErrNoSwapFile = 1;
inline constexpr int kStoreErrIndex = 2;
inline constexpr int kStoreErrUsed = 3;
inline constexpr int kStoreErrSwapIo = 4;

class StoreFrame {
 public:
  explicit StoreFrame(const StoreTraits& traits) : traits_(traits) {}
  StoreFrame(const StoreFrame&) = delete;
  StoreFrame& operator=(const StoreFrame&) = delete;

  bool HasRange() const { return base_ != nullptr; }
  // Reserves the range and commits the first part, once; a store that
  // already has its range keeps it with all it committed and spilled.
  // Returns the sizes it computed (zero when it had its range already).
  StoreSizes EnsureRange();
  // Deletes the swap file and releases the range.
  void End();

  uint32_t SlotSize() const { return traits_.slotSize; }
  // Slots 0 to Resident() - 1 are resident.
  uint32_t Resident() const { return resident_; }
  bool IsResident(int64_t n) const { return n < static_cast<int64_t>(resident_); }
  uint32_t ReservedBytes() const { return reserved_; }
  uint32_t CommittedBytes() const { return committed_; }

  // Commits further steps until slot n is resident or growth stops; true
  // when n is resident afterwards. Growth stops for good once a slot has
  // spilled, so spilled slots keep their file offsets.
  // The common case, a slot already resident, is answered here.
  bool Grow(int64_t n) { return IsResident(n) || GrowFurther(n); }

  uint8_t* Slot(int64_t n) { return base_ + static_cast<std::size_t>(n) * traits_.slotSize; }

  // Reads the bytes of slots from n on out of the swap file, which is made
  // on the first spill. Bytes never written read as zero, as a fresh
  // resident slot does.
  void ReadSpilled(int64_t n, void* data, std::size_t bytes);
  void WriteSpilled(int64_t n, const void* data, std::size_t bytes);
  // Makes the swap file when none is open (fatal error 1 when it cannot be).
  void OpenSwapFile();
  bool HasSwapFile() const { return swap_.IsOpen(); }
  const std::string& SwapPath() const { return swapPath_; }
  // The largest file position reached by a write.
  uint64_t FileEnd() const { return fileEnd_; }

  // Up to bytes of the reserved range from the committed end on (none once
  // a slot has spilled), made writable at once: a reader about to fill the
  // store can have another thread bring the pages in meanwhile (see
  // StoreCommitAhead). The frame's own growth then finds them in place and
  // commits its steps without changing the mapping again, so that it never
  // waits for the other thread's work on the mapping.
  UncommittedRange RangeAhead(uint64_t bytes);

  StoreFrameInfo Info() const { return {reserved_, committed_, resident_, swap_.IsOpen(), swapPath_, swap_.Size(), fileEnd_}; }

  // Formats the text of the code with the value and stops the process.
  [[noreturn]] void Fail(int code, int32_t value) const;

 private:
  bool GrowFurther(int64_t n);
  void ReleaseRange();

  StoreTraits traits_;
  uint8_t* base_ = nullptr;
  uint32_t reserved_ = 0;
  uint32_t committed_ = 0;
  // The bytes from the base that are writable: the committed ones and a
  // range ahead beyond them.
  uint32_t writable_ = 0;
  uint32_t step_ = 0;
  uint32_t resident_ = 0;
  bool spilled_ = false;
  platform::SwapFile swap_;
  std::string swapPath_;
  uint64_t fileEnd_ = 0;
};

// A record store's frame and record count, for reads of resident records
// in line (IdxMemEntryInPlace, PktMemGetIfPoint); null until the store is
// first used, then for the process's life.
struct RecordsView {
  StoreFrame* frame = nullptr;
  const int32_t* count = nullptr;
  // Record n, 1 to the count, when its slot is resident; else null.
  // Record is the store's record, whose size is the slot size. Nothing is
  // checked beyond that, traced or noted.
  template <class Record>
  const Record* Resident(int32_t n) const {
    if (frame == nullptr || n < 1 || n > *count || !frame->IsResident(n)) return nullptr;
    return reinterpret_cast<const Record*>(frame->Slot(0)) + n;
  }
};

// Brings in the pages of ranges ahead of the stores (StoreFrame::RangeAhead,
// writable already) on threads of their own while it lives, in pieces, so
// that the first touch of fresh memory (the system clears each page) is not
// paid by a reader that fills them. The system clears pages at a rate below
// the one the reader fills them at, so several threads share the pieces.
// Its end stops the threads after the pieces at hand; what they brought in
// stays.
class StoreCommitAhead {
 public:
  explicit StoreCommitAhead(std::vector<UncommittedRange> ranges);
  ~StoreCommitAhead();
  StoreCommitAhead(const StoreCommitAhead&) = delete;
  StoreCommitAhead& operator=(const StoreCommitAhead&) = delete;

 private:
  void Work();

  std::atomic<bool> m_stop{false};
  // Set once every thread has started.
  std::atomic<bool> m_begin{false};
  std::mutex m_mutex;
  std::vector<UncommittedRange> m_ranges;
  // The bytes of each range given to a thread so far.
  std::vector<std::size_t> m_taken;
  std::vector<std::thread> m_threads;
};

}  // namespace tirk::store
