#pragma once

#include <cstdint>

#include "commands/HostDialogCommand.h"

// The render menu's dialogs as the program's windows show them. The GUI
// installs the host at start-up (app/gui/render/), tests install a
// recorder; without one the dialog commands are not available. Every dialog
// works on copies of the document's parameters that OK hands over; each Run
// answers the id of the button that closed it (1 OK, 2 cancel, 4033
// "Übernahme").
class RenderDialogHost {
 public:
  virtual ~RenderDialogHost() = default;
  // The light parameters of a kind (1 spot 1622, 2 point 1694, 3 area
  // 1693): mode 0 for the input bars, 1 for the changing bars (then with the
  // "Ändern" boxes 5513 and 5514).
  virtual int32_t RunLightParameters(int32_t kind, int32_t mode) = 0;
  // "Sonnenstand" (1679): on OK the sun parameters are set and the sun made.
  virtual int32_t RunSunPosition() = 0;
  // "Hintergrund" (1688); placement 0 at its stored place, 1 not.
  virtual int32_t RunBackground(int32_t placement) = 0;
  // "Render Parameter" (1698): placement 1 at the parameter bar, 0 at its stored place.
  virtual int32_t RunRenderParameters(int32_t placement) = 0;
  // "Parameter Beleuchtungsdaten" (1700).
  virtual int32_t RunLightMapParameters() = 0;
  // "Farbwahl" (1675) and "Auswahl Textur" (1676), with their take-over button.
  virtual int32_t RunSurfaceColour() = 0;
  virtual int32_t RunTexture() = 0;
  // "Materialauswahl" (1660) for the material parameter 5016 or 5050.
  virtual int32_t RunMaterial(int32_t param) = 0;
};

// Null removes the host; the previous one is returned.
RenderDialogHost* SetRenderDialogHost(RenderDialogHost* host);
RenderDialogHost* GetRenderDialogHost();

// The render menu's dialog commands.
using RenderDialogCommand = HostDialogCommand<RenderDialogHost, GetRenderDialogHost>;
