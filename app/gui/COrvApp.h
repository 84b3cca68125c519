#pragma once

#include <wx/app.h>

class CMainFrame;

// The application object: brings the program up and down.
class COrvApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

  // The window title: string 128's first field.
  static wxString Title();

 private:
  CMainFrame* m_frame = nullptr;
};

wxDECLARE_APP(COrvApp);
