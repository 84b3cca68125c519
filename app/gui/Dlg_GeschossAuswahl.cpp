#include "app/gui/Dlg_GeschossAuswahl.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <stdexcept>
#include <vector>

#include "app/Settings.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/RuntimeMenus.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "commands/Cmd_GeschossAuswahl.h"
#include "model/AGeschossTabelle.h"
#include "model/AGeschossVerwaltung.h"
#include "model/LayerText.h"
#include "resources/StringTable.h"

namespace {

constexpr int kTemplate = 1095;
constexpr int kListId = 4020;
constexpr int kTypedId = 4021;
constexpr int kFloorPlanId = 4022;
constexpr const char* kAutoFloorPlan = "GeschossAutoGrundriss";

// The storey indices in the order the list shows them: "Alles" first, then
// the storeys as the storey grid lists them.
std::vector<int32_t> ListedStoreys(const AGeschossTabelle& table) {
  std::vector<int32_t> order{0};
  const int32_t count = table.GetCount();
  const bool descending = IsFloorSortingReversed();
  for (int32_t k = 1; k < count; ++k) order.push_back(descending ? count - k : k);
  return order;
}

}  // namespace

Dlg_GeschossAuswahl::Dlg_GeschossAuswahl(wxWindow* parent, const AGeschossTabelle& table)
    : EnterDialog(parent, kTemplate, FromUtf8("Geschossauswahl"), true), m_table(table) {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListCtrl(this, ToWxId(kListId), wxDefaultPosition, wxSize(280, 220),
                          wxLC_REPORT | wxLC_SINGLE_SEL);
  m_list->AppendColumn(FromUtf8(tirk::res::Text(13452)), wxLIST_FORMAT_RIGHT, 60);
  m_list->AppendColumn(FromUtf8(tirk::res::Text(13453)), wxLIST_FORMAT_LEFT, 200);
  const std::vector<int32_t> order = ListedStoreys(table);
  for (std::size_t row = 0; row < order.size(); ++row) {
    const int32_t k = order[row];
    const long item = m_list->InsertItem(static_cast<long>(row), k == 0 ? wxString() : WxFromU16(tirk::model::NumberText(table.GetNumber(k))));
    m_list->SetItem(item, 1, WxFromU16(table.GetStoreyName(k)));
    m_list->SetItemData(item, k);
    if (k == table.GetCurrent()) {
      m_list->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      m_list->EnsureVisible(item);
    }
  }
  rows->Add(m_list, 1, wxEXPAND | wxALL, 6);
  auto* typedRow = new wxBoxSizer(wxHORIZONTAL);
  typedRow->Add(new wxStaticText(this, wxID_ANY, FromUtf8("Geschoss:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_typed = new wxTextCtrl(this, ToWxId(kTypedId), wxEmptyString, wxDefaultPosition, wxSize(120, -1));
  typedRow->Add(m_typed, 1);
  rows->Add(typedRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  m_floorPlan = new wxCheckBox(this, ToWxId(kFloorPlanId),
                               FromUtf8("Automatischer Wechsel in die\nTransformation Grundriss"));
  m_floorPlan->SetValue(IniReadEinstellungenInt(kAutoFloorPlan, 0) == 1);
  rows->Add(m_floorPlan, 0, wxALL, 6);
  rows->Add(OkCancel(this, "&OK", "&Abbrechen"), 0, wxALIGN_RIGHT);
  SetSizerAndFit(rows);
  SetPlacementKey(kTemplate, false);
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    if (Validate() && TransferDataFromWindow()) EndModal(wxID_OK);
  });
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
    e.Skip();
    RestorePlacement();
    m_typed->SetFocus();
  });
}

bool Dlg_GeschossAuswahl::TransferDataFromWindow() {
  wxString typed = m_typed->GetValue();
  typed.Trim(true).Trim(false);
  int32_t chosen = -1;
  if (!typed.empty()) {
    chosen = m_table.FindByText(WxToU16(typed).c_str());
    if (chosen < 0) {
      // No such storey: the dialog stays open on the field.
      wxBell();
      m_typed->SelectAll();
      m_typed->SetFocus();
      return false;
    }
  } else {
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (item < 0) return false;
    chosen = static_cast<int32_t>(m_list->GetItemData(item));
  }
  m_chosen = chosen;
  const int32_t autoFloorPlan = m_floorPlan->GetValue() ? 1 : 0;
  if (autoFloorPlan != IniReadEinstellungenInt(kAutoFloorPlan, 0)) IniWriteEinstellungenInt(kAutoFloorPlan, autoFloorPlan);
  SavePlacement();
  return true;
}

namespace {

class WxStoreySelectionHost : public StoreySelectionHost {
 public:
  explicit WxStoreySelectionHost(wxWindow* frame) : m_frame(frame) {}
  int32_t ChooseStorey(const AGeschossTabelle& table) override {
    Dlg_GeschossAuswahl dialog(m_frame, table);
    return dialog.ShowModal() == wxID_OK ? dialog.Chosen() : -1;
  }
  void StoreyChanged() override { UpdateMenuTitles(dynamic_cast<wxFrame*>(m_frame)); }

 private:
  wxWindow* m_frame;
};

}  // namespace

void InstallStoreySelection(wxWindow* frame) {
  static WxStoreySelectionHost* host = nullptr;
  delete host;
  host = new WxStoreySelectionHost(frame);
  SetStoreySelectionHost(host);
}
