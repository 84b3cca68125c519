#include "app/gui/film/FilmDialogs.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/light/LightDialogs.h"
#include "app/gui/pov/Dlg_POV_PARAM.h"
#include "commands/film/FilmSettingsCommands.h"
#include "model/pov/PovRadiositySettings.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/pov/PovParamSet.h"
#include "resources/StringTable.h"

namespace {

constexpr int kAtParameterBar = 11;
constexpr int32_t kLensKind = 5595;
constexpr int32_t kFocalLength = 5594;
constexpr int32_t kOpeningAngle = 5582;
constexpr int32_t kSettingsSheet = 1683;
constexpr int32_t kSheetTitle = 13620;

wxTextCtrl* Edit(wxWindow* parent, int id, int width = 60) {
  return new wxTextCtrl(parent, ToWxId(id), wxString(), wxDefaultPosition, wxSize(width, -1));
}

// A label, its field and what follows it, as one row of a three-column grid.
void Row(wxWindow* parent, wxFlexGridSizer* grid, const char* label, wxWindow* field, const char* after = "") {
  grid->Add(new wxStaticText(parent, wxID_ANY, FromUtf8(label)), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(field, 0, wxEXPAND);
  grid->Add(new wxStaticText(parent, wxID_ANY, FromUtf8(after)), 0, wxALIGN_CENTER_VERTICAL);
}

// The page index the film settings sheet opens on.
int& RememberedFilmPage() {
  static int page = 0;
  return page;
}

}  // namespace

// ---- the camera values

Dlg_FILM_PFADPAR::Dlg_FILM_PFADPAR(wxWindow* parent, int32_t dialogId)
    : ParamDialog(parent, dialogId, FromUtf8(dialogId == 1684 ? "Pfadparameter" : "Kameraparameter"), true),
      m_dialogId(dialogId) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* lens = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Perspektive"));
  auto* grid = new wxFlexGridSizer(2, 4, 6);
  grid->Add(new wxRadioButton(this, ToWxId(8145), FromUtf8("Brennweite:"), wxDefaultPosition, wxDefaultSize,
                              wxRB_GROUP),
            0, wxALIGN_CENTER_VERTICAL);
  grid->Add(Edit(this, kFocalLength));
  grid->Add(new wxRadioButton(this, ToWxId(8146), FromUtf8("Öffnungswinkel:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(Edit(this, kOpeningAngle));
  grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Distanz Auge - Bild:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(Edit(this, 5586));
  grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Kippwinkel:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(Edit(this, 5584));
  lens->Add(grid, 0, wxALL, 4);
  rows->Add(lens, 0, wxEXPAND | wxALL, 4);
  if (dialogId == 1684) {
    auto* polygon = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Polygonparameter"));
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Rundungslänge:")), 1, wxALIGN_CENTER_VERTICAL);
    line->Add(Edit(this, 5588), 0, wxLEFT, 4);
    polygon->Add(line, 0, wxEXPAND | wxALL, 4);
    rows->Add(polygon, 0, wxEXPAND | wxALL, 4);
  }
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_CENTER);
  SetSizerAndFit(rows);
  Bind(wxEVT_INIT_DIALOG, &Dlg_FILM_PFADPAR::OnInitDialog, this);
}

void Dlg_FILM_PFADPAR::OnInitDialog(wxInitDialogEvent&) {
  if (InputCount() == 0) BindParameters();
  PositionOnMainFrame(kAtParameterBar, this, m_dialogId);
  EnableLens();
}

void Dlg_FILM_PFADPAR::EnableLens() {
  const int32_t kind = GetParInt(kLensKind, 1);
  EnableDlgItem(kFocalLength, kind == 1);
  EnableDlgItem(kOpeningAngle, kind == 2);
}

void Dlg_FILM_PFADPAR::OnParamChanged(int32_t id) {
  if (id == kOpeningAngle) {
    SetParInt(kFocalLength, FocalLengthOfAngle(GetParDouble(kOpeningAngle, M_PI / 2)));
  } else if (id == kFocalLength) {
    SetParDouble(kOpeningAngle, OpeningAngleOfFocalLength(GetParInt(kFocalLength, 50)));
  } else if (id == kLensKind) {
    EnableLens();
  }
}

// ---- the film background

Dlg_FILM_BG::Dlg_FILM_BG(wxWindow* parent) : Dlg_BG(parent, 1) {
  // Bound after the ordinary dialog's handlers, so these come first and
  // call those themselves.
  Bind(wxEVT_INIT_DIALOG, &Dlg_FILM_BG::OnFilmInit, this);
  Bind(wxEVT_BUTTON, &Dlg_FILM_BG::OnFilmOk, this, wxID_OK);
}

void Dlg_FILM_BG::OnFilmInit(wxInitDialogEvent& e) {
  OpenFilmBackgroundDialog(background, [&] { Dlg_BG::OnInitDialog(e); });
  // Neither none nor a still picture: a film's background moves with it.
  EnableDlgItem(8151, false);
  EnableDlgItem(8153, false);
}

void Dlg_FILM_BG::OnFilmOk(wxCommandEvent& e) {
  if (OkAfterFocusLeaves()) return;
  ApplyFilmBackgroundDialog(background, [&] {
    Dlg_BG::OnOk(e);
    ReleaseParameters(true);
  });
  e.Skip(false);
  EndDialog(wxID_OK);
}

// ---- the sheet's pages

void FilmSheetPage::EnsureInit() {
  if (IsBound()) return;
  BindParameters();
  OnInitPage();
}

wxWindow* FilmSheetPage::Item(int id) const { return FindWindow(ToWxId(id)); }

Dlg_FILM_PpBild::Dlg_FILM_PpBild(wxWindow* book, bool pathCurrent)
    : FilmSheetPage(book, 1702, true), m_pathCurrent(pathCurrent) {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* mode = new wxStaticBoxSizer(wxHORIZONTAL, this, FromUtf8("Berechnungsart"));
  mode->Add(new wxRadioButton(this, ToWxId(8147), FromUtf8("Standbilder"), wxDefaultPosition, wxDefaultSize,
                              wxRB_GROUP),
            0, wxALL, 4);
  mode->Add(new wxRadioButton(this, ToWxId(8148), FromUtf8("Film")), 0, wxALL, 4);
  left->Add(mode, 0, wxEXPAND | wxALL, 4);
  auto* size = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Bildgröße in Pixel"));
  auto* standard = new wxBoxSizer(wxHORIZONTAL);
  standard->Add(new wxRadioButton(this, ToWxId(4496), FromUtf8("Standard"), wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP),
                0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_sizes = new wxChoice(this, ToWxId(4498));
  standard->Add(m_sizes, 0, wxALL, 4);
  size->Add(standard);
  auto* free = new wxBoxSizer(wxHORIZONTAL);
  free->Add(new wxRadioButton(this, ToWxId(4497), FromUtf8("Frei")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  free->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Breit:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  free->Add(Edit(this, 5576, 50), 0, wxALL, 2);
  free->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Hoch:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  free->Add(Edit(this, 5577, 50), 0, wxALL, 2);
  size->Add(free);
  left->Add(size, 0, wxEXPAND | wxALL, 4);
  left->Add(new wxButton(this, ToWxId(1705), FromUtf8("Hintergrund ...")), 0, wxALL, 4);
  columns->Add(left, 0, wxEXPAND);

  auto* right = new wxBoxSizer(wxVERTICAL);
  auto* film = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Filmparameter"));
  auto* grid = new wxFlexGridSizer(3, 4, 6);
  Row(this, grid, "Anzahl Bilder / Sekunde:", Edit(this, 5589));
  Row(this, grid, "Geschwindigkeit in (m/s):", Edit(this, 5590));
  Row(this, grid, "(km/h):", Edit(this, 5285));
  grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Filmlänge in Sekunden:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(this, ToWxId(4501), FromUtf8("-----")), 0, wxALIGN_CENTER_VERTICAL);
  grid->AddSpacer(0);
  grid->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Gesamtanzahl Bilder:")), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(this, ToWxId(4500), FromUtf8("-----")), 0, wxALIGN_CENTER_VERTICAL);
  grid->AddSpacer(0);
  film->Add(grid, 0, wxALL, 4);
  right->Add(film, 0, wxEXPAND | wxALL, 4);
  auto* output = new wxBoxSizer(wxVERTICAL);
  output->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Ausgabe:")), 0, wxALL, 2);
  output->Add(new wxCheckBox(this, ToWxId(5593), FromUtf8("Bilder (*.bmp)")), 0, wxALL, 2);
  output->Add(new wxCheckBox(this, ToWxId(5592), FromUtf8("Film (Avi-Datei)")), 0, wxALL, 2);
  right->Add(output, 0, wxALL, 4);
  right->Add(new wxButton(this, ToWxId(4356), FromUtf8("Einstellungen bei aktuellem Filmpfad speichern")), 0,
             wxALL, 4);
  columns->Add(right, 1, wxEXPAND);
  SetSizerAndFit(columns);

  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_standard = true; UpdateStates(); }, ToWxId(4496));
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_standard = false; UpdateStates(); }, ToWxId(4497));
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_index = m_sizes->GetSelection(); }, ToWxId(4498));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBackground(); }, ToWxId(1705));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStoreAtPath(); }, ToWxId(4356));
}

void Dlg_FILM_PpBild::OnInitPage() {
  if (!m_pathCurrent) Item(4356)->Enable(false);
  m_background = CurrentFilmBackground();
  FillSizeCombo();
  OnParamChanged(5590);
  UpdateFilmInfo();
  UpdateStates();
}

void Dlg_FILM_PpBild::FillSizeCombo() {
  m_standard = false;
  m_index = 0;
  m_sizes->Clear();
  for (const FilmPictureSize& s : kFilmStandardSizes)
    m_sizes->Append(wxString::Format("%d x %d", s.width, s.height));
  const int found = FilmStandardSizeIndex(ParInt(5143, 320), ParInt(5144, 240));
  if (found >= 0) {
    m_index = found;
    m_standard = true;
  }
  m_sizes->SetSelection(m_index);
}

void Dlg_FILM_PpBild::UpdateStates() {
  if (auto* r = dynamic_cast<wxRadioButton*>(Item(4496))) r->SetValue(m_standard);
  if (auto* r = dynamic_cast<wxRadioButton*>(Item(4497))) r->SetValue(!m_standard);
  m_sizes->Enable(m_standard);
  Item(5576)->Enable(!m_standard);
  Item(5577)->Enable(!m_standard);
  const bool film = GetParInt(5579, 2) == 2;
  for (int id : {5589, 5590, 5285, 4501, 4500}) Item(id)->Enable(film);
}

void Dlg_FILM_PpBild::UpdateFilmInfo() {
  const int32_t mode = GetParInt(5579, 1);
  const double speed = GetParDouble(5590, 1.0);
  const double framesPerSecond = GetParInt(5589, 1);
  int32_t frames = 0;
  double seconds = 0;
  auto* count = dynamic_cast<wxStaticText*>(Item(4500));
  auto* length = dynamic_cast<wxStaticText*>(Item(4501));
  if (!count || !length) return;
  if (FilmLengthOfSharedPath(mode, speed, framesPerSecond, frames, seconds)) {
    count->SetLabel(wxString::Format("%d", frames));
    length->SetLabel(wxString::Format("%.1lf", seconds));
  } else {
    count->SetLabel("----");
    length->SetLabel("----");
  }
}

wxString Dlg_FILM_PpBild::FramesText() const { return Item(4500)->GetLabel(); }
wxString Dlg_FILM_PpBild::LengthText() const { return Item(4501)->GetLabel(); }

void Dlg_FILM_PpBild::OnParamChanged(int32_t id) {
  if (m_converting) return;
  m_converting = true;
  if (id == 5590) SetParDouble(5285, GetParDouble(5590, 1.2) * 3.6);
  if (id == 5285) SetParDouble(5590, GetParDouble(5285, 4.0) * 0.2777777777777778);
  m_converting = false;
  if (id == 5590 || id == 5285 || id == 5589 || id == 5579) UpdateFilmInfo();
  if (id == 5579) UpdateStates();
}

void Dlg_FILM_PpBild::OnBackground() {
  Dlg_FILM_BG dialog(this);
  dialog.background = m_background;
  if (dialog.ShowModal() == wxID_OK) m_background = dialog.background;
}

void Dlg_FILM_PpBild::OnStoreAtPath() {
  m_storeAtPath = true;
  wxWindow* sheet = wxGetTopLevelParent(this);
  if (!sheet) return;
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  ok.SetEventObject(sheet->FindWindow(wxID_OK));
  sheet->GetEventHandler()->AddPendingEvent(ok);
}

void Dlg_FILM_PpBild::OnOK() {
  ParamPPage::OnOK();
  int32_t width = ParInt(5143, 320), height = ParInt(5144, 240);
  if (m_standard) {
    const int s = m_sizes->GetSelection();
    if (s >= 0 && s < kFilmStandardSizeCount) {
      width = kFilmStandardSizes[s].width;
      height = kFilmStandardSizes[s].height;
    }
  } else {
    width = ParInt(5576, 320);
    height = ParInt(5577, 240);
  }
  ::SetParInt(5143, width);
  ::SetParInt(5144, height);
  CurrentFilmBackground() = m_background;
}

Dlg_FILM_PpOpenGL::Dlg_FILM_PpOpenGL(wxWindow* book) : FilmSheetPage(book, 1703, true) {
  auto* grid = new wxFlexGridSizer(3, 4, 6);
  Row(this, grid, "Umgebungslicht:", Edit(this, 5757), "%");
  auto* rows = new wxBoxSizer(wxVERTICAL);
  rows->Add(grid, 0, wxALL, 8);
  rows->Add(new wxCheckBox(this, ToWxId(5758), FromUtf8("Spiegelung")), 0, wxALL, 8);
  SetSizerAndFit(rows);
}

Dlg_FILM_PpPov::Dlg_FILM_PpPov(wxWindow* book) : FilmSheetPage(book, 1704, true) {
  const PovParamIds& ids = PovFilmParams();
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* files = new wxBoxSizer(wxHORIZONTAL);
  files->Add(new wxButton(this, ToWxId(4661), FromUtf8("Einstellung laden ...")), 0, wxALL, 4);
  files->Add(new wxButton(this, ToWxId(4662), FromUtf8("Einstellung speichern ...")), 0, wxALL, 4);
  rows->Add(files);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* light = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Beleuchtung"));
  auto* lightGrid = new wxFlexGridSizer(3, 4, 6);
  Row(this, lightGrid, "Umgebung:", Edit(this, ids.ambient), "%");
  Row(this, lightGrid, "Diffuse Reflexion:", Edit(this, ids.diffuse), "%");
  Row(this, lightGrid, "Blitzlicht:", Edit(this, ids.headlight), "%");
  Row(this, lightGrid, "Sonne:", Edit(this, ids.sun), "%");
  Row(this, lightGrid, "Sonstige Beleuchtung:", Edit(this, ids.otherLights), "%");
  light->Add(lightGrid, 0, wxALL, 4);
  light->Add(new wxButton(this, ToWxId(1735), FromUtf8("Voreinstellung Beleuchtung ...")), 0, wxALL, 4);
  auto* trace = new wxFlexGridSizer(3, 4, 6);
  Row(this, trace, "Rekursionstiefe:", Edit(this, ids.traceLevel));
  light->Add(trace, 0, wxALL, 4);
  light->Add(new wxCheckBox(this, ToWxId(5760), FromUtf8("mit Schatten")), 0, wxALL, 4);
  light->Add(new wxButton(this, ToWxId(4499), FromUtf8("Sonnenstand ...")), 0, wxALL, 4);
  light->Add(new wxCheckBox(this, ToWxId(5761), FromUtf8("Spiegelung")), 0, wxALL, 4);
  columns->Add(light, 0, wxEXPAND | wxALL, 4);
  auto* radiosity = new wxStaticBoxSizer(wxVERTICAL, this, FromUtf8("Indirektes Licht (Radiosity)"));
  radiosity->Add(new wxCheckBox(this, ToWxId(ids.radiosityOn), FromUtf8("Berechnung Indirektes Licht (Radiosity)")),
                 0, wxALL, 4);
  auto* quality = new wxBoxSizer(wxHORIZONTAL);
  quality->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Radiosity-Qualität:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
               4);
  quality->Add(new wxChoice(this, ToWxId(ids.quality)));
  radiosity->Add(quality, 0, wxALL, 4);
  radiosity->Add(new wxCheckBox(this, ToWxId(ids.radiosity[0]), FromUtf8("always_sample on")), 0, wxALL, 4);
  auto* values = new wxFlexGridSizer(3, 3, 6);
  static constexpr struct {
    const char* label;
    const char* hint;
  } kValues[10] = {{"brightness:", "[ 1 - 3 ]"},          {"count:", "[ 10 - 500 ]"},
                   {"error_bound:", "[ 0.1 - 2.0 ]"},    {"gray_threshold:", "[ 0.1 - 1.0 ]"},
                   {"low_error_factor:", "[ 0.0 - 1.0 ]"}, {"max_sample:", "[ 0.0 - 1.0 ]"},
                   {"nearest_count:", "[ 1 - 20 ]"},     {"pretrace_end:", "[ 0.0 - 1.0 ]"},
                   {"pretrace_start:", "[ 0.0 - 1.0 ]"}, {"recursion_limit:", "[ 1 - 10 ]"}};
  for (int i = 0; i < 10; ++i) Row(this, values, kValues[i].label, Edit(this, ids.radiosity[i + 1]), kValues[i].hint);
  radiosity->Add(values, 0, wxALL, 4);
  columns->Add(radiosity, 0, wxEXPAND | wxALL, 4);
  rows->Add(columns);
  SetSizerAndFit(rows);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLightingPreset(); }, ToWxId(1735));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSunPosition(); }, ToWxId(4499));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LoadPovPresetsInto(m_binding, PovFilmParams(), this); },
       ToWxId(4661));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SavePovPresetsFrom(m_binding, PovFilmParams(), this); },
       ToWxId(4662));
}

void Dlg_FILM_PpPov::OnInitPage() {
  const PovParamIds& ids = PovFilmParams();
  m_lighting = ParInt(ids.lighting, 2);
  if (const Parameter* p = FindParameter(ids.fileName)) m_presetsFile = p->GetText(0);
}

void Dlg_FILM_PpPov::OnParamChanged(int32_t id) {
  const PovParamIds& ids = PovFilmParams();
  if (id != ids.quality) return;
  ShowRadiosityPreset(m_binding, ids);
}

void Dlg_FILM_PpPov::OnLightingPreset() {
  // The choice works on the single pictures' preset: the film's goes
  // through it.
  const PovParamIds& film = PovFilmParams();
  const PovParamIds& single = PovSingleParams();
  const int32_t before = ParInt(single.lighting, 2);
  ::SetParInt(single.lighting, ParInt(film.lighting, 2));
  Dlg_POVV_Auswahl choice(this);
  if (choice.ShowModal() == wxID_OK) {
    const int32_t chosen = ParInt(single.lighting, 2);
    ::SetParInt(film.lighting, chosen);
    int32_t ambient = 0, diffuse = 0, headlight = 0, sun = 0, radiosity = 0;
    GetPovLightingPreset(chosen, ambient, diffuse, headlight, sun, radiosity);
    SetParInt(film.ambient, ambient);
    SetParInt(film.diffuse, diffuse);
    SetParInt(film.headlight, headlight);
    SetParInt(film.sun, sun);
    SetParInt(film.radiosityOn, radiosity);
  }
  ::SetParInt(single.lighting, before);
}

void Dlg_FILM_PpPov::OnSunPosition() {
  Dlg_LQU_SONN dialog(this);
  dialog.SetPlacement(0);
  dialog.SetFilmMode(1);
  dialog.RunModal();
}

void Dlg_FILM_PpPov::OnCancel() {
  if (!IsBound()) return;
  const PovParamIds& ids = PovFilmParams();
  if (Parameter* p = FindParameter(ids.fileName)) p->SetText(m_presetsFile);
  ::SetParInt(ids.lighting, m_lighting);
}

// ---- the sheet

Dlg_FILM_PS::Dlg_FILM_PS(wxWindow* parent, bool pathCurrent) {
  Create(parent, ToWxId(kSettingsSheet), FromUtf8(std::string(tirk::res::Text(kSheetTitle))));
  CreateButtons(wxOK | wxCANCEL);
  wxBookCtrlBase* book = GetBookCtrl();
  m_picture = new Dlg_FILM_PpBild(book, pathCurrent);
  m_pages = {m_picture, new Dlg_FILM_PpOpenGL(book), new Dlg_FILM_PpPov(book)};
  const char* captions[3] = {"Film / Bild", "OpenGL", "PovRay"};
  for (int i = 0; i < 3; ++i) book->AddPage(m_pages[static_cast<std::size_t>(i)], FromUtf8(captions[i]));
  LayoutDialog();
  ShowPagesOnDemand(RememberedFilmPage(), [this](int page) { m_pages[static_cast<std::size_t>(page)]->EnsureInit(); });
  Bind(wxEVT_BUTTON, &Dlg_FILM_PS::OnOk, this, wxID_OK);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent& e) {
        for (FilmSheetPage* page : m_pages) page->OnCancel();
        e.Skip();
      },
      wxID_CANCEL);
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();
    PositionOnMainFrame(kAtParameterBar, this, kSettingsSheet);
  });
}

void Dlg_FILM_PS::OnOk(wxCommandEvent& e) {
  if (OkTakesFocusFirst(this, m_focused)) return;
  RememberPage();
  for (FilmSheetPage* page : m_pages)
    if (page->IsBound()) page->OnOK();
  e.Skip();
}
