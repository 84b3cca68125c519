#include "commands/MenuTree.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "app/ButtonSizes.h"
#include "commands/CommandTable.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kSep = -1;  // a separator
constexpr int32_t kF1 = 504;  // finish the input
// A group of the bottom bar fills it: its commands, separators, then F1.
constexpr size_t kBottomEntries = 10;

struct Entry {
  int32_t id;
  int32_t image;
};

struct Tree {
  std::vector<int32_t> groupIds;
  std::map<int32_t, std::vector<Entry>> groups;
};

bool IsMainMenu(int32_t group) { return group == kMainMenuConstruction || group == kMainMenuRender; }

// The groups as the command table places its entries: each group's entries
// in the order of their pictures.
Tree BuildTree() {
  Tree tree;
  for (const CommandRow& row : CommandTable())
    for (const MenuPlace& place : row.places)
      if (place.group != 0) tree.groups[place.group].push_back({row.id, place.image});
  for (auto& [group, entries] : tree.groups) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.image < b.image; });
    if (IsMainMenu(group) || entries.empty()) continue;
    const int32_t f1Image = entries.back().image + 1;
    while (entries.size() < kBottomEntries - 1) entries.push_back({kSep, 0});
    entries.push_back({kF1, f1Image});
  }
  // The main menus first, then the groups in the order the main menus list them.
  for (const int32_t main : {kMainMenuConstruction, kMainMenuRender}) tree.groupIds.push_back(main);
  for (const int32_t main : {kMainMenuConstruction, kMainMenuRender})
    for (const Entry& e : tree.groups[main])
      if (tree.groups.count(e.id)) tree.groupIds.push_back(e.id);
  return tree;
}

const Tree& TheTree() {
  static const Tree tree = BuildTree();
  return tree;
}

}  // namespace

int32_t GetMenuGroup(int32_t id, std::span<MenuEntry> entries, int32_t* key) {
  if (key) *key = 0;
  const auto& groups = TheTree().groups;
  const auto it = groups.find(id);
  if (it == groups.end()) return 0;
  if (key) *key = id;
  const int32_t separatorWidth = GetButtonSize(kBarBottom)->cx;
  const size_t count = std::min(entries.size(), it->second.size());
  for (size_t i = 0; i < count; ++i) {
    const auto [command, image] = it->second[i];
    entries[i] = command == kSep ? MenuEntry{-1, kMenuStyleSeparator, separatorWidth}
                                 : MenuEntry{command, kMenuStyleCheck, image};
  }
  return static_cast<int32_t>(count);
}

std::span<const int32_t> MenuGroupIds() { return TheTree().groupIds; }

int32_t GetMenuGroupTriples(int32_t id, int32_t* triples, int32_t* key) {
  std::array<MenuEntry, kMaxMenuEntries> entries;
  const int32_t count = GetMenuGroup(id, entries, key);
  for (int32_t i = 0; triples && i < count; ++i) {
    triples[3 * i] = entries[static_cast<size_t>(i)].id;
    triples[3 * i + 1] = entries[static_cast<size_t>(i)].style;
    triples[3 * i + 2] = entries[static_cast<size_t>(i)].image;
  }
  return count;
}

std::vector<MenuGroupItem> MenuGroupItems(int32_t group) {
  std::array<MenuEntry, kMaxMenuEntries> entries{};
  const int32_t count = GetMenuGroup(group, entries, nullptr);
  std::vector<MenuGroupItem> items;
  for (int32_t i = 0; i < count; ++i) {
    const MenuEntry& e = entries[static_cast<size_t>(i)];
    if (e.style == kMenuStyleSeparator || e.id == kF1) continue;
    const std::string_view text = tirk::res::Text(e.id);
    const size_t nl = text.find('\n');
    items.push_back({e.id, nl == std::string_view::npos ? text : text.substr(nl + 1)});
  }
  return items;
}
