// The census of the command table: every row is consistent with the string
// table, the tool-bar pictures, the menu tree and the registry, and every
// entry of the menus and the tool-bar tree names a row.
#include "commands/CommandTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "commands/CommandManager.h"
#include "commands/InputTestEnv.h"
#include "commands/MenuTree.h"
#include "commands/RegisterCommands.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"
#include "resources/icons/ToolIcons.h"
#include "tests/commands/HeadlessView.h"

namespace {

constexpr int32_t kFirstCommand = 500;
constexpr int32_t kLastCommand = 3000;

bool IsRegistryKind(int32_t kind) {
  return kind == kKindImmediate || kind == kKindView || kind == kKindSettings || kind == kKindInput ||
         kind == kKindMenu;
}

// The ranges the view routes without the registry: control codes, zoom
// levels, parameters and their options; and the help.
bool RoutedWithoutRegistry(int32_t id) {
  return (id >= 500 && id <= 599) || (id >= 1100 && id <= 1109) || (id >= 5000 && id <= 9000) || id == 408;
}

// The class library's own commands (files, help, status bar) are the frame's.
bool IsLibraryCommand(int32_t id) { return id >= 0xE000 && id <= 0xE8FF; }

std::string Where(const CommandRow& row) { return "row " + std::to_string(row.id) + " " + row.name; }

TEST(CommandTable, RowsAreOrderedAndTheirValuesAgreeWithTheStringTableAndThePictures) {
  int32_t previousLast = 0;
  for (const CommandRow& row : CommandTable()) {
    SCOPED_TRACE(Where(row));
    EXPECT_LE(row.id, row.last);
    EXPECT_GT(row.id, previousLast) << "rows ascend and never overlap";
    previousLast = row.last;
    EXPECT_EQ(FindCommandRow(row.id), &row);
    EXPECT_EQ(FindCommandRow(row.last), &row);
    ASSERT_NE(row.name, nullptr);
    EXPECT_NE(std::string(row.name), "");
    if (row.kind == kKindNone) {
      EXPECT_EQ(row.factory, nullptr);
      for (int32_t id = row.id; id <= row.last; ++id) EXPECT_TRUE(RoutedWithoutRegistry(id)) << id;
    } else {
      EXPECT_TRUE(IsRegistryKind(row.kind)) << row.kind;
      EXPECT_GE(row.id, kFirstCommand);
      EXPECT_LE(row.last, kLastCommand);
      EXPECT_EQ(row.available, nullptr) << "a registered command answers for itself";
    }
    // The status text and tool tip are the string-table entry of the id.
    if (row.id == row.last) {
      EXPECT_EQ(row.textId, tirk::res::HasText(row.id) ? row.id : 0);
    } else {
      EXPECT_EQ(row.textId, 0) << "a family shares no text";
    }
    if (row.icon != 0) {
      EXPECT_FALSE(tirk::res::Icon(row.icon).empty()) << row.icon;
    }
    if (row.id == row.last && !tirk::res::Icon(row.id).empty()) {
      EXPECT_EQ(row.icon, row.id) << "a picture of the id belongs to its row";
    }
  }
  EXPECT_EQ(FindCommandRow(1041), nullptr) << "the macro step is the macro run-time's";
  EXPECT_EQ(FindCommandRow(1150)->name, std::string("CmdSchnittNamen"));
  EXPECT_EQ(FindCommandRow(1980), nullptr);
}

TEST(CommandTable, PlacedEntriesHavePictureAndTextAndStandInGroupsOfTheirMainMenu) {
  std::map<int32_t, std::set<int32_t>> images;
  for (const CommandRow& row : CommandTable()) {
    for (const MenuPlace& place : row.places) {
      if (place.group == 0) continue;
      SCOPED_TRACE(Where(row) + " in group " + std::to_string(place.group));
      EXPECT_NE(row.icon, 0);
      EXPECT_NE(row.textId, 0);
      EXPECT_TRUE(images[place.group].insert(place.image).second) << "one picture per place";
      if (place.group == kMainMenuConstruction || place.group == kMainMenuRender) {
        EXPECT_EQ(row.kind, kKindMenu) << "the left bar lists submenus and menu switches";
      } else {
        const CommandRow* group = FindCommandRow(place.group);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->kind, kKindMenu);
        EXPECT_EQ(std::string(group->name), "Untermenue");
      }
    }
  }
  // Every group of the bottom bar leaves room for F1 among its ten buttons.
  for (const auto& [group, used] : images) {
    if (group != kMainMenuConstruction && group != kMainMenuRender) {
      EXPECT_LE(used.size(), 9u) << group;
    }
  }
}

TEST(CommandTable, EveryEntryOfTheMenusAndTheToolBarTreeNamesARow) {
  for (const int32_t menu : {128, 5}) {
    for (const tirk::res::MenuRow& entry : tirk::res::MenuRows(menu)) {
      if (entry.kind == tirk::res::MenuRowKind::Popup || entry.kind == tirk::res::MenuRowKind::Separator) continue;
      SCOPED_TRACE("menu " + std::to_string(menu) + " entry " + std::to_string(entry.id) + " " + entry.text);
      if (IsLibraryCommand(entry.id)) continue;
      EXPECT_NE(FindCommandRow(entry.id), nullptr);
      if (entry.kind == tirk::res::MenuRowKind::Group) {
        const auto groups = MenuGroupIds();
        EXPECT_NE(std::find(groups.begin(), groups.end(), entry.id), groups.end());
      }
    }
  }
  std::array<MenuEntry, kMaxMenuEntries> entries{};
  for (const int32_t group : MenuGroupIds()) {
    int32_t key = 0;
    const int32_t n = GetMenuGroup(group, entries, &key);
    EXPECT_EQ(key, group);
    EXPECT_GT(n, 0) << group;
    for (int32_t i = 0; i < n; ++i) {
      const MenuEntry& e = entries[static_cast<size_t>(i)];
      if (e.style != kMenuStyleSeparator) {
        EXPECT_NE(FindCommandRow(e.id), nullptr) << group << " entry " << i;
      }
    }
  }
}

// Each entry of the settings menu opens with its own letter.
TEST(CommandTable, TheSettingsMenuEntriesHaveDistinctAccessLetters) {
  for (const int32_t menu : {128, 5}) {
    std::map<char, std::string> letters;
    bool inSettings = false;
    for (const tirk::res::MenuRow& entry : tirk::res::MenuRows(menu)) {
      if (entry.depth == 0) inSettings = std::string(entry.text) == "&Einstellungen";
      if (!inSettings || entry.depth != 1) continue;
      const char* amp = std::strchr(entry.text, '&');
      ASSERT_TRUE(amp && amp[1]) << entry.text;
      const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(amp[1])));
      const auto [it, fresh] = letters.emplace(letter, entry.text);
      EXPECT_TRUE(fresh) << "menu " << menu << ": " << entry.text << " and " << it->second;
    }
    EXPECT_GE(letters.size(), 8u) << menu;
  }
}

TEST(CommandTable, TheRegistryHoldsExactlyTheBuiltCommandsOfTheTableWithTheirKinds) {
  HeadlessView view;
  RegisterCommands(view);
  std::map<int32_t, int32_t> expected;
  for (const CommandRow& row : CommandTable())
    if (row.kind != kKindNone && row.factory)
      for (int32_t id = row.id; id <= row.last; ++id) expected[id] = row.kind;
  std::map<int32_t, int32_t> registered;
  for (const int32_t id : view.Manager().RegisteredIds()) {
    CmdEnv env;
    ASSERT_EQ(view.Manager().Lookup(id, &env), 1);
    registered[id] = env.kind;
  }
  EXPECT_EQ(registered, expected);
  // Values the menus rely on.
  EXPECT_EQ(registered.at(1203), kKindInput);
  EXPECT_EQ(registered.at(1390), kKindMenu);
  EXPECT_EQ(registered.at(1017), kKindView);
  EXPECT_EQ(registered.at(1020), kKindImmediate);
  EXPECT_EQ(registered.at(1206), kKindInput);
}

TEST(CommandTable, EntriesWhoseWorkIsMissingAreNotAvailable) {
  HeadlessView view;
  RegisterCommands(view);
  CommandManager& m = view.Manager();
  for (const int32_t id : {1251, 1252, 1253}) EXPECT_TRUE(m.IsAvailable(id)) << id;
  // Registered, but disabled until the program can show the text dialogs.
  for (const int32_t id : {1221, 1224, 1660}) {
    EXPECT_EQ(m.Lookup(id, nullptr), 1) << id;
    EXPECT_FALSE(m.IsAvailable(id)) << id;
  }
  EXPECT_TRUE(m.IsAvailable(1203)) << "the wall input stands, without its thickness mode";
  // Every row without a factory is missing and starts nothing, whichever
  // rows are still unbuilt; entries outside the registry follow their
  // availability.
  for (const CommandRow& row : CommandTable()) {
    SCOPED_TRACE(Where(row));
    if (row.kind != kKindNone) {
      EXPECT_EQ(WorkMissing(row.id), !row.factory);
      if (!row.factory) {
        EXPECT_EQ(m.Lookup(row.id, nullptr), 0);
        EXPECT_FALSE(m.IsAvailable(row.id));
      }
    } else {
      EXPECT_EQ(WorkMissing(row.id), row.available && !row.available());
    }
  }
  for (const int32_t id : {5030, 5309, 8012, 504, 1105, 5007, 8000}) EXPECT_FALSE(WorkMissing(id)) << id;
}

// A view that keeps the parameter bars the commands show.
class BarView : public GraphikInput {
 public:
  void ShowParamBar(int32_t id) override { shown.push_back(id); }
  std::vector<int32_t> shown;
};

class CommandBarTest : public InputTest {};

TEST_F(CommandBarTest, EachInputCommandShowsTheParameterBarOfItsRow) {
  BarView bars;
  RegisterCommands(bars);
  for (const CommandRow& row : CommandTable()) {
    if (row.kind != kKindInput || !row.factory || !bars.Manager().IsAvailable(row.id) || row.id == 1388) continue;
    SCOPED_TRACE(Where(row));
    // The rendered axonometry starts only while its switch is on.
    if (row.id == 1218) SetParI(5309, 2);
    bars.shown.clear();
    bars.Manager().Execute(bars, row.id, 0);
    ASSERT_FALSE(bars.shown.empty());
    EXPECT_EQ(bars.shown.back(), row.paramBar);
    bars.Manager().Execute(bars, 1388, 0);
  }
}

}  // namespace
