#pragma once

#include <wx/listbox.h>

#include <string>

#include "app/gui/grid/XGridWnd.h"

class wxDC;

// A picture grid of M columns and N visible rows showing a run of numbered
// items, one per cell: a raised button with the item's caption at its foot
// and its picture above, the current item sunken. Cell (row, col), from 1,
// holds item first + (row - 1) x M + col - 1 while that lies in the run.
// Making an item current sends the parent the event kItemChosen with the
// item index. The grid is made at its size, which is also its least size
// (without one, room for cells of 40 x 40): made at the toolkit's size of a
// few pixels, its scroll bar would be laid out in less room than it needs.
class XGridMxN : public XGridWnd {
 public:
  static const wxEventType kItemChosen;
  XGridMxN(wxWindow* parent, int columns, int visibleRows, bool doubleClickIsOk, const wxSize& size = wxDefaultSize);

  void InitGrid(int rows, int cols) override;
  void SetupColumns() override;
  wxString GetCellText(int row, int col) const override;
  // Paints one item into the picture rectangle.
  virtual void DrawItem(int index, wxDC& dc, const wxRect& rect, bool current);

  // A new run; the current item is kept when it is still in the run and
  // keepCurrent is set, else the first item becomes current. The row count.
  int SetItems(int count, int first, bool keepCurrent);
  int GetCurrentItem() const;
  int SelectItem(int index);
  // The item of a cell; -1 past the run.
  int ItemAt(int row, int col) const;
  int Columns() const { return m_columns; }
  int VisibleRows() const { return m_visibleRows; }

 private:
  class Renderer;
  int m_columns;
  int m_visibleRows;
  bool m_doubleClickIsOk;
  int m_count = 1;
  int m_first = 0;
};

// The symbols of a library by their pictures and names: item i is entry i
// of the name list; its picture is the library's picture file of the
// symbol in the library folder (white while there is none).
class XGridBibSym : public XGridMxN {
 public:
  XGridBibSym(wxWindow* parent, int columns, int visibleRows, bool doubleClickIsOk, const wxSize& size = wxDefaultSize)
      : XGridMxN(parent, columns, visibleRows, doubleClickIsOk, size) {}
  void SetNameList(wxListBox* names) { m_names = names; }
  void SetLibraryFolder(const wxString& folder) { m_folder = folder; }
  void SetLibrary(const std::u16string& name) { m_library = name; }
  void FitColumnWidths() override;
  // The list entry with every character but the first in small letters.
  wxString GetCellText(int row, int col) const override;
  void DrawItem(int index, wxDC& dc, const wxRect& rect, bool current) override;

 private:
  wxListBox* m_names = nullptr;
  wxString m_folder;
  std::u16string m_library;
};

// The hatch patterns in three groups (0 and set 1, set 2 from 51, set 3
// from 101), one group shown at a time.
class XGridSchraffur : public XGridMxN {
 public:
  // The highest pattern index of each hatch set.
  XGridSchraffur(wxWindow* parent, int columns, int visibleRows, bool doubleClickIsOk, const int highest[3],
                 const wxSize& size = wxDefaultSize);
  void SelectPatternGroup(int group);
  void DrawItem(int index, wxDC& dc, const wxRect& rect, bool current) override;

 private:
  int m_groupFirst[3] = {0, 51, 101};
  int m_groupCount[3] = {};
};
