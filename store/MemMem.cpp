#include "store/MemMem.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "app/DebugLog.h"
#include "store/BinFile.h"
#include "store/ReaderMaps.h"
#include "store/StoreChanges.h"
#include "store/StoreFrame.h"
#include "store/kernel_lists.h"

using tirk::store::kStoreErrIndex;
using tirk::store::StoreFrame;
using tirk::store::StoreTraits;
constexpr auto kWords = tirk::store::StoreKind::kWords;

namespace {

constexpr StoreTraits kMemTraits{
    4,
    0.44,
    "AMM",
    "SpeicherFehler(Speicherplatz) : %d\n",
    "SpeicherFehler(Index) : %d\n",
    nullptr,
    "SpeicherFehler(Auslagerungsdatei) : %d\n",
    "Unbekannter SpeicherFehler : %d\n",
};

// Exact free lists for 2 to 10 words, then the general list.
constexpr int kListCount = 10;
constexpr int kGeneralList = 9;
constexpr int32_t kStagingWords = 32768;

struct WordStore {
  StoreFrame frame{kMemTraits};
  int32_t top = 1;
  int32_t heads[kListCount] = {};
  int32_t markTop = 1;
  int32_t markHeads[kListCount] = {};
  // How many blocks of each size wait on the general list, so that a
  // request of a size none has, and none exceeds, needs no walk of it.
  std::map<int32_t, int32_t> generalSizes;
  std::map<int32_t, int32_t> markSizes;
  // Blocks in the swap file pass through these; they grow for larger blocks.
  std::vector<int32_t> staging[2];
  std::vector<int32_t> rawBuffer;
};

WordStore& Instance() {
  static WordStore store;
  static const bool viewed = (tirk::store::g_memWords = {&store.frame, &store.top}, true);
  (void)viewed;
  return store;
}

// Every record access passes here: after the first call a plain load, not
// the guarded construction of the static.
WordStore* g_store = nullptr;
[[gnu::always_inline]] inline WordStore& S() {
  if (!g_store) [[unlikely]]
    g_store = &Instance();
  return *g_store;
}

[[noreturn]] void Fail(int32_t handle) { S().frame.Fail(kStoreErrIndex, handle); }

int ListOf(int32_t size) { return size <= 10 ? size - 2 : kGeneralList; }

void GeneralAdded(int32_t size) { ++S().generalSizes[size]; }
void GeneralTaken(int32_t size) {
  auto& sizes = S().generalSizes;
  const auto it = sizes.find(size);
  if (it != sizes.end() && --it->second <= 0) sizes.erase(it);
}

bool Resident(int32_t handle) { return S().frame.IsResident(handle); }

// The words of the store from slot 0 on: a slot is a word, so a block's
// words are found by its handle as an index, without the frame's slot size.
static_assert(kMemTraits.slotSize == 4);
[[gnu::always_inline]] inline int32_t* WordsOf(StoreFrame& frame, int64_t handle) {
  return reinterpret_cast<int32_t*>(frame.Slot(0)) + handle;
}

int32_t* Words(int32_t handle) { return WordsOf(S().frame, handle); }

// Check of a block of s words: handle >= 1 and handle + s <= top.
void Check(int32_t handle, int64_t s) {
  if (handle < 1 || static_cast<int64_t>(handle) + s > S().top) Fail(handle);
}

std::vector<int32_t>& Staging(int32_t choice) {
  auto& buf = S().staging[choice == 1 ? 0 : 1];
  return buf;
}

// The words of a block in the swap file, read into the chosen staging buffer.
int32_t* LockSpilled(int32_t handle, int32_t n, int32_t choice) {
  auto& buf = Staging(choice);
  if (static_cast<int32_t>(buf.size()) < n) buf.resize(static_cast<std::size_t>(n));
  if (n > 0) S().frame.ReadSpilled(handle, buf.data(), static_cast<std::size_t>(n) * 4);
  return buf.data();
}

// The words of a checked block: in place when resident, else read into the
// chosen staging buffer.
[[gnu::always_inline]] inline int32_t* Lock(int32_t handle, int32_t n, int32_t choice) {
  tirk::store::NoteStoreRead(kWords, handle, n);
  if (Resident(handle)) [[likely]]
    return Words(handle);
  return LockSpilled(handle, n, choice);
}

// Writes a changed block back when it lives in the swap file; every write
// of a block ends here. structure: false only where a byte record's bytes
// were rewritten in place (no block, size or list changed).
[[gnu::always_inline]] inline void Unlock(int32_t handle, int32_t n, const int32_t* words, bool structure = true) {
  tirk::store::NoteStoreChange(kWords, handle, n, structure);
  if (!Resident(handle) && n > 0) S().frame.WriteSpilled(handle, words, static_cast<std::size_t>(n) * 4);
}

// A block taken from a free list must be a resident block of the store.
void CheckListed(int32_t handle) {
  if (!Resident(handle)) Fail(handle);
  Check(handle, 2);
}

// Takes the first block of a free list.
int32_t* PopListed(int32_t& head, int32_t& handle) {
  const int32_t h = head;
  CheckListed(h);
  head = Words(h)[1];
  handle = h;
  return Words(h);
}

int32_t* AllocateAny(int32_t& handle, int32_t n, int32_t choice) {
  auto& s = S();
  handle = 0;
  if (n >= 2 && n <= 10) {
    int32_t& head = s.heads[ListOf(n)];
    if (head != 0) return PopListed(head, handle);
  } else if (n > 10) {
    int32_t& general = s.heads[kGeneralList];
    int32_t prev = 0;
    int32_t bigger = 0;
    int32_t biggerPrev = 0;
    // The walk reads the blocks in place through the frame it holds: the
    // list can be long while many records of other sizes wait on it.
    StoreFrame& frame = s.frame;
    const auto at = [&frame](int32_t h) { return WordsOf(frame, h); };
    // The walk takes the first block of the size, else the first bigger one:
    // with neither on the list it is skipped; with no block of the size it
    // ends at the first bigger one.
    const bool exact = s.generalSizes.count(n) != 0;
    const bool anyBigger = !s.generalSizes.empty() && s.generalSizes.rbegin()->first > n;
    for (int32_t cur = (exact || anyBigger) ? general : 0; cur != 0;) {
      if (!frame.IsResident(cur) || cur < 1 || static_cast<int64_t>(cur) + 2 > s.top) Fail(cur);
      const int32_t* w = at(cur);
      const int32_t size = w[0];
      const int32_t next = w[1];
      if (size == n) {
        (prev ? at(prev)[1] : general) = next;
        GeneralTaken(size);
        handle = cur;
        return at(cur);
      }
      if (!bigger && size > n) {
        bigger = cur;
        biggerPrev = prev;
        if (!exact) break;
      }
      prev = cur;
      cur = next;
    }
    if (bigger) {
      const int32_t size = Words(bigger)[0];
      (biggerPrev ? Words(biggerPrev)[1] : general) = Words(bigger)[1];
      GeneralTaken(size);
      const int32_t rest = bigger + n;
      const int32_t restSize = size - n;
      if (Resident(rest)) {
        if (rest < 1 || static_cast<int64_t>(rest) + restSize > s.top) Fail(rest);
        if (restSize > 1) {
          int32_t& head = s.heads[ListOf(restSize)];
          Words(rest)[0] = restSize;
          Words(rest)[1] = head;
          head = rest;
          if (ListOf(restSize) == kGeneralList) GeneralAdded(restSize);
        }
      }
      handle = bigger;
      return Words(bigger);
    }
  }
  // From the top. A resident block ends at least one word below the
  // boundary, so no block straddles it.
  if (static_cast<int64_t>(s.top) + n > INT32_MAX) Fail(s.top);
  if (!s.frame.Grow(static_cast<int64_t>(s.top) + n)) {
    if (s.top <= static_cast<int32_t>(s.frame.Resident())) s.top = static_cast<int32_t>(s.frame.Resident());
    if (static_cast<int64_t>(s.top) + n > INT32_MAX) Fail(s.top);
    s.frame.OpenSwapFile();
    handle = s.top;
    s.top += n;
    auto& buf = Staging(choice);
    if (static_cast<int32_t>(buf.size()) < n) buf.resize(static_cast<std::size_t>(n));
    return buf.data();
  }
  handle = s.top;
  s.top += n;
  return Words(handle);
}

// A block of n words: a small one from its free list or from a resident top
// here, everything else through AllocateAny.
[[gnu::always_inline]] inline int32_t* Allocate(int32_t& handle, int32_t n, int32_t choice) {
  auto& s = S();
  int32_t* words = nullptr;
  if (n >= 2 && n <= 10) {
    int32_t& head = s.heads[ListOf(n)];
    const int64_t end = static_cast<int64_t>(s.top) + n;
    if (head != 0) {
      words = PopListed(head, handle);
    } else if (end <= INT32_MAX && s.frame.IsResident(end)) {
      handle = s.top;
      s.top += n;
      words = Words(handle);
    }
  }
  if (words == nullptr) words = AllocateAny(handle, n, choice);
  // The caller fills the block (through the pointer or the staging buffer).
  tirk::store::NoteStoreChange(kWords, handle, n);
  return words;
}

// Puts a resident block of s words on the free list of its size.
void Free(int32_t handle, int32_t size) {
  tirk::store::NoteStoreChange(kWords, handle, size);
  if (!Resident(handle)) return;
  Check(handle, size);
  if (size < 2) return;
  int32_t& head = S().heads[ListOf(size)];
  Words(handle)[0] = size;
  Words(handle)[1] = head;
  head = handle;
  if (ListOf(size) == kGeneralList) GeneralAdded(size);
}

// The stored count of a counted array or byte record (word 0).
int32_t Word0(int32_t handle, int32_t choice) {
  Check(handle, 1);
  return Lock(handle, 1, choice)[0];
}

int32_t ByteWords(int32_t bytes) { return static_cast<int32_t>((static_cast<int64_t>(bytes) + 3) / 4); }

// n changes of words as NoteStoreChange notes them, while the journal is given up.
inline void NoteWordChanges(uint64_t n) {
  tirk::store::g_storeChanges += n;
  tirk::store::g_storeStructureChanges += n;
}

// A byte record step by step: its block, its words, its write-back.
[[gnu::noinline]] int32_t PutBytesStepwise(const void* data, int32_t size) {
  int32_t handle = 0;
  const int32_t n = ByteWords(size) + 1;
  int32_t* p = Allocate(handle, n, 1);
  p[0] = size;
  p[n - 1] = 0;  // the tail of the last word
  std::memcpy(p + 1, data, static_cast<std::size_t>(size));
  Unlock(handle, n, p);
  return handle;
}

// A byte record of size > 0 bytes. The common case, while the change
// journal is given up, in one go: a small block from the resident top, with
// no block of its size on its free list, as Allocate takes it. Its notes
// (the block taken, then its words written) move the counts on together,
// since nothing reads them in between; a resident block needs no write-back.
int32_t PutBytes(const void* data, int32_t size) {
  const int32_t n = ByteWords(size) + 1;
  WordStore* store = g_store;
  if (store != nullptr && tirk::store::g_changeJournal.overflowed && n <= 10 && store->heads[ListOf(n)] == 0)
      [[likely]] {
    const int64_t end = static_cast<int64_t>(store->top) + n;
    if (end <= INT32_MAX && store->frame.IsResident(end)) [[likely]] {
      const int32_t handle = store->top;
      store->top = static_cast<int32_t>(end);
      int32_t* p = WordsOf(store->frame, handle);
      p[0] = size;
      p[n - 1] = 0;  // the tail of the last word
      std::memcpy(p + 1, data, static_cast<std::size_t>(size));
      NoteWordChanges(2);
      return handle;
    }
  }
  return PutBytesStepwise(data, size);
}

// GetBytes step by step: traced reads, blocks in the swap file, faults.
[[gnu::noinline]] int32_t GetBytesStepwise(int32_t handle, void* buffer, int32_t max, int32_t choice) {
  const int32_t size = Word0(handle, choice);
  const int32_t n = ByteWords(std::max(size, 0)) + 1;
  Check(handle, n);
  const int32_t* p = Lock(handle, n, choice);
  const int32_t copied = std::max(0, std::min(size, max));
  // A caller asking for the size alone may pass no buffer.
  if (copied > 0) std::memcpy(buffer, p + 1, static_cast<std::size_t>(copied));
  return copied;
}

[[gnu::always_inline]] inline int32_t GetBytes(int32_t handle, void* buffer, int32_t max, int32_t choice) {
  // A resident block read untraced, in one go (every model object's load
  // comes here); the same checks and bytes as the steps.
  auto& s = S();
  if (tirk::store::g_readTrace == nullptr && handle >= 1 && handle < s.top && Resident(handle)) [[likely]] {
    const int32_t* p = Words(handle);
    const int32_t stored = p[0];
    if (static_cast<int64_t>(handle) + ByteWords(std::max(stored, 0)) + 1 <= s.top) {
      const int32_t copied = std::max(0, std::min(stored, max));
      if (copied > 0) std::memcpy(buffer, p + 1, static_cast<std::size_t>(copied));
      return copied;
    }
  }
  return GetBytesStepwise(handle, buffer, max, choice);
}

void FreeBytes(int32_t handle) {
  if (!Resident(handle)) return;
  const int32_t size = Word0(handle, 1);
  Free(handle, ByteWords(std::max(size, 0)) + 1);
}

// A new block with a copy of the first n words of the block at source.
int32_t CopyBlock(int32_t source, int32_t n) {
  const int32_t* from = Lock(source, n, 2);
  int32_t copy = 0;
  int32_t* to = Allocate(copy, n, 1);
  std::memcpy(to, from, static_cast<std::size_t>(n) * 4);
  Unlock(copy, n, to);
  return copy;
}

// Links tail behind the last cell of the chain that starts at cell.
void LinkBehindLast(int32_t cell, int32_t tail) {
  for (int32_t cur = cell;;) {
    Check(cur, 2);
    int32_t* q = Lock(cur, 2, 1);
    if (q[1] <= 0) {
      q[1] = tail;
      Unlock(cur, 2, q);
      return;
    }
    cur = q[1];
  }
}

std::vector<int32_t>& RawBuffer(int32_t size) {
  auto& buf = S().rawBuffer;
  const auto words = static_cast<std::size_t>(ByteWords(std::max(size, 0)));
  if (buf.size() < words) buf.resize(words);
  return buf;
}

}  // namespace

namespace {
uint32_t g_generation = 0;
}  // namespace

uint32_t MemMemGeneration() { return g_generation; }

void MemMemInit() {
  auto& s = S();
  ++g_generation;
  tirk::store::NoteStoreChange();
  s.top = 1;
  std::fill(std::begin(s.heads), std::end(s.heads), 0);
  s.generalSizes.clear();
  for (auto& buf : s.staging)
    if (buf.empty()) buf.resize(kStagingWords);
  const auto sizes = s.frame.EnsureRange();
  if (sizes.reserve) DebugLog("nMemMem: nMemMax: %u, %u (%d)\n", sizes.first / 4, sizes.reserve / 4, 1073741823);
}

void MemMemExit() {
  auto& s = S();
  s.frame.End();
  for (auto& buf : s.staging) std::vector<int32_t>().swap(buf);
}

void MemMemSizes(uint32_t& first, uint32_t& reserve, uint32_t& step) {
  tirk::store::PlannedStoreSizes(kMemTraits, first, reserve, step);
}

void MemMemError(int32_t code, int32_t value) { S().frame.Fail(code, value); }

void MemCheckpoint(int32_t keep) {
  auto& s = S();
  tirk::store::NoteStoreChange();
  if (keep != 0) {
    s.markTop = s.top;
    std::copy(std::begin(s.heads), std::end(s.heads), s.markHeads);
    std::fill(std::begin(s.heads), std::end(s.heads), 0);
    s.markSizes = std::move(s.generalSizes);
    s.generalSizes.clear();
  } else {
    s.top = s.markTop;
    std::copy(std::begin(s.markHeads), std::end(s.markHeads), s.heads);
    s.generalSizes = s.markSizes;
  }
}

void MemStats(int32_t& reserved, int32_t& used) {
  auto& s = S();
  reserved = static_cast<int32_t>(s.frame.ReservedBytes());
  const int64_t bytes = static_cast<int64_t>(s.top) * 4;
  used = bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
}

int32_t MemMemTop() { return S().top; }

namespace {

[[gnu::noinline]] int32_t PushStepwise(int32_t rest, int32_t v) {
  int32_t cell = 0;
  int32_t* p = Allocate(cell, 2, 1);
  p[0] = v;
  p[1] = rest;
  Unlock(cell, 2, p);
  return cell;
}

}  // namespace

int32_t LISPUSH(const int32_t& list, const int32_t& value) {
  const int32_t rest = list;
  const int32_t v = value;
  // The common case in one go while the change journal is given up: a
  // resident cell from the free list of two words or from the top, as
  // Allocate takes it; its notes (the cell taken, then filled) move the
  // counts on together. Everything else goes step by step.
  WordStore* const store = g_store;
  if (store != nullptr && tirk::store::g_changeJournal.overflowed) [[likely]] {
    WordStore& s = *store;
    StoreFrame& frame = s.frame;
    const int32_t listed = s.heads[ListOf(2)];
    int32_t* p = nullptr;
    int32_t cell = 0;
    if (listed == 0) {
      const int64_t topAfter = static_cast<int64_t>(s.top) + 2;
      if (topAfter <= INT32_MAX && frame.IsResident(topAfter)) [[likely]] {
        cell = s.top;
        p = WordsOf(frame, cell);
        s.top = static_cast<int32_t>(topAfter);
      }
    } else if (listed >= 1 && frame.IsResident(listed) && static_cast<int64_t>(listed) + 2 <= s.top) {
      cell = listed;
      p = WordsOf(frame, cell);
      s.heads[ListOf(2)] = p[1];
    }
    if (p != nullptr) [[likely]] {
      p[0] = v;
      p[1] = rest;
      NoteWordChanges(2);
      return cell;
    }
  }
  return PushStepwise(rest, v);
}

int32_t LISPOP(const int32_t& list, int32_t& value) {
  const int32_t cell = list;
  Check(cell, 2);
  const int32_t* p = Lock(cell, 2, 1);
  value = p[0];
  const int32_t rest = p[1];
  Free(cell, 2);
  return rest;
}

int32_t LISVAL(const int32_t& cell) {
  Check(cell, 2);
  return Lock(cell, 2, 1)[0];
}

int32_t LISREST(const int32_t& cell) {
  Check(cell, 2);
  return Lock(cell, 2, 1)[1];
}

namespace {

[[gnu::noinline]] int32_t NextStepwise(int32_t& cursor, int32_t& value) {
  Check(cursor, 2);
  const int32_t* p = Lock(cursor, 2, 1);
  value = p[0];
  cursor = p[1];
  return -1;
}

}  // namespace

int32_t LISNEXT(int32_t& cursor, int32_t& value) {
  const int32_t cell = cursor;
  if (cell <= 0) return 0;
  // A resident cell read untraced, in place, with the check of the steps;
  // everything else goes step by step.
  WordStore* const store = g_store;
  if (store == nullptr || tirk::store::g_readTrace != nullptr || static_cast<int64_t>(cell) + 2 > store->top ||
      !store->frame.IsResident(cell)) [[unlikely]]
    return NextStepwise(cursor, value);
  const int32_t* p = WordsOf(store->frame, cell);
  value = p[0];
  cursor = p[1];
  return -1;
}

namespace {

[[gnu::always_inline]] inline int32_t AppendCell(int32_t& list, int32_t value) {
  int32_t cell = 0;
  int32_t* p = Allocate(cell, 2, 1);
  p[0] = value;
  p[1] = 0;
  Unlock(cell, 2, p);
  if (list <= 0) {
    list = cell;
    return cell;
  }
  // Appending behind the last cell itself (a kept tail), resident, while
  // the change journal is given up and no read is traced: the link set in
  // one go, with the note the step would make.
  WordStore* const store = g_store;
  const int32_t last = list;
  if (store != nullptr && tirk::store::g_changeJournal.overflowed && tirk::store::g_readTrace == nullptr &&
      last >= 1 && static_cast<int64_t>(last) + 2 <= store->top && store->frame.IsResident(last)) [[likely]] {
    int32_t* q = WordsOf(store->frame, last);
    if (q[1] <= 0) {
      q[1] = cell;
      NoteWordChanges(1);
      return cell;
    }
  }
  LinkBehindLast(list, cell);
  return cell;
}

}  // namespace

int32_t LISAPPEND(int32_t& list, const int32_t& value) { return AppendCell(list, value); }

int32_t LisAppendAll(int32_t last, const int32_t* values, std::size_t n, int32_t& first) {
  first = 0;
  for (std::size_t i = 0; i < n; ++i) {
    int32_t from = last;
    last = AppendCell(from, values[i]);
    if (i == 0) first = last;
  }
  return last;
}

// The links turned in place. Taking each cell off and pushing it onto the
// reversed list would end in the same cells holding the same words, since
// a freed cell is the first one handed out again.
void REVLIS(int32_t& list) {
  int32_t reversed = 0;
  for (int32_t cell = list; cell >= 1;) {
    Check(cell, 2);
    int32_t* p = Lock(cell, 2, 1);
    const int32_t next = p[1];
    p[1] = reversed;
    Unlock(cell, 2, p);
    reversed = cell;
    cell = next;
  }
  list = reversed;
}

namespace {

// The append step by step, with every note and read as it comes; out of
// the line of the common case, which then saves no registers.
[[gnu::noinline]] void AppendAfterChecked(int32_t& head, int32_t& tail, int32_t value) {
  int32_t cell = 0;
  int32_t* p = Allocate(cell, 2, 1);
  p[0] = value;
  p[1] = 0;
  Unlock(cell, 2, p);
  if (tail <= 0) {
    head = tail = cell;
    return;
  }
  Check(tail, 2);
  int32_t* q = Lock(tail, 2, 1);
  q[1] = cell;
  Unlock(tail, 2, q);
  tail = cell;
}

// The common case's new cell (its words at p) filled and linked behind the
// tail t (a resident cell, or none: the list begins with it), noted at once.
[[gnu::always_inline]] inline void FillAppended(StoreFrame& frame, int32_t* p, int32_t cell, int32_t t, int32_t value,
                                                int32_t& head, int32_t& tail) {
  p[0] = value;
  p[1] = 0;
  if (t <= 0) {
    NoteWordChanges(2);
    head = tail = cell;
    return;
  }
  WordsOf(frame, t)[1] = cell;
  NoteWordChanges(3);
  tail = cell;
}

// The append of the common case below with a cell from the free list of two
// words: out of its line, which then saves no registers.
[[gnu::noinline]] void AppendFreeCell(WordStore& s, int32_t& head, int32_t& tail, int32_t value) {
  StoreFrame& frame = s.frame;
  const int32_t t = tail;
  const int32_t listed = s.heads[ListOf(2)];
  if (listed < 1 || !frame.IsResident(listed) || static_cast<int64_t>(listed) + 2 > s.top ||
      (t > 0 && (static_cast<int64_t>(t) + 2 > s.top || !frame.IsResident(t)))) [[unlikely]] {
    AppendAfterChecked(head, tail, value);
    return;
  }
  int32_t* p = WordsOf(frame, listed);
  s.heads[ListOf(2)] = p[1];
  FillAppended(frame, p, listed, t, value, head, tail);
}

}  // namespace

void MemListAppendAfter(int32_t& head, int32_t& tail, int32_t value) {
  // The common case, while the change journal is given up and no read
  // trace looks on: a resident cell from the free list of two words
  // (AppendFreeCell) or from the top, behind no cell or a resident tail,
  // with the checks of AppendAfterChecked. Its notes (the cell taken and
  // filled, then the tail's link) move the counts on in one go, since
  // nothing reads them in between. Everything else goes step by step.
  // (The store not yet made goes that way too: the steps make it.)
  if (!tirk::store::g_changeJournal.overflowed || tirk::store::g_readTrace != nullptr || g_store == nullptr)
      [[unlikely]] {
    AppendAfterChecked(head, tail, value);
    return;
  }
  WordStore& s = *g_store;
  if (s.heads[ListOf(2)] != 0) {
    AppendFreeCell(s, head, tail, value);
    return;
  }
  StoreFrame& frame = s.frame;
  const int32_t t = tail;
  // A tail below the resident new top is resident itself (top >= 1, so a
  // tail of 0 or less is never above it).
  const int32_t cell = s.top;
  const int64_t topAfter = static_cast<int64_t>(cell) + 2;
  if (topAfter > INT32_MAX || !frame.IsResident(topAfter) || t > cell) [[unlikely]] {
    AppendAfterChecked(head, tail, value);
    return;
  }
  s.top = static_cast<int32_t>(topAfter);
  FillAppended(frame, WordsOf(frame, cell), cell, t, value, head, tail);
}

void LISSPLICE(const int32_t& a, const int32_t& b) {
  if (b < 1) return;
  const int32_t first = a;
  const int32_t inserted = b;
  Check(first, 2);
  int32_t* p = Lock(first, 2, 1);
  const int32_t kept = p[1];
  p[1] = inserted;
  Unlock(first, 2, p);
  LinkBehindLast(inserted, kept);
}

void MEMPUTW(int32_t& handle, const int32_t* words, const int32_t& n) {
  const int32_t count = n;
  handle = 0;
  if (count < 1) return;
  int32_t h = 0;
  int32_t* p = Allocate(h, count, 1);
  std::memcpy(p, words, static_cast<std::size_t>(count) * 4);
  Unlock(h, count, p);
  handle = h;
}

void MEMGETW(const int32_t& handle, int32_t* words, const int32_t& n) {
  Check(handle, n);
  if (n < 1) return;
  std::memcpy(words, Lock(handle, n, 1), static_cast<std::size_t>(n) * 4);
}

void MEMSETW(const int32_t& handle, const int32_t* words, const int32_t& n) {
  Check(handle, n);
  if (n < 1) return;
  int32_t* p = Lock(handle, n, 1);
  std::memcpy(p, words, static_cast<std::size_t>(n) * 4);
  Unlock(handle, n, p);
}

void MEMLOESW(int32_t& handle, const int32_t& n) {
  if (handle < 0) return;
  Free(handle, n);
  handle = 0;
}

void MEMPUTI(int32_t& handle, const int32_t* values, const int32_t& n) {
  const int32_t count = n;
  handle = 0;
  if (count <= 0) return;
  if (count == INT32_MAX) Fail(S().top);
  int32_t h = 0;
  int32_t* p = Allocate(h, count + 1, 1);
  p[0] = count;
  std::memcpy(p + 1, values, static_cast<std::size_t>(count) * 4);
  Unlock(h, count + 1, p);
  handle = h;
}

void MEMGETI(const int32_t& handle, int32_t* values, const int32_t& max, int32_t& count) {
  if (handle <= 0) {
    count = 0;
    return;
  }
  const int32_t stored = Word0(handle, 1);
  Check(handle, static_cast<int64_t>(stored) + 1);
  const int32_t copied = std::max(0, std::min(stored, max));
  const int32_t* p = Lock(handle, copied + 1, 1);
  if (copied > 0) std::memcpy(values, p + 1, static_cast<std::size_t>(copied) * 4);
  count = stored;
}

void MEMSETI(const int32_t& handle, const int32_t* values, const int32_t& n) {
  const int32_t count = n;
  Check(handle, static_cast<int64_t>(count) + 1);
  if (count < 0 || Word0(handle, 1) != count) return;
  int32_t* p = Lock(handle, count + 1, 1);
  std::memcpy(p + 1, values, static_cast<std::size_t>(count) * 4);
  Unlock(handle, count + 1, p);
}

void MEMLOESI(int32_t& handle) {
  if (handle <= 0) return;
  if (Resident(handle)) {
    const int32_t stored = Word0(handle, 1);
    Free(handle, std::max(stored, 0) + 1);
  }
  handle = 0;
}

int32_t MEMCOPYI(const int32_t& handle) {
  if (handle <= 0) return 0;
  const int32_t source = handle;
  const int32_t stored = Word0(source, 2);
  Check(source, static_cast<int64_t>(stored) + 1);
  return CopyBlock(source, std::max(stored, 0) + 1);
}

void MEMPUTB(int32_t& handle, const void* bytes, const int32_t& size) {
  const int32_t count = size;
  handle = 0;
  if (count <= 0) return;
  handle = PutBytes(bytes, count);
}

int32_t MEMGETB(const int32_t& handle, void* buffer, const int32_t& max) {
  if (handle <= 0) return 0;
  return GetBytes(handle, buffer, max, 1);
}

int32_t MEMCOPYB(const int32_t& handle) {
  if (handle <= 0) return 0;
  const int32_t source = handle;
  const int32_t size = Word0(source, 2);
  const int32_t n = ByteWords(std::max(size, 0)) + 1;
  Check(source, n);
  return CopyBlock(source, n);
}

void MEMLOESB(int32_t& handle) {
  if (handle <= 0) return;
  FreeBytes(handle);
  handle = 0;
}

void MEMWRITEB(const int32_t& handle, BinFile& file, int32_t& err) {
  try {
    if (handle <= 0) {
      file.WriteInt(0);
      return;
    }
    const int32_t size = Word0(handle, 1);
    const int32_t n = ByteWords(std::max(size, 0)) + 1;
    Check(handle, n);
    const int32_t* p = Lock(handle, n, 1);
    file.WriteInt(size);
    if (size > 0) file.Write(p + 1, static_cast<std::size_t>(size));
  } catch (const BinFile::Error&) {
    err = 1;
  }
}

int32_t MEMREADB(BinFile& file) {
  int32_t handle = 0;
  int32_t n = 0;
  try {
    const int32_t size = file.ReadInt();
    if (size == 0) return 0;
    if (size < 0) return -1;
    // A damaged count must not make the store allocate what the file cannot hold.
    file.CheckCount(size, 1);
    n = ByteWords(size) + 1;
    int32_t* p = Allocate(handle, n, 1);
    p[0] = size;
    p[n - 1] = 0;
    file.Read(p + 1, static_cast<std::size_t>(size));
    Unlock(handle, n, p);
    return handle;
  } catch (const BinFile::Error&) {
    // The record made for the bytes goes back to the store.
    if (handle > 0) Free(handle, n);
    return -1;
  }
}

int32_t* MemAlloc(int32_t& handle, int32_t n, int32_t choice) {
  handle = 0;
  if (n < 1) return nullptr;
  return Allocate(handle, n, choice);
}

int32_t* MemLockWords(int32_t handle, int32_t n, int32_t choice) {
  Check(handle, n);
  return Lock(handle, std::max(n, 0), choice);
}

void MemUnlockWords(int32_t handle, int32_t n, int32_t choice) {
  Check(handle, n);
  Unlock(handle, n, Staging(choice).data());
}

void MemFreeWords(int32_t handle, int32_t n) { Free(handle, n); }

int32_t MemListSetValue(int32_t cell, int32_t value) {
  if (cell <= 0) return 0;
  Check(cell, 2);
  int32_t* p = Lock(cell, 2, 1);
  p[0] = value;
  Unlock(cell, 2, p);
  return 1;
}

int32_t MemPutBytes(const void* data, int32_t size) { return size <= 0 ? 0 : PutBytes(data, size); }

int32_t MemGetBytes(int32_t handle, void* buffer, int32_t max) {
  if (handle <= 0) return 0;
  return GetBytes(handle, buffer, max, 1);
}

void MemSetBytes(int32_t handle, const void* data, int32_t size) {
  if (handle <= 0) Fail(handle);
  const int32_t stored = Word0(handle, 1);
  const int32_t n = ByteWords(std::max(stored, 0)) + 1;
  Check(handle, n);
  if (size != stored || size <= 0) return;
  int32_t* p = Lock(handle, n, 1);
  std::memcpy(p + 1, data, static_cast<std::size_t>(size));
  // The record's own bytes only: its size, its block and every list stay.
  Unlock(handle, n, p, false);
}

void MemFreeBytes(int32_t handle) {
  if (handle <= 0) return;
  FreeBytes(handle);
}

int32_t MemListPush(int32_t list, int32_t value) { return LISPUSH(list, value); }
int32_t MemListPop(int32_t list, int32_t& value) { return LISPOP(list, value); }

int32_t MemListContains(int32_t list, int32_t value) {
  int32_t cursor = list;
  int32_t v = 0;
  while (LISNEXT(cursor, v))
    if (v == value) return 1;
  return 0;
}

int32_t MemListStep(int32_t& cursor, int32_t& value) { return LISNEXT(cursor, value); }

void MemListReverse(int32_t& list) { REVLIS(list); }

int32_t MemPutRawBytes(const void* data, int32_t size) {
  auto& buf = RawBuffer(size);
  const int32_t words = ByteWords(std::max(size, 0));
  if (words > 0) {
    buf[static_cast<std::size_t>(words) - 1] = 0;
    std::memcpy(buf.data(), data, static_cast<std::size_t>(size));
  }
  int32_t handle = 0;
  MEMPUTW(handle, buf.data(), words);
  return handle;
}

void MemGetRawBytes(int32_t handle, void* buffer, int32_t size) {
  auto& buf = RawBuffer(size);
  const int32_t words = ByteWords(std::max(size, 0));
  MEMGETW(handle, buf.data(), words);
  if (size > 0) std::memcpy(buffer, buf.data(), static_cast<std::size_t>(size));
}

void MemSetRawBytes(int32_t handle, const void* data, int32_t size) {
  auto& buf = RawBuffer(size);
  const int32_t words = ByteWords(std::max(size, 0));
  if (words > 0) {
    buf[static_cast<std::size_t>(words) - 1] = 0;
    std::memcpy(buf.data(), data, static_cast<std::size_t>(size));
  }
  MEMSETW(handle, buf.data(), words);
}

void MemFreeRawBytes(int32_t handle, int32_t size) {
  int32_t h = handle;
  MEMLOESW(h, ByteWords(std::max(size, 0)));
}

tirk::store::UncommittedRange MemMemRangeAhead(uint64_t bytes) { return S().frame.RangeAhead(bytes); }

tirk::store::StoreFrameInfo MemMemFrameInfo() { return S().frame.Info(); }

tirk::store::MemWordsView tirk::store::g_memWords;

const int32_t* MemResidentWordsAtFirst(int32_t handle, int32_t n) {
  S();
  return MemResidentWords(handle, n);
}

const int32_t* MemResidentInts(int32_t handle, int32_t max, int32_t& count) {
  count = 0;
  const int32_t* head = MemResidentWords(handle, 1);
  if (!head) return nullptr;
  const int32_t n = std::clamp(head[0], 0, std::max(max, 0));
  const int32_t* words = MemResidentWords(handle, n + 1);
  if (!words) return nullptr;
  count = n;
  return words + 1;
}

void MemPrefetch(const int32_t* handles, int32_t n) {
  auto& s = S();
  constexpr int32_t kLine = 64;
  // Both lines lie within the resident words below the top.
  const int64_t last = std::min<int64_t>(s.top, static_cast<int64_t>(s.frame.Resident())) - 1 - kLine / 4;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t h = handles[i];
    if (h < 1 || h > last) continue;
    const uint8_t* p = s.frame.Slot(h);
    __builtin_prefetch(p);
    __builtin_prefetch(p + kLine);
  }
}
