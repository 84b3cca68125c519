#include "kernel/view_switches.h"

#include <array>
#include <cstddef>

namespace {

constexpr int32_t kLast = 100;
constexpr int32_t kFixedViews = 5;

std::array<int8_t, kLast + 1> Initial() {
  std::array<int8_t, kLast + 1> t{};
  t.fill(-1);
  for (int32_t i = 1; i <= kFixedViews; ++i) t[static_cast<std::size_t>(i)] = 1;
  return t;
}

std::array<int8_t, kLast + 1>& Table() {
  static std::array<int8_t, kLast + 1> table = Initial();
  return table;
}

}  // namespace

void SETANSICHTEIN(const int32_t& view, const int32_t& flag) {
  const int32_t index = view < 0 || view > kLast ? kLast : view;
  Table()[static_cast<std::size_t>(index)] = static_cast<int8_t>(flag & 0xff);
}

void GETANSICHTEIN(const int32_t& view, int32_t& flag) {
  if (view < 1 || view > kLast) return;
  flag = Table()[static_cast<std::size_t>(view)];
}

void ResetViewSwitches() { Table() = Initial(); }
