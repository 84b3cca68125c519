#pragma once

#include <wx/frame.h>

#include <cstdint>
#include <functional>
#include <memory>

class CTirkToolBar;
class FeedbackDialogBar;
class FrameMenuHost;
class MenuHost;
class ParamBarControls;
class FixToolBar;
class ParamDialogBar;
class ParamToolBar;
class WinkelToolBar;

// The program's main window around the drawing area: the top tool bar, the
// left tool bar with the angle bar at its foot, the bottom tool bar under
// the feedback area, the parameter bar beside them and the status bar.
class CMainFrame : public wxFrame {
 public:
  explicit CMainFrame(const wxString& title);
  ~CMainFrame() override;

  // True while the close handling runs: a save then does not read the drawing back.
  static bool IsClosing() { return s_closing; }

  // Where the frame's commands go: the drawing view once there is one.
  // execute answers whether it took the command; available whether the
  // command exists (entries of commands that do not are shown disabled).
  struct CommandRoute {
    std::function<bool(int id)> execute;
    std::function<bool(int id)> available;
  };
  void SetCommandRoute(CommandRoute route);
  // The window that fills what the bars leave.
  void SetViewWindow(wxWindow* view);
  wxWindow* ViewWindow() const { return m_view; }
  // The frame hands the keyboard focus on to its view (Return in a field of
  // a bar gives the focus back to the drawing).
  void SetFocus() override;

  void SetTopToolBar(int id, bool relayout);
  void SetLeftToolBarGroup(int group);
  void SetBottomToolBarGroup(int group);
  void GetBarState(int* top, int* left, int* bottom, int* param) const;
  void ApplyButtonSizes();
  void ShowParamBar(int id, bool relayout);
  ParamDialogBar* GetParamBar() const { return m_paramBar; }
  FeedbackDialogBar* GetFeedbackBar() const { return m_feedback; }
  ParamToolBar* GetTopToolBar() const { return m_topBar; }
  CTirkToolBar* GetLeftToolBar() const;
  CTirkToolBar* GetBottomToolBar() const;
  CTirkToolBar* GetAngleBar() const;
  // Pane 0 and 1 are the feedback area's texts, the others the status bar's.
  using wxFrame::SetStatusText;
  int SetStatusText(int pane, const wxString& text, bool redraw);
  void ReplaceMenu(int menuId);
  int CurrentMenuId() const { return m_menuId; }
  // Told each time ReplaceMenu put a new menu bar in place (entries made at
  // run time, such as the recent files, go into it again).
  void SetMenuBarReplaced(std::function<void()> handler) { m_menuBarReplaced = std::move(handler); }
  // The window title the frame keeps up to date while idle.
  void SetTitleSource(std::function<wxString()> source) { m_titleSource = std::move(source); }
  void RedrawAngleBar();
  void PositionDialog(int code, wxWindow* dialog, int id);
  void LoadBarState();
  void SaveBarState();
  void SetIdleMessage(const wxString& text) { m_idleMessage = text; }
  const wxString& IdleMessage() const { return m_idleMessage; }
  wxString GetMessageString(int id) const;
  // Places the bars and the view.
  void RecalcLayout();
  // The command groups of the menu switching: the current main menu (left
  // group) and group (bottom group).
  void SetSubmenu(int group) { SetBottomToolBarGroup(group); }
  void GetMenuState(int* mainMenu, int* group) const;

 private:
  static bool s_closing;
  void OnExit(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void OnIdle(wxIdleEvent& event);
  bool CreateBars();
  void ShowMessageString(int id);

  wxString m_idleMessage;
  ParamToolBar* m_topBar = nullptr;
  FixToolBar* m_leftBar = nullptr;
  WinkelToolBar* m_angleBar = nullptr;
  FixToolBar* m_bottomBar = nullptr;
  class FrameBarControls;
  std::unique_ptr<FrameBarControls> m_barControls;
  ParamBarControls* m_previousBarControls = nullptr;
  ParamDialogBar* m_paramBar = nullptr;
  int m_paramBarId = 0;
  FeedbackDialogBar* m_feedback = nullptr;
  int m_leftGroup = 0;
  int m_bottomGroup = 0;
  int m_paletteDisplay = 0;
  int m_menuId = 0;
  wxWindow* m_view = nullptr;
  CommandRoute m_route;
  std::function<void()> m_menuBarReplaced;
  std::function<wxString()> m_titleSource;
  std::unique_ptr<FrameMenuHost> m_menuHost;
  MenuHost* m_previousMenuHost = nullptr;

  wxDECLARE_EVENT_TABLE();
};

// Builds the menu bar of a menu resource (128 construction, 5 render); null
// for an unknown id.
class wxMenuBar;
wxMenuBar* BuildMenuBar(int menuId);

// The program's main frame (the application's top window); null while
// there is none, as for a dialog shown on its own in a test.
CMainFrame* TheMainFrame();
// Places the dialog as the main frame's PositionDialog does; nothing
// without a main frame.
void PositionOnMainFrame(int code, wxWindow* dialog, int id);
