#pragma once

#include <cstdint>

#include "store/MemMem.h"
#include "store/StoreChanges.h"

// A drawing reader maps the element and point numbers of its file to the
// objects and points it made, through the tags of the object table and the
// point store (the file number indexes the store, its tag names the object
// or point). Each step here is the same checks and the same store accesses
// as the separate calls it stands for, taken in one go: a reader takes
// millions of them.

// The object the file number maps to: the tag of the current stamp on that
// number when the tags take the number and the tag names an object number
// from 1 to the count; else -1.
int32_t IdxMemMappedObject(int32_t number);
// As IdxMemMappedObject, and the object's record handle (without its mark)
// and type word, read as IDXGET reads them.
int32_t IdxMemMappedEntry(int32_t number, int32_t& data, int32_t& type);
// Maps the file number to obj (IDXSETTAG) when the tags take the number;
// false when they do not (nothing changed).
bool IdxMemMapNumber(int32_t number, int32_t obj);

// The point the file number maps to: the tag of the current stamp on that
// number when the tags take it and it names a point number from 1 to the
// count; else 0.
int32_t PktMemMappedPoint(int32_t number);
// A new point (PKTNEU) with the file number mapped to it (PKTSETTAG).
int32_t PktMemNewMapped(double x, double y, double z, int32_t number);

// The words handle to handle + n - 1 of the word store in place, for a
// reader that updates a record it met again: null unless all of them are
// resident words below the top and no read trace is installed (the reader
// then locks them as usual). The update ends with MemResidentBlockChanged.
// In line: the same bounds as MemResidentWords.
inline int32_t* MemResidentBlock(int32_t handle, int32_t n) {
  if (tirk::store::g_readTrace != nullptr) return nullptr;
  return const_cast<int32_t*>(MemResidentWords(handle, n));
}
// The end of an update of the words MemResidentBlock gave: the change is
// noted as MemUnlockWords notes it (resident words have nothing to write
// back, and the block was checked when it was given).
inline void MemResidentBlockChanged(int32_t handle, int32_t n) {
  tirk::store::NoteStoreChange(tirk::store::StoreKind::kWords, handle, n);
}
