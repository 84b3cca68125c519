#pragma once

#include "app/gui/EnterDialog.h"

#include <string>

class wxButton;
class wxStaticText;
class wxTextCtrl;

// "Sperren der Einstellungen" (template 1655): with the settings unlocked it
// asks for a new password, typed twice; with them locked it asks for the
// password to unlock. What is typed is taken in upper case. The dialog only
// compares and hands back text: the page that opened it stores the lock.
class DlgPasswd : public EnterDialog {
 public:
  // locked: the unlock mode, in which the entry is checked against the
  // stored lock.
  DlgPasswd(wxWindow* parent, bool locked);

  // After OK: in the set mode the new password (upper case), in the unlock
  // mode empty.
  const std::u16string& Password() const { return m_password; }
  // A lock chosen in this showing of the options but not stored yet: the
  // unlock mode compares with it instead of the stored hash.
  void SetPendingPassword(const std::u16string& password) { m_pending = password; }

 private:
  void OnFirstChanged();
  void OnSecondChanged();
  void OnOk(wxCommandEvent& e);

  bool m_locked;
  std::u16string m_password;
  std::u16string m_pending;
  wxTextCtrl* m_first = nullptr;
  wxTextCtrl* m_second = nullptr;
  wxStaticText* m_secondLabel = nullptr;
  wxButton* m_ok = nullptr;
};
