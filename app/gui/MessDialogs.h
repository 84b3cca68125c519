#pragma once

#include "commands/MessCommands.h"

// The measuring commands' modeless dialogs "Distanz messen" and "Winkel
// messen" in the main window.
class WxMeasureDialogHost : public MeasureDialogHost {
 public:
  std::unique_ptr<MeasureDialog> Open(GraphikInput& view, int32_t templateId) override;
};
