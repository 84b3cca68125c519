#pragma once

#include <cstdint>
#include <span>

#include "store/kernel_lists.h"  // DELLIS, REVLIS

// The walkers over the kernel's lists of the word store, and the list-wide
// element operations. A list is the handle of its first cell; any value below
// 1 is the empty list. The variable that holds a head owns the cells. Every
// argument by reference; routines that change a list write the head back.

// The last cell of a list (0 for an empty one).
int32_t LASTCELL(const int32_t& list);
// A new list with the same values in the same order.
int32_t KOPLIS(const int32_t& list);
// Appends the values in order behind the list's last cell, walking the list
// once for the whole run rather than once per value.
void AppendValues(int32_t& list, std::span<const int32_t> values);
// Puts the cells of the list more behind the list's last cell, the list
// taking them over (an empty list becomes more); nothing for an empty more.
void AppendList(int32_t& list, int32_t more);
// The first cell holding the value, 0 when none does.
int32_t FINDLIS(const int32_t& list, const int32_t& value);
int32_t LENLIS(const int32_t& list);
// The value of the last cell, 0 for an empty list.
int32_t LASTLIS(const int32_t& list);
// Removes and frees the first cell holding the value.
void REMLIS(int32_t& list, const int32_t& value);
// Moves the first n cells (n < 0: all but the last |n|) behind the others.
void ROTLIS(int32_t& list, const int32_t& n);
// Values into array positions 1..count (position 1 the list's last value);
// count -1 when the array is too small.
void LIS2ARR(int32_t* array, const int32_t& capacity, const int32_t& list, int32_t& count);
// Array positions 1..n pushed in this order; -1 when the store failed.
void ARR2LIS(const int32_t* array, const int32_t& n, int32_t& list);
// Removes the cells of marked objects; keep 0 also frees their table entries.
void BEREINLIS(int32_t& list, const int32_t& keep);
void UNMARKLIS(const int32_t& list);

// List-wide element operations over the active objects of a list.
// Copies under the current manipulation, in the order of the objects copied.
int32_t KOPOBJLIS(const int32_t& list);
void TRAFOBJLIS(const int32_t& list);
void ERSOBJLIS(const int32_t& list);
void ERSOBJLIS2(const int32_t& list);
// 1 as soon as an object uses a replaced point; else the last answer (0 when none).
int32_t TESTERSLIS(const int32_t& list);
void FLLISOP19(const int32_t& list);
// Hands an activity change (switching on or off) on to every object of the
// list, active or not, through its kind's routine.
void ChangeListActivity(const int32_t& list, const int32_t& change);
// Reverses every figure and the list: the same outline walked the other way.
void REVFGLIS(int32_t& list);
