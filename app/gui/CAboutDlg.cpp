#include "app/gui/CAboutDlg.h"

#include "app/FileVersion.h"
#include "app/Settings.h"
#include "app/gui/COrvApp.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/shell/AboutFigures.h"
#include "resources/StringTable.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
constexpr int kAboutDialog = 100;
constexpr int kFileVersionLabel = 13000;
constexpr int kCaption = 111;
constexpr int kMemoryLabel = 112;
constexpr int kUsedLabel = 113;
constexpr int kSwappedLabel = 114;


// One row: the label, the value (control id) and the unit.
void Row(wxWindow* parent, wxFlexGridSizer* grid, int label, int control, const wxString& value, const wxString& unit) {
  grid->Add(new wxStaticText(parent, wxID_ANY, TableText(label)), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(parent, ToWxId(control), value, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT), 0,
            wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
  grid->Add(new wxStaticText(parent, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL);
}
}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, ToWxId(kAboutDialog), TableText(kCaption) + COrvApp::Title()) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, COrvApp::Title()), 0, wxALL, 10);
  int32_t v[4];
  for (int i = 0; i < 4; ++i) v[i] = kProgramVersionWords[i];
  top->Add(new wxStaticText(this, ToWxId(4389),
                            TableText(kFileVersionLabel) + wxString::Format("%d.%d.%d.%d", v[0], v[1], v[2], v[3])),
           0, wxLEFT | wxRIGHT, 10);
  const AboutFigures figures = KernelAboutFigures();
  auto* grid = new wxFlexGridSizer(3, 4, 8);
  Row(this, grid, kMemoryLabel, 4391, wxString::Format("%d", GetMaxMemoryMiB()), "MB");
  Row(this, grid, kUsedLabel, 4392, wxString::Format("%d", figures.fillPercent), "%");
  Row(this, grid, kSwappedLabel, 4506, wxString::Format("%d", figures.swappedKB), "KBytes");
  top->Add(grid, 0, wxALL, 10);
  top->Add(new wxButton(this, wxID_OK), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  // Closing the window ends the dialog.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_OK); });
}
