#include "app/gui/info/InfoDialogs.h"

#include <cstdio>
#include <vector>

#include "app/gui/CMainFrame.h"
#include "app/gui/HeldParamDialog.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/MainWindow.h"
#include "app/gui/WxIds.h"
#include "commands/CommandManager.h"
#include "commands/GraphikInput.h"
#include "params/gui/ParamDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/vlbox.h>

namespace {

constexpr int kTemplate = 1665;
constexpr int kList = 4413;
constexpr int kPickX = 4414;
constexpr int kPickY = 4415;
constexpr int kCommandKind = 3;
constexpr int kPositionTopCentre = 6;

// The lines: the caption left in grey, the value right-aligned 2 pixels
// from the right edge; a value that does not fit beside the caption starts
// after it and is cut with an ellipsis.
class InfoList : public wxVListBox {
 public:
  InfoList(wxWindow* parent, int id) : wxVListBox(parent, id, wxDefaultPosition, wxSize(320, 360)) {}

  void SetLines(std::vector<wxString> captions, std::vector<wxString> values) {
    m_captions = std::move(captions);
    m_values = std::move(values);
    SetItemCount(m_captions.size());
    Refresh();
  }

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
    const wxString& caption = m_captions[n];
    const wxString& value = m_values[n];
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    const wxSize captionSize = dc.GetTextExtent(caption);
    dc.DrawText(caption, rect.x, rect.y + (rect.height - captionSize.y) / 2);
    if (value.empty()) return;
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    const wxSize valueSize = dc.GetTextExtent(value);
    const int left = rect.x + captionSize.x + 2, right = rect.GetRight() - 4;
    if (rect.GetRight() - 2 - valueSize.x >= left) {
      dc.DrawText(value, rect.GetRight() - 2 - valueSize.x, rect.y + (rect.height - valueSize.y) / 2);
      return;
    }
    const wxString cut = wxControl::Ellipsize(value, dc, wxELLIPSIZE_END, std::max(right - left, 0));
    dc.DrawText(cut, left, rect.y + (rect.height - valueSize.y) / 2);
  }
  // Measured once (the list box asks for every row's height on each change
  // of its rows; the font's height costs the toolkit a widget each time).
  wxCoord OnMeasureItem(size_t) const override {
    if (m_rowHeight == 0) m_rowHeight = GetCharHeight() + 4;
    return m_rowHeight;
  }

  std::vector<wxString> m_captions, m_values;
  mutable wxCoord m_rowHeight = 0;
};

class Dlg_InfoWindow : public ParamDialog {
 public:
  Dlg_InfoWindow(wxWindow* parent, GraphikInput& view)
      : ParamDialog(parent, kTemplate, "Information", false, false, wxRESIZE_BORDER), m_view(view) {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    m_list = new InfoList(this, ToWxId(kList));
    rows->Add(m_list, 1, wxEXPAND | wxALL, 4);
    auto* pick = new wxFlexGridSizer(4, 4, 4);
    pick->Add(new wxStaticText(this, wxID_ANY, "X:"), 0, wxALIGN_CENTER_VERTICAL);
    m_x = new wxTextCtrl(this, ToWxId(kPickX), wxEmptyString, wxDefaultPosition, wxSize(110, -1), wxTE_READONLY);
    pick->Add(m_x);
    pick->Add(new wxStaticText(this, wxID_ANY, "Y:"), 0, wxALIGN_CENTER_VERTICAL);
    m_y = new wxTextCtrl(this, ToWxId(kPickY), wxEmptyString, wxDefaultPosition, wxSize(110, -1), wxTE_READONLY);
    pick->Add(m_y);
    rows->Add(pick, 0, wxALL, 4);
    rows->Add(new wxButton(this, wxID_CANCEL, "Schließen"), 0, wxALIGN_RIGHT | wxALL, 4);
    SetSizerAndFit(rows);
    SetMinSize(GetSize());  // resizable, never below its first size
    Bind(wxEVT_INIT_DIALOG, &Dlg_InfoWindow::OnInitDialog, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndCommand(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndCommand(); });
  }

  void ShowLines(const Dlg_Info& lines) {
    std::vector<wxString> captions, values;
    for (int32_t i = 0; i < lines.lineCount; ++i) {
      captions.push_back(WxFromU16(lines.infoCaptions[static_cast<std::size_t>(i)]));
      values.push_back(WxFromU16(lines.infoValues[static_cast<std::size_t>(i)]));
    }
    m_list->SetLines(std::move(captions), std::move(values));
    char text[64];
    std::snprintf(text, sizeof text, "%.6lf", lines.pickX);
    m_x->ChangeValue(lines.lineCount > 0 ? wxString(text) : wxString());
    std::snprintf(text, sizeof text, "%.6lf", lines.pickY);
    m_y->ChangeValue(lines.lineCount > 0 ? wxString(text) : wxString());
  }

 private:
  void OnInitDialog(wxInitDialogEvent& e) {
    e.Skip();
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParent()))
      frame->PositionDialog(kPositionTopCentre, this, kTemplate);
  }
  // Closing ends the command, whose end takes the dialog down.
  void EndCommand() {
    CallAfter([&view = m_view] { view.Manager().EndBelowKind(view, kCommandKind, 1); });
  }

  GraphikInput& m_view;
  InfoList* m_list = nullptr;
  wxTextCtrl* m_x = nullptr;
  wxTextCtrl* m_y = nullptr;
};

class WxInfoDialog : public InfoDialog, private HeldParamDialog<Dlg_InfoWindow> {
 public:
  using HeldParamDialog::HeldParamDialog;
  void Show(const Dlg_Info& lines) override {
    if (m_dialog) m_dialog->ShowLines(lines);
  }
};

}  // namespace

std::unique_ptr<InfoDialog> WxInfoDialogHost::Open(GraphikInput& view) {
  wxWindow* frame = MainWindow();
  auto* dialog = new Dlg_InfoWindow(frame, view);
  dialog->Show();
  return std::make_unique<WxInfoDialog>(dialog);
}
