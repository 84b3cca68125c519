#include "app/gui/render/SurfaceDialogs.h"
#include "app/gui/DialogButtons.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "app/PathTable.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/MainWindow.h"
#include "app/gui/MapNeuDialog.h"
#include "app/gui/OwnerDrawnPreviews.h"
#include "app/gui/PictureFileDialogs.h"
#include "app/gui/library/PictureControls.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "commands/render/SurfaceCommands.h"
#include "graphics/realtime/AMipKonvert.h"
#include "kernel/texture_map.h"
#include "model/MatTable.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

namespace {

constexpr int kPositionAtBar = 11;
constexpr int kTakeOver = 4033;
constexpr int kColourTemplate = 1675;
constexpr int kTextureTemplate = 1676;
constexpr int kMaterialTemplate = 1660;
constexpr int kTitleChooseTexture = 13065;
constexpr int kMaxMaterialName = 12;

void PlaceAtBar(wxWindow* dialog, int key) { PositionOnMainFrame(kPositionAtBar, dialog, key); }

int32_t EndCode(int result) {
  if (result == wxID_OK) return 1;
  if (result == kTakeOver) return kTakeOver;
  return 2;
}

wxStaticBoxSizer* Group(wxWindow* parent, const char* title) {
  return new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, FromUtf8(title)), wxVERTICAL);
}

wxTextCtrl* Edit(wxWindow* parent, int id, int width = 50) {
  return new wxTextCtrl(parent, ToWxId(id), wxString(), wxDefaultPosition, wxSize(width, -1));
}

wxStaticText* Label(wxWindow* parent, const char* text) { return new wxStaticText(parent, wxID_ANY, FromUtf8(text)); }

// A sample painted from the dialog's working values.
wxPanel* Sample(ParamDialog* dialog, int id, const char* caption, std::function<void(wxDC&, const wxRect&)> paint) {
  auto* panel = new wxPanel(dialog, ToWxId(id), wxDefaultPosition, wxSize(160, 34), wxBORDER_SUNKEN);
  panel->SetLabel(FromUtf8(caption));
  panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
  panel->Bind(wxEVT_PAINT, [panel, paint](wxPaintEvent&) {
    wxPaintDC dc(panel);
    paint(dc, wxRect(panel->GetClientSize()));
  });
  return panel;
}

wxScrollBar* Slider(wxWindow* parent, int id) {
  return new wxScrollBar(parent, ToWxId(id), wxDefaultPosition, wxSize(160, -1), wxSB_HORIZONTAL);
}

// A group of a per-cent value: its sample over its slider, beside them the
// "Neu" switch and the value's edit.
struct PercentGroup {
  const char* title;
  int sample;
  const char* sampleText;
  int slider;
  int toggle;
  const char* toggleText;
  const char* valueLabel;
  int value;
};

wxPanel* AddPercentGroup(ParamDialog* d, wxSizer* column, const PercentGroup& g,
                         std::function<void(wxDC&, const wxRect&)> paint) {
  auto* group = Group(d, g.title);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  wxPanel* sample = Sample(d, g.sample, g.sampleText, std::move(paint));
  left->Add(sample);
  left->Add(Slider(d, g.slider), 0, wxEXPAND | wxTOP, 2);
  row->Add(left);
  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxCheckBox(d, ToWxId(g.toggle), FromUtf8(g.toggleText)), 0, wxBOTTOM, 4);
  auto* value = new wxBoxSizer(wxHORIZONTAL);
  value->Add(Label(d, g.valueLabel), 0, wxALIGN_CENTER_VERTICAL);
  value->Add(Edit(d, g.value, 40), 0, wxLEFT | wxRIGHT, 2);
  value->Add(Label(d, "%"), 0, wxALIGN_CENTER_VERTICAL);
  right->Add(value);
  row->Add(right, 0, wxLEFT, 12);
  group->Add(row, 0, wxALL, 4);
  column->Add(group, 0, wxEXPAND | wxALL, 4);
  return sample;
}

// The groups "Transparenz", "Spiegelung" and "Struktur" into the column.
SurfaceSamples AddSurfaceGroups(ParamDialog* d, wxSizer* column) {
  SurfaceSamples s;
  s.transparency = AddPercentGroup(
      d, column, {"Transparenz", 4481, "Dazizodu", 4470, 5284, "Transparenz Neu", "T:", 5126},
      [d](wxDC& dc, const wxRect& r) { DrawTransparencyPreview(dc, r, "Dazizodu", d->GetParInt(5126, 0)); });
  s.reflection = AddPercentGroup(
      d, column, {"Spiegelung", 4366, "_XXXXX____", 4471, 5711, "Spiegelung Neu", "S:", 5710},
      [d](wxDC& dc, const wxRect& r) { DrawReflectionPreview(dc, r, "_XXXXX____", d->GetParInt(5710, 0)); });
  {
    auto* group = Group(d, "Struktur");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    s.structure = Sample(d, 4537, "_XXXXX____", [d](wxDC& dc, const wxRect& r) {
      DrawStructurePreview(dc, r, d->GetParInt(5990, 1), d->GetParDouble(5992, 0.25), d->GetParDouble(5993, 0.01));
    });
    left->Add(s.structure);
    left->Add(Label(d, "Tiefe:"), 0, wxTOP, 2);
    left->Add(Slider(d, 4473), 0, wxEXPAND);
    left->Add(Label(d, "Skalierung:"), 0, wxTOP, 2);
    left->Add(Slider(d, 4474), 0, wxEXPAND);
    row->Add(left);
    auto* right = new wxFlexGridSizer(2, 4, 4);
    right->Add(new wxCheckBox(d, ToWxId(5991), "Struktur Neu"));
    right->AddSpacer(0);
    right->Add(Label(d, "Struktur:"), 0, wxALIGN_CENTER_VERTICAL);
    right->Add(new wxChoice(d, ToWxId(5990), wxDefaultPosition, wxSize(100, -1)));
    right->Add(Label(d, "Tiefe:"), 0, wxALIGN_CENTER_VERTICAL);
    right->Add(Edit(d, 5992, 60));
    right->Add(Label(d, "Skalierung:"), 0, wxALIGN_CENTER_VERTICAL);
    right->Add(Edit(d, 5993, 60));
    row->Add(right, 0, wxLEFT, 12);
    group->Add(row, 0, wxALL, 4);
    column->Add(group, 0, wxEXPAND | wxALL, 4);
  }
  return s;
}

// The four sliders: transparency and reflection in steps of 10, depth in
// steps of 0.05 and scale in steps of 0.01, positions of a thousandth.
template <typename Dialog>
void BindSurfaceSliders(Dialog& sliders) {
  sliders.AddScroller(4470, 5126, 10, 1);
  sliders.AddScroller(4471, 5710, 10, 1);
  sliders.AddScroller(4473, 5992, 0.05, 1000);
  sliders.AddScroller(4474, 5993, 0.01, 1000);
}

wxBoxSizer* EndButtons(wxWindow* parent, const char* takeOver) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(parent, wxID_OK, "&OK");
  ok->SetDefault();
  row->Add(ok, 0, wxALL, 4);
  row->Add(new wxButton(parent, wxID_CANCEL, "&Abbrechen"), 0, wxALL, 4);
  row->Add(new wxButton(parent, ToWxId(kTakeOver), FromUtf8(takeOver)), 0, wxALL, 4);
  return row;
}

// "Übernahme": the values kept as by OK, the dialog ended with its code.
void BindTakeOver(ParamDialog* d) {
  d->Bind(
      wxEVT_BUTTON,
      [d](wxCommandEvent&) {
        d->ReleaseParameters(true);
        EndDialogWith(d, kTakeOver);
      },
      ToWxId(kTakeOver));
}

std::string Upper(const std::string& text) { return tirk::platform::Utf8ToUpper(text); }

}  // namespace

void SurfaceSamples::Repaint(int32_t id) const {
  wxWindow* target = nullptr;
  if (id == 5126) target = transparency;
  else if (id == 5710) target = reflection;
  else if (id == 5990 || id == 5992 || id == 5993) target = structure;
  if (target) target->Refresh();
}

// ---- "Farbwahl"

Dlg_ATTR_FCOL::Dlg_ATTR_FCOL(wxWindow* parent)
    : Dlg_RGBWahl(parent, kColourTemplate, "Farbwahl"), m_sliders(*this) {
  redId = redTargetId = 5104;
  greenId = greenTargetId = 5105;
  blueId = blueTargetId = 5106;
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* colour = Group(this, "Farbe");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxCheckBox(this, ToWxId(5283), "Farbe Neu"), 0, wxBOTTOM, 4);
  auto* fields = new wxFlexGridSizer(3, 4, 4);
  const char* labels[3] = {"R:", "G:", "B:"};
  for (int i = 0; i < 3; ++i) {
    fields->Add(Label(this, labels[i]), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(Edit(this, 5104 + i));
    fields->Add(new wxSpinButton(this, ToWxId(4460 + i), wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL));
  }
  left->Add(fields);
  left->Add(MakeSample(this), 0, wxTOP, 6);
  left->Add(new wxButton(this, ToWxId(4369), "Farben ..."), 0, wxTOP, 6);
  left->Add(new wxCheckBox(this, ToWxId(5950), FromUtf8("Kanten glätten")), 0, wxTOP, 8);
  left->Add(new wxCheckBox(this, ToWxId(5951), FromUtf8("Glätten Neu")), 0, wxTOP, 4);
  row->Add(left, 0, wxALL, 4);
  row->Add(MakeGrid(this), 0, wxALL, 4);
  colour->Add(row);
  column->Add(colour, 0, wxEXPAND | wxALL, 4);
  m_samples = AddSurfaceGroups(this, column);
  column->Add(EndButtons(this, "Übernahme"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(column);
  BindTakeOver(this);
  Bind(wxEVT_INIT_DIALOG, &Dlg_ATTR_FCOL::OnInitDialog, this);
}

void Dlg_ATTR_FCOL::OnInitDialog(wxInitDialogEvent&) {
  // The colour dialog's own initialisation: the binding, then its spins.
  if (InputCount() == 0) BindParameters();
  CallAfter([this] { SetupSpins(); });
  PlaceAtBar(this, kColourTemplate);
  BindSurfaceSliders(m_sliders);
  m_sliders.Refresh();
}

void Dlg_ATTR_FCOL::OnParamChanged(int32_t id) {
  Dlg_RGBWahl::OnParamChanged(id);
  m_sliders.Refresh();
  m_samples.Repaint(id);
}

int32_t RunSurfaceColourDialog() {
  Dlg_ATTR_FCOL dialog(MainWindow());
  return EndCode(dialog.ShowModal());
}

// ---- "Auswahl Textur"

Dlg_ATTR_MAP::Dlg_ATTR_MAP(wxWindow* parent) : ParamDialogScroll(parent, kTextureTemplate, "Auswahl Textur", true) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* texture = Group(this, "Textur");
  auto* file = new wxBoxSizer(wxHORIZONTAL);
  auto* choose = new wxButton(this, ToWxId(4430), "Textur:");
  file->Add(choose);
  m_name = new wxStaticText(this, ToWxId(4431), wxString(), wxDefaultPosition, wxSize(260, -1), wxBORDER_SUNKEN);
  file->Add(m_name, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
  texture->Add(file, 0, wxEXPAND | wxALL, 4);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* arrangement = Group(this, "Anordnung");
  arrangement->Add(new wxChoice(this, ToWxId(5231), wxDefaultPosition, wxSize(110, -1)), 0, wxALL, 2);
  row->Add(arrangement, 0, wxALL, 2);
  auto* parameters = Group(this, "Parameter");
  auto* grid = new wxFlexGridSizer(2, 4, 4);
  const struct {
    const char* label;
    int id;
  } fields[] = {{"Drehwinkel:", 5232}, {"Breite (m):", 5233}, {"Höhe (m):", 5234}, {"dX relativ:", 5235},
                {"dY relativ:", 5236}};
  for (const auto& f : fields) {
    grid->Add(Label(this, f.label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(Edit(this, f.id, 60));
  }
  parameters->Add(grid, 0, wxALL, 2);
  row->Add(parameters, 0, wxALL, 2);
  auto* right = new wxBoxSizer(wxVERTICAL);
  preview = new PreviewMipMap(this, wxID_ANY, wxDefaultPosition, wxSize(130, 120));
  preview->Disable();
  right->Add(preview);
  auto* make = new wxButton(this, ToWxId(4032), "Neue Textur ...");
  right->Add(make, 0, wxEXPAND | wxTOP, 4);
  row->Add(right, 0, wxALL, 2);
  texture->Add(row);
  auto* smooth = new wxBoxSizer(wxHORIZONTAL);
  smooth->Add(new wxCheckBox(this, ToWxId(5950), FromUtf8("Kanten glätten")), 0, wxALL, 4);
  smooth->Add(new wxCheckBox(this, ToWxId(5951), FromUtf8("Glätten Neu")), 0, wxALL, 4);
  texture->Add(smooth);
  column->Add(texture, 0, wxEXPAND | wxALL, 4);
  m_samples = AddSurfaceGroups(this, column);
  column->Add(EndButtons(this, "Übernahme ..."), 0, wxALIGN_RIGHT);
  SetSizerAndFit(column);
  choose->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseTexture(); });
  make->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewTexture(); });
  Bind(wxEVT_BUTTON, &Dlg_ATTR_MAP::OnOk, this, wxID_OK);
  BindTakeOver(this);
  // The name is bound to no control: "Übernahme" keeps it as OK does (the
  // handler bound last runs first).
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent& e) {
        if (Parameter* p = FindParameter(5226)) p->SetText(tirk::platform::Utf16ToUtf8(mapName));
        e.Skip();
      },
      ToWxId(kTakeOver));
  Bind(wxEVT_INIT_DIALOG, &Dlg_ATTR_MAP::OnInitDialog, this);
}

Dlg_ATTR_MAP::~Dlg_ATTR_MAP() = default;

void Dlg_ATTR_MAP::OnInitDialog(wxInitDialogEvent&) {
  if (InputCount() == 0) BindParameters();
  PlaceAtBar(this, kTextureTemplate);
  BindSurfaceSliders(*this);
  ParamDialogScroll::OnParamChanged(0);
  mapFolder = GetPfad(kTextureSlot);
  const Parameter* name = FindParameter(5226);
  mapName = tirk::platform::Utf8ToUtf16(name ? name->GetText(0) : std::string());
  ShowTexture();
}

std::string Dlg_ATTR_MAP::GetTexturePath() const { return TexturePathOfName(mapFolder, mapName); }

void Dlg_ATTR_MAP::ShowTexture() {
  preview->SetFile(GetTexturePath(), 1);
  preview->Refresh();
  m_name->SetLabel(FromUtf8(tirk::platform::Utf16ToUtf8(mapName)));
}

void Dlg_ATTR_MAP::TakeTextureFile(const std::string& path) {
  const std::string full = Upper(path), folder = Upper(mapFolder);
  // Only a file inside the texture folder has a name.
  if (!folder.empty() && full.size() > folder.size() + 1 && full.compare(0, folder.size(), folder) == 0 &&
      full[folder.size()] == '/') {
    std::string name = full.substr(folder.size() + 1);
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".MAP") == 0) name.resize(name.size() - 4);
    for (char& c : name)
      if (c == '/') c = '\\';
    mapName = tirk::platform::Utf8ToUtf16(name);
  }
  ShowTexture();
  // The file's arrangement and size, when it is a texture file.
  AMipHeader header;
  if (!AMipReadHeader(GetTexturePath(), header)) return;
  SetParInt(5231, header.arrangement);
  SetParDouble(5233, header.tileWidth);
  SetParDouble(5234, header.tileHeight);
}

void Dlg_ATTR_MAP::OnChooseTexture() {
  std::string folder = mapFolder, file;
  if (!mapName.empty()) {
    const std::filesystem::path current(GetTexturePath());
    folder = current.parent_path().string();
    file = current.filename().string();
  }
  const std::string chosen = RunPictureFileDialog(this, PreviewKind::TextureMap, std::string(tirk::res::Text(kTitleChooseTexture)),
                                                  folder, GetPfadFilter(kTextureSlot), file);
  if (chosen.empty()) return;
  TakeTextureFile(chosen);
}

void Dlg_ATTR_MAP::OnNewTexture() { RunMapNeuDialog(this); }

void Dlg_ATTR_MAP::OnOk(wxCommandEvent& e) {
  if (Parameter* p = FindParameter(5226)) p->SetText(tirk::platform::Utf16ToUtf8(mapName));
  e.Skip();
}

void Dlg_ATTR_MAP::OnParamChanged(int32_t id) {
  ParamDialogScroll::OnParamChanged(id);
  m_samples.Repaint(id);
}

int32_t RunTextureDialog() {
  Dlg_ATTR_MAP dialog(MainWindow());
  return EndCode(dialog.ShowModal());
}

// ---- "Materialauswahl"

Dlg_Material::Dlg_Material(wxWindow* parent, int32_t target)
    : ParamDialog(parent, kMaterialTemplate, "Materialauswahl", true, true), m_target(target) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* name = new wxBoxSizer(wxHORIZONTAL);
  name->Add(Label(this, "Material:"), 0, wxALIGN_CENTER_VERTICAL);
  m_edit = ::Edit(this, 4410, 140);
  m_edit->SetMaxLength(kMaxMaterialName);
  name->Add(m_edit, 1, wxLEFT, 6);
  column->Add(name, 0, wxEXPAND | wxALL, 6);
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  auto* used = Group(this, "Verwendete ");
  m_used = new wxListBox(this, ToWxId(4411), wxDefaultPosition, wxSize(150, 180), 0, nullptr, wxLB_SORT | wxLB_SINGLE);
  used->Add(m_used, 1, wxEXPAND | wxALL, 2);
  lists->Add(used, 1, wxEXPAND | wxALL, 4);
  auto* catalogue = Group(this, "Elementkatalog");
  m_catalogue =
      new wxListBox(this, ToWxId(4412), wxDefaultPosition, wxSize(150, 180), 0, nullptr, wxLB_SORT | wxLB_SINGLE);
  catalogue->Add(m_catalogue, 1, wxEXPAND | wxALL, 2);
  lists->Add(catalogue, 1, wxEXPAND | wxALL, 4);
  column->Add(lists, 1, wxEXPAND);
  column->Add(EndButtons(this, "Übernahme"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(column);

  m_used->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Normalise(m_used->GetStringSelection(), false, true); });
  m_catalogue->Bind(wxEVT_LISTBOX,
                    [this](wxCommandEvent&) { Normalise(m_catalogue->GetStringSelection(), true, false); });
  for (wxListBox* list : {m_used, m_catalogue})
    list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Accept(wxID_OK); });
  m_edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    Normalise(m_edit->GetValue(), true, true);
    e.Skip();
  });
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent& e) {
        if (Parameter* p = FindParameter(m_target)) p->SetText(std::string(m_edit->GetValue().utf8_str()));
        e.Skip();
      },
      wxID_OK);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(kTakeOver); }, ToWxId(kTakeOver));
  Bind(wxEVT_INIT_DIALOG, &Dlg_Material::OnInitDialog, this);
}

void Dlg_Material::OnInitDialog(wxInitDialogEvent&) {
  if (InputCount() == 0) BindParameters();
  PlaceAtBar(this, kMaterialTemplate);
  const Parameter* target = FindParameter(m_target);
  const wxString name = FromUtf8(target ? target->GetText(0) : std::string());
  m_used->Clear();
  for (int32_t i = 0; i < MatTable::GetCount(); ++i)
    if (const MatEntry* entry = GetMatEntry(i); entry && entry->name[0] != 0)
      m_used->Append(FromUtf8(tirk::platform::Utf16ToUtf8(entry->name)));
  m_catalogue->Clear();
  for (const std::u16string& entry : ElementCatalogue(ElementCataloguePath()))
    m_catalogue->Append(FromUtf8(tirk::platform::Utf16ToUtf8(entry)));
  m_catalogue->Enable(m_catalogue->GetCount() > 0);
  Normalise(name, true, true);
}

void Dlg_Material::Normalise(const wxString& name, bool inUsed, bool inCatalogue) {
  wxString text = name.Upper();
  text.Trim(true).Trim(false);
  m_edit->ChangeValue(text);
  for (auto [list, wanted] : {std::pair{m_used, inUsed}, std::pair{m_catalogue, inCatalogue}}) {
    if (!wanted) continue;
    const int at = list->FindString(text, false);
    if (at != wxNOT_FOUND)
      list->SetSelection(at);
    else
      list->SetSelection(wxNOT_FOUND);
  }
}

void Dlg_Material::Accept(int code) {
  if (Parameter* p = FindParameter(m_target)) p->SetText(std::string(m_edit->GetValue().utf8_str()));
  ReleaseParameters(true);
  EndDialogWith(this, code);
}

int32_t RunMaterialDialog(int32_t target) {
  Dlg_Material dialog(MainWindow(), target);
  return EndCode(dialog.ShowModal());
}
