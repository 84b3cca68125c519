#pragma once

#include <cstdint>
#include <string>

// Where parameter controls send what they report: the frame window (focus
// after Enter or Escape in a bar, quick-click commands) and the drawing view
// (changed parameters, commands started from an input). By default these are
// the application's main frame and its active view, which the GUI offers
// through a ParamShell; a host that shows parameter controls in a window of
// its own (the rich-text editor) registers its own frame and view while it is
// open and puts the previous ones back when it closes.

// Messages that controls post.
inline constexpr uint32_t kMsgCommand = 0x0111;        // WM_COMMAND: command id, 0
inline constexpr uint32_t kMsgParamChanged = 0x0401;   // WM_USER+1: parameter or control id, 0
inline constexpr uint32_t kMsgCommandNotify = 0x0402;  // WM_USER+2: control id, command id

// A window addressed by the parameter controls.
class ParamWindow {
 public:
  virtual ~ParamWindow() = default;
  // Queues the message for the window's message loop; false when it cannot.
  virtual bool Post(uint32_t message, intptr_t wParam, intptr_t lParam) = 0;
  virtual void Focus() = 0;
  // For a frame window: whether it has an active document. Other windows: false.
  virtual bool IsFrameWithDocument() { return false; }
};

// What the application shell offers the parameter module: the main frame,
// its active view and the view operations that the registered change
// callbacks use. The GUI installs its shell at start-up; the base is a
// program without windows (every query answers none, every operation does
// nothing).
class ParamShell {
 public:
  virtual ~ParamShell() = default;
  // COrvApp::GetMainFrame; null without a main window.
  virtual ParamWindow* MainFrame() { return nullptr; }
  // GetActiveView; null without a main window or an active view.
  virtual ParamWindow* ActiveView() { return nullptr; }

  // The active view's command manager: CommandManager::InputParameter.
  virtual void InputParameter(int32_t /*id*/) {}
  // CommandManager::EndBelowKind (view, kind, flag).
  virtual void EndBelowKind(int32_t /*kind*/, int32_t /*flag*/) {}
  // CommandManager::FindActiveOfKind: the id of the running command of the
  // kind, 0 when none.
  virtual int32_t FindActiveOfKind(int32_t /*kind*/) { return 0; }
  // While a picker is open the application's Escape hook (Escape mode 5)
  // turns Escape into Enter.
  virtual void SetEscapeAsEnter(int32_t /*on*/) {}
  // GetCurrentCommandId (ends every command below kind 5 first).
  virtual int32_t GetCurrentCommandId() { return 0; }
  // GraphikInput::SelectSavedWindow (n, redraw flag).
  virtual void SelectSavedWindow(int32_t /*n*/, int32_t /*redraw*/) {}
  // CursorTrack::GetMode and SetMode (view, mode, 0): redraws the cursor
  // feedback in the current window.
  virtual void ReapplyCursorTrack() {}
  // CursorTrack::SetAxisAngle and SetOrtho on the active view.
  virtual void SetCursorAxisAngle(double /*radians*/) {}
  virtual void SetCursorOrtho(int32_t /*flag*/) {}
  // GraphikOutput::SetLineTypeScale of the active view's output.
  virtual void SetViewLineTypeScale(double /*value*/) {}
  // Redraws the main frame window at once (invalidate, erase, update).
  virtual void RedrawMainFrame() {}
  // SwitchLayerOn: a switched-off layer comes on with its elements.
  virtual void SwitchLayerOn(int32_t /*layer*/) {}
  // The kernel's oblique-view mode word from parameter 5032 (SetObliqueViewMode).
  virtual void SetObliqueViewMode() {}
  // RebuildKernelParamIndex: the kernel's parameter slots follow the
  // document's parameters again.
  virtual void RebuildKernelParamIndex() {}
  // MacroIsRunning.
  virtual bool MacroIsRunning() { return false; }
  // The main frame's status-bar message (empty: cleared).
  virtual void SetMessageText(const std::string& /*text*/) {}
  // Whether the command that a control's code starts in the view (the
  // take-over button and F7 of a picker, F7 of a combo box, the commands of
  // a value menu) is in the program; while it is not, the control offers it
  // disabled and ignores its key. Without a view nothing starts: no.
  virtual bool CommandAvailable(int32_t /*code*/) { return false; }
};

// The installed shell; never null.
ParamShell& GetParamShell();
// Installs a shell (null: the base); returns the previous one (null for the base).
ParamShell* SetParamShell(ParamShell* shell);

// The two registrations; each returns the previous registration.
ParamWindow* SetParamFrame(ParamWindow* frame);
ParamWindow* SetParamView(ParamWindow* view);

void FocusParamFrame();
int32_t PostToParamFrame(uint32_t message, intptr_t wParam, intptr_t lParam);
int32_t ParamFrameHasDocument();
ParamWindow* GetParamView();
int32_t PostToActiveView(uint32_t message, intptr_t wParam, intptr_t lParam);
void PostToActiveViewAndFocus(uint32_t message, intptr_t wParam, intptr_t lParam);
void FocusActiveView();
