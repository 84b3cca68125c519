#include "app/gui/light/LightDialogs.h"

#include <wx/app.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <numbers>

#include "app/ErrorReport.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/EnterDialog.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "commands/light/SunParameters.h"
#include "kernel/light/sun.h"
#include "params/ParamRegistry.h"
#include "platform/codepage.h"

namespace {

constexpr int kPositionAtBar = 11;
constexpr int kSunTemplate = 1679;

void PlaceAtBar(wxWindow* dialog, int key) { PositionOnMainFrame(kPositionAtBar, dialog, key); }

// A label and its field in a grid of two columns.
void Field(wxWindow* parent, wxFlexGridSizer* grid, const char* label, int id, bool enabled = true) {
  grid->Add(new wxStaticText(parent, wxID_ANY, FromUtf8(label)), 0, wxALIGN_CENTER_VERTICAL);
  auto* edit = new wxTextCtrl(parent, ToWxId(id), wxString(), wxDefaultPosition, wxSize(80, -1));
  edit->Enable(enabled);
  grid->Add(edit, 0);
}

wxStaticBoxSizer* Group(wxWindow* parent, const char* title, int id = wxID_ANY) {
  return new wxStaticBoxSizer(new wxStaticBox(parent, id == wxID_ANY ? wxID_ANY : ToWxId(id), FromUtf8(title)),
                              wxVERTICAL);
}

struct Shape {
  const char* caption;
  int templateId;
  const char* first;
  int firstId;
  const char* second;
  int secondId;
};
const Shape kShapes[3] = {
    {"Parameter Spot-Licht", 1622, "Öffnungsradius:", 5509, "Öffnungswinkel:", 5499},
    {"Parameter Punkt-Licht", 1694, "Öffnungsradius:", 5510, "Öffnungswinkel:", 5500},
    {"Parameter Flächenlicht", 1693, "Länge:", 5735, "Breite:", 5736},
};

const Shape& ShapeOf(int32_t kind) { return kShapes[kind >= 1 && kind <= 3 ? kind - 1 : 0]; }

}  // namespace

// ---- the light parameters

Dlg_LQU::Dlg_LQU(wxWindow* parent, int32_t kind, int32_t mode)
    : ParamDialog(parent, ShapeOf(kind).templateId, FromUtf8(ShapeOf(kind).caption), true), m_kind(kind), m_mode(mode) {
  const Shape& s = ShapeOf(kind);
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* colour = Group(this, "Farbe");
  auto* colourGrid = new wxFlexGridSizer(2, 4, 4);
  Field(this, colourGrid, "Leuchtkraft (m):", 5495);
  Field(this, colourGrid, "Rotanteil:", 5496);
  Field(this, colourGrid, "Grünanteil:", 5497);
  Field(this, colourGrid, "Blauanteil:", 5498);
  colour->Add(colourGrid, 0, wxALL, 4);
  colour->Add(new wxCheckBox(this, ToWxId(5513), "Ändern"), 0, wxALL, 4);
  rows->Add(colour, 0, wxEXPAND | wxALL, 4);
  auto* shape = Group(this, kind == 3 ? "Form" : "Öffnung");
  auto* shapeGrid = new wxFlexGridSizer(2, 4, 4);
  Field(this, shapeGrid, s.first, s.firstId);
  Field(this, shapeGrid, s.second, s.secondId);
  shape->Add(shapeGrid, 0, wxALL, 4);
  shape->Add(new wxCheckBox(this, ToWxId(5514), "Ändern"), 0, wxALL, 4);
  rows->Add(shape, 0, wxEXPAND | wxALL, 4);
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(rows);
  Bind(wxEVT_INIT_DIALOG, &Dlg_LQU::OnInitDialog, this);
}

void Dlg_LQU::OnInitDialog(wxInitDialogEvent&) {
  if (InputCount() == 0) BindParameters();
  PlaceAtBar(this, ShapeOf(m_kind).templateId);
  for (const int id : {5513, 5514}) ShowEnableWnd(FindWindow(ToWxId(id)), m_mode == 1);
  Layout();
}

int32_t RunLightParameterDialog(int32_t kind, int32_t mode) {
  Dlg_LQU dialog(nullptr, kind, mode);
  return dialog.ShowModal() == wxID_OK ? 1 : 2;
}

// ---- the sun

namespace {

// The preview button 4365: north arrow and sun on a white (day) or gray
// (night) ground.
class SunPreview : public wxPanel {
 public:
  SunPreview(Dlg_LQU_SONN* owner) : wxPanel(owner, ToWxId(4365), wxDefaultPosition, wxSize(120, 120)), m_owner(owner) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      m_owner->DrawPreview(dc, GetClientRect());
    });
  }

 private:
  Dlg_LQU_SONN* m_owner;
};

}  // namespace

Dlg_LQU_SONN::Dlg_LQU_SONN(wxWindow* parent) : ParamDialog(parent, kSunTemplate, "Sonnenstand", true) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  auto* modes = new wxBoxSizer(wxHORIZONTAL);

  auto* byPlace = Group(this, "", 1524);
  byPlace->Add(new wxRadioButton(this, ToWxId(8143), "&Länge, Breite, Zeitzone", wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP),
               0, wxALL, 4);
  auto* placeGrid = new wxFlexGridSizer(2, 4, 4);
  Field(this, placeGrid, "östliche Länge:", 5135);
  Field(this, placeGrid, "nördliche Breite:", 5136);
  placeGrid->Add(new wxStaticText(this, wxID_ANY, "Zeitzone: GMT+"), 0, wxALIGN_CENTER_VERTICAL);
  auto* zone = new wxBoxSizer(wxHORIZONTAL);
  zone->Add(new wxTextCtrl(this, ToWxId(5693), wxString(), wxDefaultPosition, wxSize(36, -1)));
  zone->Add(new wxTextCtrl(this, ToWxId(5694), wxString(), wxDefaultPosition, wxSize(36, -1)), 0, wxLEFT, 4);
  placeGrid->Add(zone);
  byPlace->Add(placeGrid, 0, wxALL, 4);
  modes->Add(byPlace, 0, wxEXPAND | wxALL, 4);

  auto* byAngles = Group(this, "", 1525);
  byAngles->Add(new wxRadioButton(this, ToWxId(8144), "&Einstrahlwinkel Sonne"), 0, wxALL, 4);
  auto* angleGrid = new wxFlexGridSizer(2, 4, 4);
  Field(this, angleGrid, "Azimut:", 5689);
  Field(this, angleGrid, "Höhe:", 5690);
  byAngles->Add(angleGrid, 0, wxALL, 4);
  modes->Add(byAngles, 0, wxEXPAND | wxALL, 4);

  auto* byState = Group(this, "", 1526);
  byState->Add(new wxRadioButton(this, ToWxId(8142), "Ort / &Staat"), 0, wxALL, 4);
  m_states = new wxChoice(this, ToWxId(4483), wxDefaultPosition, wxSize(180, -1));
  m_places = new wxChoice(this, ToWxId(4484), wxDefaultPosition, wxSize(180, -1));
  byState->Add(m_states, 0, wxALL, 4);
  byState->Add(m_places, 0, wxALL, 4);
  modes->Add(byState, 0, wxEXPAND | wxALL, 4);
  rows->Add(modes);

  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  auto* date = Group(this, "Datum", 4488);
  m_calendar = new wxCalendarCtrl(this, ToWxId(4482));
  date->Add(m_calendar, 0, wxALL, 4);
  auto* time = new wxBoxSizer(wxHORIZONTAL);
  time->Add(new wxStaticText(this, wxID_ANY, "Ortszeit:"), 0, wxALIGN_CENTER_VERTICAL);
  time->Add(new wxTextCtrl(this, ToWxId(5691), wxString(), wxDefaultPosition, wxSize(36, -1)), 0, wxLEFT, 4);
  time->Add(new wxTextCtrl(this, ToWxId(5692), wxString(), wxDefaultPosition, wxSize(36, -1)), 0, wxLEFT, 4);
  date->Add(time, 0, wxALL, 4);
  lower->Add(date, 0, wxALL, 4);

  auto* preview = Group(this, "Vorschau");
  auto* previewGrid = new wxFlexGridSizer(2, 4, 4);
  Field(this, previewGrid, "Azimut:", 5129, false);
  Field(this, previewGrid, "Höhe:", 5130, false);
  preview->Add(previewGrid, 0, wxALL, 4);
  m_preview = new SunPreview(this);
  preview->Add(m_preview, 0, wxALIGN_CENTER | wxALL, 4);
  auto* north = new wxFlexGridSizer(2, 4, 4);
  Field(this, north, "Nordrichtung:", 5134);
  preview->Add(north, 0, wxALL, 4);
  lower->Add(preview, 0, wxALL, 4);
  rows->Add(lower);
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(rows);

  Bind(wxEVT_INIT_DIALOG, &Dlg_LQU_SONN::OnInitDialog, this);
  m_states->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    FillPlaces();
    TakePlace();
  });
  m_places->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { TakePlace(); });
  m_calendar->Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent&) { UpdateSun(); });
}

Dlg_LQU_SONN::~Dlg_LQU_SONN() {
  m_file.reset();
  if (m_restoreSun) SaveSunParameters(0);
}

void Dlg_LQU_SONN::OnInitDialog(wxInitDialogEvent&) {
  if (m_filmMode != 0) {
    SaveSunParameters(1);
    CopyFilmSunParameters(1);
    m_restoreSun = true;
  }
  if (InputCount() == 0) BindParameters();
  if (m_placement != 0) PlaceAtBar(this, kSunTemplate);
  std::string text;
  GetParString(5131, text);
  m_state = tirk::platform::Utf8ToUtf16(text);
  GetParString(5132, text);
  m_place = tirk::platform::Utf8ToUtf16(text);
  OpenLocations();
  const double azimuth = GetParDouble(5129, 0.0);
  const double height = GetParDouble(5130, 0.0);
  FillStates();
  FillPlaces();
  // A stored date the calendar cannot show leaves it at today.
  const int32_t year = GetParInt(5141, 0), month = GetParInt(5140, 0), day = GetParInt(5139, 0);
  if (year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= wxDateTime::GetNumberOfDays(
                                                                           static_cast<wxDateTime::Month>(month - 1), year))
    m_calendar->SetDate(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year));
  int32_t hours = 0, minutes = 0;
  SplitZone(GetParDouble(5137, 12.0), hours, minutes);
  SetParInt(5691, hours);
  SetParInt(5692, minutes);
  SplitZone(GetParDouble(5138, 1.0), hours, minutes);
  SetParInt(5693, hours);
  SetParInt(5694, minutes);
  // The geographic azimuth of the current sun, with the north direction.
  const double north = GetParDouble(5134, std::numbers::pi / 2.0);
  SetParDouble(5689, DrawingAzimuth(azimuth, std::numbers::pi - north));
  SetParDouble(5690, height);
  SetParInt(5133, 2);
  ApplyMode();
  FromGeographic();
}

void Dlg_LQU_SONN::ApplyMode() {
  const int32_t mode = GetParInt(5133, 2);
  const auto enable = [this](std::initializer_list<int> ids, bool on) {
    for (const int id : ids)
      if (wxWindow* w = FindWindow(ToWxId(id))) w->Enable(on);
  };
  enable({5135, 5136, 5693, 5694}, mode == 1);
  enable({5689, 5690}, mode == 2);
  enable({4488, 4482, 5691, 5692}, mode == 1 || mode == 3);
  enable({4483, 4484}, mode == 3);
  if (mode == 1) UpdateSun();
  if (mode == 3) TakePlace();
}

void Dlg_LQU_SONN::FromGeographic() {
  SetParDouble(5129, DrawingAzimuth(GetParDouble(5689, 0.0), GetParDouble(5134, std::numbers::pi / 2.0)));
  SetParDouble(5130, GetParDouble(5690, 0.0));
  if (m_preview) m_preview->Refresh();
}

void Dlg_LQU_SONN::OnParamChanged(int32_t id) {
  switch (id) {
    case 5133:
      ApplyMode();
      break;
    case 5134:
    case 5689:
    case 5690:
      FromGeographic();
      break;
    case 5135:
    case 5136:
    case 5691:
    case 5692:
    case 5693:
    case 5694:
      UpdateSun();
      break;
    default:
      break;
  }
}

void Dlg_LQU_SONN::OpenLocations() {
  m_file = std::make_unique<LocationFile>();
  int32_t code = 0;
  if (!m_file->Open(LocationFile::DefaultPath(), code)) LocationError(code);
}

namespace {

// Selects the entry equal to the remembered name (letter case ignored), else
// the first, whose text then becomes the remembered name.
void SelectRemembered(wxChoice* list, std::u16string& remembered) {
  if (list->GetCount() == 0) return;
  const wxString name = WxFromU16(remembered);
  for (unsigned i = 0; i < list->GetCount(); ++i)
    if (list->GetString(i).CmpNoCase(name) == 0) {
      list->SetSelection(static_cast<int>(i));
      return;
    }
  list->SetSelection(0);
  remembered = WxToU16(list->GetString(0));
}

}  // namespace

void Dlg_LQU_SONN::FillStates() {
  if (!m_file || !m_file->IsOpen()) return;
  m_states->Clear();
  std::vector<std::u16string> names;
  int32_t code = 0;
  if (!m_file->StateNames(names, code)) {
    LocationError(code);
    return;
  }
  for (const auto& n : names) m_states->Append(WxFromU16(n));
  SelectRemembered(m_states, m_state);
}

void Dlg_LQU_SONN::FillPlaces() {
  m_places->Clear();
  if (!m_file || !m_file->IsOpen() || m_states->GetSelection() == wxNOT_FOUND) return;
  std::vector<std::u16string> names;
  int32_t code = 0;
  if (!m_file->PlaceNames(m_states->GetSelection(), names, code)) {
    LocationError(code);
    return;
  }
  for (const auto& n : names) m_places->Append(WxFromU16(n));
  SelectRemembered(m_places, m_place);
}

void Dlg_LQU_SONN::TakePlace() {
  if (!m_file || !m_file->IsOpen() || m_states->GetSelection() == wxNOT_FOUND ||
      m_places->GetSelection() == wxNOT_FOUND)
    return;
  LocationFile::Place place;
  int32_t code = 0;
  if (!m_file->PlaceAt(m_states->GetSelection(), m_places->GetSelection(), place, code)) {
    LocationError(code);
    return;
  }
  SetParDouble(5135, place.longitude * std::numbers::pi / 180.0);
  SetParDouble(5136, place.latitude * std::numbers::pi / 180.0);
  int32_t hours = 0, minutes = 0;
  SplitZone(place.zone, hours, minutes);
  SetParInt(5693, hours);
  SetParInt(5694, minutes);
  UpdateSun();
}

void Dlg_LQU_SONN::LocationError(int32_t code) {
  SetPendingError(10227, code, LocationFile::DefaultPath().string());
  ShowPendingError(this);
  m_file.reset();
  m_states->Clear();
  m_places->Clear();
  if (GetParInt(5133, 2) == 3) {
    SetParInt(5133, 1);
    ApplyMode();
  }
  if (wxWindow* w = FindWindow(ToWxId(8142))) w->Enable(false);
}

void Dlg_LQU_SONN::UpdateSun() {
  const wxDateTime date = m_calendar->GetDate();
  SunPlaceTime in;
  if (date.IsValid()) {
    in.day = date.GetDay();
    in.month = static_cast<int32_t>(date.GetMonth()) + 1;
    in.year = date.GetYear();
  }
  in.hours = GetParInt(5691, 12);
  in.minutes = GetParInt(5692, 0);
  in.zoneHours = GetParInt(5693, 1);
  in.zoneMinutes = GetParInt(5694, 0);
  in.longitude = GetParDouble(5135, 0.0);
  in.latitude = GetParDouble(5136, 0.0);
  SunAngles sun;
  if (!SunPosition(in, sun)) return;
  SetParDouble(5689, sun.geographicAzimuth);
  SetParDouble(5690, sun.height);
  FromGeographic();
}

void Dlg_LQU_SONN::DrawPreview(wxDC& dc, const wxRect& rect) {
  const bool day = GetParDouble(5690, 0.0) > 0.0;
  dc.SetBrush(day ? *wxWHITE_BRUSH : *wxGREY_BRUSH);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
  const int cx = (rect.GetLeft() + rect.GetRight()) / 2;
  const int cy = (rect.GetTop() + rect.GetBottom()) / 2;
  const int r = std::min(cx - rect.GetLeft(), cy - rect.GetTop());
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawLine(cx, rect.GetTop(), cx, rect.GetBottom());
  dc.DrawLine(rect.GetLeft(), cy, rect.GetRight(), cy);
  const double n = GetParDouble(5134, std::numbers::pi / 2.0);
  const double deg = std::numbers::pi / 180.0;
  const double arrow[9][2] = {{0, 1.0},           {-45 * deg, 0.7}, {-15 * deg, 0.6}, {-171 * deg, 1.0}, {-180 * deg, 0.8},
                              {171 * deg, 1.0},   {15 * deg, 0.6},  {45 * deg, 0.7},  {0, 1.0}};
  wxPoint points[9];
  for (int i = 0; i < 9; ++i) {
    const double t = n + arrow[i][0], radius = arrow[i][1] * r;
    points[i] = wxPoint(cx + static_cast<int>(radius * std::cos(t)), cy - static_cast<int>(radius * std::sin(t)));
  }
  dc.DrawLines(9, points);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawCircle(cx, cy, r - 5);
  const double s = GetParDouble(5689, 0.0) + n - std::numbers::pi / 2.0;
  const double rs = r * std::cos(GetParDouble(5690, 0.0));
  const wxBrush sun(day ? wxColour(255, 255, 0) : wxColour(128, 128, 128));
  dc.SetBrush(sun);
  dc.DrawCircle(cx + static_cast<int>(std::lround(rs * std::cos(s))), cy - static_cast<int>(std::lround(rs * std::sin(s))),
                5);
  dc.SetBrush(wxNullBrush);
}

void Dlg_LQU_SONN::FinishOk() {
  const wxDateTime date = m_calendar->GetDate();
  const double localTime = ParInt(5691) + ParInt(5692) / 60.0;
  if (date.IsValid()) {
    SetParInt(5141, date.GetYear());
    SetParInt(5140, static_cast<int32_t>(date.GetMonth()) + 1);
    SetParInt(5139, date.GetDay());
  }
  if (Parameter* p = FindParameter(5137)) p->SetDouble(localTime);
  if (m_file && m_file->IsOpen()) {
    if (m_states->GetSelection() != wxNOT_FOUND) {
      m_state = WxToU16(m_states->GetStringSelection());
      if (Parameter* p = FindParameter(5131)) p->SetText(tirk::platform::Utf16ToUtf8(m_state));
    }
    if (m_places->GetSelection() != wxNOT_FOUND) {
      m_place = WxToU16(m_places->GetStringSelection());
      if (Parameter* p = FindParameter(5132)) p->SetText(tirk::platform::Utf16ToUtf8(m_place));
    }
  }
  if (Parameter* p = FindParameter(5138)) p->SetDouble(ParInt(5693) + ParInt(5694) / 60.0);
  if (m_filmMode != 0)
    CopyFilmSunParameters(0);
  else
    SONNSETZ();
}

int Dlg_LQU_SONN::RunModal() {
  const int result = ShowModal();
  if (result == wxID_OK) FinishOk();
  return result;
}

int32_t RunSunDialog() {
  Dlg_LQU_SONN dialog(nullptr);
  return dialog.RunModal() == wxID_OK ? 1 : 2;
}
