#pragma once

#include "commands/OptionCommands.h"

// The dialogs of the drawing limits (1049), the screen display options
// (1050) and the origin (1059) in the main window.
class WxOptionDialogHost : public OptionDialogHost {
 public:
  bool RunLimits() override;
  bool RunDisplay() override;
  std::unique_ptr<OriginDialog> OpenOrigin(GraphikInput& view, Cmd_OPT_NULLPUNKT& command) override;
  void FocusMainWindow() override;
};
