#include "app/gui/grid/LayerCopyDialog.h"

#include "app/gui/WxIds.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kTemplate = 1724;

struct Row {
  int32_t id;
  const char* label;
};
constexpr Row kRows[] = {{5981, "Präfix Alt"},
                         {5982, "Präfix Neu"},
                         {5983, "Suffix Alt"},
                         {5984, "Suffix Neu"},
                         {5985, "Neue Nummer relativ"}};

}  // namespace

Dlg_Ebenen_Copy::Dlg_Ebenen_Copy(wxWindow* parent) : ParamDialog(parent, kTemplate, "Ebenen kopieren", true) {
  auto* grid = new wxFlexGridSizer(2, 4, 8);
  grid->AddGrowableCol(1);
  for (const Row& row : kRows) {
    grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(row.label)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, ToWxId(row.id), wxEmptyString, wxDefaultPosition, wxSize(160, -1)), 1, wxEXPAND);
  }
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 1, wxEXPAND | wxALL, 8);
  column->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
}
