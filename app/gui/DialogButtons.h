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
