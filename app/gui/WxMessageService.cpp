#include "app/gui/WxMessageService.h"

#include "app/gui/WxText.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/window.h>

int WxMessageService::ShowBox(const BoxRequest& request) {
  long style = wxCENTRE;
  switch (request.kind) {
    case BoxKind::Warning:
      style |= wxOK | wxICON_WARNING;
      break;
    case BoxKind::Error:
      style |= wxOK | wxICON_ERROR;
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
  wxMessageDialog dlg(static_cast<wxWindow*>(request.owner), FromUtf8(request.text), FromUtf8(request.caption), style);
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
