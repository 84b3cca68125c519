#pragma once

#include <cstdint>

// Storey table changes as one step of the undo journal: the state before
// the change is saved under a handle; undo and redo exchange it with the
// tables as they are.

// The storey tables as they are now, with the current one; the handle (> 0).
int32_t SaveStoreyTables();
// Exchanges the saved state with the tables; nothing for an unknown handle.
void SwapSavedStoreyTables(int32_t handle);
void FreeSavedStoreyTables(int32_t handle);
// Whether the tables differ from the saved state.
bool StoreyTablesChangedSince(int32_t handle);
// Ends a change of the storey tables that began with SaveStoreyTables: an
// undo step when something changed, else the saved state is freed.
void RecordStoreyChange(int32_t handle);
// How many saved states are held (tests).
int32_t SavedStoreyTableCount();
