#pragma once

#include <cstdint>

// The text part of the point file, after the body records: for the listed
// objects the texts of block attributes and 3D texts, and blocks with an
// attribute list bracketed as 1002 (group) or 1003 (macro block), their
// number, the entries of their attribute elements, 0; then the final int32 0. A text is an
// int32 byte count and that many bytes in the ANSI code page (at most 1023,
// a longer text is cut). Hidden objects are left out with their contents.

// Error 0, or 10090 when a write failed (the section then stops at once).
// The result is 1 after the final 0 is written, else 0.
int32_t WritePointFileTexts(const int32_t& file, const int32_t& list, int32_t& error);
