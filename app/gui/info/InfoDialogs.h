#pragma once

#include "commands/info/Cmd_Info.h"

// The information command's modeless dialog "Information" (template 1665)
// in the main window.
class WxInfoDialogHost : public InfoDialogHost {
 public:
  std::unique_ptr<InfoDialog> Open(GraphikInput& view) override;
};
