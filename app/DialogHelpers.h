#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the program's dialogs share without a window: keeping a rectangle on
// its monitor, dialog units, control kinds by class name and the help topics
// of commands and dialogs.

// A screen rectangle; right and bottom lie one past the last pixel.
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// Moves the rectangle, keeping its size, into the work area; one larger than
// the work area ends at its left or top edge. Returns the new bottom.
int ClampRectToWorkArea(ScreenRect& rect, const ScreenRect& workArea);

// Dialog units to pixels by the base units (average character width and
// height): x * width / 4, y * height / 8, truncating toward zero.
struct DlgSize {
  int x = 0, y = 0;
};
DlgSize DlgUnitsToPixels(DlgSize in, int baseWidth, int baseHeight);

// The horizontal base unit of a font from the width of the 52 letters
// A..Z a..z: ((width / 26) + 1) / 2.
int HorizontalBaseUnit(int alphabetWidth);
// value * base / divisor rounded to the nearest integer.
int MulDivRound(int value, int base, int divisor);

// Control kinds by class name (without case): "Static" -1, "Edit" 1,
// "ListBox" 2, "Button" 3, "ComboBox" 4, "SysTreeView32" 5, else 0.
int ControlKindOfClass(std::string_view className);

// The help topic of a command or dialog id, 0 when it has none.
int32_t HelpTopicOfCommand(int32_t id);

// The entries of a file list: the titles (names without the last extension)
// of the plain files "*.<ext>" in the folder, the first character upper
// case, the rest lower case, blanks after the first character dropped.
std::vector<std::string> FileListEntries(const std::string& folder, const std::string& extension);

// A number list: "Ebene" (data -1) and "Aktuell" (data 0) when asked for,
// then first..last with their numbers as data.
struct NumberEntry {
  std::string text;
  int32_t data = 0;
};
std::vector<NumberEntry> NumberListEntries(int32_t first, int32_t last, bool byLayer, bool current);

// A decimal comma typed by the user becomes a point.
void CommaToPoint(std::string& text);

// The text flags of a text style and the style parameters 5671 to 5676 of a
// dialog or page (anything with GetParInt and SetParInt): the font style
// (bits 6-7, choice 1 to 4) and five switches (2 on, 1 off).
template <typename Page>
void TextFlagsToParams(Page& page, uint8_t flags) {
  page.SetParInt(5671, (flags >> 6) + 1);
  page.SetParInt(5672, (flags & 1) ? 2 : 1);
  page.SetParInt(5673, (flags & 8) ? 2 : 1);
  page.SetParInt(5674, (flags & 2) ? 2 : 1);
  page.SetParInt(5675, (flags & 4) ? 2 : 1);
  page.SetParInt(5676, (flags & 16) ? 2 : 1);
}
template <typename Page>
uint8_t ParamsToTextFlags(const Page& page) {
  const int32_t style = page.GetParInt(5671, 0);
  unsigned flags = style >= 2 && style <= 4 ? static_cast<unsigned>(style - 1) << 6 : 0u;
  const int32_t bits[][2] = {{5672, 1}, {5673, 8}, {5674, 2}, {5675, 4}, {5676, 16}};
  for (const auto& [id, bit] : bits)
    if (page.GetParInt(id, 1) == 2) flags |= static_cast<unsigned>(bit);
  return static_cast<uint8_t>(flags);
}
