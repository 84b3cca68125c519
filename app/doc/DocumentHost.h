#pragma once

#include <cstdint>
#include <string>

// What the document asks of the windows around it: the active drawing view
// and its running command, the file dialogs, the wait cursor, the recent-file
// list and the mail program. The GUI fills it in; this base is a program
// without windows (no view, every dialog cancelled, nothing shown).
class DocumentHost {
 public:
  virtual ~DocumentHost() = default;

  virtual bool HasActiveView() { return false; }
  // GetCurrentCommandId: the id of the command running in the active view (0
  // when none); ends every running command of a kind below 5.
  virtual int32_t GetCurrentCommandId() { return 0; }
  // The id to the active view as a menu command, at once (send) or through
  // the message loop (post).
  virtual void SendCommandToView(int32_t /*id*/) {}
  virtual void PostCommandToView(int32_t /*id*/) {}

  // The drawing was replaced by a new (isNew) or an opened one: with a view,
  // the starting view of a new drawing, the view parameters and the palette
  // (a new drawing is redrawn at once); then COrvApp::ResetForDrawing.
  virtual void DrawingReplaced(bool /*isNew*/) {}
  // Ogl3D::ClearScene: the real-time scene is built again.
  virtual void ClearScene() {}
  // Redraws the active view at once.
  virtual void RedrawView() {}
  // 1 while the main frame's close handling runs.
  virtual bool IsFrameClosing() { return false; }

  // Save As dialog ("Speichern unter") starting with the proposed name; the
  // chosen path, or empty on Cancel.
  virtual std::string PromptSaveName(const std::string& /*proposed*/) { return {}; }
  // Open dialog "Auswahl Prototypdatei" for a 3D drawing in the folder with
  // the name preselected; the chosen path, or empty on Cancel.
  virtual std::string PromptPrototype(const std::string& /*folder*/, const std::string& /*name*/) {
    return {};
  }

  virtual void WaitCursor(bool /*on*/) {}
  virtual void AddRecentFile(const std::string& /*path*/) {}
  virtual void RemoveFirstRecentFile() {}
  // SendFileByMail (path, mode).
  virtual void SendFileByMail(const std::string& /*path*/, int32_t /*mode*/) {}
};
