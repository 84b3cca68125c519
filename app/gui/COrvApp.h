#pragma once

#include <wx/app.h>

#include <memory>

class CMainFrame;
class OrvFile;

// The application object: brings the program up and down.
class COrvApp : public wxApp {
 public:
  COrvApp();
  ~COrvApp() override;
  bool OnInit() override;
  int OnExit() override;

  // The window title: string 128's first field.
  static wxString Title();

 private:
  CMainFrame* m_frame = nullptr;
  // The program's one document, for the whole run.
  std::unique_ptr<OrvFile> m_document;
};

wxDECLARE_APP(COrvApp);
