#pragma once

#include "commands/DrawingOptionCommands.h"
#include "commands/WalkCommands.h"

// The dialogs of the drawing limits (1049), the screen display options
// (1050), the origin (1059) and the floor plan's display (1098) in the main
// window.
class WxOptionDialogHost : public OptionDialogHost {
 public:
  bool RunLimits() override;
  bool RunDisplay() override;
  bool RunFloorPlanDisplay() override;
  std::unique_ptr<OriginDialog> OpenOrigin(GraphikInput& view, Cmd_OPT_NULLPUNKT& command) override;
  void FocusMainWindow() override;
};

// The walk options dialog (1692) of walk mode.
class WxWalkOptionsHost : public WalkOptionsHost {
 public:
  int32_t RunOptions() override;
};
