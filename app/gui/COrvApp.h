#pragma once

#include "app/shell/EscapeMode.h"

#include <wx/app.h>

#include <memory>
#include <string>

class CMainFrame;
class OrvFile;
class wxLocale;
namespace tirk::platform {
class ProfileBatch;
}
class WxOrvEingabe;
class wxKeyEvent;

// The program's arguments as the system handed them over, before the toolkit
// converts them (it drops one that is no UTF-8 text); main keeps them.
void KeepProgramArguments(int argc, char** argv);

// The application object: brings the program up and down and handles the
// document's file commands.
class COrvApp : public wxApp {
 public:
  COrvApp();
  ~COrvApp() override;
  // Starts the toolkit without its own OpenGL set-up: the display's visuals
  // are not ranked for OpenGL, so the software renderer (with its compiler,
  // some 50 MiB) is loaded only when the real-time view first needs it.
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnExit() override;
  // The application-wide key filter of the escape-key modes 4 and 5 and of
  // Ctrl+U.
  int FilterEvent(wxEvent& event) override;

  // The program's title: string 128's first field.
  static wxString Title();
  // The main window's title: the drawing's name, marked with "*" while it
  // has unsaved changes, and the program's title ("*haus.3d - Tirk3d ...").
  static wxString FrameTitle(const wxString& drawing, bool modified);
  // After a new or opened drawing: the kernel's per-drawing state, the
  // displayed current layer, colour and line type.
  static void ResetForDrawing();
  // The open dialog: drawings or their backups in the folder of 3D
  // drawings; true with the chosen path.
  static bool PromptOpenDrawing(std::string& path);

 private:
  void OnFileNew(wxCommandEvent& e);
  void OnFileOpen(wxCommandEvent& e);
  void OnFileSave(wxCommandEvent& e);
  void OnFileSaveAs(wxCommandEvent& e);
  void OnFilePrint(wxCommandEvent& e);
  void OnRecentFile(wxCommandEvent& e);
  void OnUpdateFileCommand(wxUpdateUIEvent& e);
  void OnUpdateRecentFile(wxUpdateUIEvent& e);
  void OnAppAbout(wxCommandEvent& e);
  // Between two events the settings changes made meanwhile are written.
  void OnIdleWriteSettings(wxIdleEvent& e);
  bool FilterKey(wxKeyEvent& key);
  // Help on the window with the keyboard focus (command 57670, F1 outside
  // the drawing view): the topic of its dialog, else of the running
  // command. False (nothing shown) while the focus is on the drawing view
  // or there is no view.
  bool HelpOnFocus();
  // Ctrl+Z or Ctrl+Y typed into a text field of the main window: the
  // field's own undo or redo, and true (the key taken) so that the edit
  // menu's key does not undo the drawing meanwhile.
  bool EditKeyInTextField(const wxKeyEvent& key);

  CMainFrame* m_frame = nullptr;
  WxOrvEingabe* m_view = nullptr;
  // The program's one document, for the whole run.
  std::unique_ptr<OrvFile> m_document;
  // This instance read the print settings (it holds an instance slot) and
  // writes them back at the end.
  bool m_printSettingsLoaded = false;
  std::unique_ptr<wxLocale> m_locale;
  // Which keys are down, so the key filter tells a held key's repeats.
  KeyRepeatTracker m_heldKeys;
  // Settings changes reach their files once per step of the user's, not
  // once per key: the start-up, each command, the end.
  std::unique_ptr<tirk::platform::ProfileBatch> m_settingsBatch;
};

wxDECLARE_APP(COrvApp);
