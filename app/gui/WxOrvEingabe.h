#pragma once

#include "app/shell/OrvEingabe.h"

#include <wx/window.h>

#include <memory>

class ParamMessageEvent;
class RealtimeWindow;

// The drawing view as the main frame's client area: a window that shows the
// view's canvas and turns the window's events into the view's messages.
// Menu commands and tool-bar buttons reach the frame; the view takes the
// ranges it routes from there.
class WxOrvEingabe : public wxWindow, public OrvEingabe {
 public:
  explicit WxOrvEingabe(wxWindow* frame);
  ~WxOrvEingabe() override;

  // ---- OrvEingabe: the windows around the view
  int32_t MainFrameLeftGroup() override;
  bool IsParamBarCreating() override;
  intptr_t ForegroundWindow() override;
  void* BoxOwner() override { return static_cast<wxWindow*>(this); }
  void FocusView() override;
  void InvalidateView(bool now) override;
  void ShowCanvas() override;
  void SetStatusText(int32_t pane, const std::u16string& text) override;
  void ShowParamBar(int32_t id) override;
  bool IsShiftDown() override;
  bool IsCtrlDown() override;
  void ClientSize(int32_t& w, int32_t& h) override;
  void TakeKeyboardFocus() override;
  // The point-construction menu at the cross-hair; the chosen entry is posted.
  void TrackPopupMenu(const std::vector<std::pair<int32_t, std::u16string>>& entries, double x, double y) override;
  bool Ogl3DReady() override;

  // The virtual key of a key event; 0 for keys the key table does not know.
  static int32_t VirtualKeyOf(int wxKey);

 protected:
  bool QueryMousePosition(int32_t& x, int32_t& y) override;
  bool IsViewUnderPoint(int32_t x, int32_t y) override;
  void SetMousePosition(int32_t x, int32_t y) override;

 private:
  static int32_t FlagsOf(const wxMouseState& e);
  // The ids the view takes from the frame: parameters, control codes, zoom
  // levels and the commands it has a command object for.
  bool Routes(int32_t id);
  void OnPaintEvent(wxPaintEvent& e);
  void OnSizeEvent(wxSizeEvent& e);
  void OnMotion(wxMouseEvent& e);
  void OnLeftDown(wxMouseEvent& e);
  void OnRightDown(wxMouseEvent& e);
  void OnMiddleDown(wxMouseEvent& e);
  void OnWheel(wxMouseEvent& e);
  void OnEnter(wxMouseEvent& e);
  void OnLeave(wxMouseEvent& e);
  void OnFocusIn(wxFocusEvent& e);
  void OnFocusOut(wxFocusEvent& e);
  void OnKey(wxKeyEvent& e);
  void OnCharEvent(wxKeyEvent& e);
  void OnMessage(ParamMessageEvent& e);
  void OnFrameMenu(wxCommandEvent& e);
  void OnFrameUpdate(wxUpdateUIEvent& e);

  wxWindow* m_frame;
  // The real-time 3D view over the drawing.
  std::unique_ptr<RealtimeWindow> m_realtime;
  // The whole drawing must be painted again (not only the canvas shown).
  bool m_drawPending = true;
  // A paint of the view is under way.
  bool m_painting = false;
  RasterCanvas::Rect m_invalid{};
};
