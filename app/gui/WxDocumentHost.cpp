#include "app/gui/WxDocumentHost.h"

#include "app/PathHelpers.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/WxText.h"
#include "params/ParamTarget.h"
#include "resources/StringTable.h"

#include <wx/filedlg.h>
#include <wx/utils.h>

namespace {
constexpr int kTitleSaveAs = 61441;
constexpr int kTitlePrototype = 13059;
constexpr int kFilter3d = 13013;

// "Text|pattern||" of the string table as a wx filter.
wxString Filter(int id) {
  wxString filter = FromUtf8(tirk::res::Text(id));
  while (filter.EndsWith("|")) filter.RemoveLast();
  return filter;
}

std::string Ask(wxWindow* parent, int titleId, const std::string& path, long style) {
  std::string folder, name;
  SplitFolderName(path, &folder, &name);
  wxFileDialog dialog(parent, FromUtf8(tirk::res::Text(titleId)), FromUtf8(folder), FromUtf8(name), Filter(kFilter3d),
                      style);
  if (dialog.ShowModal() != wxID_OK) return {};
  return std::string(dialog.GetPath().utf8_str());
}
}  // namespace

bool WxDocumentHost::HasActiveView() { return GetParamShell().ActiveView() != nullptr; }

int32_t WxDocumentHost::GetCurrentCommandId() { return GetParamShell().GetCurrentCommandId(); }

void WxDocumentHost::SendCommandToView(int32_t id) { PostCommandToView(id); }

void WxDocumentHost::PostCommandToView(int32_t id) {
  if (ParamWindow* view = GetParamShell().ActiveView()) view->Post(kMsgCommand, id, 0);
}

bool WxDocumentHost::IsFrameClosing() { return CMainFrame::IsClosing(); }

void WxDocumentHost::RedrawView() { GetParamShell().RedrawMainFrame(); }

std::string WxDocumentHost::PromptSaveName(const std::string& proposed) {
  return Ask(m_frame, kTitleSaveAs, proposed, wxFD_SAVE);
}

std::string WxDocumentHost::PromptPrototype(const std::string& folder, const std::string& name) {
  return Ask(m_frame, kTitlePrototype, JoinPath(folder, name), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

void WxDocumentHost::WaitCursor(bool on) {
  if (on)
    wxBeginBusyCursor();
  else if (wxIsBusy())
    wxEndBusyCursor();
}

void WxDocumentHost::AddRecentFile(const std::string& path) { m_history.AddFileToHistory(FromUtf8(path)); }

void WxDocumentHost::RemoveFirstRecentFile() {
  if (m_history.GetCount() > 0) m_history.RemoveFileFromHistory(0);
}
