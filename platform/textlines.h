#pragma once

#include <cstdint>
#include <cstdio>

// Text files read line by line: a line is the bytes up to LF, CR LF or a
// lone CR (the line end is consumed, not stored). Wide lines are converted
// from the ANSI code page. Tokens of a wide line are separated by blanks; a
// token that begins with a double quote runs to the next double quote.

// One line into buffer (at most n - 1 bytes, NUL-terminated; the rest of a
// longer line is dropped). The bytes stored, or -1 at the end of the stream.
int ReadTextLine(std::FILE* stream, char* buffer, int n);
// One line of at most min(n, 1024) - 1 bytes converted into buffer (room for
// n characters). The characters written with the terminator, 0 for an empty
// line (or a conversion without room), -1 at the end of the stream.
int ReadWideTextLine(std::FILE* stream, char16_t* buffer, int n);
// The next token of the terminated text at position into token (terminated;
// room for capacity characters, the rest cut); the position of the first
// non-blank character after it.
const char16_t* NextToken(const char16_t* position, char16_t* token, int capacity = 1024);
