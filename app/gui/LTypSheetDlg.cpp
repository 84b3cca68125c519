#include "app/gui/LTypSheetDlg.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/CPropertySheetPos.h"
#include "app/gui/ModalSheetHost.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "graphics/RasterCanvas.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/vlbox.h>

#include <algorithm>

namespace {

constexpr int kPageTemplates[4] = {1063, 1061, 1062, 1064};
constexpr const char* kPageCaptions[4] = {"Initialisieren", "Laden", "Speichern", "Löschen"};

}  // namespace

// A page's grid: the entry's name and a preview of its pattern, one row
// each, selected rows are those whose entry holds the page's flag.
class LTypGrid : public wxVListBox {
 public:
  LTypGrid(wxWindow* parent, LTypSheet& sheet, LTypPage page)
      : wxVListBox(parent, ToWxId(4267), wxDefaultPosition, wxSize(420, 260), wxLB_MULTIPLE | wxBORDER_SUNKEN),
        m_sheet(sheet),
        m_page(page) {
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { TakeSelection(); });
    Reload();
  }
  // The rows again, with the selection of the entries' flags.
  // Selecting a row makes it the current one and scrolls to it: the current
  // row and the rows shown stay as they were.
  void Reload() {
    int current = wxNOT_FOUND;
    for (size_t row = 0; row < GetItemCount() && current == wxNOT_FOUND; ++row)
      if (IsCurrent(row)) current = static_cast<int>(row);
    const size_t top = GetVisibleRowsBegin();
    const int32_t rows = m_sheet.RowCount(m_page);
    SetItemCount(static_cast<size_t>(rows));
    for (int32_t row = 0; row < rows; ++row) Select(static_cast<size_t>(row), m_sheet.IsSelected(m_page, row));
    DoSetCurrent(current < rows ? current : wxNOT_FOUND);
    if (rows > 0) ScrollToRow(std::min(top, static_cast<size_t>(rows - 1)));
    Refresh();
  }
  void TakeSelection() {
    const int32_t rows = m_sheet.RowCount(m_page);
    for (int32_t row = 0; row < rows; ++row) m_sheet.Select(m_page, row, IsSelected(static_cast<size_t>(row)));
  }

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
    const int32_t row = static_cast<int32_t>(n);
    const bool selected = IsSelected(n);
    dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
    const int nameWidth = rect.width * 2 / 5;
    const wxString name = FromUtf8(tirk::platform::Utf16ToUtf8(m_sheet.RowName(m_page, row)));
    {
      wxDCClipper clip(dc, wxRect(rect.x, rect.y, nameWidth, rect.height));
      dc.DrawText(name, rect.x + 4, rect.y + (rect.height - dc.GetCharHeight()) / 2);
    }
    const LTypTableEntry* entry = m_sheet.Row(m_page, row);
    const int w = rect.width - nameWidth - 8, h = rect.height - 2;
    if (!entry || !entry->muster || w <= 0 || h <= 0) return;
    // The pattern drawn by the program's own output, its ink put on the row.
    RasterCanvas canvas(w, h);
    canvas.Clear(0xFFFFFF);
    entry->muster->DrawPreview(canvas, {0, 0, w, h}, m_sheet.previewLength);
    wxImage image(w, h);
    image.InitAlpha();
    const wxColour ink = dc.GetTextForeground();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        image.SetRGB(x, y, ink.Red(), ink.Green(), ink.Blue());
        image.SetAlpha(x, y, canvas.Pixel(x, y) != 0xFFFFFF ? 255 : 0);
      }
    dc.DrawBitmap(wxBitmap(image), rect.x + nameWidth + 4, rect.y + 1, true);
  }
  // Every row is as high as the font's line and 6 pixels, measured once:
  // the list box asks for every row's height on each change of its rows,
  // and the toolkit makes a widget of its own each time it is asked for
  // the font of a list without one of its own.
  wxCoord OnMeasureItem(size_t) const override {
    if (m_rowHeight == 0) m_rowHeight = GetCharHeight() + 6;
    return m_rowHeight;
  }
  LTypSheet& m_sheet;
  LTypPage m_page;
  mutable wxCoord m_rowHeight = 0;
};

LTypSheetDlg::LTypSheetDlg(wxWindow* parent, LTypSheet& sheet)
    : m_sheet(sheet) {
  Create(parent, ToWxId(1048), FromUtf8(tirk::res::Text(13512)));
  BindPlacement();
  CreateButtons(wxOK | wxCANCEL);
  wxBookCtrlBase* book = GetBookCtrl();
  const char* prompts[4] = {"Setzt die Linientypen 1 bis 32\nauf die Standardwerte.",
                            "Auswahl der zu ladenden Linientypen:", "Auswahl der zu speichernden Linientypen:",
                            "Auswahl der zu löschenden Linientypen:"};
  for (int i = 0; i < 4; ++i) {
    const auto page = static_cast<LTypPage>(i);
    auto* panel = new wxPanel(book, ToWxId(kPageTemplates[i]));
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticText(panel, wxID_ANY, FromUtf8(prompts[i])), 1, wxALIGN_TOP);
    m_buttons[i] = new wxButton(panel, wxID_ANY, FromUtf8(kPageCaptions[i]));
    m_buttons[i]->Bind(wxEVT_BUTTON, [this, page](wxCommandEvent&) { OnPageButton(page); });
    top->Add(m_buttons[i], 0, wxLEFT, 8);
    column->Add(top, 0, wxEXPAND | wxALL, 6);
    if (page != LTypPage::Init) {
      auto* header = new wxBoxSizer(wxHORIZONTAL);
      header->Add(new wxStaticText(panel, wxID_ANY, "Beschreibung"), 2);
      header->Add(new wxStaticText(panel, wxID_ANY, "Darstellung"), 3);
      column->Add(header, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
      m_grids[i] = new LTypGrid(panel, sheet, page);
      column->Add(m_grids[i], 1, wxEXPAND | wxALL, 6);
    }
    panel->SetSizer(column);
    book->AddPage(panel, FromUtf8(kPageCaptions[i]));
  }
  LayoutDialog();
  InitPlacement();
  // Placed under its button of the top bar; the sheet keeps no placement of
  // its own.
  if (auto* frame = dynamic_cast<CMainFrame*>(parent)) frame->PositionDialog(12, this, 1048);
  const int32_t remembered = LTypRememberedPage();
  book->SetSelection(remembered >= 0 && remembered < 4 ? static_cast<size_t>(remembered) : 0);
  EnableButtons();
  Bind(wxEVT_BUTTON, &LTypSheetDlg::OnOk, this, wxID_OK);
}

LTypSheetDlg::~LTypSheetDlg() { LTypRememberedPage() = GetBookCtrl()->GetSelection(); }

void LTypSheetDlg::SelectRow(LTypPage page, int32_t row, bool on) {
  LTypGrid* grid = m_grids[static_cast<int>(page)];
  if (!grid) return;
  grid->Select(static_cast<size_t>(row), on);
  grid->TakeSelection();
}

void LTypSheetDlg::RefreshGrids() {
  for (LTypGrid* grid : m_grids)
    if (grid) grid->Reload();
  EnableButtons();
}

void LTypSheetDlg::EnableButtons() {
  m_buttons[static_cast<int>(LTypPage::Load)]->Enable(m_sheet.RowCount(LTypPage::Load) > 0);
  m_buttons[static_cast<int>(LTypPage::Save)]->Enable(m_sheet.SaveAllowed());
  m_buttons[static_cast<int>(LTypPage::Delete)]->Enable(m_sheet.RowCount(LTypPage::Delete) > 0);
}

void LTypSheetDlg::OnPageButton(LTypPage page) {
  switch (page) {
    case LTypPage::Init: m_sheet.Initialise(); break;
    case LTypPage::Load: m_sheet.Load(); break;
    case LTypPage::Save: m_sheet.Save(); break;
    case LTypPage::Delete: m_sheet.Delete(); break;
  }
  // The other pages follow what the button changed.
  RefreshGrids();
}

void LTypSheetDlg::OnOk(wxCommandEvent& e) {
  m_sheet.Apply();
  e.Skip();  // ends the sheet with OK
}

void InstallLTypSheet(wxWindow* frame) {
  static ModalSheetHost<LTypSheetHost, LTypSheet, LTypSheetDlg> host(frame);
  SetLTypSheetHost(&host);
}
