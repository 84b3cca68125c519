#include "store/StoreFrame.h"
#include "store/StoreChanges.h"

#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

#include "app/ErrorReport.h"
#include "app/SettingsFolder.h"
#include "app/SlotPaths.h"

namespace tirk::store {
namespace {

bool g_hasBudgetOverride = false;
StoreBudget g_budgetOverride;
StoreFatalHook g_fatalHook = nullptr;
StoreTempFileHook g_tempFileHook = nullptr;

// Large pages above this size are not aimed at: growing to their
// boundaries would commit far more than the steps ask for.
constexpr uint64_t kLargestAlignedPage = uint64_t{4} << 20;

uint32_t RoundUp(uint32_t v, uint32_t page) {
  if (page == 0) return v;
  return static_cast<uint32_t>((static_cast<uint64_t>(v) + page - 1) / page * page);
}

// Fixed by the settings reader at start-up, before the stores start.
StoreBudget SettingsBudget() {
  StoreBudget b;
  b.initialBytes = static_cast<uint32_t>(InitialStoreMemory);
  b.maxBytes = MaxStoreMemory;
  b.pageSize = SystemInfo.pageSize ? SystemInfo.pageSize : platform::PageSize();
  return b;
}

}  // namespace

uint64_t g_storeChanges = 0;
uint64_t g_storeStructureChanges = 0;
ChangeJournal g_changeJournal;
ReadTrace* g_readTrace = nullptr;

void RestartChangeJournal() {
  g_changeJournal.since = g_storeChanges;
  g_changeJournal.overflowed = false;
  g_changeJournal.ranges.clear();
}

void JournalStoreChange(StoreKind store, int32_t first, int32_t count) {
  ChangeJournal& j = g_changeJournal;
  if (j.overflowed) return;
  if (j.ranges.size() >= ChangeJournal::kCapacity) {
    j.overflowed = true;
    return;
  }
  j.ranges.push_back({store, first, count});
}

const std::vector<ChangedRange>* ChangesSince(uint64_t since) {
  const ChangeJournal& j = g_changeJournal;
  return !j.overflowed && j.since == since ? &j.ranges : nullptr;
}

StoreBudget CurrentStoreBudget() { return g_hasBudgetOverride ? g_budgetOverride : SettingsBudget(); }

const StoreBudget* StoreBudgetOverride() { return g_hasBudgetOverride ? &g_budgetOverride : nullptr; }

void SetStoreBudgetOverride(const StoreBudget* budget) {
  g_hasBudgetOverride = budget != nullptr;
  if (budget) g_budgetOverride = *budget;
}

StoreFatalHook SetStoreFatalHook(StoreFatalHook hook) { return std::exchange(g_fatalHook, hook); }

StoreTempFileHook SetStoreTempFileHook(StoreTempFileHook hook) { return std::exchange(g_tempFileHook, hook); }

StoreSizes ComputeStoreSizes(double share, const StoreBudget& budget) {
  const uint32_t page = budget.pageSize;
  const auto i = static_cast<uint32_t>(static_cast<double>(budget.initialBytes) * share);
  const auto m = static_cast<uint32_t>(static_cast<double>(budget.maxBytes) * share);
  StoreSizes s;
  s.reserve = RoundUp(m, page);
  s.step = RoundUp(1048576u, page);
  const uint32_t iPage = RoundUp(i, page);
  // An initial size above the budget would wrap the unsigned difference and
  // ask for a first commit beyond the reserve: commit the reserve instead.
  s.first = iPage >= s.reserve ? s.reserve : s.reserve - s.step * ((s.reserve - iPage) / s.step);
  return s;
}

void PlannedStoreSizes(const StoreTraits& traits, uint32_t& first, uint32_t& reserve, uint32_t& step) {
  const StoreSizes sizes = ComputeStoreSizes(traits.share, CurrentStoreBudget());
  first = sizes.first;
  reserve = sizes.reserve;
  step = sizes.step;
}

StoreSizes StoreFrame::EnsureRange() {
  if (base_) return {};
  const StoreSizes sizes = ComputeStoreSizes(traits_.share, CurrentStoreBudget());
  // The first part ends on a large-page boundary, and so does every second
  // step after it.
  void* base = platform::ReserveAddressSpace(sizes.reserve, sizes.first);
  if (base && platform::CommitPages(base, sizes.first)) {
    base_ = static_cast<uint8_t*>(base);
    reserved_ = sizes.reserve;
    committed_ = sizes.first;
    writable_ = committed_;
    step_ = sizes.step;
    resident_ = committed_ / traits_.slotSize;
    spilled_ = false;
    return sizes;
  }
  if (base) platform::ReleaseAddressSpace(base, sizes.reserve);
  // Without a range every slot lives in the swap file.
  swap_.CloseAndDelete();
  swapPath_.clear();
  base_ = nullptr;
  reserved_ = committed_ = writable_ = step_ = resident_ = 0;
  return sizes;
}

void StoreFrame::ReleaseRange() {
  if (base_) platform::ReleaseAddressSpace(base_, reserved_);
  base_ = nullptr;
}

void StoreFrame::End() {
  swap_.CloseAndDelete();
  swapPath_.clear();
  ReleaseRange();
  // A later start reserves afresh; its slots start resident again, so the
  // old file offsets mean nothing any more.
  spilled_ = false;
  fileEnd_ = 0;
  reserved_ = committed_ = writable_ = step_ = resident_ = 0;
}

UncommittedRange StoreFrame::RangeAhead(uint64_t bytes) {
  if (!base_ || spilled_ || committed_ >= reserved_) return {};
  const uint64_t end = std::min<uint64_t>(reserved_, uint64_t{committed_} + bytes);
  // One change of the mapping for the whole range, here, rather than one for
  // each piece on the other thread and for each step of the growth.
  if (end > writable_) {
    if (!platform::OpenPages(base_ + writable_, static_cast<std::size_t>(end - writable_))) return {};
    writable_ = static_cast<uint32_t>(end);
  }
  return {base_ + committed_, static_cast<std::size_t>(end - committed_)};
}

StoreCommitAhead::StoreCommitAhead(std::vector<UncommittedRange> ranges)
    : m_ranges(std::move(ranges)), m_taken(m_ranges.size(), 0) {
  std::size_t total = 0;
  for (const auto& r : m_ranges) total += r.bytes;
  if (total == 0) return;
  // Three threads keep ahead of the reader of a large drawing where the
  // process may run on processors enough for them besides the reader and
  // the view's drawing thread; one otherwise.
  constexpr int kMostThreads = 3;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const int processors = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
  const int threads = std::clamp(processors - 2, 1, kMostThreads);
  // A thread's start changes the mapping (its stack), which waits while
  // another thread brings pages in: they all start first, then begin.
  try {
    for (int i = 0; i < threads; ++i)
      m_threads.emplace_back([this] {
        m_begin.wait(false, std::memory_order_acquire);
        Work();
      });
  } catch (const std::exception&) {
    // No further thread to be had: the ones made share the pieces, and
    // without any the pages come as the reader touches them.
  }
  m_begin.store(true, std::memory_order_release);
  m_begin.notify_all();
}

void StoreCommitAhead::Work() {
  // A piece at a time of the store least far through its range: the reader
  // fills the stores at rates that go with their ranges, so all of them
  // keep ahead of it from early on.
  constexpr std::size_t kPiece = std::size_t{2} << 20;
  const auto share = [&](std::size_t i) {
    return static_cast<double>(m_taken[i]) / static_cast<double>(m_ranges[i].bytes);
  };
  while (!m_stop.load(std::memory_order_relaxed)) {
    std::size_t next = m_ranges.size(), from = 0, n = 0;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      for (std::size_t i = 0; i < m_ranges.size(); ++i)
        if (m_taken[i] < m_ranges[i].bytes && (next == m_ranges.size() || share(i) < share(next))) next = i;
      if (next == m_ranges.size()) return;
      from = m_taken[next];
      n = std::min(kPiece, m_ranges[next].bytes - from);
      m_taken[next] = from + n;
    }
    // Where the system refuses, the rest of that range comes as it is touched.
    if (!platform::PrefaultPages(m_ranges[next].begin + from, n)) {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_taken[next] = m_ranges[next].bytes;
    }
  }
}

StoreCommitAhead::~StoreCommitAhead() {
  m_stop.store(true, std::memory_order_relaxed);
  for (std::thread& t : m_threads) t.join();
}

bool StoreFrame::GrowFurther(int64_t n) {
  if (!base_ || spilled_ || !step_) return false;
  // The steps that make n resident, and one more where that ends the part on
  // a large-page boundary: the pages then come as large pages, one fault
  // each, where the system grants them.
  uint64_t target = committed_;
  while (target + step_ <= reserved_ && static_cast<int64_t>(target / traits_.slotSize) <= n) target += step_;
  if (target == committed_) return false;
  const uint64_t large = platform::LargePageSize();
  const auto at = [this](uint64_t bytes) { return reinterpret_cast<uintptr_t>(base_) + bytes; };
  if (large <= kLargestAlignedPage && at(target) % large != 0 && target + step_ <= reserved_ &&
      at(target + step_) % large == 0)
    target += step_;
  // Inside the writable range the pages are in place already or on their
  // way (StoreCommitAhead); those that are not come as they are touched.
  // Asking for them here would wait for the mapping's lock, which the
  // threads bringing pages in hold in turn.
  bool grown = true;
  if (target > writable_)
    grown = platform::CommitPages(base_ + committed_, static_cast<std::size_t>(target - committed_));
  if (grown) {
    committed_ = static_cast<uint32_t>(target);
    writable_ = std::max(writable_, committed_);
    resident_ = committed_ / traits_.slotSize;
    return IsResident(n);
  }
  // Step by step as far as the system lets the part grow.
  while (static_cast<uint64_t>(committed_) + step_ <= reserved_) {
    if (!platform::CommitPages(base_ + committed_, step_)) break;
    committed_ += step_;
    writable_ = std::max(writable_, committed_);
    resident_ = committed_ / traits_.slotSize;
    if (IsResident(n)) return true;
  }
  return false;
}

void StoreFrame::OpenSwapFile() {
  spilled_ = true;
  if (swap_.IsOpen()) return;
  std::string path;
  const StoreTempFileHook make = g_tempFileHook ? g_tempFileHook : MakeTempFileName;
  if (!make(traits_.swapPrefix, path)) path.clear();
  swapPath_ = path;
  if (swap_.Open(path) != 0) {
    if (!path.empty()) std::remove(path.c_str());
    swapPath_.clear();
    Fail(kStoreErrNoSwapFile, static_cast<int32_t>(resident_));
  }
  fileEnd_ = 0;
}

void StoreFrame::ReadSpilled(int64_t n, void* data, std::size_t bytes) {
  OpenSwapFile();
  const uint64_t offset = static_cast<uint64_t>(n - resident_) * traits_.slotSize;
  std::size_t got = 0;
  if (offset < fileEnd_) {
    const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(bytes, fileEnd_ - offset));
    int error = 0;
    const int64_t r = swap_.ReadAt(offset, data, want, &error);
    if (r < 0) Fail(kStoreErrSwapIo, error);
    got = static_cast<std::size_t>(r);
  }
  if (got < bytes) std::memset(static_cast<uint8_t*>(data) + got, 0, bytes - got);
}

void StoreFrame::WriteSpilled(int64_t n, const void* data, std::size_t bytes) {
  OpenSwapFile();
  const uint64_t offset = static_cast<uint64_t>(n - resident_) * traits_.slotSize;
  if (const int error = swap_.WriteAt(offset, data, bytes)) Fail(kStoreErrSwapIo, error);
  fileEnd_ = std::max(fileEnd_, offset + bytes);
}

void StoreFrame::Fail(int code, int32_t value) const {
  const char* format = traits_.textOther;
  switch (code) {
    case kStoreErrNoSwapFile: format = traits_.textNoSwapFile; break;
    case kStoreErrIndex: format = traits_.textIndex; break;
    case kStoreErrUsed: format = traits_.textUsed ? traits_.textUsed : traits_.textOther; break;
    case kStoreErrSwapIo: format = traits_.textSwapIo; break;
    default: break;
  }
  char text[128];
  std::snprintf(text, sizeof text, format, static_cast<int>(value));
  if (g_fatalHook) g_fatalHook(text);
  FatalError(text);
}

}  // namespace tirk::store
