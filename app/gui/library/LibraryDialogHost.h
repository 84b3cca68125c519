#pragma once

#include "commands/library/LibrarySymbols.h"

class wxWindow;

// The library's dialogs over the program's window: the browser and the
// attribute dialogs as modal dialogs of the frame.
class WxLibraryDialogHost : public LibraryDialogHost {
 public:
  explicit WxLibraryDialogHost(wxWindow* frame) : m_frame(frame) {}
  void RunBrowser(int32_t openMode) override;
  int32_t DefineAttributes() override;
  int32_t AskAttributeValues() override;

 private:
  wxWindow* m_frame;
};

// Installs the dialogs for the frame, and the symbol pictures with the
// real-time view of the window (attached when it has not been yet).
void InstallLibraryDialogs(wxWindow* frame);
