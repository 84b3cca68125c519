#pragma once

#include "styles/LTypTable.h"

#include <cstdint>

// A change of the line-type table as one undoable step: three kernel lists
// of items {int32 index, int32 pattern handle}:
//   changed   entries whose pattern is exchanged (index before the change)
//   deleted   entries removed (index before the change)
//   inserted  entries added (index after the change)
// The record (three list heads, 12 bytes) goes into the word store and the
// undo journal under the code 85000. In the applied state the record owns
// the previous patterns of changed and the patterns of deleted; undone, it
// owns the new patterns of changed and those of inserted.
struct LTypChange {
  int32_t changed = 0;
  int32_t deleted = 0;
  int32_t inserted = 0;
};
static_assert(sizeof(LTypChange) == 12);

// Builds the change between the table and the working copy, applies it,
// tells the program and records the undo step; nothing when they do not
// differ. The working copy is left without patterns.
void LTypChangeBuild(LTypTable& work);
// Bring and take back a change: 1 when entries were inserted or deleted
// (numbers moved), else 0. Afterwards the map of table entry l holds the new
// number of the line type that had number l + 1 before (-1 when it went).
int32_t LTypChangeApply(const LTypChange& change);
int32_t LTypChangeRevert(const LTypChange& change);
// The undo journal's calls for the code 85000.
void LTypChangeUndo(int32_t& handle);
void LTypChangeRedo(int32_t& handle);
void LTypChangeFreeUndone(int32_t& handle);
void LTypChangeFreeApplied(int32_t& handle);
// After a change of the table: the drawing renumbered (renumber >= 1), the
// choices and line-type parameters brought up to date, the view redrawn
// (redraw >= 1).
void LTypTableChanged(const int32_t& renumber, const int32_t& redraw);
// After patterns were added to the table (a drawing inserted): the kernel's
// line types renumbered through the table's map (kernel >= 1), the choices
// and every line-type parameter of the document shown anew with their
// values kept, the view redrawn (redraw >= 1).
void RefreshLineTypeParams(const int32_t& kernel, const int32_t& redraw);
