#pragma once

#include <cstdint>
#include <vector>

// The change count of the drawing's stores: every write to the object
// table, the word store or the point store moves it on (starts, resets and
// checkpoint returns included); tags, stamps and marks do not, since no
// drawing depends on them. What is kept beside the drawing and derived from
// it (the plan boxes of the snap walk) stays valid while the count stands
// still. The count never goes back, so a value seen once is never seen for
// other contents.
//
// Beside the count, the stores name what they wrote: a journal of changed
// ranges (store, first record or word, count) since its last restart, which
// gives up (overflows) after a few thousand entries or on a change of a
// whole store (start, reset, checkpoint). And while a read trace is
// installed, every read of a record or block is reported to it, so that a
// derived value can note which records it came from and, with the journal,
// be computed again only when one of them changed.
namespace tirk::store {

enum class StoreKind : uint8_t { kObjects = 0, kWords = 1, kPoints = 2 };

struct ChangedRange {
  StoreKind store;
  int32_t first;
  int32_t count;
};

struct ChangeJournal {
  static constexpr std::size_t kCapacity = 4096;
  // The change count at the last restart.
  uint64_t since = 0;
  bool overflowed = true;
  std::vector<ChangedRange> ranges;
};

class ReadTrace {
 public:
  virtual ~ReadTrace() = default;
  virtual void Read(StoreKind store, int32_t first, int32_t count) = 0;
};

extern uint64_t g_storeChanges;
extern uint64_t g_storeStructureChanges;
extern ChangeJournal g_changeJournal;
extern ReadTrace* g_readTrace;

// A change of a whole store.
inline void NoteStoreChange() {
  ++g_storeChanges;
  ++g_storeStructureChanges;
  g_changeJournal.overflowed = true;
}
// A change of count records (words) from first on; structure false where
// only a byte record's bytes were rewritten in place.
// The journal's part of NoteStoreChange, out of the line of the many calls.
void JournalStoreChange(StoreKind store, int32_t first, int32_t count);
// In line everywhere (the stores note a change for nearly every write): the
// counts alone while the journal is given up.
[[gnu::always_inline]] inline void NoteStoreChange(StoreKind store, int32_t first, int32_t count,
                                                   bool structure = true) {
  ++g_storeChanges;
  if (structure && store != StoreKind::kPoints) ++g_storeStructureChanges;
  if (!g_changeJournal.overflowed) JournalStoreChange(store, first, count);
}
inline uint64_t StoreChangeCount() { return g_storeChanges; }
// The count of the changes to the drawing's structure: it moves with the
// change count except where only the bytes of a byte record are rewritten
// in place (same size) or a point's values are set, so that what depends
// on the object table and the word store's blocks (which numbers a list
// holds, which record an object has) but not on what a record or point
// says stays valid while it stands still.
inline uint64_t StoreStructureChangeCount() { return g_storeStructureChanges; }

// Empties the journal; it names the changes from the current count on.
void RestartChangeJournal();
// The journal's ranges when it is complete since the change count since,
// else null.
const std::vector<ChangedRange>* ChangesSince(uint64_t since);

inline void NoteStoreRead(StoreKind store, int32_t first, int32_t count) {
  if (g_readTrace != nullptr) [[unlikely]]
    g_readTrace->Read(store, first, count);
}

// Installs a read trace for its lifetime (the previous one comes back after).
class ScopedReadTrace {
 public:
  explicit ScopedReadTrace(ReadTrace* trace) : m_previous(g_readTrace) { g_readTrace = trace; }
  ~ScopedReadTrace() { g_readTrace = m_previous; }
  ScopedReadTrace(const ScopedReadTrace&) = delete;
  ScopedReadTrace& operator=(const ScopedReadTrace&) = delete;

 private:
  ReadTrace* m_previous;
};

}  // namespace tirk::store
