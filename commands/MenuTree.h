#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The two-level tree of tool-bar menus: the main menus 3 (construction) and
// 4 (render) list their groups for the left tool bar, every group lists its
// commands for the bottom tool bar. The command table's rows place the
// entries; a group of the bottom bar ends with F1 (504).
struct MenuEntry {
  int32_t id = 0;
  int32_t style = 0;  // 2 check button, 1 separator
  int32_t image = 0;  // picture index in the group's strip; a separator's width
};

inline constexpr int32_t kMenuStyleCheck = 2;
inline constexpr int32_t kMenuStyleSeparator = 1;
inline constexpr int32_t kMainMenuConstruction = 3;
inline constexpr int32_t kMainMenuRender = 4;
inline constexpr int32_t kMaxMenuEntries = 32;

// Fills the entries of a group (at most entries.size()), writes the group's
// strip key (its own id; 0 for an unknown id) and returns the count.
int32_t GetMenuGroup(int32_t id, std::span<MenuEntry> entries, int32_t* key);

// Every group id of the tree, the main menus first.
std::span<const int32_t> MenuGroupIds();

// The same as three ints an entry (id, style, image), as the drawing view's
// menu-entry operation answers: at most kMaxMenuEntries entries.
int32_t GetMenuGroupTriples(int32_t id, int32_t* triples, int32_t* key);

// A group's commands as the menu bar's submenu of the group lists them: the
// command and its menu text, the second line of its string (the whole
// string when it has one line); separators and F1 (504) are left out.
struct MenuGroupItem {
  int32_t id = 0;
  std::string_view text;
};
std::vector<MenuGroupItem> MenuGroupItems(int32_t group);
