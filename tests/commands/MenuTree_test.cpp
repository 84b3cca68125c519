#include "commands/MenuTree.h"

#include "app/ButtonSizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

TEST(MenuTree, MainMenusListTheirGroupsAndUnknownIdsNothing) {
  std::array<MenuEntry, kMaxMenuEntries> e{};
  int32_t key = -1;
  EXPECT_EQ(GetMenuGroup(3, e, &key), 12);
  EXPECT_EQ(key, 3);
  EXPECT_EQ(e[11].id, 1390);
  EXPECT_EQ(GetMenuGroup(4, e, &key), 6);
  EXPECT_EQ(e[5].id, 1389);
  EXPECT_EQ(GetMenuGroup(9999, e, &key), 0);
  EXPECT_EQ(key, 0);
}

TEST(MenuTree, AGroupsMenuItemsAreItsCommandsByTheSecondLineOfTheirTexts) {
  // "Ansicht definieren\nAnsicht" in the screen transformations.
  const std::vector<MenuGroupItem> view = MenuGroupItems(1210);
  const auto defineView =
      std::find_if(view.begin(), view.end(), [](const MenuGroupItem& i) { return i.id == 1211; });
  ASSERT_NE(defineView, view.end());
  EXPECT_EQ(defineView->text, "Ansicht");
  // 1270: seven commands, two separators and F1 on the bottom bar; the menu has the commands.
  const std::vector<MenuGroupItem> items = MenuGroupItems(1270);
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[2].id, 1271);
  for (const MenuGroupItem& i : items) {
    EXPECT_GT(i.id, 0);
    EXPECT_NE(i.id, 504);
    EXPECT_FALSE(i.text.empty()) << i.id;
    EXPECT_EQ(i.text.find('\n'), std::string_view::npos) << i.id;
  }
  EXPECT_TRUE(MenuGroupItems(9999).empty());
}

TEST(MenuTree, GroupsKeepTheirPictureIndicesAndEndWithF1) {
  std::array<MenuEntry, kMaxMenuEntries> e{};
  int32_t key = 0;
  ASSERT_EQ(GetMenuGroup(1250, e, &key), 10);
  EXPECT_EQ(e[3].id, 1254);
  EXPECT_EQ(e[3].image, 6);
  EXPECT_EQ(e[9].id, 504);
  EXPECT_EQ(e[9].image, 7);
  ASSERT_EQ(GetMenuGroup(1270, e, &key), 10);
  EXPECT_EQ(e[2].id, 1271);
  EXPECT_EQ(e[2].image, 3);
  // A separator has id -1 and the width of a bottom-bar button.
  EXPECT_EQ(e[7].id, -1);
  EXPECT_EQ(e[7].style, kMenuStyleSeparator);
  EXPECT_EQ(e[7].image, GetButtonSize(kBarBottom)->cx);
  // A short buffer takes only what fits.
  std::array<MenuEntry, 4> few{};
  EXPECT_EQ(GetMenuGroup(1200, few, &key), 4);
  std::array<int32_t, 3 * kMaxMenuEntries> triples{};
  EXPECT_EQ(GetMenuGroupTriples(2240, triples.data(), &key), 10);
  EXPECT_EQ(triples[0], 2201);
  EXPECT_EQ(triples[1], kMenuStyleCheck);
  EXPECT_EQ(key, 2240);
}

}  // namespace
