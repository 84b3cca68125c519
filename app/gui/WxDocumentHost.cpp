#include "app/gui/WxDocumentHost.h"

#include "app/PathHelpers.h"
#include "app/Settings.h"
#include "app/gui/COrvApp.h"
#include "app/shell/OrvEingabe.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/WxText.h"
#include "params/ParamTarget.h"
#include "resources/StringTable.h"

#include <wx/filedlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace {
constexpr int kTitleSaveAs = 61441;
constexpr int kTitlePrototype = 13059;
constexpr int kFilter3d = 13013;
// The class library's section of the recent-file list in the profile.
constexpr const char* kRecentSection = "Recent File List";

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

bool WxDocumentHost::HasActiveView() { return GetActiveView() != nullptr; }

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

void WxDocumentHost::SetupRecentFiles(int size, int firstId, wxMenu* menu) {
  m_history = std::make_unique<wxFileHistory>(static_cast<size_t>(std::clamp(size, 0, 10)), firstId);
  m_recentMenu = menu;
  if (menu) m_history->UseMenu(menu);
  LoadRecentFiles();
}

std::string WxDocumentHost::RecentFile(int i) const {
  if (!m_history || i < 0 || static_cast<size_t>(i) >= m_history->GetCount()) return {};
  return std::string(m_history->GetHistoryFile(static_cast<size_t>(i)).utf8_str());
}

void WxDocumentHost::LoadRecentFiles() {
  if (!m_history) return;
  while (m_history->GetCount() > 0) m_history->RemoveFileFromHistory(0);
  std::vector<std::string> names;
  for (size_t i = 1; i <= static_cast<size_t>(m_history->GetMaxFiles()); ++i) {
    std::string name = AppGetProfileString(kRecentSection, "File" + std::to_string(i), "");
    if (!name.empty()) names.push_back(std::move(name));
  }
  // The history puts each addition at the top: the oldest goes in first.
  for (auto it = names.rbegin(); it != names.rend(); ++it) m_history->AddFileToHistory(FromUtf8(*it));
}

void WxDocumentHost::SaveRecentFiles() {
  if (!m_history) return;
  for (size_t i = 0; i < static_cast<size_t>(m_history->GetMaxFiles()); ++i) {
    const std::string key = "File" + std::to_string(i + 1);
    AppWriteProfileString(kRecentSection, key,
                          i < m_history->GetCount() ? std::string(m_history->GetHistoryFile(i).utf8_str()) : "");
  }
}

void WxDocumentHost::AddRecentFile(const std::string& path) {
  if (!m_history) return;
  LoadRecentFiles();
  m_history->AddFileToHistory(FromUtf8(path));
  SaveRecentFiles();
}

void WxDocumentHost::RemoveFirstRecentFile() {
  if (!m_history) return;
  LoadRecentFiles();
  if (m_history->GetCount() > 0) m_history->RemoveFileFromHistory(0);
  SaveRecentFiles();
}

void WxDocumentHost::DrawingReplaced(bool isNew) {
  if (OrvEingabe* view = GetActiveView()) view->DrawingReplaced(isNew);
  COrvApp::ResetForDrawing();
}
