#include "app/gui/grid/DlgStoredDrawings.h"

#include "app/FileDialog.h"
#include "app/FolderDialog.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/gui/DialogButtons.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "commands/StoredDrawingCommands.h"
#include "resources/StringTable.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace {

constexpr int kSelectAll = 4455, kDeselectAll = 4456, kDelete = 4457, kChangeFolder = 4458, kChangeName = 4459;
constexpr int kGrid = 4264;
constexpr int kManageTemplate = 1634;
constexpr int kSlot2d = 20;

std::string Text(int id) { return std::string(tirk::res::Text(id)); }

}  // namespace

XGridZNeu::XGridZNeu(wxWindow* parent, StoredDrawingSelection& selection)
    : XGridWnd(parent, ToWxId(kGrid), " |Name", wxSize(460, 360)), m_selection(selection) {
  Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) {
    if (e.GetCol() == 0) ToggleRow(e.GetRow() + 1);
    e.Skip();
  });
}

void XGridZNeu::SetupColumns() {
  m_stretchColumn = 2;
  const int unit = static_cast<int>(GetDefaultRowSize() * 0.6);
  SetColSize(0, 2 * unit);
  SetColSize(1, 14 * unit);
  auto* check = new wxGridCellAttr;
  check->SetReadOnly(true);
  check->SetRenderer(new wxGridCellBoolRenderer);
  check->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  SetColAttr(0, check);
  SetColumnStyle(2, true, wxALIGN_LEFT, 0);
  // The header stays: " " over the check boxes, "Name" over the paths.
  SetColLabelSize(GetDefaultRowSize());
}

wxString XGridZNeu::GetCellText(int row, int col) const {
  const auto& rows = m_selection.Rows();
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  const StoredDrawingSelection::Row& r = rows[static_cast<std::size_t>(row - 1)];
  return col == 1 ? wxString(r.selected ? "1" : "") : FromUtf8(r.path);
}

void XGridZNeu::ToggleRow(int row) {
  const auto& rows = m_selection.Rows();
  if (row < 1 || row > static_cast<int>(rows.size())) return;
  m_selection.Select(row - 1, !rows[static_cast<std::size_t>(row - 1)].selected);
  ForceRefresh();
  if (m_notify)
    if (auto* d = dynamic_cast<Dlg_SICH_ZNEU_Auswahl*>(GetParent())) d->UpdateEntryButtons();
}

Dlg_SICH_ZNEU_Auswahl::Dlg_SICH_ZNEU_Auswahl(wxWindow* parent, int templateId, StoredDrawingList& list)
    : EnterDialog(parent, templateId,
                  FromUtf8(templateId == kManageTemplate ? "Gespeicherte 2D-Zeichnungen" : "2D-Zeichnungen Neu"), false,
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_manage(templateId == kManageTemplate),
      m_selection(std::make_unique<StoredDrawingSelection>(list, m_manage ? 1 : 0)) {
  // Both templates share one remembered placement.
  SetPlacementKey(kManageTemplate, true);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_grid = new XGridZNeu(this, *m_selection);
  m_grid->InitGrid(static_cast<int>(m_selection->Rows().size()), 2);
  row->Add(m_grid, 1, wxEXPAND | wxALL, 4);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(OkCancel(this, m_manage ? "OK" : "&OK", "&Abbrechen"), 0, wxBOTTOM, 8);
  auto add = [this, buttons](int id, const char* label) {
    auto* b = new wxButton(this, ToWxId(id), FromUtf8(label));
    buttons->Add(b, 0, wxEXPAND | wxALL, 2);
    return b;
  };
  add(kSelectAll, "Alle &wählen")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(true); });
  add(kDeselectAll, "Alle a&bwählen")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(false); });
  if (m_manage) {
    add(kDelete, "Eintrag &löschen")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteEntries(); });
    add(kChangeFolder, "&Pfad ändern ...")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChangeFolder(); });
    add(kChangeName, "&Name ändern ...")->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChangeName(); });
  }
  row->Add(buttons, 0, wxALL, 4);
  SetSizerAndFit(row);
  InitPlacement();
  if (m_manage) UpdateEntryButtons();
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent& e) {
        m_selection->Apply();
        e.Skip();
      },
      wxID_OK);
}

void Dlg_SICH_ZNEU_Auswahl::UpdateEntryButtons() {
  // Buttons the template lacks are skipped.
  if (wxWindow* w = FindWindow(ToWxId(kDelete))) w->Enable(m_selection->CanDelete());
  if (wxWindow* w = FindWindow(ToWxId(kChangeFolder))) w->Enable(m_selection->CanDelete());
  if (wxWindow* w = FindWindow(ToWxId(kChangeName))) w->Enable(m_selection->CanRename());
}

void Dlg_SICH_ZNEU_Auswahl::OnSelectAll(bool on) {
  m_grid->SetNotify(false);
  m_selection->SelectAll(on);
  m_grid->ForceRefresh();
  m_grid->SetNotify(true);
  UpdateEntryButtons();
}

void Dlg_SICH_ZNEU_Auswahl::OnDeleteEntries() {
  m_selection->DeleteSelected();
  m_grid->SetRowCount(static_cast<int>(m_selection->Rows().size()));
  m_grid->ForceRefresh();
  UpdateEntryButtons();
}

void Dlg_SICH_ZNEU_Auswahl::OnChangeFolder() {
  const int first = m_selection->FirstSelected();
  FolderDialogRequest request;
  request.parent = this;
  request.title = Text(13467) + " " + Text(13468);
  request.folder =
      first >= 0 ? GetFolderOf(m_selection->Rows()[static_cast<std::size_t>(first)].path) : GetPfad(kSlot2d);
  request.filter = GetPfadFilter(kSlot2d);
  if (RunFolderDialog(request) == 0) return;
  m_selection->MoveSelected(request.folder);
  m_grid->ForceRefresh();
  UpdateEntryButtons();
}

void Dlg_SICH_ZNEU_Auswahl::OnChangeName() {
  const int first = m_selection->FirstSelected();
  if (first < 0) return;
  const std::string& path = m_selection->Rows()[static_cast<std::size_t>(first)].path;
  FileDialogRequest request;
  request.type = 2;
  request.parent = this;
  request.title = Text(13060);
  request.defaultExt = "2D";
  request.filter = GetPfadFilter(kSlot2d);
  request.filterIndex = 1;
  request.folder = GetFolderOf(path);
  request.fileName = std::string(FileNamePart(path));
  if (RunFileDialog(request) == 0) return;
  m_selection->Rename(first, JoinPath(request.folder, request.fileName));
  m_grid->ForceRefresh();
  UpdateEntryButtons();
}

void InstallStoredDrawingDialogs(wxWindow* frame) {
  static struct Host : StoredDrawingDialogHost {
    void RunStoredDrawingDialog(int32_t templateId) override {
      StoredDrawingList* list = GetStoredDrawingList();
      if (!list) return;
      Dlg_SICH_ZNEU_Auswahl dialog(frame, templateId, *list);
      dialog.ShowModal();
    }
    wxWindow* frame = nullptr;
  } host;
  host.frame = frame;
  SetStoredDrawingDialogHost(&host);
}
