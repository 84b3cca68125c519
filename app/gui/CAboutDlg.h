#pragma once

#include <wx/dialog.h>

// The About box (dialog 100): the program's title and file version, the
// reserved memory and how full the kernel's stores are.
class CAboutDlg : public wxDialog {
 public:
  explicit CAboutDlg(wxWindow* parent);
};
