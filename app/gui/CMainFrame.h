#pragma once

#include <wx/frame.h>

// The program's main window around the drawing area.
class CMainFrame : public wxFrame {
 public:
  explicit CMainFrame(const wxString& title);

  // True while the close handling runs: a save then does not read the drawing back.
  static bool IsClosing() { return s_closing; }

 private:
  static bool s_closing;
  void OnExit(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);

  wxDECLARE_EVENT_TABLE();
};
