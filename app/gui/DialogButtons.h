#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class wxBoxSizer;
class wxWindow;

// The row of a dialog's default button (OK unless told) and its cancel
// button "cancel".
wxBoxSizer* OkCancel(wxWindow* parent, const wxString& ok, const wxString& cancel, int okId = wxID_OK);
