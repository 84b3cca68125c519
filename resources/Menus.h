#pragma once

#include <cstdint>
#include <span>

// The program's menu bars as one table: the construction menu 128 and the
// render menu 5. Rows are in menu order; depth 0 rows are the menu bar's
// titles, deeper rows belong to the last row one level up.
namespace tirk::res {

enum class MenuRowKind : uint8_t {
  Popup,  // a drop-down menu or sub-menu with the text as title
  Item,   // a command
  Check,  // a command with a check mark
  Separator,
  Group,  // a sub-menu with the commands of a tool-bar group (id)
};

struct MenuRow {
  int32_t menu;
  uint8_t depth;
  MenuRowKind kind;
  int32_t id;
  const char* text;
};

// The rows of a menu resource; none for an unknown id.
std::span<const MenuRow> MenuRows(int32_t menu);

}  // namespace tirk::res
