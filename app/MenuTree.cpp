#include "app/MenuTree.h"

#include "app/ButtonSizes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int32_t kSep = -1;  // a separator in the tables below
constexpr int32_t kF1 = 504;  // finish the input

struct Group {
  int32_t id;
  std::vector<std::array<int32_t, 2>> entries;  // command id (or kSep) and image
};

const std::vector<Group>& Groups() {
  static const std::vector<Group> groups{
      {3,
       {{1200, 0},
        {1210, 1},
        {1220, 2},
        {1230, 3},
        {1240, 4},
        {1250, 5},
        {1260, 6},
        {1360, 7},
        {1270, 8},
        {1280, 9},
        {1300, 10},
        {1390, 11}}},
      {4, {{2250, 0}, {2210, 1}, {2220, 2}, {2260, 3}, {2240, 4}, {1389, 5}}},
      {1200,
       {{1201, 0}, {1202, 1}, {1203, 2}, {1345, 3}, {1204, 4}, {1205, 5}, {1206, 6}, {1208, 7}, {1267, 8}, {kF1, 9}}},
      {1210,
       {{1212, 0}, {1211, 1}, {1213, 2}, {1215, 3}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kF1, 4}}},
      {1220,
       {{1221, 0}, {1222, 1}, {1223, 2}, {1224, 3}, {1225, 4}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kF1, 5}}},
      {1230,
       {{1231, 0}, {1232, 1}, {1233, 2}, {1234, 3}, {1235, 4}, {1236, 5}, {1237, 6}, {1238, 7}, {kSep, 0}, {kF1, 8}}},
      {1240,
       {{1241, 0}, {1242, 1}, {1243, 2}, {1244, 3}, {1245, 4}, {1246, 5}, {1247, 6}, {1248, 7}, {kSep, 0}, {kF1, 8}}},
      {1250,
       {{1251, 0}, {1252, 1}, {1253, 2}, {1254, 6}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kF1, 7}}},
      {1260,
       {{1261, 0}, {1262, 1}, {1263, 2}, {1264, 3}, {1265, 4}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kF1, 5}}},
      {1360,
       {{1361, 0}, {1362, 1}, {1365, 2}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kF1, 3}}},
      {1270,
       {{1273, 0}, {1272, 1}, {1271, 3}, {1274, 4}, {1275, 5}, {1276, 6}, {1277, 7}, {kSep, 0}, {kSep, 0}, {kF1, 8}}},
      {1280,
       {{1282, 0}, {1281, 1}, {1283, 2}, {1284, 3}, {1285, 4}, {1286, 5}, {1287, 6}, {1288, 7}, {kSep, 0}, {kF1, 8}}},
      {1300,
       {{1302, 0}, {1303, 1}, {1304, 2}, {1306, 3}, {1307, 4}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kF1, 5}}},
      {2250,
       {{2251, 0}, {2252, 1}, {2253, 2}, {2254, 3}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kF1, 4}}},
      {2210,
       {{1212, 0}, {1211, 1}, {1216, 2}, {2216, 3}, {2217, 4}, {2214, 5}, {2215, 6}, {2218, 7}, {kSep, 0}, {kF1, 8}}},
      {2220,
       {{2221, 0}, {2222, 1}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kF1, 2}}},
      {2260,
       {{2261, 0}, {2262, 1}, {2263, 2}, {2264, 3}, {2265, 4}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kF1, 5}}},
      {2240,
       {{2201, 0}, {2242, 1}, {2243, 2}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kSep, 0}, {kF1, 3}}},
  };
  return groups;
}

}  // namespace

int32_t GetMenuGroup(int32_t id, std::span<MenuEntry> entries, int32_t* key) {
  if (key) *key = 0;
  const auto& groups = Groups();
  const auto it = std::find_if(groups.begin(), groups.end(), [id](const Group& g) { return g.id == id; });
  if (it == groups.end()) return 0;
  if (key) *key = id;
  const int32_t separatorWidth = GetButtonSize(kBarBottom)->cx;
  const size_t count = std::min(entries.size(), it->entries.size());
  for (size_t i = 0; i < count; ++i) {
    const auto [command, image] = it->entries[i];
    entries[i] = command == kSep ? MenuEntry{-1, kMenuStyleSeparator, separatorWidth}
                                 : MenuEntry{command, kMenuStyleCheck, image};
  }
  return static_cast<int32_t>(count);
}

std::span<const int32_t> MenuGroupIds() {
  static const std::vector<int32_t> ids = [] {
    std::vector<int32_t> v;
    for (const Group& g : Groups()) v.push_back(g.id);
    return v;
  }();
  return ids;
}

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
