#pragma once

#include "app/doc/DocumentHost.h"

#include <wx/filehistory.h>

#include <memory>

class RecentFiles;
class wxMenu;
class wxWindow;

// The document's windows: the active view through the parameter shell, the
// file dialogs, the busy cursor and the recent-file list.
class WxDocumentHost : public DocumentHost {
 public:
  explicit WxDocumentHost(wxWindow* frame);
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

  // The recent-file list of the size (0 to 10) in the settings file, shown at
  // the end of the menu; its entries send the ids from firstId on.
  void SetupRecentFiles(int size, int firstId, wxMenu* menu);
  // The path of entry i, empty for none.
  std::string RecentFile(int i) const;

 private:
  // The list's entries in the menu.
  void ShowRecentFiles();

  wxWindow* m_frame;
  std::unique_ptr<RecentFiles> m_recent;
  std::unique_ptr<wxFileHistory> m_history;
};
