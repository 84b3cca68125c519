#pragma once

#include <wx/grid.h>

// The base of the program's table windows: a virtual grid that keeps only
// a row count and asks the derived class for every cell text when a cell is
// drawn, and hands every edited value back to it. Rows and columns count
// from 1 here (the wx grid's 0 is our 1); row labels are hidden, rows and
// columns cannot be moved or resized, Tab leaves the grid, and the columns
// fill the window's width, the stretch column taking what is left.
class XGridWnd : public wxGrid {
 public:
  // The caption holds the column headers separated by '|'.
  XGridWnd(wxWindow* parent, wxWindowID id, const wxString& caption, const wxSize& size = wxDefaultSize);
  ~XGridWnd() override;

  virtual void InitGrid(int rows, int cols);
  virtual void SetupColumns();
  virtual void FitColumnWidths();
  virtual wxString GetColumnHeaderText(int col) const;
  virtual wxString GetCellText(int row, int col) const;
  virtual bool SetCellText(int row, int col, const wxString& text);
  // Attributes of a data cell beyond the column's (colours of selected rows).
  virtual wxGridCellAttr* CellAttr(int row, int col) const;
  // The current cell's row minus one, -1 without a current cell.
  int GetCurrentDataRow() const;
  void EnsureCurrentCell();

  int RowCount() const { return m_rows; }
  // A new row count; only the visible rows are asked for again.
  void SetRowCount(int rows);
  // How many cell texts the grid has asked for (the benchmark's measure).
  long CellReads() const { return m_cellReads; }

 protected:
  int m_stretchColumn = -1;
  // Sets the column's look (1-based): read-only, alignment, edit length.
  void SetColumnStyle(int col, bool readOnly, int align, int maxLength);

 private:
  class Table;
  friend class Table;
  int m_rows = 0;
  int m_cols = 0;
  mutable long m_cellReads = 0;
  wxString m_caption;
};
