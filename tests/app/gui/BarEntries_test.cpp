// The fixed tables of the tool bars name rows of the command table: the
// buttons of every top-bar variant take their picture and their enabling
// from the rows.
#include "app/gui/ToolStrips.h"
#include "app/gui/TopToolBar.h"
#include "commands/CommandTable.h"
#include "resources/icons/ToolIcons.h"

#include <gtest/gtest.h>

namespace {

bool IsLibraryCommand(uint32_t id) { return id >= 0xE000 && id <= 0xE8FF; }

TEST(BarEntries, EveryTopBarButtonNamesARowWithItsPicture) {
  for (const int32_t variant : {100, 128, 5, 142}) {
    const std::vector<std::string> pictures = ToolStripPictures(TopVariantStrip(variant));
    for (const TopItem& item : TopVariantItems(variant)) {
      if (item.kind != TopItemKind::Button && item.kind != TopItemKind::Check) continue;
      SCOPED_TRACE("variant " + std::to_string(variant) + " button " + std::to_string(item.id));
      ASSERT_LT(static_cast<size_t>(item.value), pictures.size());
      EXPECT_FALSE(pictures[static_cast<size_t>(item.value)].empty());
      if (IsLibraryCommand(item.id)) continue;
      const CommandRow* row = FindCommandRow(static_cast<int32_t>(item.id));
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(pictures[static_cast<size_t>(item.value)], std::string(tirk::res::Icon(row->icon)));
    }
  }
  // The two cubes of the full bar: the oblique view's and the rendered
  // axonometry's work are in the program.
  EXPECT_FALSE(WorkMissing(5032));
  EXPECT_FALSE(WorkMissing(5309));
}

}  // namespace
