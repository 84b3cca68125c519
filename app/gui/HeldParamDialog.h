#pragma once

#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "app/gui/DialogFocusReturn.h"

// The window side of a command's modeless parameter dialog. The dialog may
// go before the command when the main window closes, so it is held by a
// weak reference; when the command lets go of it, a dialog still open
// drops its copies unapplied and is destroyed; the keyboard it held goes
// back to the view.
template <class Dialog>
class HeldParamDialog {
 public:
  explicit HeldParamDialog(Dialog* dialog) : m_dialog(dialog) {}
  ~HeldParamDialog() {
    if (!m_dialog) return;
    wxWindow* focus = wxWindow::FindFocus();
    const bool held = !focus || wxGetTopLevelParent(focus) == m_dialog.get();
    m_dialog->ReleaseParameters(false);
    m_dialog->Destroy();
    if (held) GiveKeyboardToMainView();
  }
  HeldParamDialog(const HeldParamDialog&) = delete;
  HeldParamDialog& operator=(const HeldParamDialog&) = delete;

 protected:
  wxWeakRef<Dialog> m_dialog;
};
