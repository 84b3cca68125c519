#include "app/gui/dxf/Dlg_DxfinMapping.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "commands/dxf/DxfInput.h"

#include <wx/button.h>
#include <wx/stattext.h>

namespace {

constexpr int kTemplate = 1651;
constexpr int kLineTypeGrid = 4370, kFontGrid = 4371, kColourGrid = 4372;
constexpr int kPositionCode = 5;

// A cell that reads as a decimal integer, else false.
bool ReadNumber(const wxString& text, int32_t& number) {
  long value = 0;
  const wxString t = text.Strip(wxString::both);
  if (t.empty() || !t.ToLong(&value) || value < INT32_MIN || value > INT32_MAX) return false;
  number = static_cast<int32_t>(value);
  return true;
}

wxString FromUtf16(const std::u16string& s) {
  wxString out;
  for (char16_t c : s) out += wxUniChar(static_cast<unsigned>(c));
  return out;
}

wxWindow* g_frame = nullptr;

}  // namespace

Dlg_DxfinMapping::XGridLTypen::XGridLTypen(wxWindow* parent, int id, const wxSize& size)
    : XGridWnd(parent, ToWxId(id), "DXF|Tirk", size) {}

void Dlg_DxfinMapping::XGridLTypen::SetupColumns() {
  m_stretchColumn = 1;
  SetColumnStyle(1, true, wxALIGN_LEFT, 0);
  SetColumnStyle(2, false, wxALIGN_RIGHT, 6);
  SetColLabelSize(GetDefaultRowSize());
  EnsureCurrentCell();
}

void Dlg_DxfinMapping::XGridLTypen::FitColumnWidths() {
  if (GetNumberCols() < 2) return;
  SetColSize(1, std::max(20, GetGridWindow()->GetClientSize().GetWidth() / 4));
  XGridWnd::FitColumnWidths();
}

wxString Dlg_DxfinMapping::XGridLTypen::GetCellText(int row, int col) const {
  return FromUtf16(DxfInput::GetLTypeCell(row - 1, col));
}

bool Dlg_DxfinMapping::XGridLTypen::SetCellText(int row, int col, const wxString& text) {
  int32_t number = 0;
  if (col == 2 && ReadNumber(text, number)) DxfInput::SetLTypeRow(row - 1, number);
  return true;
}

wxString Dlg_DxfinMapping::XGridFonts::GetCellText(int row, int col) const {
  return FromUtf16(DxfInput::GetStyleCell(row - 1, col));
}

bool Dlg_DxfinMapping::XGridFonts::SetCellText(int row, int col, const wxString& text) {
  int32_t number = 0;
  if (col == 2 && ReadNumber(text, number)) DxfInput::SetStyleRow(row - 1, number);
  return true;
}

Dlg_DxfinMapping::XGridFarben::XGridFarben(wxWindow* parent, int id, const wxSize& size)
    : XGridWnd(parent, ToWxId(id), "DXF|Tirk", size) {}

void Dlg_DxfinMapping::XGridFarben::SetupColumns() {
  m_stretchColumn = -1;
  SetColumnStyle(1, true, wxALIGN_RIGHT, 0);
  SetColumnStyle(2, false, wxALIGN_RIGHT, 3);
  SetColLabelSize(GetDefaultRowSize());
  EnsureCurrentCell();
}

wxString Dlg_DxfinMapping::XGridFarben::GetCellText(int row, int col) const {
  int32_t dxf = 0, program = 0;
  DxfInput::GetColourRow(row - 1, dxf, program);
  return wxString::Format("%d", col == 1 ? dxf : program);
}

bool Dlg_DxfinMapping::XGridFarben::SetCellText(int row, int col, const wxString& text) {
  int32_t number = 0;
  if (col == 2 && ReadNumber(text, number)) DxfInput::SetColourRow(row - 1, number);
  return true;
}

Dlg_DxfinMapping::Dlg_DxfinMapping(wxWindow* parent)
    : wxDialog(parent, ToWxId(kTemplate), FromUtf8("DXF-Import")) {
  // The places of the template, in dialog units.
  auto at = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto size = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  SetClientSize(size(220, 247));
  new wxStaticText(this, wxID_ANY, FromUtf8("Linientypen:"), at(4, 4), size(41, 8));
  m_lineTypes = new XGridLTypen(this, kLineTypeGrid, size(131, 108));
  m_lineTypes->Move(at(4, 14));
  new wxStaticText(this, wxID_ANY, FromUtf8("Schriftarten:"), at(4, 127), size(42, 8));
  m_fonts = new XGridFonts(this, kFontGrid, size(131, 104));
  m_fonts->Move(at(4, 137));
  new wxStaticText(this, wxID_ANY, FromUtf8("Farben:"), at(140, 4), size(26, 8));
  m_colours = new XGridFarben(this, kColourGrid, size(76, 179));
  m_colours->Move(at(139, 15));
  auto* next = new wxButton(this, wxID_OK, FromUtf8("&Weiter"), at(148, 201), size(58, 14));
  new wxButton(this, wxID_CANCEL, FromUtf8("&Abbrechen"), at(148, 221), size(58, 14));
  next->SetDefault();
  m_lineTypes->InitGrid(DxfInput::LTypeRowCount(), 2);
  m_fonts->InitGrid(DxfInput::StyleRowCount(), 2);
  m_colours->InitGrid(DxfInput::ColourRowCount(), 2);
  // A cell still being edited is taken as "Weiter" leaves.
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent& e) {
        for (XGridWnd* grid : {static_cast<XGridWnd*>(m_lineTypes), static_cast<XGridWnd*>(m_fonts),
                               static_cast<XGridWnd*>(m_colours)})
          if (grid->IsCellEditControlEnabled()) grid->SaveEditControlValue();
        e.Skip();
      },
      wxID_OK);
  if (auto* frame = dynamic_cast<CMainFrame*>(parent)) frame->PositionDialog(kPositionCode, this, kTemplate);
}

void InstallDxfMappingDialog(wxWindow* frame) {
  g_frame = frame;
  DxfInput::SetMappingDialog([]() -> int {
    Dlg_DxfinMapping dialog(g_frame);
    return dialog.ShowModal() == wxID_OK ? 1 : 0;
  });
}
