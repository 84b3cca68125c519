#pragma once

#include <string>
#include <string_view>

namespace tirk::platform {

// Windows code pages of 8-bit texts, converted through iconv. The system's
// "ANSI" code page is 1252, its "OEM" code page 850.
inline constexpr int kAnsiCodePage = 1252;
inline constexpr int kOemCodePage = 850;

// 0 and 1 stand for the ANSI and OEM code pages, as in the system's
// conversion functions; any other value is a code page number.
int ResolveCodePage(int codePage);

// Whether iconv knows the code page.
bool IsKnownCodePage(int codePage);

// 8-bit text to UTF-16. In a single-byte code page every byte gives one
// character (bytes the code page leaves undefined keep their value, as the
// system does); in a multi-byte code page invalid or cut sequences give
// U+FFFD. An unknown code page is read as ANSI.
std::u16string BytesToUtf16(std::string_view bytes, int codePage);

// UTF-16 to 8-bit text; characters the code page cannot hold become '?'.
std::string Utf16ToBytes(std::u16string_view text, int codePage);

// The text in upper case by the Unicode case mapping, whatever the program's
// locale (as the system's upper-casing does); characters outside the Basic
// Multilingual Plane stay as they are.
std::u16string Utf16ToUpper(std::u16string_view text);
// The same for UTF-8 text.
std::string Utf8ToUpper(std::string_view text);

// UTF-16 and UTF-8 (unpaired surrogates become U+FFFD).
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace tirk::platform
