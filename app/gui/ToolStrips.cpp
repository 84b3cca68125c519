#include "app/gui/ToolStrips.h"

#include "app/ButtonSizes.h"
#include "app/gui/CTirkToolBar.h"
#include "app/gui/TopToolBar.h"
#include "commands/CommandTable.h"
#include "commands/MenuTree.h"
#include "resources/icons/ToolIcons.h"

#include <array>

namespace {

// The normal strip of a larger one (or the id itself).
int32_t NormalStrip(int32_t id) {
  for (const int32_t top : {128, 5, 142, 24000, 24003})
    for (const int32_t size : {24, 32})
      if (TopStripOfSize(top, size) == id) return top;
  for (const int32_t group : MenuGroupIds())
    if (LargeBarStrip(group) == id) return group;
  return id;
}

}  // namespace

std::vector<std::string> ToolStripPictures(int32_t stripId) {
  const int32_t id = NormalStrip(stripId);
  std::vector<std::string> pictures;
  auto put = [&](int32_t image, int32_t command) {
    if (image < 0) return;
    if (pictures.size() <= static_cast<size_t>(image)) pictures.resize(static_cast<size_t>(image) + 1);
    // A command's picture is its row's; the class library's commands (files,
    // help) have theirs under their own ids.
    const CommandRow* row = FindCommandRow(command);
    pictures[static_cast<size_t>(image)] = std::string(tirk::res::Icon(row ? row->icon : command));
  };
  if (id == 128 || id == 5 || id == 142) {
    const std::vector<uint32_t> commands = TopStripCommands(id);
    for (size_t i = 0; i < commands.size(); ++i) put(static_cast<int32_t>(i), static_cast<int32_t>(commands[i]));
    return pictures;
  }
  std::array<MenuEntry, kMaxMenuEntries> entries;
  int32_t key = 0;
  const int32_t count = GetMenuGroup(id, entries, &key);
  for (int32_t i = 0; i < count; ++i)
    if (entries[static_cast<size_t>(i)].style != kMenuStyleSeparator)
      put(entries[static_cast<size_t>(i)].image, entries[static_cast<size_t>(i)].id);
  return pictures;
}

void InstallToolStrips() {
  SetToolStripSource(ToolStripPictures);
  SetStripExistsSource([](int32_t id) { return !ToolStripPictures(id).empty(); });
}
