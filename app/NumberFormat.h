#pragma once

#include <string>
#include <string_view>

// Numbers as the user interface shows and reads them: the shortest readable
// decimal text of a measurement, rounding to decimals, strict integer fields,
// and small text tidying. Independent of the user's locale: the decimal
// separator is always '.'.

// Replaces out with value written with at most n decimals, trailing zeros
// dropped; large round numbers as "12e3", values that round to zero as
// "4.0e-4".
void FormatNumber(double value, int n, std::string& out);
std::string FormatNumber(double value, int n);

// The value rounded to n decimals (n < 0 rounds to tens, hundreds, ...);
// halves and values a hair below a half round away from zero.
double RoundToDecimals(const double* value, int n);

// True and *out set when the text is one integer with blanks around it at
// most; false and *out untouched otherwise (also for a number beyond 32 bits).
bool ParseIntStrict(std::string_view text, int* out);

// Flags of TrimBlanks: leading, trailing, every blank (only code 32 counts).
inline constexpr int kTrimLeading = 1;
inline constexpr int kTrimTrailing = 2;
inline constexpr int kTrimAll = 4;
std::string& TrimBlanks(std::string& text, int flags);
std::u16string& TrimBlanks(std::u16string& text, int flags);

// Copies at most n - 1 characters, fills the rest of the n with terminators;
// nothing at all for n = 0. Returns dest.
char16_t* CopyStrN(char16_t* dest, const char16_t* src, std::size_t n);
