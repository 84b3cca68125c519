#include "app/gui/grid/XGridGeschoss.h"

#include <algorithm>

#include <wx/gdicmn.h>

#include "app/gui/KernelTextWx.h"
#include "app/gui/WxText.h"
#include "model/AGeschossTabelle.h"

namespace {

constexpr int kPlaceholderId = 4637;

}  // namespace

XGridGeschoss::XGridGeschoss(wxWindow* parent)
    : XGridWnd(parent, kPlaceholderId + 20000,
               FromUtf8("Nr.|Name|Höhe RFB|Bodenaufbau|Wandhöhe|Deckenstärke|Schnitthöhe|3D von Höhe|3D bis "
                        "Höhe|2D von Höhe|2D bis Höhe"),
               wxSize(760, 260)) {
  // Every height column is a tenth and a half of the grid wide: the grid is
  // made wide enough for the widest of their headers in the headers' font,
  // with the label's margins, the border and a vertical scroll bar. No
  // wider than the screen, though.
  const wxFont font = GetLabelFont();
  int widest = 0;
  for (int c = 3; c <= AGeschossGrid::kColumns; ++c) {
    int w = 0, h = 0;
    GetTextExtent(GetColumnHeaderText(c), &w, &h, nullptr, nullptr, &font);
    widest = std::max(widest, w);
  }
  constexpr int kLabelMargins = 8, kFrame = 24;
  const int fit = static_cast<int>(10.5 * (widest + kLabelMargins)) + kFrame;
  SetInitialSize(wxSize(std::clamp(fit, 760, std::max(760, wxGetClientDisplayRect().width - 16)), 260));
  Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [this](wxGridEvent& e) {
    if (e.GetRow() >= 0 || e.GetCol() != 0) return;
    const int col = std::max(0, GetGridCursorCol());
    const int row = m_model.ToggleOrder(GetGridCursorRow() + 1);
    ForceRefresh();
    if (row > 0) SetGridCursor(row - 1, col);
  });
}

void XGridGeschoss::SetTable(AGeschossTabelle* table) {
  m_model.SetTable(table);
  if (!GetTable())
    InitGrid(m_model.RowCount(), AGeschossGrid::kColumns);
  else
    SetRowCount(m_model.RowCount());
  ForceRefresh();
}

void XGridGeschoss::SetupColumns() {
  const int w = std::max(40, static_cast<int>(GetGridWindow()->GetClientSize().GetWidth() / 10.5));
  SetColumnStyle(1, false, wxALIGN_RIGHT, 4);
  SetColSize(0, w / 2);
  SetColumnStyle(2, false, wxALIGN_LEFT, 31);
  m_stretchColumn = 2;
  for (int c = 3; c <= AGeschossGrid::kColumns; ++c) {
    SetColumnStyle(c, false, wxALIGN_RIGHT, 9);
    SetColSize(c - 1, w);
  }
}

wxString XGridGeschoss::GetCellText(int row, int col) const { return WxFromU16(m_model.CellText(row, col)); }

bool XGridGeschoss::SetCellText(int row, int col, const wxString& text) {
  if (m_model.SetCellText(row, col, WxToU16(text))) ForceRefresh();
  return true;
}

void XGridGeschoss::InsertStorey(bool atTop) {
  const int row = m_model.InsertStorey(atTop);
  if (row < 1) return;
  SetRowCount(m_model.RowCount());
  SetGridCursor(row - 1, 1);
  MakeCellVisible(row - 1, 1);
}

bool XGridGeschoss::DeleteCurrentStorey() {
  if (GetGridCursorRow() < 0 || RowCount() == 0) return false;
  const int col = std::max(0, GetGridCursorCol());
  const int row = m_model.DeleteStorey(GetGridCursorRow() + 1);
  SetRowCount(m_model.RowCount());
  if (row > 0) SetGridCursor(row - 1, col);
  return true;
}
