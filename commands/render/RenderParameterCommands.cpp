#include "commands/render/RenderParameterCommands.h"

#include "commands/GraphikInput.h"
#include "commands/render/RenderDialogHost.h"
#include "graphics/RealtimeView.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"

namespace {
constexpr int32_t kRenderDisplay = 4;
}  // namespace

void Cmd_DLG_OGL_PAR::Run(GraphikInput& view, RenderDialogHost& host) {
  const int32_t reflection = ParInt(kParRealTimeReflection);
  const double ambient = ParDouble(kParRealTimeAmbient);
  const int32_t mode = ParInt(kParRealTimeTakesWindow);
  if (host.RunRenderParameters(m_placement) != 1) return;
  const bool modeChanged = ParInt(kParRealTimeTakesWindow) != mode;
  if (modeChanged) {
    if (RealtimeView* realtime = CurrentRealtimeView()) realtime->ClearScene();
  } else if (ParInt(kParRealTimeReflection) == reflection && ParDouble(kParRealTimeAmbient) == ambient) {
    return;
  }
  if (ParInt(kParRenderMode) == kRenderDisplay) view.PostCommand(kRedraw);
}

void Cmd_DLG_VLM_PAR::Run(GraphikInput&, RenderDialogHost& host) { host.RunLightMapParameters(); }

bool LightMapPresetOf(int32_t preset, LightMapPreset& values) {
  static constexpr LightMapPreset kPresets[3] = {
      {512, 100000, 1000, 0.1}, {512, 1000000, 1500, 0.075}, {512, 2000000, 2000, 0.05}};
  if (preset < 1 || preset > 3) return false;
  values = kPresets[preset - 1];
  return true;
}
