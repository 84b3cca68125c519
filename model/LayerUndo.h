#pragma once

#include <cstdint>

// The kernel's way to the layer undo: a layer undo list is one journal step
// (code 2100). Reading from its head, the list holds pairs (layer number L,
// saved-state handle R): R >= 1 gives layer L the saved state; R < 1 deletes
// layer L (L >= 1) or restores layer -L (L <= 0).

// Applies the list to the current table and leaves the inverse in it; the
// second argument is not used.
void EBENUNDO(int32_t* list, const int32_t* unused);
// Discards a list that will not be applied again; restored layers that are
// the last of the current table leave it for good.
void EBENUNDOLOES(int32_t* list, const int32_t* unused);
// After an undo or redo that switched layers on or off.
void EBENREFRESH();
