#include "app/gui/render/BackgroundDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/PathTable.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/EnterDialog.h"
#include "app/gui/OwnerControls.h"
#include "app/gui/PictureFileDialogs.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "resources/StringTable.h"

namespace {

constexpr int kTemplate = 1688;
constexpr int kPositionStored = 12;
constexpr int32_t kSlotBackgrounds = 47;

std::string Text(int32_t id) {
  const Parameter* p = FindParameter(id);
  return p ? p->GetText(0) : std::string();
}

std::string FullPath(int32_t id) {
  const std::string name = Text(id);
  return name.empty() ? std::string() : MakePfadFileName(kSlotBackgrounds, name);
}

// The radio button of a background kind (1 none ... 5 the panorama).
int KindRadio(int32_t kind) {
  constexpr int kRadios[5] = {8151, 8152, 8153, 8191, 8192};
  return kRadios[std::clamp(kind, 1, 5) - 1];
}

wxColour ColourOf(int32_t first) { return wxColour(ParInt(first), ParInt(first + 1), ParInt(first + 2)); }

}  // namespace

std::vector<unsigned char> TurbiditySample(int32_t turbidity) {
  // A zenith blue that pales towards a hazy white at the horizon, the more
  // the higher the turbidity.
  const double haze = std::clamp((turbidity - 2) / 14.0, 0.0, 1.0);
  std::vector<unsigned char> rgb(256 * 64 * 3);
  for (int y = 0; y < 64; ++y) {
    const double up = 1.0 - y / 63.0;
    const double mix = std::pow(1.0 - up, 2.0 - haze * 1.5) * (0.35 + 0.65 * haze) + haze * 0.25;
    const double white = std::min(1.0, mix);
    const double base[3] = {0.25, 0.45, 0.85};
    for (int x = 0; x < 256; ++x)
      for (int c = 0; c < 3; ++c) {
        const double v = base[c] * (1.0 - white) + 0.92 * white;
        rgb[static_cast<std::size_t>((y * 256 + x) * 3 + c)] = static_cast<unsigned char>(std::lround(v * 255));
      }
  }
  return rgb;
}

Dlg_BG::Dlg_BG(wxWindow* parent, int32_t placement) : Dlg_RGBWahl(parent, kTemplate, "Hintergrund"), m_placement(placement) {
  redId = redTargetId = 5101;
  greenId = greenTargetId = 5102;
  blueId = blueTargetId = 5103;
  auto* main = new wxBoxSizer(wxHORIZONTAL);
  auto* kinds = new wxBoxSizer(wxVERTICAL);
  const struct {
    int id;
    const char* text;
  } radios[] = {{8151, "Kein Hintergrund"}, {8152, "Farbe"}, {8153, "Datei"}, {8191, "Himmelsgewölbe"},
                {8192, "Panorama-Datei"}};
  for (const auto& r : radios)
    kinds->Add(new wxRadioButton(this, ToWxId(r.id), FromUtf8(r.text), wxDefaultPosition, wxDefaultSize,
                                 r.id == 8151 ? wxRB_GROUP : 0),
               0, wxALL, 4);
  main->Add(kinds, 0, wxALL, 4);
  auto* groups = new wxBoxSizer(wxVERTICAL);

  // Kind 2: the colour.
  {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* fields = new wxFlexGridSizer(3, 4, 4);
    const char* labels[3] = {"R:", "G:", "B:"};
    for (int i = 0; i < 3; ++i) {
      Remember(0, m_groups[2], new wxStaticText(this, ToWxId(4440 + i), labels[i]));
      fields->Add(m_groups[2].back(), 0, wxALIGN_CENTER_VERTICAL);
      Remember(0, m_groups[2], new wxTextCtrl(this, ToWxId(5101 + i), wxString(), wxDefaultPosition, wxSize(50, -1)));
      fields->Add(m_groups[2].back());
      Remember(0, m_groups[2], new wxSpinButton(this, ToWxId(4460 + i), wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL));
      fields->Add(m_groups[2].back());
    }
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(fields);
    Remember(0, m_groups[2], MakeSample(this));
    left->Add(m_groups[2].back(), 0, wxTOP, 6);
    Remember(0, m_groups[2], new wxButton(this, ToWxId(4369), "Farben ..."));
    left->Add(m_groups[2].back(), 0, wxTOP, 6);
    row->Add(left, 0, wxALL, 4);
    Remember(0, m_groups[2], MakeGrid(this));
    row->Add(m_groups[2].back(), 0, wxALL, 4);
    groups->Add(row);
  }
  // Kind 3: the picture file.
  {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* file = new wxButton(this, ToWxId(4512), "Datei ...");
    m_pictureLabel = new wxStaticText(this, ToWxId(4511), wxString(), wxDefaultPosition, wxSize(260, -1));
    m_picturePreview = new PreviewDib(this, wxSize(160, 120));
    m_picturePreview->SetId(ToWxId(4366));
    for (wxWindow* w : std::initializer_list<wxWindow*>{file, m_pictureLabel, m_picturePreview}) {
      Remember(0, m_groups[3], w);
      column->Add(w, 0, wxALL, 4);
    }
    groups->Add(column);
    file->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChoosePicture(false); });
  }
  // Kind 4: the sky dome's turbidity.
  {
    auto* box = new wxStaticBox(this, ToWxId(4535), "Trübung");
    Remember(0, m_groups[4], box);
    auto* column = new wxStaticBoxSizer(box, wxVERTICAL);
    auto* sample = new wxPanel(this, ToWxId(4537), wxDefaultPosition, wxSize(256, 64));
    sample->Bind(wxEVT_PAINT, [this, sample](wxPaintEvent&) {
      wxPaintDC dc(sample);
      std::vector<unsigned char> rgb = TurbiditySample(GetParInt(5805, 2));
      wxImage image(256, 64, rgb.data(), true);
      const wxSize size = sample->GetClientSize();
      dc.DrawBitmap(wxBitmap(image.Scale(std::max(size.x, 1), std::max(size.y, 1))), 0, 0);
    });
    m_turbidity = sample;
    Remember(0, m_groups[4], sample);
    column->Add(sample, 0, wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    Remember(0, m_groups[4], new wxStaticText(this, ToWxId(4536), "T:"));
    row->Add(m_groups[4].back(), 0, wxALIGN_CENTER_VERTICAL);
    Remember(0, m_groups[4], new wxTextCtrl(this, ToWxId(5805), wxString(), wxDefaultPosition, wxSize(40, -1)));
    row->Add(m_groups[4].back(), 0, wxLEFT, 4);
    auto* slider = new wxSlider(this, ToWxId(4470), 2, 2, 16, wxDefaultPosition, wxSize(160, -1));
    Remember(0, m_groups[4], slider);
    row->Add(slider, 1, wxLEFT, 4);
    slider->Bind(wxEVT_SLIDER, [this, slider](wxCommandEvent&) {
      SetParInt(5805, slider->GetValue());
      if (m_turbidity) m_turbidity->Refresh();
    });
    column->Add(row, 0, wxEXPAND | wxALL, 4);
    groups->Add(column, 0, wxEXPAND | wxALL, 4);
  }
  // Kind 5: the panorama picture with its zenith and placement.
  {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* file = new wxButton(this, ToWxId(4534), "Datei ...");
    m_panoramaLabel = new wxStaticText(this, ToWxId(4533), wxString(), wxDefaultPosition, wxSize(260, -1));
    m_panoramaPreview = new PreviewDib(this, wxSize(160, 80));
    m_panoramaPreview->SetId(ToWxId(4538));
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_panoramaPreview, file, m_panoramaLabel}) {
      Remember(0, m_groups[5], w);
      column->Add(w, 0, wxALL, 4);
    }
    file->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChoosePicture(true); });
    auto* zenithBox = new wxStaticBox(this, ToWxId(4527), "Zenit");
    Remember(0, m_groups[5], zenithBox);
    auto* zenith = new wxStaticBoxSizer(zenithBox, wxHORIZONTAL);
    Remember(0, m_groups[5], new wxStaticText(this, ToWxId(4528), "Farbe:"));
    zenith->Add(m_groups[5].back(), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_zenith = new RgbButton(this, ToWxId(4521), "RgbButton", wxDefaultPosition, wxSize(40, 22));
    Remember(0, m_groups[5], m_zenith);
    zenith->Add(m_zenith, 0, wxALL, 2);
    Remember(0, m_groups[5], new wxStaticText(this, ToWxId(4529), "Übergangswinkel"));
    zenith->Add(m_groups[5].back(), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    Remember(0, m_groups[5], new wxTextCtrl(this, ToWxId(5804), wxString(), wxDefaultPosition, wxSize(50, -1)));
    zenith->Add(m_groups[5].back(), 0, wxALL, 2);
    column->Add(zenith, 0, wxEXPAND | wxALL, 4);
    auto* placement = new wxFlexGridSizer(2, 4, 4);
    const struct {
      int label;
      const char* text;
      int id;
    } fields[] = {{4530, "Horizont relativ:", 5806}, {4532, "Anfangs-Winkel:", 5808}, {4531, "Skalierung Höhe:", 5807}};
    for (const auto& f : fields) {
      Remember(0, m_groups[5], new wxStaticText(this, ToWxId(f.label), FromUtf8(f.text)));
      placement->Add(m_groups[5].back(), 0, wxALIGN_CENTER_VERTICAL);
      Remember(0, m_groups[5], new wxTextCtrl(this, ToWxId(f.id), wxString(), wxDefaultPosition, wxSize(60, -1)));
      placement->Add(m_groups[5].back());
    }
    column->Add(placement, 0, wxALL, 4);
    groups->Add(column);
  }
  // Kinds 4 and 5: the floor.
  {
    auto* floorBox = new wxStaticBox(this, ToWxId(4524), "Boden");
    Remember(0, m_groups[0], floorBox);
    auto* floor = new wxStaticBoxSizer(floorBox, wxHORIZONTAL);
    Remember(0, m_groups[0], new wxStaticText(this, ToWxId(4525), "Farbe:"));
    floor->Add(m_groups[0].back(), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    m_floor = new RgbButton(this, ToWxId(4522), "RgbButton", wxDefaultPosition, wxSize(40, 22));
    Remember(0, m_groups[0], m_floor);
    floor->Add(m_floor, 0, wxALL, 2);
    Remember(0, m_groups[0], new wxStaticText(this, ToWxId(4526), "Ubergangswinkel"));
    floor->Add(m_groups[0].back(), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    Remember(0, m_groups[0], new wxTextCtrl(this, ToWxId(5800), wxString(), wxDefaultPosition, wxSize(50, -1)));
    floor->Add(m_groups[0].back(), 0, wxALL, 2);
    groups->Add(floor, 0, wxEXPAND | wxALL, 4);
  }
  groups->Add(new wxStaticText(this, wxID_ANY, "(0.0 unten, 1.0 oben)"), 0, wxALL, 4);
  main->Add(groups, 1, wxEXPAND);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(main, 1, wxEXPAND);
  column->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(column);

  m_floor->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseColour(m_floor); });
  m_zenith->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseColour(m_zenith); });
  Bind(wxEVT_INIT_DIALOG, &Dlg_BG::OnInitDialog, this);
  Bind(wxEVT_BUTTON, &Dlg_BG::OnOk, this, wxID_OK);
}

// The size the shown controls need: the constructor fitted the dialog to
// every kind's controls at once, and that size must not stay its minimum.
void Dlg_BG::FitToShownKind() {
  Layout();
  GetSizer()->SetSizeHints(this);
}

void Dlg_BG::Remember(int, std::vector<wxWindow*>& group, wxWindow* w) { group.push_back(w); }

std::vector<wxWindow*> Dlg_BG::GroupOf(int32_t kind) const {
  std::vector<wxWindow*> windows;
  if (kind >= 2 && kind <= 5) windows = m_groups[kind];
  if (kind == 4 || kind == 5) windows.insert(windows.end(), m_groups[0].begin(), m_groups[0].end());
  return windows;
}

void Dlg_BG::ShowKind(int32_t kind, bool show) {
  for (wxWindow* w : GroupOf(kind)) ShowEnableWnd(w, show);
}

void Dlg_BG::OnInitDialog(wxInitDialogEvent&) {
  // The base's initialisation, then the dialog's own.
  if (InputCount() == 0) BindParameters();
  CallAfter([this] { SetupSpins(); });
  if (m_placement == 0)
    PositionOnMainFrame(kPositionStored, this, kTemplate);
  m_picture = FullPath(5218);
  m_panorama = FullPath(5796);
  m_pictureLabel->SetLabel(FromUtf8(m_picture));
  m_panoramaLabel->SetLabel(FromUtf8(m_panorama));
  const int32_t kind = GetParInt(5217, 1);
  for (int32_t k = 2; k <= 5; ++k) ShowKind(k, false);
  ShowKind(kind, true);
  m_floor->SetColour(ColourOf(5797));
  m_zenith->SetColour(ColourOf(5801));
  m_picturePreview->SetFile(true, m_picture);
  m_panoramaPreview->SetFile(true, m_panorama);
  if (auto* slider = dynamic_cast<wxSlider*>(FindWindow(ToWxId(4470)))) slider->SetValue(GetParInt(5805, 2));
  m_previousKind = kind;
  FitToShownKind();
  // The control that had the focus may be hidden now, which leaves the
  // dialog without a focus and Escape without effect: the current kind's
  // button takes it.
  if (wxWindow* radio = FindWindow(ToWxId(KindRadio(kind)))) radio->SetFocus();
}

void Dlg_BG::OnParamChanged(int32_t id) {
  Dlg_RGBWahl::OnParamChanged(id);
  if (id == 5805) {
    if (auto* slider = dynamic_cast<wxSlider*>(FindWindow(ToWxId(4470)))) slider->SetValue(GetParInt(5805, 2));
    if (m_turbidity) m_turbidity->Refresh();
  }
  if (id != 5217) return;
  const int32_t kind = GetParInt(5217, 1);
  if (kind == m_previousKind) return;
  ShowKind(m_previousKind, false);
  ShowKind(kind, true);
  m_previousKind = kind;
  FitToShownKind();
}

void Dlg_BG::ChoosePicture(bool panorama) {
  std::string& path = panorama ? m_panorama : m_picture;
  const std::filesystem::path current(path);
  const std::string folder = path.empty() ? GetPfad(kSlotBackgrounds) : current.parent_path().string();
  const std::string file = path.empty() ? std::string() : current.filename().string();
  const std::string chosen = RunPictureFileDialog(this, PreviewKind::Picture, std::string(tirk::res::Text(13069)),
                                                  folder, GetPfadFilter(44), file);
  if (chosen.empty()) return;
  path = chosen;
  (panorama ? m_panoramaLabel : m_pictureLabel)->SetLabel(FromUtf8(path));
  (panorama ? m_panoramaPreview : m_picturePreview)->SetFile(true, path);
}

void Dlg_BG::ChooseColour(RgbButton* button) {
  const wxColour c = button->Colour();
  ::SetParInt(5812, c.Red());
  ::SetParInt(5813, c.Green());
  ::SetParInt(5814, c.Blue());
  Dlg_RgbPar dialog(this);
  if (dialog.ShowModal() != wxID_OK) return;
  button->SetColour(wxColour(::ParInt(5812), ::ParInt(5813), ::ParInt(5814)));
  button->Refresh();
}

void Dlg_BG::OnOk(wxCommandEvent& e) {
  for (const auto& [path, param] : {std::pair{&m_picture, 5218}, std::pair{&m_panorama, 5796}}) {
    const std::filesystem::path p(*path);
    if (!p.parent_path().empty()) SetPfad(kSlotBackgrounds, p.parent_path().string());
    if (Parameter* name = FindParameter(param)) name->SetText(p.filename().string());
  }
  const wxColour floor = m_floor->Colour(), zenith = m_zenith->Colour();
  const int32_t values[6] = {floor.Red(), floor.Green(), floor.Blue(), zenith.Red(), zenith.Green(), zenith.Blue()};
  const int32_t ids[6] = {5797, 5798, 5799, 5801, 5802, 5803};
  for (int i = 0; i < 6; ++i) ::SetParInt(ids[i], values[i]);
  e.Skip();  // the base takes the working copies over
}

int32_t RunBackgroundDialog(int32_t placement) {
  Dlg_BG dialog(nullptr, placement);
  return dialog.ShowModal() == wxID_OK ? 1 : 2;
}
