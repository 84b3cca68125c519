#pragma once

#include "commands/Cmd_Raster.h"

// The grid command's modeless dialog "Raster festlegen" in the main window.
class WxGridDialogHost : public GridDialogHost {
 public:
  std::unique_ptr<GridDialog> Open(GraphikInput& view, Cmd_Raster& command) override;
};
