#pragma once

#include <cstdint>

#include "commands/render/RenderDialogHost.h"

// The parameter dialogs of the real-time view and of the light maps.

// 1698 (at the parameter bar) and 1699 (at its stored place, the menu entry
// "Render &Parameter ..."): ambient light 5731, reflections 5732 and the
// render mode 5779. A changed render mode clears the real-time scene; any
// change redraws the render display.
class Cmd_DLG_OGL_PAR : public RenderDialogCommand {
 public:
  explicit Cmd_DLG_OGL_PAR(int32_t placement) : m_placement(placement) {}

 private:
  void Run(GraphikInput& view, RenderDialogHost& host) override;

  int32_t m_placement;
};

// 1700: the light-map computation's resolution, pixel size, photons and
// brightness, with the presets of 5751.
class Cmd_DLG_VLM_PAR : public RenderDialogCommand {
 private:
  void Run(GraphikInput& view, RenderDialogHost& host) override;
};

// The values a preset of 5751 (1 "Entwurf", 2 "Normal", 3 "Präsentation")
// gives: maximum resolution 5742, photons 5745, photons per estimate 5746,
// pixel size 5747. False for a value outside 1 to 3 (the values stay).
struct LightMapPreset {
  int32_t resolution, photons, perEstimate;
  double pixelSize;
};
bool LightMapPresetOf(int32_t preset, LightMapPreset& values);
