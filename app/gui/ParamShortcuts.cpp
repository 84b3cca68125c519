#include "app/gui/ParamShortcuts.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/WxIds.h"
#include "commands/ParamShortcutCommands.h"
#include "params/gui/ParamDialogBar.h"

#include <wx/combobox.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

namespace {

class WxParamBarShortcuts : public ParamBarShortcuts {
 public:
  explicit WxParamBarShortcuts(wxWindow* frame) : m_frame(frame) {}
  bool Act(int32_t controlId, Action action) override {
    auto* frame = dynamic_cast<CMainFrame*>(m_frame);
    wxWindow* bar = frame ? static_cast<wxWindow*>(frame->GetTopToolBar()) : nullptr;
    wxWindow* control = bar ? bar->FindWindow(ToWxId(controlId)) : nullptr;
    if (!control) return false;
    switch (action) {
      case Action::OpenChoice: {
        // The pickers open on Space, as a user presses it.
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_SPACE;
        key.SetEventObject(control);
        key.SetId(control->GetId());
        control->ProcessWindowEvent(key);
        break;
      }
      case Action::SelectText:
        control->SetFocus();
        if (auto* text = dynamic_cast<wxTextEntry*>(control)) text->SelectAll();
        break;
      case Action::DropDown:
        control->SetFocus();
        if (auto* combo = dynamic_cast<wxComboBox*>(control))
          combo->Popup();
        else if (auto* owner = dynamic_cast<wxOwnerDrawnComboBox*>(control))
          owner->Popup();
        break;
    }
    return true;
  }

 private:
  wxWindow* m_frame;
};

}  // namespace

void InstallParamBarShortcuts(wxWindow* frame) {
  static WxParamBarShortcuts shortcuts(frame);
  SetParamBarShortcuts(&shortcuts);
}
