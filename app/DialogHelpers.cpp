#include "app/DialogHelpers.h"

#include "platform/codepage.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <cwctype>
#include <dirent.h>
#include <sys/stat.h>
#include <cctype>
#include <utility>

int ClampRectToWorkArea(ScreenRect& rect, const ScreenRect& workArea) {
  const int w = rect.Width(), h = rect.Height();
  rect.left = std::max(std::min(rect.left, workArea.right - w), workArea.left);
  rect.top = std::max(std::min(rect.top, workArea.bottom - h), workArea.top);
  rect.right = rect.left + w;
  rect.bottom = rect.top + h;
  return rect.bottom;
}

DlgSize DlgUnitsToPixels(DlgSize in, int baseWidth, int baseHeight) {
  return {in.x * baseWidth / 4, in.y * baseHeight / 8};
}

int HorizontalBaseUnit(int alphabetWidth) { return (alphabetWidth / 26 + 1) / 2; }

int MulDivRound(int value, int base, int divisor) {
  if (divisor == 0) return 0;
  const long long p = static_cast<long long>(value) * base;
  const long long a = p < 0 ? -p : p, d = divisor < 0 ? -static_cast<long long>(divisor) : divisor;
  const long long q = (a + d / 2) / d;  // halves away from zero
  return static_cast<int>((p < 0) != (divisor < 0) ? -q : q);
}

int ControlKindOfClass(std::string_view className) {
  static const std::pair<std::string_view, int> kinds[] = {{"static", -1}, {"edit", 1},     {"listbox", 2},
                                                           {"button", 3},  {"combobox", 4}, {"systreeview32", 5}};
  for (const auto& [name, kind] : kinds) {
    if (name.size() != className.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < name.size(); ++i)
      same = std::tolower(static_cast<unsigned char>(className[i])) == name[i];
    if (same) return kind;
  }
  return 0;
}

int32_t HelpTopicOfCommand(int32_t id) {
  static const int32_t table[][2] = {
      {1050, 2100},  {1045, 2200},  {1059, 2300},  {1049, 2400},  {1055, 2510},  {1056, 2520},  {1058, 2530},
      {1065, 2540},  {1057, 2550},  {1051, 2610},  {1052, 2620},  {1053, 2630},  {1648, 2710},  {1649, 2720},
      {1650, 2720},  {1061, 2820},  {1062, 2830},  {1063, 2810},  {1064, 2840},  {1615, 1960},  {1618, 1982},
      {1614, 1990},  {1031, 2010},  {1044, 2020},  {1665, 2030},  {1043, 2030},  {1015, 2040},  {1016, 2050},
      {1200, 3000},  {1201, 3100},  {1202, 3110},  {1203, 3120},  {1345, 3400},  {1204, 3130},  {1205, 3140},
      {1206, 3300},  {1208, 3200},  {1267, 3500},  {1210, 10000}, {1211, 10010}, {1212, 10020}, {1213, 10030},
      {1215, 10060}, {1220, 4000},  {1221, 4030},  {1222, 4040},  {1223, 4050},  {1224, 4060},  {1225, 4070},
      {1230, 11000}, {1231, 11020}, {1232, 11030}, {1233, 11040}, {1234, 11050}, {1235, 11060}, {1236, 11070},
      {1237, 11080}, {1238, 11090}, {1635, 11004}, {1636, 11005}, {1637, 11006}, {1640, 11001}, {1641, 11002},
      {1642, 11003}, {1240, 16000}, {1241, 16020}, {1242, 16030}, {1243, 16040}, {1244, 16050}, {1245, 16060},
      {1246, 16070}, {1247, 16080}, {1248, 16090}, {1250, 7000},  {1251, 7010},  {1252, 7020},  {1253, 7030},
      {1254, 7040},  {1260, 5000},  {1261, 5050},  {1262, 5060},  {1263, 5070},  {1264, 5080},  {1265, 5090},
      {1360, 9000},  {1361, 9010},  {1362, 9020},  {1365, 9040},  {1270, 6000},  {1271, 6010},  {1272, 6020},
      {1273, 6030},  {1274, 6040},  {1275, 6050},  {1276, 6060},  {1277, 6070},  {1280, 8000},  {1281, 8030},
      {1282, 8040},  {1283, 8050},  {1284, 8060},  {1285, 8070},  {1286, 8090},  {1287, 8110},  {1288, 8120},
      {1300, 13000}, {1302, 13020}, {1303, 13040}, {1304, 13050}, {1305, 13070}, {1306, 13090}, {1307, 13120},
      {2250, 21000}, {2251, 21100}, {2252, 21200}, {2253, 21300}, {2254, 21400}, {2210, 22000}, {1216, 22200},
      {2214, 22300}, {2215, 22400}, {2216, 22500}, {2217, 22600}, {2218, 22700}, {2220, 23000}, {2221, 23100},
      {2222, 23200}, {2260, 24000}, {2261, 24100}, {2262, 24200}, {2263, 24300}, {2264, 24400}, {2265, 24500},
      {2240, 25000}, {2201, 25100}, {2242, 25200}, {2243, 25300},
  };
  static_assert(sizeof table / sizeof table[0] == 137);
  for (const auto& row : table)
    if (row[0] == id) return row[1];
  return 0;
}

std::vector<std::string> FileListEntries(const std::string& folder, const std::string& extension) {
  std::vector<std::string> out;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return out;
  const std::string suffix = "." + extension;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == ".." || name.size() <= suffix.size()) continue;
    // The extension in any case, as the file dialogs match it.
    bool same = true;
    for (std::size_t i = 0; same && i < suffix.size(); ++i)
      same = std::tolower(static_cast<unsigned char>(name[name.size() - suffix.size() + i])) ==
             std::tolower(static_cast<unsigned char>(suffix[i]));
    if (!same) continue;
    struct stat st {};
    if (stat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const std::string title = name.substr(0, name.size() - suffix.size());
    std::u16string wide = tirk::platform::Utf8ToUtf16(title);
    if (wide.empty()) continue;
    std::u16string entry(1, static_cast<char16_t>(std::towupper(wide[0])));
    std::size_t i = 1;
    while (i < wide.size() && std::iswspace(wide[i])) ++i;
    for (; i < wide.size(); ++i) entry += static_cast<char16_t>(std::towlower(wide[i]));
    out.push_back(tirk::platform::Utf16ToUtf8(entry));
  }
  closedir(dir);
  return out;
}

std::vector<NumberEntry> NumberListEntries(int32_t first, int32_t last, bool byLayer, bool current) {
  std::vector<NumberEntry> out;
  if (byLayer) out.push_back({std::string(tirk::res::Text(13488)), -1});
  if (current) out.push_back({std::string(tirk::res::Text(13355)), 0});
  for (int64_t n = first; n <= last; ++n) out.push_back({std::to_string(n), static_cast<int32_t>(n)});
  return out;
}

void CommaToPoint(std::string& text) { std::replace(text.begin(), text.end(), ',', '.'); }
