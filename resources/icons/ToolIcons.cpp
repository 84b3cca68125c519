#include "resources/icons/ToolIcons.h"

#include <unordered_map>

namespace tirk::res {

std::string_view Icon(int id) {
  static const std::unordered_map<int, const char*> byId = [] {
    std::unordered_map<int, const char*> m;
    for (std::size_t i = 0; i < kIconRowCount; ++i) m.emplace(kIconRows[i].id, kIconRows[i].svg);
    return m;
  }();
  const auto it = byId.find(id);
  return it == byId.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace tirk::res
