#pragma once

#include <cstdint>

// The kernel's fixed-length texts of 16-bit characters: a field of a
// declared length that may end early at its first character 0. Every
// argument by reference.

// Copies up to min(n, m) characters, stopping at the source's first 0, and
// fills the rest of the target's m characters with 0.
void WTEXTKOP(const char16_t* source, const int32_t& n, char16_t* target, const int32_t& m);
// 1 when both texts are equal (a 0 common to both ends them), 0 when they
// differ or their declared lengths differ.
int32_t WTEXTGLEICH(const char16_t* a, const int32_t& n, const char16_t* b, const int32_t& m);
// 1 when the text holds nothing but blanks up to its first 0 (also for n <= 0).
int32_t WTEXTLEER(const char16_t* text, const int32_t& n);
// The length without trailing blanks, up to the first 0.
int32_t WTEXTLAENGE(const char16_t* text, const int32_t& n);
void WTEXTNULL(char16_t* text, const int32_t& n);
