#pragma once

#include <functional>

#include "app/gui/grid/XGridWnd.h"
#include "model/ALayerGrid.h"

// The layer table of the page "Ebenenattribute": one row per listed layer,
// the state letters, number, name, colours and line types. A first click
// selects a row (Shift and Ctrl extend it); a click on F, S or E of a
// selected row switches that flag for every selected layer; a click on a
// further cell of a selected row edits it. The header cells "Nr." and
// "Name" sort the table.
class XGridLayer : public XGridWnd {
 public:
  XGridLayer(wxWindow* parent, ALayerTabelle& table);

  void InitGrid(int rows, int cols) override;
  void SetupColumns() override;
  wxString GetCellText(int row, int col) const override;
  bool SetCellText(int row, int col, const wxString& text) override;
  wxGridCellAttr* CellAttr(int row, int col) const override;

  ALayerGrid& Model() { return m_model; }
  int SelectionMode() const { return m_selectionMode; }
  // Called after every change of the table.
  void SetOnModified(std::function<void()> f) { m_onModified = std::move(f); }
  // What a click on a cell does (row and column from 1), with the keys held.
  void ClickCell(int row, int col, bool shift, bool ctrl);
  void NewLayer();
  void DeleteSelectedLayers();
  // The row count follows the listed layers again.
  void Reload();

 private:
  void UpdateRowSelection(int oldRow, int row, bool shift, bool ctrl);
  void Modified();
  ALayerGrid m_model;
  int m_selectionMode = 0;
  bool m_inClick = false;
  std::function<void()> m_onModified;
};
