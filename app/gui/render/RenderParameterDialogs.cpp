#include "app/gui/render/RenderParameterDialogs.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "commands/render/RenderParameterCommands.h"

namespace {

constexpr int kPositionAtBar = 11;
constexpr int kPositionStored = 10;

wxStaticBoxSizer* Group(wxWindow* parent, const char* title) {
  return new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, FromUtf8(title)), wxVERTICAL);
}

void Field(wxWindow* parent, wxSizer* into, const char* label, int id, const char* unit = nullptr) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(parent, wxID_ANY, FromUtf8(label)), 1, wxALIGN_CENTER_VERTICAL);
  row->Add(new wxTextCtrl(parent, ToWxId(id), wxString(), wxDefaultPosition, wxSize(70, -1)), 0, wxLEFT, 4);
  if (unit) row->Add(new wxStaticText(parent, wxID_ANY, FromUtf8(unit)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
  into->Add(row, 0, wxEXPAND | wxALL, 2);
}

}  // namespace

Dlg_OGL_PAR::Dlg_OGL_PAR(wxWindow* parent, int32_t placement)
    : ParamDialog(parent, 1698, "Render Parameter", true), m_placement(placement) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* settings = Group(this, "Einstellungen");
  Field(this, settings, "Umgebungslicht:", 5731, "%");
  settings->Add(new wxCheckBox(this, ToWxId(5732), "Spiegelung"), 0, wxALL, 2);
  rows->Add(settings, 0, wxEXPAND | wxALL, 4);
  auto* mode = Group(this, "Rendermodus");
  mode->Add(new wxRadioButton(this, ToWxId(8184), "Maximale Leistung", wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
            0, wxALL, 2);
  mode->Add(new wxRadioButton(this, ToWxId(8185), "Speicherprobleme vermeiden"), 0, wxALL, 2);
  rows->Add(mode, 0, wxEXPAND | wxALL, 4);
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(rows);
  Bind(wxEVT_INIT_DIALOG, &Dlg_OGL_PAR::OnInitDialog, this);
}

void Dlg_OGL_PAR::OnInitDialog(wxInitDialogEvent&) {
  if (InputCount() == 0) BindParameters();
  if (m_placement == 1)
    PositionOnMainFrame(kPositionAtBar, this, 1698);
  else
    PositionOnMainFrame(kPositionStored, this, 1699);
}

Dlg_VLM_PAR::Dlg_VLM_PAR(wxWindow* parent) : ParamDialog(parent, 1700, "Parameter Beleuchtungsdaten", true) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* texture = Group(this, "Beleuchtungs-Textur");
  auto* presets = Group(this, "Voreinstellungen");
  presets->Add(new wxRadioButton(this, ToWxId(8188), "Entwurf", wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
               wxALL, 2);
  presets->Add(new wxRadioButton(this, ToWxId(8189), "Normal"), 0, wxALL, 2);
  presets->Add(new wxRadioButton(this, ToWxId(8190), "Präsentation"), 0, wxALL, 2);
  texture->Add(presets, 0, wxEXPAND | wxALL, 2);
  Field(this, texture, "Max. Auflösung", 5742);
  Field(this, texture, "Pixelgröße:", 5747);
  Field(this, texture, "Anzahl Lichtpunkte", 5745);
  Field(this, texture, "Lichtpunkte / Helligkeitswert", 5746);
  Field(this, texture, "Helligkeitskorrektur", 5752);
  texture->Add(new wxCheckBox(this, ToWxId(5749), "Mit Sonnenlicht"), 0, wxALL, 2);
  rows->Add(texture, 0, wxEXPAND | wxALL, 4);
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(rows);
  Bind(wxEVT_INIT_DIALOG, &Dlg_VLM_PAR::OnInitDialog, this);
}

void Dlg_VLM_PAR::OnInitDialog(wxInitDialogEvent&) {
  if (InputCount() == 0) BindParameters();
  PositionOnMainFrame(kPositionAtBar, this, 1700);
}

void Dlg_VLM_PAR::OnParamChanged(int32_t id) {
  if (id != 5751) return;
  LightMapPreset values;
  if (!LightMapPresetOf(GetParInt(5751, 1), values)) return;
  SetParInt(5742, values.resolution);
  SetParInt(5745, values.photons);
  SetParInt(5746, values.perEstimate);
  SetParDouble(5747, values.pixelSize);
}

int32_t RunRenderParameterDialog(int32_t placement) {
  Dlg_OGL_PAR dialog(nullptr, placement);
  return dialog.ShowModal() == wxID_OK ? 1 : 2;
}

int32_t RunLightMapParameterDialog() {
  Dlg_VLM_PAR dialog(nullptr);
  return dialog.ShowModal() == wxID_OK ? 1 : 2;
}
