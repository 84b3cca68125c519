#include "app/gui/DialogFocusReturn.h"

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <vector>

#include "app/gui/MainWindow.h"

namespace {

bool MainWindowTakesKeys(wxWindow* main) { return main && !main->IsBeingDeleted() && main->IsShown(); }

class FocusReturnHook : public wxModalDialogHook {
 protected:
  int Enter(wxDialog*) override {
    held_.emplace_back(wxWindow::FindFocus());
    return wxID_NONE;
  }

  void Exit(wxDialog* dialog) override {
    wxWeakRef<wxWindow> held;
    if (!held_.empty()) {
      held = held_.back();
      held_.pop_back();
    }
    wxWindow* main = MainWindow();
    if (!MainWindowTakesKeys(main)) return;
    auto* top = held ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(held.get())) : nullptr;
    if (top && top != main && top != dialog && top->IsShown() && !top->IsBeingDeleted()) {
      // Over another dialog: back to its control.
      top->Raise();
      held->SetFocus();
      return;
    }
    // A bar's field keeps it; a bar's button, the view and nothing give it
    // to the view (the frame hands its focus on to the view).
    if (top == main && dynamic_cast<wxTextEntry*>(held.get())) {
      if (auto* frame = dynamic_cast<wxTopLevelWindow*>(main)) frame->Raise();
      held->SetFocus();
    } else {
      GiveKeyboardToMainView();
    }
  }

 private:
  // The window that had the keyboard as each open dialog came up, the
  // innermost last; null where it has gone since.
  std::vector<wxWeakRef<wxWindow>> held_;
};

}  // namespace

void GiveKeyboardToMainView() {
  wxWindow* main = MainWindow();
  if (!MainWindowTakesKeys(main)) return;
  if (auto* frame = dynamic_cast<wxTopLevelWindow*>(main)) frame->Raise();
  // The frame hands its focus on to the view.
  main->SetFocus();
}

void InstallDialogFocusReturn() {
  static FocusReturnHook hook;
  static bool registered = false;
  if (registered) return;
  hook.Register();
  registered = true;
}
