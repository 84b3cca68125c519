#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CadFile;

// Texts between the kernel and the object-oriented part.
//
// Kernel text: a counted int array of the word store. Word 0 holds the count
// c of the words that follow; words 1..c hold the UTF-16 units, two per word
// in text order (the first in the low half). A text of n units needs
// c = (n + 1) / 2 words; for odd n the last high half holds a blank. Trailing
// blanks are not part of a kernel text and are dropped by every reader.
// Handle 0 (or below) is the empty text. UTF-16 units are stored as they are,
// so characters outside the Basic Multilingual Plane (surrogate pairs) come
// back unchanged; only where a reader must cut a text to a caller's buffer is
// a pair that the cut would split left out whole.
//
// Kernel character string: a fixed-length 8-bit array in the ANSI code page,
// padded with blanks, no terminator, passed with its declared length.

// Stores the text; handle 0 for an empty text.
void MemPutWString(int32_t& handle, std::u16string_view text);
// Reads the text into buffer (capacity characters with the terminator):
// at most capacity - 1 characters, trailing blanks removed; an empty buffer
// for handle 0 or below. Returns the length.
int MemGetWString(int32_t handle, char16_t* buffer, int capacity);
// The same into a string, up to its first NUL; returns the length.
int MemGetCString(int32_t handle, std::u16string& text);
std::u16string MemGetString(int32_t handle);
void MemFreeString(int32_t& handle);
int32_t MemCopyString(int32_t handle);
// Kernel form of MemCopyString: the caller's handle is not touched.
int32_t MEMCOPYTEXT(const int32_t& handle);

// Kernel text record of drawing files: int32 n, then a fixed-length text of n
// characters in the stream's text encoding. The writer writes UTF-16 and at
// most 1023 characters, as the kernel's file buffers hold.
inline constexpr int kKernelTextFileChars = 1023;
// out handle: the text (0 for an empty one), -1 for a damaged record or a
// stream error; no exception leaves it.
void ReadKernelText(CadFile& file, int32_t& handle);
void CADREADTEXT(const int32_t& file, int32_t& handle);
// 0, or -1 when the stream failed.
int32_t CADWRITETEXT(const int32_t& file, const int32_t& text);
void CADWRITETEXT2(const int32_t& file, const int32_t& text, int32_t& err);

// length ANSI bytes into a terminated wide text of at most capacity - 1
// characters, trailing blanks removed. Returns the length.
int FStrToWide(const char* chars, int length, char16_t* buffer, int capacity);
void FSTRTOW(const char* chars, int32_t charsLen, char16_t* buffer, const int32_t& capacity);
// The text in the ANSI code page into length bytes, padded with blanks, no
// terminator; a longer text is cut.
void WideToFStr(std::u16string_view text, char* chars, int length);
// Every '_' among the first n characters becomes a blank.
void UNDERSCORETOBLANK(char16_t* text, const int32_t& n);
