#pragma once

#include <wx/dialog.h>

#include <optional>

class wxGauge;
class wxStaticText;

// The progress strip of a long operation that runs on the user-interface
// thread: message, progress bar and "&Abbrechen", laid over the main
// window's feedback bar (or directly below the owner given). The owner
// takes no input while the strip exists. Cancel (the button, Escape or
// Ctrl+Break) clears the caller's flag and closes the strip; the object
// stays until the caller ends it.
class WaitDialog {
 public:
  // keepGoing: set to 1 by the caller; owner none: the main window. No
  // caption gives "Working", no message "Click Cancel to cancel the
  // operation"; an empty text stays empty.
  WaitDialog(int* keepGoing, const std::optional<wxString>& caption = {}, const std::optional<wxString>& message = {},
             wxWindow* owner = nullptr);
  ~WaitDialog();
  WaitDialog(const WaitDialog&) = delete;
  WaitDialog& operator=(const WaitDialog&) = delete;

  // The position, clamped to 0..100; the previous one, or 0 when the strip
  // is gone.
  int SetProgress(int percent);
  // False when the strip is gone.
  bool SetMessage(const wxString& text);
  // Closes the strip; false when it was gone already.
  bool Close();
  // Lets waiting events through; false when the program is ending.
  static bool PumpMessages();

  wxDialog* Window() const { return m_window; }

 private:
  void Cancel();

  int* m_keepGoing;
  wxWindow* m_owner = nullptr;
  wxDialog* m_window = nullptr;
  wxStaticText* m_message = nullptr;
  wxGauge* m_gauge = nullptr;
};
