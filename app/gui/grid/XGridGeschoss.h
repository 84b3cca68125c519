#pragma once

#include "app/gui/grid/XGridWnd.h"
#include "model/AGeschossGrid.h"

// The storeys of one storey table, one per row, edited in place: number,
// name and nine heights. A click on "Nr." turns the order round.
class XGridGeschoss : public XGridWnd {
 public:
  explicit XGridGeschoss(wxWindow* parent);

  void SetTable(AGeschossTabelle* table);
  void SetupColumns() override;
  wxString GetCellText(int row, int col) const override;
  bool SetCellText(int row, int col, const wxString& text) override;

  void InsertStorey(bool atTop);
  bool DeleteCurrentStorey();
  AGeschossGrid& Model() { return m_model; }

 private:
  AGeschossGrid m_model;
};
