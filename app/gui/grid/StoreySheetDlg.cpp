#include "app/gui/grid/StoreySheetDlg.h"

#include "model/StoreyUndo.h"

#include <wx/button.h>
#include <wx/utils.h>
#include <wx/choice.h>
#include <wx/sizer.h>

#include <algorithm>

#include "app/gui/KernelTextWx.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "app/gui/ViewNameDialogs.h"
#include "app/gui/grid/XGridGeschoss.h"
#include "app/ErrorReport.h"
#include "app/FileDialog.h"
#include "io/Zng3d.h"
#include "model/StoreyTables.h"
#include "store/CadFile.h"

namespace {

constexpr int kNewTable = 4643;
constexpr int kRenameTable = 4644;
constexpr int kImportTables = 4645;
constexpr int kDeleteTable = 4646;
constexpr int kMsgTableExists = 10461;

}  // namespace

StoreySheetDlg::StoreySheetDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, FromUtf8("GeschossVerwaltung"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  // The grid holds a pointer into the copies: they never move.
  m_copies.reserve(kStoreyTableMax);
  for (int k = 0; k < g_StoreyTableCount; ++k) m_copies.push_back(g_StoreyTables[k]);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_tables = new wxChoice(this, ToWxId(4638));
  for (const AGeschossTabelle& t : m_copies) m_tables->Append(WxFromU16(t.Name()));
  sizer->Add(m_tables, 0, wxALL, 4);
  m_grid = new XGridGeschoss(this);
  sizer->Add(m_grid, 1, wxEXPAND | wxALL, 4);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* below = new wxButton(this, ToWxId(4640), FromUtf8("Neu &Unten"));
  auto* above = new wxButton(this, ToWxId(4641), FromUtf8("Neu &Oben"));
  auto* remove = new wxButton(this, ToWxId(4642), FromUtf8("&Löschen"));
  row->Add(below, 0, wxALL, 4);
  row->Add(above, 0, wxALL, 4);
  row->Add(remove, 0, wxALL, 4);
  sizer->Add(row);
  auto* tableRow = new wxBoxSizer(wxHORIZONTAL);
  auto* newTable = new wxButton(this, ToWxId(kNewTable), FromUtf8("Neue Tabelle"));
  auto* renameTable = new wxButton(this, ToWxId(kRenameTable), FromUtf8("Tabelle umbenennen..."));
  auto* importTables = new wxButton(this, ToWxId(kImportTables), FromUtf8("Tabellen importieren ..."));
  auto* deleteTable = new wxButton(this, ToWxId(kDeleteTable), FromUtf8("Tabelle löschen"));
  for (wxButton* b : {newTable, renameTable, importTables, deleteTable}) tableRow->Add(b, 0, wxALL, 4);
  sizer->Add(tableRow);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(sizer);
  below->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_grid->InsertStorey(false); });
  above->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_grid->InsertStorey(true); });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_grid->DeleteCurrentStorey(); });
  newTable->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AskNewTable(); });
  renameTable->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AskRenameTable(); });
  deleteTable->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteTable(); });
  importTables->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AskImportTables(); });
  m_tables->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ChooseTable(m_tables->GetSelection()); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
    Apply();
    e.Skip();
  }, wxID_OK);
  m_current = g_CurStoreyTableIndex;
  ChooseTable(g_CurStoreyTableIndex);
}

StoreySheetDlg::~StoreySheetDlg() = default;

void StoreySheetDlg::ChooseTable(int k) {
  if (k < 0 || k >= static_cast<int>(m_copies.size())) k = 0;
  m_chosen = k;
  m_tables->SetSelection(k);
  m_grid->SetTable(&m_copies[static_cast<std::size_t>(k)]);
}

void StoreySheetDlg::Apply() {
  // The whole change is one undo step.
  const int32_t before = SaveStoreyTables();
  for (std::size_t k = 0; k < m_copies.size() && k < static_cast<std::size_t>(kStoreyTableMax); ++k)
    g_StoreyTables[k] = m_copies[k];
  g_StoreyTableCount = static_cast<int32_t>(std::min<std::size_t>(m_copies.size(), kStoreyTableMax));
  SelectStoreyTable(m_current < g_StoreyTableCount ? m_current : 0);
  RecordStoreyChange(before);
}

namespace {

wxString Trimmed(wxString text) {
  text.Trim(true).Trim(false);
  return text;
}

}  // namespace

void StoreySheetDlg::RefillTableChoice() {
  m_tables->Clear();
  for (const AGeschossTabelle& t : m_copies) m_tables->Append(WxFromU16(t.Name()));
}

// The drawing file tells its storey tables apart by their names: two of one
// name would be read back as one. A name another table has (without regard
// to case, as the import compares them) is told and refused.
bool StoreySheetDlg::NameTaken(const wxString& name, int except) {
  for (int k = 0; k < TableCount(); ++k)
    if (k != except && WxFromU16(m_copies[static_cast<std::size_t>(k)].Name()).IsSameAs(name, false)) {
      ShowError(this, kMsgTableExists, 0, std::string(name.utf8_str()));
      return true;
    }
  return false;
}

bool StoreySheetDlg::NewTable(const wxString& typed) {
  const wxString name = Trimmed(typed);
  if (name.empty() || m_copies.size() >= static_cast<std::size_t>(kStoreyTableMax) || NameTaken(name, -1))
    return false;
  AGeschossTabelle table = m_copies[static_cast<std::size_t>(m_chosen)];
  table.SetName(WxToU16(name).c_str());
  m_copies.push_back(table);
  RefillTableChoice();
  ChooseTable(TableCount() - 1);
  return true;
}

bool StoreySheetDlg::RenameTable(const wxString& typed) {
  const wxString name = Trimmed(typed);
  if (name.empty() || NameTaken(name, m_chosen)) return false;
  if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
  m_copies[static_cast<std::size_t>(m_chosen)].SetName(WxToU16(name).c_str());
  m_tables->SetString(static_cast<unsigned>(m_chosen), name);
  return true;
}

bool StoreySheetDlg::DeleteTable() {
  const int k = m_chosen;
  if (k < 1 || k >= TableCount()) return false;
  if (m_grid->IsCellEditControlEnabled()) m_grid->DisableCellEditControl();
  m_grid->SetTable(&m_copies[0]);  // the grid lets go of the table first
  m_copies.erase(m_copies.begin() + k);
  if (m_current == k)
    m_current = 0;
  else if (m_current > k)
    --m_current;
  RefillTableChoice();
  ChooseTable(k - 1);
  return true;
}

void StoreySheetDlg::AskNewTable() {
  if (m_copies.size() >= static_cast<std::size_t>(kStoreyTableMax)) {
    wxBell();
    return;
  }
  DlgName dialog(this);
  if (dialog.ShowModal() == wxID_OK) NewTable(dialog.name);
}

void StoreySheetDlg::AskRenameTable() {
  Dlg_Rename dialog(this);
  dialog.oldName = WxFromU16(m_copies[static_cast<std::size_t>(m_chosen)].Name());
  if (dialog.ShowModal() == wxID_OK) RenameTable(dialog.newName);
}

int StoreySheetDlg::ImportTables(const std::string& path) {
  std::unique_ptr<CadFile> file = CadFileOpen(path, 0);
  if (!file) {
    SetPendingError(kMsgFileOpen, 0, path);
    return -1;
  }
  std::vector<AGeschossTabelle> read(static_cast<std::size_t>(kStoreyTableMax));
  int32_t count = 0;
  {
    Zng3d reader(file.get());
    if (reader.ReadStoreys(read.data(), kStoreyTableMax, count) == 0) return -1;
  }
  if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
  int taken = 0;
  for (int32_t k = 0; k < count; ++k) {
    AGeschossTabelle& table = read[static_cast<std::size_t>(k)];
    const wxString name = WxFromU16(table.Name());
    auto same = std::find_if(m_copies.begin(), m_copies.end(), [&](const AGeschossTabelle& t) {
      return WxFromU16(t.Name()).IsSameAs(name, false);
    });
    if (same != m_copies.end()) {
      *same = std::move(table);
    } else if (m_copies.size() < static_cast<std::size_t>(kStoreyTableMax)) {
      m_copies.push_back(std::move(table));
    } else {
      continue;
    }
    ++taken;
  }
  RefillTableChoice();
  ChooseTable(m_chosen);
  return taken;
}

void StoreySheetDlg::AskImportTables() {
  const std::string path = AskDrawingToImport(this);
  if (path.empty()) return;
  ImportTables(path);
  ShowPendingError(this);
}

bool RunStoreyDialog(wxWindow* parent) {
  StoreySheetDlg dlg(parent);
  return dlg.ShowModal() == wxID_OK;
}
