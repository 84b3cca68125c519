#include "app/gui/WxFileDialog.h"

#include "app/PathHelpers.h"
#include "app/gui/PictureFileDialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/window.h>

namespace {

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// "Text|pattern|Text|pattern||" without the closing bars, as wx writes filters.
wxString WxFilter(const std::string& filter) {
  std::string f = filter;
  while (!f.empty() && f.back() == '|') f.pop_back();
  return FromUtf8(f);
}

}  // namespace

int32_t WxRunFileDialog(FileDialogRequest& request) {
  long style = 0;
  if (request.type == 1) {
    style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
  } else if (request.type == 0) {
    style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
  } else {
    style = wxFD_SAVE;
  }
  if (request.preview != 0) style |= wxRESIZE_BORDER;
  wxFileDialog dialog(static_cast<wxWindow*>(request.parent), FromUtf8(request.title), FromUtf8(request.folder),
                      FromUtf8(request.fileName), WxFilter(request.filter), style);
  if (request.preview != 0)
    AddPreviewPanel(dialog, request.preview == 2 ? PreviewKind::TextureMap : PreviewKind::Picture);
  dialog.SetFilterIndex(request.filterIndex > 0 ? request.filterIndex - 1 : 0);
  wxFileName chosen;
  for (;;) {
    if (dialog.ShowModal() != wxID_OK) return 0;
    const std::string typed(dialog.GetPath().utf8_str());
    const std::string path = WithDefaultExt(typed, request.defaultExt);
    chosen = wxFileName(FromUtf8(path));
    // The dialog asked about the name as typed; with the extension it may
    // name another file that is there already. No brings the dialog back.
    if (path == typed || request.type != 0 || ConfirmOverwrite(request.parent, path)) break;
    dialog.SetPath(chosen.GetFullPath());
  }
  request.folder = chosen.GetPath().ToStdString(wxConvUTF8);
  request.fileName = chosen.GetFullName().ToStdString(wxConvUTF8);
  request.filterIndex = dialog.GetFilterIndex() + 1;
  return 1;
}
