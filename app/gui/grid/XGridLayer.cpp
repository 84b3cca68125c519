#include "app/gui/grid/XGridLayer.h"

#include <algorithm>

#include <wx/settings.h>
#include <wx/utils.h>

#include "app/ErrorReport.h"
#include "app/gui/KernelTextWx.h"
#include "model/ALayerTabelle.h"

namespace {

constexpr int kCaptionId = 4017;
const int kWidthUnits[ALayerGrid::kColumns] = {2, 2, 2, 2, 6, 0, 3, 3, 3, 3};

std::u16string ToU16(const wxString& s) { return WxToU16(s); }

wxString FromU16(const std::u16string& s) { return WxFromU16(s); }

}  // namespace

XGridLayer::XGridLayer(wxWindow* parent, ALayerTabelle& table)
    : XGridWnd(parent, kCaptionId + 20000, "B|F|S|E|Nr.|Name|F|L|WF|WL|Faktor|H-Unten|H-Oben", wxSize(520, 300)),
      m_model(table) {
  Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) {
    ClickCell(e.GetRow() + 1, e.GetCol() + 1, e.ShiftDown(), e.ControlDown());
  });
  Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& e) {
    ClickCell(e.GetRow() + 1, e.GetCol() + 1, e.ShiftDown(), e.ControlDown());
  });
  // Keys move the current cell: the selection follows as with a plain click.
  Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& e) {
    e.Skip();
    if (m_inClick || e.GetRow() < 0) return;
    const int row = e.GetRow() + 1;
    const int old = GetGridCursorRow() + 1;
    if (row == old && m_model.IsRowSelected(row)) return;
    CallAfter([this, old, row] { UpdateRowSelection(old, row, wxGetKeyState(WXK_SHIFT), false); });
  });
  Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [this](wxGridEvent& e) {
    const int col = e.GetCol() + 1;
    if (e.GetRow() >= 0 || (col != ALayerGrid::kNumber && col != ALayerGrid::kName)) return;
    m_model.Table().SetSortMode(col == ALayerGrid::kNumber ? 1 : 2);
    ForceRefresh();
  });
  Bind(wxEVT_GRID_CELL_CHANGING, [this](wxGridEvent& e) {
    if (e.GetCol() + 1 != ALayerGrid::kName) return;
    std::string message;
    if (m_model.ValidateName(e.GetRow() + 1, ToU16(e.GetString()), message)) return;
    e.Veto();
    if (HasFocus() || IsCellEditControlShown()) ShowWarning(this, message);
  });
}

void XGridLayer::InitGrid(int, int) { XGridWnd::InitGrid(m_model.RowCount(), ALayerGrid::kColumns); }

void XGridLayer::SetupColumns() {
  const int unit = std::max(4, static_cast<int>(GetDefaultRowSize() * 0.6));
  for (int c = 1; c <= ALayerGrid::kColumns; ++c) {
    long count = 0;
    const wxString token = GetColumnHeaderText(13 + c);
    if (!token.ToLong(&count) || count < 1) count = kWidthUnits[c - 1];
    SetColSize(c - 1, static_cast<int>(count) * unit);
  }
  m_stretchColumn = ALayerGrid::kName;
  for (int c = 1; c <= 3; ++c) SetColumnStyle(c, true, wxALIGN_LEFT, 0);
  SetColumnStyle(ALayerGrid::kOnOff, true, wxALIGN_CENTRE, 0);
  SetColumnStyle(ALayerGrid::kNumber, false, wxALIGN_RIGHT, 6);
  SetColumnStyle(ALayerGrid::kName, false, wxALIGN_LEFT, 255);
  for (int c = ALayerGrid::kColour; c <= ALayerGrid::kLineType2; ++c) SetColumnStyle(c, false, wxALIGN_RIGHT, 3);
  if (RowCount() > 0 && !m_model.IsRowSelected(1) && m_model.SelectedCount() == 0) {
    m_model.SelectRow(1, true);
    m_selectionMode = 2;
  }
  EnsureCurrentCell();
}

wxString XGridLayer::GetCellText(int row, int col) const { return FromU16(m_model.CellText(row, col)); }

bool XGridLayer::SetCellText(int row, int col, const wxString& text) {
  if (m_model.SetCellText(row, col, ToU16(text))) Modified();
  return true;
}

wxGridCellAttr* XGridLayer::CellAttr(int row, int) const {
  auto* attr = new wxGridCellAttr;
  const bool highlight = m_model.IsRowSelected(row) && m_selectionMode != 1;
  attr->SetBackgroundColour(wxSystemSettings::GetColour(highlight ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW));
  attr->SetTextColour(wxSystemSettings::GetColour(highlight ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
  return attr;
}

void XGridLayer::Modified() {
  if (m_onModified) m_onModified();
}

void XGridLayer::ClickCell(int row, int col, bool shift, bool ctrl) {
  if (row < 1 || row > RowCount() || col < 1) return;
  m_inClick = true;
  const int oldRow = GetGridCursorRow() >= 0 ? GetGridCursorRow() + 1 : row;
  if (col >= 2 && !shift && !ctrl && m_model.IsRowSelected(row)) {
    if (col <= ALayerGrid::kOnOff) {
      m_selectionMode = 2;
      const bool changed = col == ALayerGrid::kFrozen   ? m_model.ToggleFrozen(row)
                           : col == ALayerGrid::kLocked ? m_model.ToggleLocked(row)
                                                        : m_model.ToggleOnOff(row);
      SetGridCursor(row - 1, col - 1);
      if (changed) {
        ForceRefresh();
        Modified();
      }
      m_inClick = false;
      return;
    }
    if (!(m_model.LayerOfRow(row) == 0 && col <= ALayerGrid::kName)) {
      m_model.DeselectAllRows();
      m_model.SelectRow(row, true);
      m_selectionMode = 1;
      SetGridCursor(row - 1, col - 1);
      ForceRefresh();
      m_inClick = false;
      CallAfter([this] {
        if (CanEnableCellControl()) EnableCellEditControl();
      });
      return;
    }
  }
  UpdateRowSelection(oldRow, row, shift, ctrl);
  m_inClick = false;
}

void XGridLayer::UpdateRowSelection(int oldRow, int row, bool shift, bool ctrl) {
  if (row < 1) return;
  if (shift) {
    m_model.DeselectAllRows();
    for (int r = std::min(oldRow, row); r <= std::max(oldRow, row); ++r) m_model.SelectRow(r, true);
  } else if (ctrl) {
    m_model.SelectRow(row, !m_model.IsRowSelected(row));
    if (m_model.SelectedCount() == 0) m_model.SelectRow(row, true);
  } else {
    m_model.DeselectAllRows();
    m_model.SelectRow(row, true);
  }
  m_selectionMode = 2;
  const bool was = m_inClick;
  m_inClick = true;
  SetGridCursor(row - 1, 0);
  m_inClick = was;
  ForceRefresh();
}

void XGridLayer::NewLayer() {
  const int current = GetGridCursorRow() >= 0 ? GetGridCursorRow() + 1 : 1;
  const int row = m_model.NewLayer(current);
  if (row < 1) return;
  SetRowCount(m_model.RowCount());
  m_selectionMode = 1;
  m_inClick = true;
  SetGridCursor(row - 1, ALayerGrid::kNumber - 1);
  m_inClick = false;
  MakeCellVisible(row - 1, ALayerGrid::kNumber - 1);
  Modified();
}

void XGridLayer::DeleteSelectedLayers() {
  const int col = std::max(0, GetGridCursorCol());
  int row = GetGridCursorRow() + 1;
  if (m_model.DeleteSelectedLayers() <= 0) return;
  SetRowCount(m_model.RowCount());
  row = std::clamp(row, 1, std::max(1, RowCount()));
  m_inClick = true;
  SetGridCursor(row - 1, col);
  m_inClick = false;
  m_model.SelectRow(row, true);
  m_selectionMode = 2;
  ForceRefresh();
  Modified();
}

void XGridLayer::Reload() {
  SetRowCount(m_model.RowCount());
  ForceRefresh();
}
