#pragma once

#include <cstdint>

// Cutting room areas (class 2, type 16) and their deductions (type 17)
// along the kernel's cut line, once their outlines are loaded and split.
// Every argument by reference.

// The room or deduction cut into new elements: A those of side +1, unless
// oneSide is set B those of side -1. Nothing when the line split no figure.
// Error 0, or 47 (shown) when an outline cannot be traced.
void SCHNFBFL(const int32_t& element, const int32_t& oneSide, int32_t& listA, int32_t& listB, int32_t& error);
// One new element of the element's kind per traced area, carrying the
// element's attributes (a room also copies of its label texts and hatch).
// The traced areas are taken over and dropped.
void SCHNFBNEU(const int32_t& element, int32_t& traced, int32_t& made, int32_t& error);
// Installs SCHNFBFL as the kernel's cut of room areas.
void InstallAreaCut();
