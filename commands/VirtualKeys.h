#pragma once

#include <cstdint>

// Virtual-key codes of the key table: the numbering the key bindings, the
// accelerator table and the mouse-button settings are written in. The window
// layer translates its toolkit's key codes into these.
namespace vk {
inline constexpr int32_t kRButton = 0x02;
inline constexpr int32_t kMButton = 0x04;
inline constexpr int32_t kBack = 0x08;
inline constexpr int32_t kTab = 0x09;
inline constexpr int32_t kReturn = 0x0D;
inline constexpr int32_t kEscape = 0x1B;
inline constexpr int32_t kSpace = 0x20;
inline constexpr int32_t kPrior = 0x21;  // Page Up
inline constexpr int32_t kNext = 0x22;   // Page Down
inline constexpr int32_t kEnd = 0x23;
inline constexpr int32_t kHome = 0x24;
inline constexpr int32_t kLeft = 0x25;
inline constexpr int32_t kUp = 0x26;
inline constexpr int32_t kRight = 0x27;
inline constexpr int32_t kDown = 0x28;
inline constexpr int32_t kInsert = 0x2D;
inline constexpr int32_t kDelete = 0x2E;
inline constexpr int32_t kMultiply = 0x6A;  // numeric pad *
inline constexpr int32_t kF1 = 0x70;        // F2 to F12 follow
inline constexpr int32_t F(int32_t n) { return kF1 + n - 1; }
// Letters and digits are their upper-case ASCII codes.
inline constexpr int32_t Letter(char c) { return static_cast<int32_t>(c); }
}  // namespace vk

// Modifier states of the key table.
inline constexpr int32_t kKeyShift = 1;
inline constexpr int32_t kKeyCtrl = 2;
