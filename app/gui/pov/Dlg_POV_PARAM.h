#pragma once

#include "commands/pov/CmdR_RAY_RAY.h"
#include "params/gui/ParamDialog.h"

#include <string>

// "Berechnungsparameter" (1691): the single pictures' POV-Ray parameters
// on working copies: lighting, trace level, radiosity with its quality,
// which fills in the eleven radiosity values; the lighting presets and the
// presets files. The lighting preset (5734) and the presets file (6043)
// change in the document at once; cancel gives them back.
class Dlg_POV_PARAM : public ParamDialog {
 public:
  explicit Dlg_POV_PARAM(wxWindow* parent);
  void OnParamChanged(int32_t id) override;

  void OnLightingPreset();
  void OnLoadSettings();
  void OnSaveSettings();

 private:
  void OnCancel(wxCommandEvent& e);
  int32_t m_lighting = 2;
  std::string m_presetsFile;
};

// "Einstellung Beleuchtung" (1735): the eight lighting presets as radio
// buttons on parameter 5734 itself; a double-click on one acts as OK.
class Dlg_POVV_Auswahl : public ParamDialog {
 public:
  explicit Dlg_POVV_Auswahl(wxWindow* parent);
};

// The ray-tracing commands' windows in the program.
class WxPovHost : public PovHost {
 public:
  void RunParameterDialog() override;
  void ShowDrawnPicture(GraphikInput& view) override;
};
