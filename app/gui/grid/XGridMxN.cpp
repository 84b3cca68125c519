#include "app/gui/grid/XGridMxN.h"

#include "app/Settings.h"
#include "app/PathHelpers.h"
#include "app/gui/CanvasImage.h"
#include "app/gui/KernelTextWx.h"
#include "app/gui/library/LibraryBrowser.h"
#include "graphics/DcOutput.h"
#include "graphics/HatchPreview.h"
#include "graphics/MPic32.h"
#include "graphics/RasterCanvas.h"
#include "io/library/Bibliothek.h"
#include "kernel/hatch_patterns.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/renderer.h>
#include <wx/settings.h>

const wxEventType XGridMxN::kItemChosen = wxNewEventType();

namespace {

constexpr int kCellSide = 40;  // the renderer's best size of a cell

wxSize GridSize(int columns, int visibleRows, const wxSize& size) {
  if (size.IsFullySpecified()) return size;
  return {kCellSide * std::max(1, columns), kCellSide * std::max(1, visibleRows)};
}

}  // namespace

// Draws a cell as a button with its caption at the foot and the item's
// picture above; cells past the run stay blank.
class XGridMxN::Renderer : public wxGridCellRenderer {
 public:
  explicit Renderer(XGridMxN& grid) : m_grid(grid) {}
  void Draw(wxGrid&, wxGridCellAttr&, wxDC& dc, const wxRect& rect, int row, int col, bool) override {
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
    const int index = m_grid.ItemAt(row + 1, col + 1);
    if (index < 0) return;
    const bool current = m_grid.GetGridCursorRow() == row && m_grid.GetGridCursorCol() == col;
    wxRect text = rect;
    text.x -= 3;
    text.y += 2;
    if (current && m_grid.HasFocus()) text.Offset(1, 1);
    wxRendererNative::Get().DrawPushButton(&m_grid, dc, rect, current ? static_cast<int>(wxCONTROL_PRESSED) : 0);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    const wxString caption = " " + m_grid.GetCellText(row + 1, col + 1);
    dc.DrawLabel(caption, text, wxALIGN_BOTTOM | wxALIGN_LEFT);
    wxRect picture = text;
    picture.height -= dc.GetTextExtent("X").GetHeight();
    m_grid.DrawItem(index, dc, picture, current);
  }
  wxSize GetBestSize(wxGrid&, wxGridCellAttr&, wxDC&, int, int) override { return {kCellSide, kCellSide}; }
  wxGridCellRenderer* Clone() const override { return new Renderer(m_grid); }

 private:
  XGridMxN& m_grid;
};

XGridMxN::XGridMxN(wxWindow* parent, int columns, int visibleRows, bool doubleClickIsOk, const wxSize& size)
    : XGridWnd(parent, wxID_ANY, {}, GridSize(columns, visibleRows, size)), m_columns(std::max(1, columns)),
      m_visibleRows(std::max(1, visibleRows)), m_doubleClickIsOk(doubleClickIsOk) {
  SetMinSize(GetSize());
  Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& e) {
    e.Skip();
    const int index = ItemAt(e.GetRow() + 1, e.GetCol() + 1);
    if (index < 0 && e.GetRow() >= 0) {
      e.Veto();
      return;
    }
    wxCommandEvent chosen(kItemChosen, GetId());
    chosen.SetInt(index);
    chosen.SetEventObject(this);
    if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(chosen);
  });
  Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this](wxGridEvent& e) {
    if (!m_doubleClickIsOk || ItemAt(e.GetRow() + 1, e.GetCol() + 1) < 0) return;
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(ok);
  });
}

void XGridMxN::InitGrid(int, int) { XGridWnd::InitGrid((m_count + m_columns - 1) / m_columns, m_columns); }

void XGridMxN::SetupColumns() {
  XGridWnd::SetupColumns();
  SetDefaultRenderer(new Renderer(*this));
}

wxString XGridMxN::GetCellText(int, int) const { return {}; }

void XGridMxN::DrawItem(int, wxDC&, const wxRect&, bool) {}

int XGridMxN::SetItems(int count, int first, bool keepCurrent) {
  const int current = GetCurrentItem();
  m_count = std::max(0, count);
  m_first = first;
  SetRowCount((m_count + m_columns - 1) / m_columns);
  if (keepCurrent && current >= m_first && current < m_first + m_count)
    SelectItem(current);
  else if (m_count > 0)
    SelectItem(m_first);
  ForceRefresh();
  return RowCount();
}

int XGridMxN::GetCurrentItem() const {
  const int row = GetGridCursorRow();
  const int col = GetGridCursorCol();
  if (row < 0 || col < 0) return m_first;
  const int k = row * m_columns + col;
  if (k >= m_count) return m_first;
  return m_first + std::clamp(k, 0, std::max(0, m_count - 1));
}

int XGridMxN::SelectItem(int index) {
  const int k = index - m_first;
  if (k < 0 || k >= m_count) return k;
  SetGridCursor(k / m_columns, k % m_columns);
  MakeCellVisible(k / m_columns, k % m_columns);
  return 1;
}

int XGridMxN::ItemAt(int row, int col) const {
  const int k = (row - 1) * m_columns + col - 1;
  if (k >= m_count) return -1;
  return k < 0 ? k : m_first + k;
}

void XGridBibSym::FitColumnWidths() {
  XGridMxN::FitColumnWidths();
  if (GetNumberCols() <= 0) return;
  const wxSize size = GetGridWindow()->GetClientSize();
  const int h = std::max(1, (size.GetHeight() - 1) / VisibleRows());
  const int square = std::min(h, std::max(1, (size.GetWidth() - 1) / Columns()));
  SetDefaultRowSize(h < GetRowSize(0) ? h : square, true);
}

wxString XGridBibSym::GetCellText(int row, int col) const {
  const int index = ItemAt(row, col);
  if (index < 0 || !m_names || index >= static_cast<int>(m_names->GetCount())) return {};
  const wxString entry = m_names->GetString(static_cast<unsigned>(index));
  return entry.Left(1) + entry.Mid(1).Lower();
}

void XGridBibSym::DrawItem(int index, wxDC& dc, const wxRect& rect, bool current) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(current ? *wxRED_BRUSH : *wxWHITE_BRUSH);
  dc.DrawRectangle(rect);
  std::string path;
  if (m_names && index >= 0 && index < static_cast<int>(m_names->GetCount()) && !m_library.empty()) {
    const std::u16string name = WxToU16(m_names->GetString(static_cast<unsigned>(index)));
    LibraryFolderScope scope(m_folder.utf8_string());
    path = g_Bibliothek->GetPicturePath(&m_library, &name);
  }
  wxRect inner = rect;
  inner.Deflate(2);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(inner);
  if (path.empty() || !FileExists(path) || inner.width < 1 || inner.height < 1) return;
  RasterCanvas canvas(inner.width, inner.height);
  canvas.Clear(0xFFFFFF);
  if (DrawFileThumbnail(path.c_str(), canvas, 0, 0, inner.width, inner.height)) BlitCanvas(dc, canvas, inner.x, inner.y);
}

XGridSchraffur::XGridSchraffur(wxWindow* parent, int columns, int visibleRows, bool doubleClickIsOk,
                               const int highest[3], const wxSize& size)
    : XGridMxN(parent, columns, visibleRows, doubleClickIsOk, size) {
  m_groupCount[0] = highest[0] + 1;
  m_groupCount[1] = highest[1] - 50;
  m_groupCount[2] = highest[2] - 100;
}

void XGridSchraffur::SelectPatternGroup(int group) {
  if (group < 0 || group > 2) return;
  SetItems(m_groupCount[group], m_groupFirst[group], true);
}

void XGridSchraffur::DrawItem(int index, wxDC& dc, const wxRect& rect, bool current) {
  // The cell is drawn on a canvas of its own and blitted: pattern 0 as the
  // solid fill, every other pattern as its sample on the background, in the
  // marker colour while it is the current one.
  if (rect.width < 1 || rect.height < 1) return;
  RasterCanvas canvas(rect.width, rect.height);
  DcOutput out;
  out.AttachDC(&canvas);
  out.SetDeviceRect(0, 0, rect.width, rect.height);
  // Two hatch units across the cell: the patterns' spacings (a tenth of a
  // unit and so) show as lines a few pixels apart.
  const Box cell(0, 0, 2.0, 2.0 * rect.height / rect.width);
  out.SetWindow(cell);
  const int32_t colour = current ? IniReadMarkierFarbe() : 1;
  const Vektor2 corners[4] = {{0, 0}, {cell.xmax, 0}, {cell.xmax, cell.ymax}, {0, cell.ymax}};
  out.SetFillColour(index == 0 ? colour : 0);
  out.FillPolygonPts(corners, 4, 0);
  out.SetLineColour(colour);
  out.SetLineType(1);
  if (IsLinePatternNumber(index))
    DrawLinePatternPreview(out, index, cell, 0.0, 1.5);
  else if (IsPathPatternNumber(index))
    DrawPathPatternPreview(out, index, cell);
  else if (IsTilePatternNumber(index))
    DrawTilePatternPreview(out, index, cell, 0.0, 0.7);
  BlitCanvas(dc, canvas, rect.x, rect.y);
}
