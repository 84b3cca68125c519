#include "app/gui/MenuMode.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/RuntimeMenus.h"
#include "app/shell/OrvEingabe.h"
#include "commands/MenuTree.h"

#include <array>

namespace {
constexpr int kEmptyParamBar = 101;
}  // namespace

void SetMenuMode(CMainFrame& frame, int32_t mainMenu, int32_t menuResource) {
  if (mainMenu == 0) {
    frame.SetTopToolBar(128, false);
    frame.SetLeftToolBarGroup(kMainMenuConstruction);
    frame.SetBottomToolBarGroup(0);
    frame.ShowParamBar(kEmptyParamBar, false);
    frame.RecalcLayout();
    frame.SetIdleMessage(wxString());
    frame.SetStatusText(0, frame.IdleMessage(), true);
    return;
  }
  frame.SetTopToolBar(menuResource, false);
  frame.ReplaceMenu(menuResource);
  RebuildNameMenus(&frame);
  // The new bar's titles name the view and storey shown, as the old bar's did.
  UpdateMenuTitles(&frame);
  frame.SetLeftToolBarGroup(mainMenu);
  std::array<MenuEntry, kMaxMenuEntries> entries{};
  int32_t key = 0;
  const int32_t count = GetMenuGroup(mainMenu, entries, &key);
  frame.SetBottomToolBarGroup(count > 0 ? entries[0].id : 0);
  frame.ShowParamBar(kEmptyParamBar, false);
  frame.RecalcLayout();
  // The cross-hair takes the colour of the menu (its own in the render menu).
  if (OrvEingabe* view = GetActiveView()) view->ApplyCursorColour();
}
