#pragma once

#include "app/doc/DocumentHost.h"

#include <wx/string.h>

#include <memory>

class RecentFiles;
class wxFrame;

// The document's windows: the active view through the parameter shell, the
// file dialogs, the busy cursor and the recent-file list.
class WxDocumentHost : public DocumentHost {
 public:
  explicit WxDocumentHost(wxFrame* frame);
  ~WxDocumentHost() override;

  bool HasActiveView() override;
  int32_t GetCurrentCommandId() override;
  // wx has no synchronous send to a window: both go through the message loop.
  void SendCommandToView(int32_t id) override;
  void PostCommandToView(int32_t id) override;
  void RedrawView() override;
  bool IsFrameClosing() override;
  std::string PromptSaveName(const std::string& proposed) override;
  std::string PromptPrototype(const std::string& folder, const std::string& name) override;
  void WaitCursor(bool on) override;
  void AddRecentFile(const std::string& path) override;
  void RemoveFirstRecentFile() override;
  void DrawingReplaced(bool isNew) override;
  // The current real-time view's scene is built anew.
  void ClearScene() override;
  void SendFileByMail(const std::string& path, int32_t mode) override;

  // The recent-file list of the size (0 to 10) in the settings file. Its
  // entries take the place of the menu entry with the first recent-file id
  // and send the ids from that one on; with no entries that place holder
  // stays, disabled.
  void SetupRecentFiles(int size);
  // The path of entry i, empty for none.
  std::string RecentFile(int i) const;
  // Puts the list's entries into the frame's menu bar as it is now (after
  // the frame replaced its menu bar, too).
  void ShowRecentFiles();

 private:
  wxFrame* m_frame;
  std::unique_ptr<RecentFiles> m_recent;
  wxString m_placeHolder;
};
