#include "app/gui/render/RenderDialogs.h"

#include "app/gui/light/LightDialogs.h"
#include "app/gui/render/BackgroundDialog.h"
#include "app/gui/render/RenderParameterDialogs.h"
#include "app/gui/render/SurfaceDialogs.h"

int32_t WxRenderDialogHost::RunLightParameters(int32_t kind, int32_t mode) { return RunLightParameterDialog(kind, mode); }
int32_t WxRenderDialogHost::RunSunPosition() { return RunSunDialog(); }
int32_t WxRenderDialogHost::RunBackground(int32_t placement) { return RunBackgroundDialog(placement); }
int32_t WxRenderDialogHost::RunRenderParameters(int32_t placement) { return RunRenderParameterDialog(placement); }
int32_t WxRenderDialogHost::RunLightMapParameters() { return RunLightMapParameterDialog(); }
int32_t WxRenderDialogHost::RunSurfaceColour() { return RunSurfaceColourDialog(); }
int32_t WxRenderDialogHost::RunTexture() { return RunTextureDialog(); }
int32_t WxRenderDialogHost::RunMaterial(int32_t param) { return RunMaterialDialog(param); }

void InstallRenderDialogs() {
  static WxRenderDialogHost host;
  SetRenderDialogHost(&host);
}
