#include "params/gui/RgbDialogs.h"

#include "app/gui/WxIds.h"
#include "params/ColourGrid.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "params/gui/WxPicker.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kIdSample = 4365;
constexpr int kIdGrid = 4427;
constexpr int kIdColours = 4369;
constexpr int kSpinIds[3] = {4460, 4461, 4462};
constexpr int kLabelIds[3] = {4440, 4441, 4442};

}  // namespace

Dlg_RGBWahl::Dlg_RGBWahl(wxWindow* parent, int dialogId, const wxString& title)
    : ParamDialog(parent, dialogId, title, true) {
  // After the base has bound the edits to their working copies.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();
    CallAfter([this] { SetupSpins(); });
  });
  Bind(wxEVT_SPIN, &Dlg_RGBWahl::OnSpin, this);
}

wxPanel* Dlg_RGBWahl::MakeSample(wxWindow* parent) {
  m_sample = new wxPanel(parent, ToWxId(kIdSample), wxDefaultPosition, wxSize(60, 30), wxBORDER_SIMPLE);
  m_sample->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(m_sample);
    if (redId == 0 || greenId == 0 || blueId == 0) return;
    const auto part = [this](int32_t id) { return static_cast<unsigned char>(GetParInt(id, 255)); };
    dc.SetBackground(wxBrush(wxColour(part(redId), part(greenId), part(blueId))));
    dc.Clear();
  });
  return m_sample;
}

wxSizer* Dlg_RGBWahl::MakeComponentColumn() {
  auto* fields = new wxFlexGridSizer(3, 4, 4);
  const char* labels[3] = {"Rot:", "Grün:", "Blau:"};
  const int32_t ids[3] = {redId, greenId, blueId};
  for (int i = 0; i < 3; ++i) {
    fields->Add(new wxStaticText(this, ToWxId(kLabelIds[i]), wxString::FromUTF8(labels[i])), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(new wxTextCtrl(this, ToWxId(ids[i]), wxString(), wxDefaultPosition, wxSize(50, -1)));
    fields->Add(new wxSpinButton(this, ToWxId(kSpinIds[i]), wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL));
  }
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(fields);
  column->Add(MakeSample(this), 0, wxTOP, 6);
  column->Add(new wxButton(this, ToWxId(kIdColours), "Farben ..."), 0, wxTOP, 6);
  return column;
}

wxPanel* Dlg_RGBWahl::MakeGrid(wxWindow* parent) {
  m_grid = new wxPanel(parent, ToWxId(kIdGrid), wxDefaultPosition, wxSize(176, 176));
  m_grid->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(m_grid);
    const wxSize size = m_grid->GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, size.x, size.y);
    const auto& grid = ColourGrid();
    for (int c = 0; c < kColourGridSide; ++c)
      for (int r = 0; r < kColourGridSide; ++r) {
        const GridColour& g = grid[static_cast<std::size_t>(kColourGridSide * c + r)];
        const int x0 = c * size.x / kColourGridSide, x1 = (c + 1) * size.x / kColourGridSide;
        const int y0 = r * size.y / kColourGridSide, y1 = (r + 1) * size.y / kColourGridSide;
        dc.SetBrush(wxBrush(wxColour(g.red, g.green, g.blue)));
        dc.DrawRectangle(x0, y0, x1 - x0, y1 - y0);
      }
  });
  m_grid->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    GridButtonDown(e.GetX(), e.GetY());
    e.Skip();
  });
  m_grid->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    GridButtonUp(e.GetX(), e.GetY());
    e.Skip();
  });
  return m_grid;
}

void Dlg_RGBWahl::SetupSpins() {
  m_spins.clear();
  m_gridPressed = false;
  const int32_t ids[3] = {redId, greenId, blueId};
  for (int i = 0; i < 3; ++i) {
    auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(ToWxId(kSpinIds[i])));
    if (!spin || ids[i] == 0 || !FindWindow(ToWxId(ids[i]))) continue;
    int32_t minimum = 0, maximum = 0;
    if (const Parameter* p = FindParameter(ids[i])) p->GetIntRange(minimum, maximum);
    spin->SetRange(minimum, maximum);
    spin->SetValue(GetParInt(ids[i], 0));
    m_spins.push_back({kSpinIds[i], ids[i], minimum, maximum});
  }
  if (wxWindow* button = FindWindow(ToWxId(kIdColours)))
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColours(); });
}

void Dlg_RGBWahl::UpdateSpins() {
  for (const Spin& s : m_spins)
    if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(ToWxId(s.spinId)))) spin->SetValue(GetParInt(s.paramId, 0));
}

void Dlg_RGBWahl::RedrawSample() {
  if (m_sample) m_sample->Refresh();
}

void Dlg_RGBWahl::OnParamChanged(int32_t id) {
  ParamDialog::OnParamChanged(id);
  if (id == 0 || (id != redId && id != greenId && id != blueId)) return;
  UpdateSpins();
  RedrawSample();
}

void Dlg_RGBWahl::OnSpin(wxSpinEvent& e) {
  const int32_t id = FromWxId(e.GetId());
  for (const Spin& s : m_spins) {
    if (s.spinId != id) continue;
    SetParInt(s.paramId, e.GetPosition());
    OnParamChanged(s.paramId);
  }
  e.Skip();
}

void Dlg_RGBWahl::GridButtonDown(int32_t x, int32_t y) {
  int32_t column = 0, row = 0;
  const wxSize size = m_grid ? m_grid->GetClientSize() : wxSize();
  m_gridPressed = m_grid && m_grid->IsShown() && ColourGridCellAt(0, 0, size.x, size.y, x, y, column, row);
}

void Dlg_RGBWahl::GridButtonUp(int32_t x, int32_t y) {
  int32_t column = 0, row = 0;
  const wxSize size = m_grid ? m_grid->GetClientSize() : wxSize();
  if (m_grid && m_grid->IsShown() && m_gridPressed && ColourGridCellAt(0, 0, size.x, size.y, x, y, column, row)) {
    const GridColour& g = ColourGrid()[static_cast<std::size_t>(kColourGridSide * column + row)];
    SetParInt(redId, g.red);
    SetParInt(greenId, g.green);
    SetParInt(blueId, g.blue);
    UpdateSpins();
    RedrawSample();
  }
  m_gridPressed = false;
}

void Dlg_RGBWahl::OnColours() {
  wxColourData data;
  data.SetColour(wxColour(static_cast<unsigned char>(GetParInt(redId, 0)),
                          static_cast<unsigned char>(GetParInt(greenId, 0)),
                          static_cast<unsigned char>(GetParInt(blueId, 0))));
  data.SetChooseFull(true);
  wxColourDialog dialog(this, &data);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxColour c = dialog.GetColourData().GetColour();
  SetParInt(redId, c.Red());
  SetParInt(greenId, c.Green());
  SetParInt(blueId, c.Blue());
  UpdateSpins();
  RedrawSample();
}

void Dlg_RGBWahl::EnableColourControls(int enable) {
  const bool on = enable != 0;
  for (int id : {kIdSample, kIdColours, kLabelIds[0], kLabelIds[1], kLabelIds[2], kSpinIds[0], kSpinIds[1],
                 kSpinIds[2], static_cast<int>(redId), static_cast<int>(greenId), static_cast<int>(blueId)})
    if (id != 0) EnableDlgItem(id, on);
  if (m_grid) m_grid->Show(on);
}

Dlg_RgbPar::Dlg_RgbPar(wxWindow* parent) : Dlg_RGBWahl(parent, 1709, "Farbwahl") {
  redId = redTargetId = 5812;
  greenId = greenTargetId = 5813;
  blueId = blueTargetId = 5814;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(MakeComponentColumn(), 0, wxALL, 8);
  row->Add(MakeGrid(this), 0, wxALL, 8);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(row);
  column->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
}

void Dlg_RGBWahl::OnOkApplied() {
  const int32_t pairs[3][2] = {{redTargetId, redId}, {greenTargetId, greenId}, {blueTargetId, blueId}};
  for (const auto& p : pairs)
    if (p[0] != 0 && p[1] != 0 && p[0] != p[1]) ::SetParInt(p[0], ::ParInt(p[1]));
}


namespace {

constexpr int32_t kCutLineColour = 5302;
constexpr int32_t kCutLineType = 5303;
constexpr int32_t kCutFaceColour[3] = {5304, 5305, 5306};
constexpr int32_t kComponents[3] = {5812, 5813, 5814};

}  // namespace

Dlg_GeschossDarstellung::Dlg_GeschossDarstellung(wxWindow* parent)
    : Dlg_RGBWahl(parent, 1097, wxString::FromUTF8("Geschossdarstellung")) {
  redId = kComponents[0];
  greenId = kComponents[1];
  blueId = kComponents[2];
  redTargetId = kCutFaceColour[0];
  greenTargetId = kCutFaceColour[1];
  blueTargetId = kCutFaceColour[2];
  // The components start from the cut-face colour; the binding at the
  // dialog's initialisation copies them.
  for (int i = 0; i < 3; ++i) ::SetParInt(kComponents[i], ::ParInt(kCutFaceColour[i]));

  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* lines = new wxStaticBoxSizer(wxVERTICAL, this, "SchnittLinien");
  auto* lineGrid = new wxFlexGridSizer(2, 4, 4);
  lineGrid->Add(new wxStaticText(lines->GetStaticBox(), wxID_ANY, "Farbe:"), 0, wxALIGN_CENTER_VERTICAL);
  lineGrid->Add(new WxPickerButton(this, ToWxId(kCutLineColour)));
  lineGrid->Add(new wxStaticText(lines->GetStaticBox(), wxID_ANY, "Linientyp:"), 0, wxALIGN_CENTER_VERTICAL);
  lineGrid->Add(new WxPickerButton(this, ToWxId(kCutLineType)));
  lines->Add(lineGrid, 0, wxALL, 4);
  column->Add(lines, 0, wxEXPAND | wxALL, 8);

  auto* faces = new wxStaticBoxSizer(wxHORIZONTAL, this, wxString::FromUTF8("Schnittflächen im Rendermodus"));
  faces->Add(MakeComponentColumn(), 0, wxALL, 4);
  faces->Add(MakeGrid(this), 0, wxALL, 4);
  column->Add(faces, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  column->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
}
