#pragma once

#include <cstdint>
#include <string>

// What tells macro blocks apart for "Makro(s) neu" (1276).

// A block's type and designation from its attribute list: the type starts
// as "TYP" and every type entry (kind 0) replaces it by its name; the
// designation is the value of the last other entry whose name equals the
// type when it is met. 1 for a block, 0 otherwise (both texts empty).
int GetBlockTypeTexts(int32_t obj, std::u16string& type, std::u16string& designation);

// Restricts the candidate list to the macro blocks of the reference's type
// (and, while parameter 5638 is 1 "Nur Gleiche", of its designation): the
// reference and deleted elements leave it, the others keep their order. A
// reference that is no block empties the list.
void MAKROGLEICH(const int32_t& reference, int32_t& candidates);
