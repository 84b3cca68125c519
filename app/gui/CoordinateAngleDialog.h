#pragma once

#include "commands/AngleTakingCommands.h"

// The coordinate-angle dialog "Koordinatenwinkel" (1060) in the main window.
class WxCoordinateAngleDialogHost : public CoordinateAngleDialogHost {
 public:
  int32_t Run() override;
};
