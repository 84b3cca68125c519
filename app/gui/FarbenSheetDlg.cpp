#include "app/gui/FarbenSheetDlg.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/CPropertySheetPos.h"
#include "app/gui/ModalSheetHost.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/shell/OrvEingabe.h"
#include "commands/FarbenCommands.h"
#include "graphics/DcOutput.h"
#include "params/ParamBinding.h"
#include "params/gui/ParamDialog.h"
#include "params/ParamRegistry.h"
#include "params/gui/WxParamControl.h"
#include "params/gui/WxPicker.h"
#include "resources/StringTable.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/colordlg.h>
#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/propdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/vlbox.h>

#include <memory>
#include <vector>

namespace {

constexpr int kIdLoadScheme = 4355;
constexpr int kIdSaveScheme = 4356;
constexpr int kIdTakeEntry = 4354;
constexpr int kIdList = 4363;
constexpr int kIdReplaceEntry = 4364;
constexpr int kIdSample = 4365;
constexpr int kIdRed = 4366;
constexpr int kIdChoose = 4369;
constexpr int kCommandRedraw = 1017;
constexpr int kKindColour = 6;


wxColour ToWx(const CurrentColour& c) {
  return wxColour(static_cast<unsigned char>(c.red), static_cast<unsigned char>(c.green),
                  static_cast<unsigned char>(c.blue));
}

// The palette list: per entry its number, red, green and blue right-aligned
// in four columns and a swatch in the fifth.
class PaletteList : public wxVListBox {
 public:
  PaletteList(wxWindow* parent, FarbenSheet& sheet)
      : wxVListBox(parent, ToWxId(kIdList), wxDefaultPosition, wxSize(-1, 220)), m_sheet(sheet) {
    SetItemCount(static_cast<size_t>(sheet.RowCount()));
    // Five columns, each wide enough for "255:" and a blank before it, and
    // the scroll bar: the numbers of an entry never run together.
    const int column = GetTextExtent("255:").x + GetCharWidth();
    SetMinSize(wxSize(5 * column + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 4, 220));
  }

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
    const bool selected = IsSelected(n);
    const wxColour fg = wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT);
    const PaletteEntry& e = m_sheet.work.entries[n];
    const int column = rect.width / 5;
    const wxString texts[4] = {wxString::Format("%d:", static_cast<int>(n)), wxString::Format("%d", e.red),
                               wxString::Format("%d", e.green), wxString::Format("%d", e.blue)};
    dc.SetTextForeground(fg);
    for (int i = 0; i < 4; ++i) {
      const wxRect cell(rect.x + i * column, rect.y, column, rect.height);
      wxDCClipper clip(dc, cell);
      const wxSize size = dc.GetTextExtent(texts[i]);
      dc.DrawText(texts[i], cell.GetRight() - size.x, cell.y + (cell.height - size.y) / 2);
    }
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(e.red, e.green, e.blue)));
    dc.DrawRectangle(rect.x + 4 * column + 4, rect.y + 1, column - 5, rect.height - 2);
  }
  // Measured once (the list box asks for every row's height on each change
  // of its rows; the font's height costs the toolkit a widget each time).
  wxCoord OnMeasureItem(size_t) const override {
    if (m_rowHeight == 0) m_rowHeight = GetCharHeight() + 4;
    return m_rowHeight;
  }
  FarbenSheet& m_sheet;
  mutable wxCoord m_rowHeight = 0;
};

class FarbenSheetDlg : public CPropertySheetPos {
 public:
  FarbenSheetDlg(wxWindow* parent, FarbenSheet& sheet) : m_sheet(sheet), m_binding(true) {
    Create(parent, ToWxId(1047), TableText(13409));
    BindPlacement();
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = GetBookCtrl();
    book->AddPage(MakeGeneralPage(book), "Allgemeines");
    book->AddPage(MakeDrawingPage(book), "Zeichnung");
    LayoutDialog();
    InitPlacement();
    // The sheet keeps no placement of its own: it opens under its button of
    // the top bar.
    if (auto* frame = dynamic_cast<CMainFrame*>(parent)) frame->PositionDialog(12, this, 1047);
    const int page = FarbenRememberedPage();
    book->SetSelection(page >= 0 && page < 2 ? static_cast<size_t>(page) : 1);
    EnableSaving();
    Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
      EnableSaving();
      e.Skip();
    });
    Bind(wxEVT_BUTTON, &FarbenSheetDlg::OnOk, this, wxID_OK);
  }
  ~FarbenSheetDlg() override {
    FarbenRememberedPage() = GetBookCtrl()->GetSelection();
    ReleaseChildControls(m_binding, m_controls, false);
  }

 private:
  wxWindow* MakeGeneralPage(wxWindow* book) {
    auto* page = new wxPanel(book, ToWxId(1648));
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    auto add = [&](wxWindow* label, int id) {
      grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(new WxPickerButton(page, ToWxId(id), wxString(), wxDefaultPosition, wxDefaultSize));
    };
    add(new wxStaticText(page, wxID_ANY, "Cursorfarbe:"), 5680);
    add(new wxStaticText(page, wxID_ANY, "Markierfarbe:"), 5679);
    add(new wxCheckBox(page, ToWxId(5999), "Farbe gesperrte Ebenen"), 5978);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 0, wxALL, 10);
    page->SetSizer(outer);
    // The page's controls edit copies of their parameters until OK.
    BindChildControls(*page, m_binding, m_controls);
    return page;
  }

  wxWindow* MakeDrawingPage(wxWindow* book) {
    auto* page = new wxPanel(book, ToWxId(1649));
    m_sheet.OpenDrawingPage();
    m_list = new PaletteList(page, m_sheet);
    auto* right = new wxBoxSizer(wxVERTICAL);
    auto button = [&](int id, const wxString& text, void (FarbenSheetDlg::*handler)()) {
      auto* b = new wxButton(page, ToWxId(id), text);
      b->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
      right->Add(b, 0, wxEXPAND | wxBOTTOM, 4);
    };
    button(kIdLoadScheme, "Schema laden ...", &FarbenSheetDlg::OnLoadScheme);
    button(kIdSaveScheme, "Schema speichern...", &FarbenSheetDlg::OnSaveScheme);
    button(kIdTakeEntry, "Aktuelle übernehmen", &FarbenSheetDlg::OnTakeEntry);
    button(kIdReplaceEntry, "Aktuelle Ersetzen", &FarbenSheetDlg::OnReplaceEntry);
    m_sample = new wxPanel(page, ToWxId(kIdSample), wxDefaultPosition, wxSize(60, 24), wxBORDER_SIMPLE);
    m_sample->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(m_sample);
      dc.SetBackground(wxBrush(ToWx(FarbenCurrentColour())));
      dc.Clear();
    });
    auto* components = new wxFlexGridSizer(2, 4, 4);
    const char* labels[3] = {"Rot:", "Grün:", "Blau:"};
    for (int i = 0; i < 3; ++i) {
      components->Add(new wxStaticText(page, wxID_ANY, labels[i]), 0, wxALIGN_CENTER_VERTICAL);
      m_edits[i] = new wxTextCtrl(page, ToWxId(kIdRed + i), wxString(), wxDefaultPosition, wxSize(50, -1));
      m_edits[i]->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) { OnComponentChanged(i); });
      components->Add(m_edits[i]);
    }
    right->Add(new wxStaticText(page, wxID_ANY, "Farbe"));
    right->Add(m_sample, 0, wxBOTTOM, 4);
    right->Add(components, 0, wxBOTTOM, 4);
    button(kIdChoose, "Auswahl ...", &FarbenSheetDlg::OnChooseColour);
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnTakeEntry(); });
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_list, 1, wxEXPAND | wxALL, 6);
    row->Add(right, 0, wxALL, 6);
    page->SetSizer(row);
    ShowCurrentColour();
    return page;
  }

  void EnableSaving() {
    const bool allowed = m_sheet.SaveAllowed();
    if (wxWindow* w = FindWindow(ToWxId(kIdSaveScheme))) w->Enable(allowed);
    if (wxWindow* w = FindWindow(ToWxId(kIdReplaceEntry))) w->Enable(allowed);
  }

  void ShowCurrentColour() {
    const CurrentColour& c = FarbenCurrentColour();
    const int parts[3] = {c.red, c.green, c.blue};
    m_showing = true;
    for (int i = 0; i < 3; ++i) m_edits[i]->ChangeValue(wxString::Format("%d", parts[i]));
    m_showing = false;
    m_sample->Refresh();
  }

  int Selected() const { return m_list->GetSelection(); }

  void OnLoadScheme() {
    wxArrayString names;
    for (int32_t id : kSchemeNames) names.Add(TableText(id));
    wxSingleChoiceDialog dialog(this, "Schema:", "Farbschema", names);
    if (dialog.ShowModal() != wxID_OK || dialog.GetSelection() < 0) return;
    m_sheet.LoadScheme(dialog.GetSelection());
    m_list->Refresh();
  }
  void OnSaveScheme() { m_sheet.SaveScheme(); }
  void OnTakeEntry() {
    m_sheet.TakeEntry(Selected());
    ShowCurrentColour();
  }
  void OnReplaceEntry() {
    m_sheet.ReplaceEntry(Selected());
    m_list->Refresh();
  }
  void OnComponentChanged(int component) {
    if (m_showing) return;
    const wxString shown = FromUtf8(m_sheet.ComponentChanged(component, m_edits[component]->GetValue().utf8_string()));
    // A refused text gives way to the component it leaves unchanged.
    if (shown != m_edits[component]->GetValue()) {
      m_showing = true;
      m_edits[component]->ChangeValue(shown);
      m_showing = false;
    }
    m_sample->Refresh();
  }
  void OnChooseColour() {
    wxColourData data;
    data.SetColour(ToWx(FarbenCurrentColour()));
    data.SetChooseFull(true);
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() != wxID_OK) return;
    const wxColour c = dialog.GetColourData().GetColour();
    FarbenCurrentColour() = {c.Red(), c.Green(), c.Blue()};
    ShowCurrentColour();
  }

  void OnOk(wxCommandEvent& e) {
    // "Allgemeines": the parameters, then the settings files.
    ReleaseChildControls(m_binding, m_controls, true);
    const bool redraw = FarbenSheet::ApplyGeneralPage();
    OrvEingabe* view = GetActiveView();
    if (view) view->ApplyCursorColour();
    if (redraw && view) view->PostCommand(kCommandRedraw);
    // "Zeichnung": the working palette onto the screen.
    if (view) {
      RGBQUAD entries[256];
      for (int i = 0; i < 256; ++i) {
        const PaletteEntry& p = m_sheet.work.entries[static_cast<std::size_t>(i)];
        entries[i] = RGBQUAD{p.blue, p.green, p.red, 0};
      }
      view->ApplyPalette(entries);
      view->Redraw();
    }
    RefreshParametersOfKind(kKindColour);
    e.Skip();
  }

  FarbenSheet& m_sheet;
  ParamBinding m_binding;
  std::vector<std::unique_ptr<WxParamControl>> m_controls;
  PaletteList* m_list = nullptr;
  wxPanel* m_sample = nullptr;
  wxTextCtrl* m_edits[3] = {};
  bool m_showing = false;
};

// The screen's palette, for the scheme "in use".
int ReadScreenPalette(PaletteEntry* entries, int capacity) {
  const RasterCanvas::Palette* palette = DcOutput::AcquireOutputPalette();
  const int n = std::min(capacity, 256);
  for (int i = 0; i < n; ++i)
    entries[i] = {palette->entries[i].rgbRed, palette->entries[i].rgbGreen, palette->entries[i].rgbBlue, 0};
  DcOutput::ReleaseOutputPalette();
  return n;
}

}  // namespace

wxPropertySheetDialog* MakeFarbenSheetDlg(wxWindow* parent, FarbenSheet& sheet) {
  return new FarbenSheetDlg(parent, sheet);
}

void InstallFarbenSheet(wxWindow* frame) {
  static ModalSheetHost<FarbenSheetHost, FarbenSheet, FarbenSheetDlg> host(frame);
  SetFarbenSheetHost(&host);
  SetActivePaletteReader(&ReadScreenPalette);
}
