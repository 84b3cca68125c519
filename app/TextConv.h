#pragma once

#include <cstdio>
#include <string>

// Conversion between 8-bit texts and UTF-16, and the small text clean-ups
// that go with it. Code page arguments: 0 ANSI (1252), 1 OEM (850), any
// other value a code page number. Conversions cut what does not fit their
// buffers and report no error.

// Converts count bytes (-1: up to and with the terminator) into at most
// capacity characters; returns the characters written.
int MbToWide(const char* bytes, int count, char16_t* buffer, int capacity, int codePage);
int MbToWideAcp(const char* bytes, int count, char16_t* buffer, int capacity);

// The current text code page: that of the current CAD font's character set.
void SetTextCodePage(int codePage);
int GetTextCodePage();
// Converts with the current text code page; under 1250 every U+00DD becomes
// U+00F8, as the CAD fonts of that code page have it.
int TextBytesToWide(const char* bytes, int count, char16_t* buffer, int capacity);

// The text in the ANSI code page in a static 1024-byte buffer (cut to fit),
// overwritten by the next call.
const char* WideToAnsi(const char16_t* text);
// The same in the next of five buffers, so five results can be used at once.
const char* WideToAnsiRing(const char16_t* text);
// Writes the text in the ANSI code page; the print function's result.
int FPutAnsi(std::FILE* file, const char16_t* text);

// One text line of at most 1024 bytes in the ANSI code page; 1 when a line was read.
int ReadAnsiLine(std::FILE* file, std::u16string& text);

// Sets the one process-wide text to the string (empty for none) and returns it.
const std::u16string& TempCString(const char16_t* text);

// Removes every U+0001 and U+0003; returns the new length.
int StripMarkChars(std::u16string& text);

// Copies up to count characters of the source and pads with NULs to count;
// no terminator when the source has count characters or more.
void WcsNCopyPad(char16_t* destination, const char16_t* source, int count);

// Drops blanks and turns commas into points in the caller's text, then reads
// one number: 1 when it was read (an empty text gives 0.0), else 0.
// Infinite and NaN values are refused.
int ParseDoubleText(std::u16string& text, double& value);
