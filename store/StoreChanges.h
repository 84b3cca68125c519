#pragma once

#include <cstdint>

// The change count of the drawing's stores: every write to the object
// table, the word store or the point store moves it on (starts, resets and
// checkpoint returns included); tags, stamps and marks do not, since no
// drawing depends on them. What is kept beside the drawing and derived from
// it (the plan boxes of the snap walk) stays valid while the count stands
// still. The count never goes back, so a value seen once is never seen for
// other contents.
namespace tirk::store {

extern uint64_t g_storeChanges;

inline void NoteStoreChange() { ++g_storeChanges; }
inline uint64_t StoreChangeCount() { return g_storeChanges; }

}  // namespace tirk::store
