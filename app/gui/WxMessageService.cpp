#include "app/gui/WxMessageService.h"

#include "app/gui/WxText.h"

#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

bool HoldsWindow(wxWindow* window, const void* wanted) {
  if (static_cast<const void*>(window) == wanted) return true;
  for (wxWindow* child : window->GetChildren())
    if (HoldsWindow(child, wanted)) return true;
  return false;
}

}  // namespace

wxWindow* BoxOwnerWindow(void* owner) {
  if (!owner) return nullptr;
  // Looked for among the windows by address only: the owner is not used
  // before it is known to be one of them.
  for (wxWindow* top : wxTopLevelWindows)
    if (HoldsWindow(top, owner)) return static_cast<wxWindow*>(owner);
  return nullptr;
}

int WxMessageService::ShowBox(const BoxRequest& request) {
  long style = wxCENTRE;
  switch (request.kind) {
    case BoxKind::Warning:
      style |= wxOK | wxICON_WARNING;
      break;
    case BoxKind::Error:
      style |= wxOK | wxICON_ERROR;
      break;
    case BoxKind::Notice:
      style |= wxOK | wxICON_INFORMATION;
      break;
    case BoxKind::Question:
      style |= wxYES_NO | wxICON_QUESTION | (request.defaultButton == kBoxYes ? wxYES_DEFAULT : wxNO_DEFAULT);
      break;
    case BoxKind::QuestionCancel:
      style |= wxYES_NO | wxCANCEL | wxICON_QUESTION;
      style |= request.defaultButton == kBoxNo       ? wxNO_DEFAULT
               : request.defaultButton == kBoxCancel ? wxCANCEL_DEFAULT
                                                     : wxYES_DEFAULT;
      break;
  }
  wxMessageDialog dlg(BoxOwnerWindow(request.owner), FromUtf8(request.text), FromUtf8(request.caption), style);
  switch (dlg.ShowModal()) {
    case wxID_YES:
      return kBoxYes;
    case wxID_NO:
      return kBoxNo;
    case wxID_CANCEL:
      return kBoxCancel;
    default:
      return kBoxOk;
  }
}

void WxMessageService::Beep(BoxKind) { wxBell(); }
