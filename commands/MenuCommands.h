#pragma once

#include <cstdint>

#include "commands/Command.h"

// The shell's side of the menu switching: the frame's bars and menus, and
// the drawing view's main-menu switch. The GUI installs it; without one the
// menu commands only do their part in the command framework.
class MenuHost {
 public:
  virtual ~MenuHost() = default;
  // Switches the view to a main menu (its menu set and menu resource).
  virtual void SwitchMenu(GraphikInput& view, int32_t menuSet, int32_t menu) = 0;
  virtual void ShowParamBar(int32_t id, int32_t relayout) = 0;
  // Shows the commands of a submenu on the bottom bar.
  virtual void SetSubmenu(int32_t id) = 0;
  // The current main menu and submenu (0 for none).
  virtual void GetMenuState(int32_t* mainMenu, int32_t* submenu) = 0;
  // The keyboard focus to the parameter bar's first (or last) field.
  virtual void FocusParamField(bool last) = 0;
  virtual void UpdateCommandUI() {}
  // The real-time 3D view rebuilds its scene.
  virtual void ClearScene() {}
  // The autosave's time is up: the reminder or the automatic save now.
  virtual void AutoSaveNow() {}
};
MenuHost* SetMenuHost(MenuHost* host);
MenuHost* GetMenuHost();

// A main-menu switch: started once it posts its own id to the view and
// ends; started from that posted command it switches the menu.
class Hauptmenue : public Command {
 public:
  explicit Hauptmenue(int32_t id) : id(id) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  virtual void Switch(GraphikInput& view);

  int32_t id;
  int32_t menuSet = 0;
  int32_t menu = 0;
};

class Cmd_MENU_RT : public Hauptmenue {
 public:
  Cmd_MENU_RT();
  void Switch(GraphikInput& view) override;
};

class Cmd_MENU_3D : public Hauptmenue {
 public:
  Cmd_MENU_3D();
  void Switch(GraphikInput& view) override;
};

// A submenu: shows its commands and starts the first one, which stacks it;
// whenever a command started from it ends, it starts its first one again.
class Untermenue : public Command {
 public:
  explicit Untermenue(int32_t id) : id(id) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
  int32_t Resume(GraphikInput& view) override;

  int32_t id;
};

// Keyboard menu navigation: 0/1 previous/next submenu, 2/3 previous/next
// command of the submenu, 4/5 first/last parameter field.
class MenuKeyboard : public Command {
 public:
  explicit MenuKeyboard(int32_t variant) : variant(variant) {}
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;

  int32_t variant;
};

// Command 1386, posted when the autosave's time is up.
class Cmd_AutoSave : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t previous, int32_t restart) override;
};

// The 0/1 flag between the two phases of a main-menu switch (tests).
int32_t MenuSwitchPending();
