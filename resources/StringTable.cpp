#include "resources/StringTable.h"

#include <algorithm>
#include <vector>

namespace tirk::res {
namespace {

const std::vector<StringRow>& SortedRows() {
  static const std::vector<StringRow> rows = [] {
    std::vector<StringRow> v(kStringRows, kStringRows + kStringRowCount);
    std::stable_sort(v.begin(), v.end(), [](const StringRow& a, const StringRow& b) { return a.id < b.id; });
    return v;
  }();
  return rows;
}

const StringRow* Find(int id) {
  const auto& rows = SortedRows();
  auto it = std::lower_bound(rows.begin(), rows.end(), id, [](const StringRow& r, int v) { return r.id < v; });
  return it != rows.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

std::string_view Text(int id) {
  const StringRow* row = Find(id);
  return row ? std::string_view(row->text) : std::string_view();
}

bool HasText(int id) { return Find(id) != nullptr; }

}  // namespace tirk::res
