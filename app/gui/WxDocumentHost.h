#pragma once

#include "app/doc/DocumentHost.h"

#include <wx/filehistory.h>

class wxWindow;

// The document's windows: the active view through the parameter shell, the
// file dialogs, the busy cursor and the recent-file list.
class WxDocumentHost : public DocumentHost {
 public:
  explicit WxDocumentHost(wxWindow* frame) : m_frame(frame) {}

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

 private:
  wxWindow* m_frame;
  wxFileHistory m_history;
};
