#pragma once

#include <wx/frame.h>

// The program's main window around the drawing area.
class CMainFrame : public wxFrame {
 public:
  explicit CMainFrame(const wxString& title);

 private:
  void OnExit(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);

  wxDECLARE_EVENT_TABLE();
};
