#include "app/gui/grid/XGridWnd.h"

#include <wx/tokenzr.h>

class XGridWnd::Table : public wxGridTableBase {
 public:
  explicit Table(XGridWnd& grid) : m_grid(grid) {}
  int GetNumberRows() override { return m_grid.m_rows; }
  int GetNumberCols() override { return m_grid.m_cols; }
  wxString GetValue(int row, int col) override {
    ++m_grid.m_cellReads;
    return m_grid.GetCellText(row + 1, col + 1);
  }
  void SetValue(int row, int col, const wxString& value) override { m_grid.SetCellText(row + 1, col + 1, value); }
  wxString GetColLabelValue(int col) override { return m_grid.GetColumnHeaderText(col + 1); }
  bool IsEmptyCell(int, int) override { return false; }
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override {
    wxGridCellAttr* column = wxGridTableBase::GetAttr(row, col, kind);
    wxGridCellAttr* own = m_grid.CellAttr(row + 1, col + 1);
    if (!own) return column;
    if (column) {
      own->SetDefAttr(column);
      column->DecRef();
    }
    return own;
  }

 private:
  XGridWnd& m_grid;
};

XGridWnd::XGridWnd(wxWindow* parent, wxWindowID id, const wxString& caption, const wxSize& size)
    : wxGrid(parent, id, wxDefaultPosition, size, wxWANTS_CHARS | wxBORDER_SUNKEN), m_caption(caption) {
  SetName(caption);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    CallAfter([this] { FitColumnWidths(); });
  });
}

XGridWnd::~XGridWnd() = default;

void XGridWnd::InitGrid(int rows, int cols) {
  m_rows = rows;
  m_cols = cols;
  SetTable(new Table(*this), true, wxGridSelectNone);
  EnableDragRowSize(false);
  EnableDragColSize(false);
  EnableDragColMove(false);
  EnableDragGridSize(false);
  SetRowLabelSize(0);
  SetTabBehaviour(Tab_Leave);
  SetCellHighlightPenWidth(1);
  SetupColumns();
  FitColumnWidths();
  Refresh();
}

void XGridWnd::SetupColumns() {
  m_stretchColumn = -1;
  for (int c = 1; c <= m_cols; ++c) SetColumnStyle(c, true, wxALIGN_LEFT, 0);
  SetColLabelSize(0);
  EnsureCurrentCell();
}

void XGridWnd::SetColumnStyle(int col, bool readOnly, int align, int maxLength) {
  auto* attr = new wxGridCellAttr;
  attr->SetReadOnly(readOnly);
  attr->SetAlignment(align, wxALIGN_CENTRE);
  if (!readOnly) {
    auto* editor = new wxGridCellTextEditor(static_cast<size_t>(maxLength));
    attr->SetEditor(editor);
  }
  SetColAttr(col - 1, attr);
}

void XGridWnd::FitColumnWidths() {
  if (m_cols <= 0 || !GetTable()) return;
  const int w = GetGridWindow()->GetClientSize().GetWidth();
  const int s = m_stretchColumn < 0 ? m_cols : m_stretchColumn;
  if (m_stretchColumn < 0)
    for (int c = 0; c < m_cols; ++c) SetColSize(c, std::max(1, (w - 1) / m_cols));
  int sum = 0;
  for (int c = 0; c < m_cols; ++c)
    if (c != s - 1) sum += GetColSize(c);
  SetColSize(s - 1, std::max(20, w - sum - 1));
}

wxString XGridWnd::GetColumnHeaderText(int col) const {
  if (col < 1) return {};
  wxStringTokenizer tokens(m_caption, "|", wxTOKEN_STRTOK);
  for (int k = 1; tokens.HasMoreTokens(); ++k) {
    const wxString t = tokens.GetNextToken();
    if (k == col) return t;
  }
  return {};
}

wxString XGridWnd::GetCellText(int row, int col) const { return wxString::Format("Zeile %d, Spalte %d", row, col); }

bool XGridWnd::SetCellText(int, int, const wxString&) { return true; }

wxGridCellAttr* XGridWnd::CellAttr(int, int) const { return nullptr; }

int XGridWnd::GetCurrentDataRow() const { return GetGridCursorRow() >= 0 && m_rows > 0 ? GetGridCursorRow() : -1; }

void XGridWnd::EnsureCurrentCell() {
  if (m_rows > 0 && m_cols > 0 && (GetGridCursorRow() < 0 || GetGridCursorRow() >= m_rows)) SetGridCursor(0, 0);
}

void XGridWnd::SetRowCount(int rows) {
  if (!GetTable()) {
    m_rows = rows;
    return;
  }
  const int old = m_rows;
  m_rows = rows;
  if (rows > old) {
    wxGridTableMessage msg(GetTable(), wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - old);
    ProcessTableMessage(msg);
  } else if (rows < old) {
    wxGridTableMessage msg(GetTable(), wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, old - rows);
    ProcessTableMessage(msg);
  }
  ForceRefresh();
}
