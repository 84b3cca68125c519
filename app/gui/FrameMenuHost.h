#pragma once

#include "commands/MenuCommands.h"

class CMainFrame;

// The menu commands' host: the main frame's bars and menus.
class FrameMenuHost : public MenuHost {
 public:
  explicit FrameMenuHost(CMainFrame& frame) : frame_(frame) {}
  void SwitchMenu(GraphikInput& view, int32_t menuSet, int32_t menu) override;
  void ShowParamBar(int32_t id, int32_t relayout) override;
  void SetSubmenu(int32_t id) override;
  void GetMenuState(int32_t* mainMenu, int32_t* submenu) override;
  void FocusParamField(bool last) override;
  void UpdateCommandUI() override;
  void AutoSaveNow() override;
  // The current real-time view's scene is built anew.
  void ClearScene() override;

 private:
  CMainFrame& frame_;
};
