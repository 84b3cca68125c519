#pragma once

#include <cstdint>

#include "params/gui/ParamDialog.h"

// "Render Parameter" (template 1698): ambient light, reflections and the
// render mode of the real-time view, on working copies.
class Dlg_OGL_PAR : public ParamDialog {
 public:
  Dlg_OGL_PAR(wxWindow* parent, int32_t placement);

 private:
  void OnInitDialog(wxInitDialogEvent& e);
  int32_t m_placement;
};

// "Parameter Beleuchtungsdaten" (template 1700): the light-map settings; a
// preset of 5751 overwrites the four values it fixes.
class Dlg_VLM_PAR : public ParamDialog {
 public:
  explicit Dlg_VLM_PAR(wxWindow* parent);
  void OnParamChanged(int32_t id) override;

 private:
  void OnInitDialog(wxInitDialogEvent& e);
};

int32_t RunRenderParameterDialog(int32_t placement);
int32_t RunLightMapParameterDialog();
