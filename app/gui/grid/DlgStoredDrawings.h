#pragma once

#include "app/StoredDrawings.h"
#include "app/gui/EnterDialog.h"
#include "app/gui/grid/XGridWnd.h"

#include <memory>

// The grid of the stored 2D drawings: a check box column (the row's
// selection) and the path, shortened to the column's width.
class XGridZNeu : public XGridWnd {
 public:
  XGridZNeu(wxWindow* parent, StoredDrawingSelection& selection);
  void SetupColumns() override;
  wxString GetCellText(int row, int col) const override;
  // Turns the row's selection over (a click in its check box).
  void ToggleRow(int row);
  void SetNotify(bool on) { m_notify = on; }

 private:
  StoredDrawingSelection& m_selection;
  bool m_notify = true;
};

// "2D-Zeichnungen Neu" (template 1633): which stored 2D drawings the next
// renewal covers; "Gespeicherte 2D-Zeichnungen" (1634): their management.
// OK applies, Cancel leaves the list as it was.
class Dlg_SICH_ZNEU_Auswahl : public EnterDialog {
 public:
  Dlg_SICH_ZNEU_Auswahl(wxWindow* parent, int templateId, StoredDrawingList& list);
  XGridZNeu* Grid() const { return m_grid; }
  const StoredDrawingSelection& Selection() const { return *m_selection; }
  // The selection changed (from the grid or the buttons).
  void UpdateEntryButtons();

 private:
  void OnSelectAll(bool on);
  void OnDeleteEntries();
  void OnChangeFolder();
  void OnChangeName();

  bool m_manage;
  std::unique_ptr<StoredDrawingSelection> m_selection;
  XGridZNeu* m_grid = nullptr;
};

// The dialogs of the commands 1633 and 1634, owned by the frame.
void InstallStoredDrawingDialogs(wxWindow* frame);
