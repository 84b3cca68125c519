#pragma once

#include "commands/render/RenderDialogHost.h"

// The render menu's dialogs in the program's windows.
class WxRenderDialogHost : public RenderDialogHost {
 public:
  int32_t RunLightParameters(int32_t kind, int32_t mode) override;
  int32_t RunSunPosition() override;
  int32_t RunBackground(int32_t placement) override;
  int32_t RunRenderParameters(int32_t placement) override;
  int32_t RunLightMapParameters() override;
  int32_t RunSurfaceColour() override;
  int32_t RunTexture() override;
  int32_t RunMaterial(int32_t param) override;
};

// Installs the host at start-up.
void InstallRenderDialogs();
