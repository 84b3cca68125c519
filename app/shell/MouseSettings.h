#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class KeyTable;

// The configurable mouse of the drawing view: the code lists of the right
// and the middle button (code 1025 first makes the button a pan button), the
// wheel's modes by modifier and its two steps, and the wheel's remainder
// below one notch.

inline constexpr int32_t kButtonRight = 2;
inline constexpr int32_t kButtonMiddle = 4;
inline constexpr int32_t kPanCode = 1025;
inline constexpr int32_t kWheelNotch = 120;

// "RBUTTON" and "MBUTTON" of the section: up to ten numbers each; a number
// of 0 or below keeps the entry at its position, unread entries become 0,
// text without a number keeps the list. Returns the middle-pan flag.
int32_t ReadMouseButtonLists(const std::string& file, std::string_view section);
// The lists as numbers with one blank between them, up to the first 0.
void WriteMouseButtonLists(const std::string& file, std::string_view section);
// The codes up to the first 0 (at most 10); 0 for another button.
int32_t GetMouseButtonList(int32_t button, int32_t* codes);
// count (1 to 10) codes, the rest 0; another button changes nothing.
void SetMouseButtonList(int32_t button, int32_t count, const int32_t* codes);
bool RightButtonPans();
bool MiddleButtonPans();
// Virtual key 4 gets the middle list, 2 the right list (no modifier).
void ApplyMouseButtonsToKeyTable(KeyTable& keys);
// The whole mouse as a start without settings finds it (tests, a new
// start): the button lists, the wheel's modes and steps, and no remainder.
void ResetMouseSettings();

// Steps in percent of the window ("MouseDeltaZ", "MouseDeltaV", default 5).
int32_t ReadMouseDeltaZ();
int32_t ReadMouseDeltaV();
void WriteMouseDeltaZ(int32_t percent);
void WriteMouseDeltaV(int32_t percent);
// The modes without modifier, with Shift and with Ctrl (1 scroll vertically,
// 2 horizontally, 3 zoom); two equal modes give 1, 2, 3.
void ReadWheelModes(int32_t* none, int32_t* shift, int32_t* ctrl);
void WriteWheelModes(int32_t none, int32_t shift, int32_t ctrl);
int32_t WheelMode(int32_t modifier);
// The wheel command's event: the mode of the modifier (0 none, 1 Shift,
// 2 Ctrl), the notches and the point.
void SetWheelEvent(int32_t modifier, int32_t notches, int32_t x, int32_t y);

// Adds the delta to the remainder and takes the whole notches out of it
// (toward zero; the remainder keeps its sign).
int32_t TakeWheelNotches(int32_t delta);
int32_t& WheelRemainder();

// 1 while the walk command does not run.
extern int32_t g_walkInactive;
