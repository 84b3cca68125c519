#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Small text helpers of the layer and storey tables: the case-insensitive
// comparison that name and description lookups use, the "%d" form of layer
// names and reading a name back as a number.
namespace tirk::model {

// Lower-case form of a text, unit by unit under the current locale; two
// texts compare equal without regard to case exactly when their folded forms
// are equal.
std::u16string FoldCase(std::u16string_view text);
// <0, 0, >0 as the case-insensitive comparison orders the texts.
int CompareNoCase(std::u16string_view a, std::u16string_view b);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);

// The number written with "%d".
std::u16string NumberText(int32_t n);
// The integer a text begins with, read as "%d" reads it (leading blanks, an
// optional sign, digits); false when it holds no number. Values beyond the
// int32 range are clamped.
bool LeadingNumber(std::u16string_view text, int32_t& value);

// Removes trailing white space.
void TrimTrailingWhite(std::u16string& text);

}  // namespace tirk::model
