#pragma once

#include <cstdint>
#include <string_view>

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
