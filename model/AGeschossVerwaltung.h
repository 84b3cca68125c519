#pragma once

#include <cstdint>

class AGeschossTabelle;

// The program-wide set of storey tables as the storey management changes
// it, and the order in which the storey grid lists the storeys.

// Appends a copy of the source as the next table; nothing when ten tables
// are in use. The current table stays.
void AppendStoreyTable(const AGeschossTabelle& source);
// Removes table k (1 .. count - 1), moving the later ones down; the result
// is the new count (0 for k < 1, the count for k beyond it). The caller
// selects a table afterwards.
int32_t DeleteStoreyTable(int32_t k);

// The setting FloorSorting: 2 lists the highest storey first.
bool IsFloorSortingReversed();
void ToggleFloorSorting();
