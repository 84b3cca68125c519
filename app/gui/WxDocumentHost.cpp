#include "app/gui/WxDocumentHost.h"
#include "graphics/RealtimeView.h"
#include "graphics/realtime/SectionOverlay.h"

#include "app/PathHelpers.h"
#include "app/Settings.h"
#include "app/gui/COrvApp.h"
#include "app/shell/OrvEingabe.h"
#include "app/shell/RecentFiles.h"
#include "app/shell/SendFile.h"
#include "app/gui/CMainFrame.h"
#include "app/gui/FileMenu.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "params/ParamTarget.h"
#include "resources/StringTable.h"

#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace {
constexpr int kTitleSaveAs = 61441;
constexpr int kTitlePrototype = 13059;
constexpr int kFilter3d = 13013;
// The first extension of the drawings' filter.
constexpr const char* kDrawingExt = ".3d";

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

WxDocumentHost::WxDocumentHost(wxFrame* frame) : m_frame(frame) {}

WxDocumentHost::~WxDocumentHost() = default;

bool WxDocumentHost::HasActiveView() { return GetActiveView() != nullptr; }

int32_t WxDocumentHost::GetCurrentCommandId() { return GetParamShell().GetCurrentCommandId(); }

void WxDocumentHost::SendCommandToView(int32_t id) { PostCommandToView(id); }

void WxDocumentHost::PostCommandToView(int32_t id) {
  if (ParamWindow* view = GetParamShell().ActiveView()) view->Post(kMsgCommand, id, 0);
}

bool WxDocumentHost::IsFrameClosing() { return CMainFrame::IsClosing(); }

void WxDocumentHost::RedrawView() { GetParamShell().RedrawMainFrame(); }

std::string WxDocumentHost::PromptSaveName(const std::string& proposed) {
  // A name typed without an extension gets the drawings' one, and a file
  // that is there already is replaced only when the user agrees; No brings
  // the dialog back with that name.
  std::string name = proposed;
  for (;;) {
    name = Ask(m_frame, kTitleSaveAs, name, wxFD_SAVE);
    if (name.empty()) return {};
    name = WithDefaultExt(name, kDrawingExt);
    if (ConfirmOverwrite(m_frame, name)) return name;
  }
}

std::string WxDocumentHost::PromptPrototype(const std::string& folder, const std::string& name) {
  return Ask(m_frame, kTitlePrototype, JoinPath(folder, name), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
}

void WxDocumentHost::SendFileByMail(const std::string& path, int32_t mode) { ::SendFileByMail(path, mode); }

void WxDocumentHost::WaitCursor(bool on) {
  if (on)
    wxBeginBusyCursor();
  else if (wxIsBusy())
    wxEndBusyCursor();
}

void WxDocumentHost::SetupRecentFiles(int size) {
  m_recent = std::make_unique<RecentFiles>(size);
  m_recent->Load();
  ShowRecentFiles();
}

std::string WxDocumentHost::RecentFile(int i) const {
  if (!m_recent || i < 0 || i >= static_cast<int>(m_recent->Files().size())) return {};
  return m_recent->Files()[static_cast<size_t>(i)];
}

void WxDocumentHost::ShowRecentFiles() {
  wxMenuBar* bar = m_frame ? m_frame->GetMenuBar() : nullptr;
  if (!bar || !m_recent) return;
  const auto isRecent = [](int wxId) {
    const int id = FromWxId(wxId);
    return id >= kIdFirstRecentFile && id <= kIdLastRecentFile;
  };
  // The menu and the place of the first entry (or of the place holder); the
  // menu bar is looked up each time, as the frame replaces it with the main menu.
  wxMenu* menu = nullptr;
  size_t at = 0;
  for (size_t m = 0; !menu && m < bar->GetMenuCount(); ++m) {
    const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
    size_t i = 0;
    for (const wxMenuItem* item : items) {
      if (isRecent(item->GetId())) {
        menu = bar->GetMenu(m);
        at = i;
        if (m_placeHolder.empty()) m_placeHolder = item->GetItemLabel();
        break;
      }
      ++i;
    }
  }
  if (!menu) return;
  for (int id = kIdFirstRecentFile; id <= kIdLastRecentFile; ++id)
    while (wxMenuItem* item = menu->FindChildItem(ToWxId(id))) menu->Destroy(item);
  const int count = static_cast<int>(m_recent->Files().size());
  if (count == 0) {
    menu->Insert(at, ToWxId(kIdFirstRecentFile), m_placeHolder);
    return;
  }
  for (int i = 0; i < count; ++i)
    menu->Insert(at + static_cast<size_t>(i), ToWxId(kIdFirstRecentFile + i), FromUtf8(m_recent->MenuLabel(i)),
                 FromUtf8(m_recent->Files()[static_cast<size_t>(i)]));
}

void WxDocumentHost::AddRecentFile(const std::string& path) {
  if (!m_recent) return;
  m_recent->Add(path);
  ShowRecentFiles();
}

void WxDocumentHost::RemoveFirstRecentFile() {
  if (!m_recent) return;
  m_recent->RemoveFirst();
  ShowRecentFiles();
}

void WxDocumentHost::DrawingReplaced(bool isNew) {
  // The section faces of the drawing before are of no use any more.
  ResetSectionCache(1);
  if (OrvEingabe* view = GetActiveView()) view->DrawingReplaced(isNew);
  COrvApp::ResetForDrawing();
}

void WxDocumentHost::ClearScene() {
  if (RealtimeView* view = CurrentRealtimeView()) view->ClearScene();
}
