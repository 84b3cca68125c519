#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

// printf-style formatting and number parsing in the C locale, whatever locale
// the host program runs in: the scene file, payload texts and registry files
// always use '.' as the decimal point.
namespace dadozur {

int formatC(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int vformatC(char* buffer, size_t size, const char* format, va_list args);
// The whole formatted text, without a length limit.
std::string formatCString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// atof in the C locale: the longest leading number, 0 when there is none.
double parseDoubleC(const char* text);
// atoi/atol semantics (leading blanks, sign, digits) without undefined
// behaviour on overflow: the value saturates.
long parseLongC(const char* text);
int parseIntC(const char* text);
unsigned long parseULongC(const char* text);
unsigned long long parseUInt64C(const char* text);

} // namespace dadozur
