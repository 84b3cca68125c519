#include "app/gui/pov/Dlg_POV_PARAM.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/MainWindow.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxRealtimeView.h"
#include "app/shell/OrvEingabe.h"
#include "params/ParamIds.h"
#include "params/ParamRegistry.h"
#include "params/pov/PovParamSet.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kTemplate = 1691;
constexpr int kChoiceTemplate = 1735;
constexpr int kLoad = 4661;
constexpr int kSave = 4662;
constexpr int kPresetButton = 1735;
constexpr int kAtParameterBar = 11;

wxString Text(const char* s) { return wxString::FromUTF8(s); }

// A field with its label before it and its unit or range after it.
void Field(wxWindow* parent, wxFlexGridSizer* grid, const char* label, int id, const char* after) {
  grid->Add(new wxStaticText(parent, wxID_ANY, Text(label)), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxTextCtrl(parent, ToWxId(id), wxString(), wxDefaultPosition, wxSize(70, -1)), 0, wxEXPAND);
  grid->Add(new wxStaticText(parent, wxID_ANY, Text(after)), 0, wxALIGN_CENTER_VERTICAL);
}

}  // namespace

Dlg_POV_PARAM::Dlg_POV_PARAM(wxWindow* parent) : ParamDialog(parent, kTemplate, Text("Berechnungsparameter"), true) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* files = new wxBoxSizer(wxHORIZONTAL);
  files->Add(new wxButton(this, ToWxId(kLoad), Text("Einstellung laden ...")), 0, wxALL, 4);
  files->Add(new wxButton(this, ToWxId(kSave), Text("Einstellung speichern ...")), 0, wxALL, 4);
  rows->Add(files, 0);

  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* light = new wxStaticBoxSizer(wxVERTICAL, this, Text("Beleuchtung"));
  auto* lightGrid = new wxFlexGridSizer(3, 4, 6);
  Field(this, lightGrid, "Umgebung:", 5239, "%");
  Field(this, lightGrid, "Diffuse Reflexion:", 5733, "%");
  Field(this, lightGrid, "Blitzlicht:", 5093, "%");
  Field(this, lightGrid, "Sonne:", 5094, "%");
  Field(this, lightGrid, "Sonstige Beleuchtung:", 5242, "%");
  light->Add(lightGrid, 0, wxALL, 4);
  light->Add(new wxButton(this, ToWxId(kPresetButton), Text("Voreinstellung Beleuchtung ...")), 0, wxALL, 4);
  auto* trace = new wxFlexGridSizer(3, 4, 6);
  Field(this, trace, "Rekursionstiefe:", 5728, "");
  light->Add(trace, 0, wxALL, 4);
  columns->Add(light, 0, wxALL | wxEXPAND, 4);

  auto* radiosity = new wxStaticBoxSizer(wxVERTICAL, this, Text("Indirektes Licht (Radiosity)"));
  radiosity->Add(new wxCheckBox(this, ToWxId(5712), Text("mit Radiosity")), 0, wxALL, 4);
  auto* quality = new wxBoxSizer(wxHORIZONTAL);
  quality->Add(new wxStaticText(this, wxID_ANY, Text("Radiosity-Qualität:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  quality->Add(new wxChoice(this, ToWxId(5816)), 0);
  radiosity->Add(quality, 0, wxALL, 4);
  radiosity->Add(new wxCheckBox(this, ToWxId(6044), Text("always_sample on")), 0, wxALL, 4);
  auto* values = new wxFlexGridSizer(3, 4, 6);
  Field(this, values, "brightness:", 6045, "[ 1 - 3 ]");
  Field(this, values, "count:", 6046, "[ 10 - 500 ]");
  Field(this, values, "error_bound:", 6047, "[ 0.1 - 2.0 ]");
  Field(this, values, "gray_threshold:", 6048, "[ 0.1 - 1.0 ]");
  Field(this, values, "low_error_factor:", 6066, "[ 0.0 - 1.0 ]");
  Field(this, values, "max_sample:", 6064, "[ 0.0 - 1.0 ]");
  Field(this, values, "nearest_count:", 6049, "[ 1 - 20 ]");
  Field(this, values, "pretrace_end:", 6050, "[ 0.0 - 1.0 ]");
  Field(this, values, "pretrace_start:", 6051, "[ 0.0 - 1.0 ]");
  Field(this, values, "recursion_limit:", 6052, "[ 1 - 10 ]");
  radiosity->Add(values, 0, wxALL, 4);
  columns->Add(radiosity, 0, wxALL | wxEXPAND, 4);
  rows->Add(columns, 0);
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(rows);

  // The values as the dialog opens, before the controls are bound.
  m_lighting = ParInt(kParPovLighting, 2);
  if (const Parameter* p = FindParameter(kParPovPresetsFile)) m_presetsFile = p->GetText(0);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();  // the base binds the controls
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParent())) frame->PositionDialog(kAtParameterBar, this, kTemplate);
  });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnLightingPreset(); }, ToWxId(kPresetButton));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadSettings(); }, ToWxId(kLoad));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveSettings(); }, ToWxId(kSave));
  Bind(wxEVT_BUTTON, &Dlg_POV_PARAM::OnCancel, this, wxID_CANCEL);
}

void Dlg_POV_PARAM::OnParamChanged(int32_t id) {
  const PovParamIds& ids = PovSingleParams();
  if (id != ids.quality) return;
  ShowRadiosityPreset(Binding(), ids);
}

void Dlg_POV_PARAM::OnLightingPreset() {
  const PovParamIds& ids = PovSingleParams();
  const int32_t before = ParInt(ids.lighting, 2);
  Dlg_POVV_Auswahl choice(this);
  if (choice.ShowModal() != wxID_OK) {
    ::SetParInt(ids.lighting, before);
    return;
  }
  int32_t ambient = 0, diffuse = 0, headlight = 0, sun = 0, radiosity = 0;
  GetPovLightingPreset(ParInt(ids.lighting, 2), ambient, diffuse, headlight, sun, radiosity);
  SetParInt(ids.ambient, ambient);
  SetParInt(ids.diffuse, diffuse);
  SetParInt(ids.headlight, headlight);
  SetParInt(ids.sun, sun);
  SetParInt(ids.radiosityOn, radiosity);
}

void Dlg_POV_PARAM::OnLoadSettings() { LoadPovPresetsInto(Binding(), PovSingleParams(), this); }

void Dlg_POV_PARAM::OnSaveSettings() { SavePovPresetsFrom(Binding(), PovSingleParams(), this); }

void Dlg_POV_PARAM::OnCancel(wxCommandEvent& e) {
  e.Skip();  // the working copies are dropped
  if (Parameter* p = FindParameter(kParPovPresetsFile)) p->SetText(m_presetsFile);
  ::SetParInt(kParPovLighting, m_lighting);
}

Dlg_POVV_Auswahl::Dlg_POVV_Auswahl(wxWindow* parent)
    : ParamDialog(parent, kChoiceTemplate, Text("Einstellung Beleuchtung"), false) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  struct Group {
    const char* heading;
    int first;
    const char* texts[2];
  };
  static constexpr Group kGroups[] = {
      {"Aussen ohne Indirektes Licht:", 8163, {"Ohne Sonne", "Mit Sonne"}},
      {"Aussen mit Indirektem Licht:", 8165, {"Ohne (dunkler) Hintergrund", "Mit (hellem) Hintergund"}},
      {"Innen ohne Indirektes Licht:", 8167, {"Ohne Lichtquellen", "Mit Lichtquellen"}},
      {"Innen mit Indirektem Licht:", 8169, {"Ohne Lichtquellen", "Mit Lichtquellen"}},
  };
  for (const Group& g : kGroups) {
    rows->Add(new wxStaticText(this, wxID_ANY, Text(g.heading)), 0, wxLEFT | wxTOP, 6);
    for (int i = 0; i < 2; ++i) {
      auto* button = new wxRadioButton(this, ToWxId(g.first + i), Text(g.texts[i]), wxDefaultPosition, wxDefaultSize,
                                       g.first == 8163 && i == 0 ? wxRB_GROUP : 0);
      button->Bind(wxEVT_LEFT_DCLICK, [this, button](wxMouseEvent&) {
        button->SetValue(true);
        wxCommandEvent chosen(wxEVT_RADIOBUTTON, button->GetId());
        chosen.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(chosen);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(this);
        ProcessWindowEvent(ok);
      });
      rows->Add(button, 0, wxLEFT | wxTOP, 4);
    }
  }
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(rows);
}

void WxPovHost::RunParameterDialog() {
  Dlg_POV_PARAM dialog(MainWindow());
  dialog.ShowModal();
}

void WxPovHost::ShowDrawnPicture(GraphikInput& view) {
  if (RealtimeWindow* w = ActiveRealtimeWindow()) w->HideCanvas();
  // The picture is drawn into the view's canvas: shown at once, not drawn over.
  if (auto* w = dynamic_cast<wxWindow*>(&view)) {
    w->Refresh(false);
    w->Update();
  } else if (auto* v = dynamic_cast<OrvEingabe*>(&view)) {
    v->ShowCanvas();
  }
}
