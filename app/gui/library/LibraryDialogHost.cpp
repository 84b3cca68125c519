#include "app/gui/library/LibraryDialogHost.h"

#include "app/gui/WxRealtimeView.h"
#include "app/gui/library/AttributeDialogs.h"
#include "app/gui/library/LibraryBrowser.h"
#include "graphics/realtime/SymbolPicture.h"

#include <memory>

void WxLibraryDialogHost::RunBrowser(int32_t openMode) {
  Dlg_Bibl dialog(openMode, m_frame);
  dialog.ShowModal();
}

int32_t WxLibraryDialogHost::DefineAttributes() {
  Dlg_Bibl_Attrib dialog(m_frame);
  return dialog.ShowModal() == wxID_OK ? 1 : 0;
}

int32_t WxLibraryDialogHost::AskAttributeValues() {
  Dlg_Bibl_Attribneu dialog(m_frame);
  return dialog.ShowModal() == wxID_OK ? 1 : 0;
}

void InstallLibraryDialogs(wxWindow* frame) {
  static std::unique_ptr<WxLibraryDialogHost> host;
  host = std::make_unique<WxLibraryDialogHost>(frame);
  SetLibraryDialogHost(host.get());
  InstallSymbolPictures([] {
    RealtimeWindow* window = ActiveRealtimeWindow();
    // Rendered offscreen: the canvas stays as the display mode has it.
    return window != nullptr && window->AttachForFrames();
  });
}
