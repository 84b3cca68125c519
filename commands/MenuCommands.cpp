#include "commands/MenuCommands.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "kernel/undo_journal.h"
#include "macro/MacroRuntime.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"

namespace {

constexpr int32_t kMenuPrompt = 21000;  // "Menüwahl"
constexpr int32_t kEmptyParamBar = 101;
constexpr int32_t kF1 = 504;
constexpr int32_t kMaxEntries = 32;

MenuHost* g_host = nullptr;
int32_t g_switchPending = 0;

struct Entries {
  std::array<int32_t, 3 * kMaxEntries> values{};
  int32_t count = 0;
  int32_t Id(int32_t i) const { return values[static_cast<size_t>(3 * i)]; }
};

Entries MenuEntries(GraphikInput& view, int32_t menu) {
  Entries e;
  int32_t extra = 0;
  e.count = std::min(view.GetMenuEntries(menu, e.values.data(), &extra), kMaxEntries);
  return e;
}

}  // namespace

MenuHost* SetMenuHost(MenuHost* host) { return std::exchange(g_host, host); }

MenuHost* GetMenuHost() { return g_host; }

int32_t MenuSwitchPending() { return g_switchPending; }

// ---- main menus

int32_t Hauptmenue::Start(GraphikInput& view, int32_t, int32_t) {
  if (g_switchPending == 0) {
    // Switched from a fresh command, after the one that chose it is handled.
    view.PostCommand(id);
    g_switchPending = 1;
    return 0;
  }
  Switch(view);
  g_switchPending = 0;
  return 0;
}

void Hauptmenue::Switch(GraphikInput& view) {
  if (g_host) g_host->SwitchMenu(view, menuSet, menu);
}

Cmd_MENU_RT::Cmd_MENU_RT() : Hauptmenue(1390) {
  menuSet = 4;
  menu = 5;
}

// The render menu sets the undo barrier at the journals' heads: undo and
// redo there reach the render menu's own steps, not the construction's;
// the 3D menu clears the barrier.
void Cmd_MENU_RT::Switch(GraphikInput& view) {
  if (g_host) {
    g_host->SwitchMenu(view, 4, 5);
    g_host->ClearScene();
  }
  UNDOSPERRE(1);
}

Cmd_MENU_3D::Cmd_MENU_3D() : Hauptmenue(1389) {
  menuSet = 3;
  menu = 128;
}

void Cmd_MENU_3D::Switch(GraphikInput& view) {
  if (const Parameter* p = FindParameter(kParRenderMode); p && p->GetInt() == 4) SetRenderModeParams(1);
  if (g_host) g_host->SwitchMenu(view, 3, 128);
  UNDOSPERRE(0);
}

// ---- submenus

int32_t Untermenue::Start(GraphikInput& view, int32_t, int32_t) {
  view.SetPrompt(tirk::res::Text16(kMenuPrompt));
  if (g_host) {
    g_host->ShowParamBar(kEmptyParamBar, 1);
    g_host->SetSubmenu(id);
  }
  const Entries e = MenuEntries(view, id);
  if (e.count >= 1) view.Manager().PostInput(e.Id(0), 0.0, 0.0);
  return 1;
}

int32_t Untermenue::Resume(GraphikInput& view) {
  if (MacroIsRunning()) return 1;
  const Entries e = MenuEntries(view, id);
  if (e.count >= 1) view.Manager().PostInput(e.Id(0), 0.0, 0.0);
  return 1;
}

// ---- keyboard menus

int32_t MenuKeyboard::Start(GraphikInput& view, int32_t, int32_t) {
  if (variant == 4 || variant == 5) {
    if (g_host) g_host->FocusParamField(variant == 5);
    return 0;
  }
  if (!g_host) return 0;
  int32_t mainMenu = 0, submenu = 0;
  g_host->GetMenuState(&mainMenu, &submenu);
  const bool submenus = variant == 0 || variant == 1;
  const int32_t menu = submenus ? mainMenu : submenu;
  if (menu == 0) return 0;
  const Entries e = MenuEntries(view, menu);
  if (e.count <= 0) return 0;
  const int32_t active = view.Manager().FindActiveOfKind(submenus ? kKindMenu : kKindInput);
  // Entries whose command is not in the program are passed over.
  const auto offered = [&](int32_t id) { return id != kF1 && id != -1 && view.Manager().IsAvailable(id); };
  int32_t chosen = 0;
  if (active == 0) {
    for (int32_t i = 0; i < e.count && chosen == 0; ++i)
      if (offered(e.Id(i))) chosen = e.Id(i);
  } else {
    int32_t at = -1;
    for (int32_t i = 0; i < e.count; ++i)
      if (e.Id(i) == active) {
        at = i;
        break;
      }
    if (at < 0 || e.count < 2) return 0;
    const bool back = variant == 0 || variant == 2;
    int32_t i = at;
    for (int32_t step = 0; step < e.count - 1; ++step) {
      i = back ? (i + e.count - 1) % e.count : (i + 1) % e.count;
      if (!offered(e.Id(i))) continue;
      chosen = e.Id(i);
      break;
    }
  }
  if (chosen != 0) view.Manager().PostInput(chosen, 0.0, 0.0);
  return 0;
}

// ---- the autosave

int32_t Cmd_AutoSave::Start(GraphikInput&, int32_t, int32_t) {
  if (g_host) {
    g_host->UpdateCommandUI();
    g_host->AutoSaveNow();
  }
  return 0;
}

// ---- registrations
