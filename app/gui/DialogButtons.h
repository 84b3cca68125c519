#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class wxBoxSizer;
class wxButton;
class wxDialog;
class wxWindow;

// The row of a dialog's default button (OK unless told) and its cancel
// button "cancel".
wxBoxSizer* OkCancel(wxWindow* parent, const wxString& ok, const wxString& cancel, int okId = wxID_OK);

// Ends a dialog with the result: a modal one returns it, a modeless one
// keeps it as its return code and hides.
void EndDialogWith(wxDialog* dialog, int result);

// OK of a dialog whose field with the focus takes its pending text when it
// loses the focus: that loss comes after the focus moves, so the first press
// only moves the focus to OK and presses it again once it has (focused
// remembers that it did). True when the press is to wait for that one.
bool OkTakesFocusFirst(wxDialog* dialog, bool& focused);

// A row of a dialog's command buttons, each added with its window id and
// its text (UTF-8), 2 pixels apart; the first one added is the default.
class ButtonRow {
 public:
  explicit ButtonRow(wxWindow* parent);
  wxButton* operator()(int id, const char* text);
  wxBoxSizer* Sizer() const { return m_sizer; }

 private:
  wxWindow* m_parent;
  wxBoxSizer* m_sizer;
  bool m_empty = true;
};
