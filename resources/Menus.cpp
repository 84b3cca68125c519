#include "resources/Menus.h"

#include <array>
#include <cstddef>

namespace tirk::res {

namespace {

using K = MenuRowKind;

// The menu bars a row stands in: the construction menu (128), the render
// menu (5) or both.
enum In : uint8_t { kPlan = 1, kRender = 2, kBoth = kPlan | kRender };

struct Row {
  In in;
  uint8_t depth;
  MenuRowKind kind;
  int32_t id;
  const char* text;
};

// Both menu bars in one table (menus.txt), each row once; a menu's rows are
// the rows that stand in it, in their order.
constexpr Row kRows[] = {
#include "menu_rows.inc"
};

constexpr size_t RowsIn(In menu) {
  size_t n = 0;
  for (const Row& row : kRows) n += (row.in & menu) != 0;
  return n;
}

template <In kMenu, int32_t kId>
constexpr std::array<MenuRow, RowsIn(kMenu)> MenuOf() {
  std::array<MenuRow, RowsIn(kMenu)> rows{};
  size_t n = 0;
  for (const Row& row : kRows)
    if (row.in & kMenu) rows[n++] = {kId, row.depth, row.kind, row.id, row.text};
  return rows;
}

constexpr auto kMenu128 = MenuOf<kPlan, 128>();
constexpr auto kMenu5 = MenuOf<kRender, 5>();

}  // namespace

std::span<const MenuRow> MenuRows(int32_t menu) {
  if (menu == 128) return kMenu128;
  if (menu == 5) return kMenu5;
  return {};
}

}  // namespace tirk::res
