#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The escapes of typed texts. An internal text keeps code 1 (raised text
// follows), code 3 (lowered text follows) and the characters 248 (ø),
// 176 (°) and 177 (±) as they are; a user types them as "#H", "#T", "#D",
// "#G" and "#P" (letters in either case), and "##" for "#".

// Turns the escapes of the first n units of text into characters, in place,
// and terminates the result (text needs room for n + 1 units when the
// result is as long as the input). With keepCodes 0 the raise and lower
// escapes are dropped; otherwise they become codes 1 and 3, and a second
// pass drops every code followed by the end, another code or a blank.
// out length: the result's length. Returns that length when keepCodes is 0,
// else 0.
int32_t TXTCODES(char16_t* text, const int32_t& n, int32_t& outLength, const int32_t& keepCodes);
// The same on a string (its whole length).
std::u16string ResolveTextCodes(std::u16string_view text, int32_t keepCodes);
// The edit form of an internal text: code 1 becomes "#h", code 3 "#t", "#"
// becomes "##"; everything else is copied.
void TextCodesToEdit(std::u16string_view text, std::u16string& edit);
