#pragma once

#include "app/DialogHelpers.h"

#include <vector>

#include <wx/dialog.h>
#include <wx/font.h>

class wxTextCtrl;

class wxWindow;

// The base of the program's dialogs. Enter in a single-line edit moves to
// the next control instead of closing the dialog (unless enterIsOk); a
// dialog with a placement key reappears, for as long as the program runs,
// where the user left it (and as large, when resizable); a resizable dialog
// cannot be made smaller than its first size and hears of each size change
// through OnLayoutSizeChanged.
class EnterDialog : public wxDialog {
 public:
  EnterDialog(wxWindow* parent, int templateId, const wxString& title, bool enterIsOk,
              long style = wxDEFAULT_DIALOG_STYLE);

  // Before the window shows; a key of 0 remembers nothing.
  void SetPlacementKey(int key, bool resizable);
  // Puts the dialog where it was left; true when a remembered placement was
  // applied, false on its first showing (or without a key).
  bool RestorePlacement();
  // Remembers the placement under the key (nothing without a key).
  void SavePlacement();
  // For resizable dialogs, at the end of their initialisation: the current
  // size becomes the minimum, the remembered placement is restored and the
  // layout follows.
  virtual void InitPlacement();
  // Reports the size change since the last call to OnLayoutSizeChanged.
  virtual void UpdateLayout();
  // Derived dialogs move and resize their controls by the change.
  virtual void OnLayoutSizeChanged(int /*dw*/, int /*dh*/) {}

  int PlacementKey() const { return m_key; }
  bool Resizable() const { return m_resizable; }
  // 0 not initialised, 1 restoring the placement, 2 ready.
  int LayoutState() const { return m_state; }

 private:
  void OnCharHook(wxKeyEvent& e);
  void OnButton(wxCommandEvent& e);
  void OnClose(wxCloseEvent& e);
  void OnMoveSize(wxEvent& e);

  int m_key = 0;
  bool m_resizable = false;
  bool m_enterIsOk;
  int m_state = 0;
  wxRect m_last;
};

// Forgets every remembered placement (at exit, and in tests).
void ClearDialogPlacements();
// The placements remembered under a key while the program runs, for
// dialogs and sheets alike. Restoring puts a window that the user moved
// where it was left (and, when resizable, as large); true when the key had
// a placement.
bool RestoreDialogPlacement(int key, bool resizable, wxWindow& window);
// The remembered size alone, at the window's current position.
bool RestoreDialogSize(int key, wxWindow& window);
void SaveDialogPlacement(int key, const wxWindow& window);

// Window helpers shared by dialogs, bars and the main frame.

// The work area of the monitor nearest to the point (the primary one when
// no monitor holds it).
wxRect GetWorkAreaAt(const wxPoint& at);
// Moves the screen rectangle, keeping its size, into the work area of the
// monitor nearest to it; returns the new bottom (one past the last pixel).
int ClampRectToWorkArea(wxRect& rect);
// Measures the font of the window once; none forgets the measurement.
void MeasureWindowFont(const wxWindow* window);
// Dialog units to pixels by the measured font, or the system's font before
// any measurement.
wxSize DlgUnitsToPixels(const wxSize& in);
// A dialog-unit rectangle in pixels for the window and font (the window's
// own font when none).
wxRect MapDialogRectFor(const wxWindow* window, const wxFont* font, const wxRect& in);
// The status-bar (1), menu (2) and message-box (3) fonts; any other kind,
// or before CreateUiFonts, the system font.
bool CreateUiFonts();
wxFont GetUiFont(int kind);
// Edit controls and the kinds of ControlKindOfClass.
bool IsEditControl(const wxWindow* window);
int GetControlKind(const wxWindow* window);
// Enables then shows the window, or hides then disables it; false for none.
bool ShowEnableWnd(wxWindow* window, bool on);
// A style dialog going from its list to naming a style: the list and the
// style buttons hidden, the name field shown. An empty name is a new style
// (the field cleared and focused); a given one is the style being changed
// (shown, not editable).
void ShowStyleNameEdit(wxWindow* list, wxTextCtrl* nameEdit, const std::vector<wxWindow*>& styleButtons,
                       const wxString& name);
// Moves a control of the dialog by (dx, dy) keeping its size; nothing when
// it is missing.
void MoveDlgItemBy(wxWindow* dialog, int id, int dx, int dy);
// Grows a control by (dw, dh) keeping its position and repaints it; false
// when it is missing.
bool ResizeDlgItemBy(wxWindow* dialog, int id, int dw, int dh);
