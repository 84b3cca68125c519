#include "app/gui/WxOrvEingabe.h"

#include "app/gui/CMainFrame.h"
#include "app/gui/CanvasImage.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxRealtimeView.h"
#include "app/shell/MouseSettings.h"
#include "commands/Cmd_PKons.h"
#include "commands/CommandManager.h"
#include "commands/CursorTrack.h"
#include "commands/MenuTree.h"
#include "commands/VirtualKeys.h"
#include "platform/keystate.h"
#include "graphics/OrvEingabeGO.h"
#include "app/gui/KernelTextWx.h"
#include "params/gui/ParamDialogBar.h"
#include "params/gui/WxParamShell.h"
#include "params/gui/WxParamWindow.h"
#include "params/ParamTarget.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scopeguard.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

namespace {

WxOrvEingabe* g_wxView = nullptr;

// Sends the requests the toolkit has made so far to the display server,
// without waiting for it to carry them out.
void HandRequestsToDisplay() {
  const wxDisplayInfo display = wxGetDisplayInfo();
  if (display.type == wxDisplayX11 && display.dpy) XFlush(static_cast<Display*>(display.dpy));
}

// The system's cursors of the shapes a mode asks for, loaded once.
const wxCursor& CursorOf(MouseCursorShape shape) {
  static const wxCursor sizeAll(wxCURSOR_SIZING), sizeWestEast(wxCURSOR_SIZEWE);
  switch (shape) {
    case MouseCursorShape::SizeAll: return sizeAll;
    case MouseCursorShape::SizeWestEast: return sizeWestEast;
    default: return wxNullCursor;
  }
}

// The system mouse cursor over the view: hidden while the cross-hair shows.
void ShowViewCursor(bool show) {
  if (g_wxView) g_wxView->SetCursor(show ? CursorOf(CurrentMouseCursorShape()) : wxCursor(wxCURSOR_BLANK));
}

void ShowViewCursorShape(MouseCursorShape shape) {
  if (g_wxView && MouseCursorShown()) g_wxView->SetCursor(CursorOf(shape));
}

// The window system's key state: whether the key of the virtual-key code is
// held down now.
int WxKeyOf(int32_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
  if (key >= vk::kF1 && key < vk::kF1 + 24) return WXK_F1 + (key - vk::kF1);
  switch (key) {
    case vk::kPrior: return WXK_PAGEUP;
    case vk::kNext: return WXK_PAGEDOWN;
    case vk::kEnd: return WXK_END;
    case vk::kHome: return WXK_HOME;
    case vk::kLeft: return WXK_LEFT;
    case vk::kUp: return WXK_UP;
    case vk::kRight: return WXK_RIGHT;
    case vk::kDown: return WXK_DOWN;
    case vk::kSpace: return WXK_SPACE;
    case vk::kEscape: return WXK_ESCAPE;
    default: return 0;
  }
}

bool KeyHeldNow(int32_t key) {
  const int k = WxKeyOf(key);
  return k != 0 && wxGetKeyState(static_cast<wxKeyCode>(k));
}

}  // namespace

WxOrvEingabe::WxOrvEingabe(wxWindow* frame)
    : wxWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      m_frame(frame) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  g_wxView = this;
  SetMouseCursorHook(&ShowViewCursor);
  SetMouseCursorShapeHook(&ShowViewCursorShape);
  tirk::platform::SetKeyHeldQuery(&KeyHeldNow);
  CreateOutput();
  SetActive(this);
  m_realtime = std::make_unique<RealtimeWindow>(this);
  Bind(wxEVT_PAINT, &WxOrvEingabe::OnPaintEvent, this);
  Bind(wxEVT_SIZE, &WxOrvEingabe::OnSizeEvent, this);
  Bind(wxEVT_MOTION, &WxOrvEingabe::OnMotion, this);
  Bind(wxEVT_LEFT_DOWN, &WxOrvEingabe::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &WxOrvEingabe::OnLeftDown, this);
  Bind(wxEVT_RIGHT_DOWN, &WxOrvEingabe::OnRightDown, this);
  Bind(wxEVT_MIDDLE_DOWN, &WxOrvEingabe::OnMiddleDown, this);
  Bind(wxEVT_MOUSEWHEEL, &WxOrvEingabe::OnWheel, this);
  Bind(wxEVT_ENTER_WINDOW, &WxOrvEingabe::OnEnter, this);
  Bind(wxEVT_LEAVE_WINDOW, &WxOrvEingabe::OnLeave, this);
  Bind(wxEVT_SET_FOCUS, &WxOrvEingabe::OnFocusIn, this);
  Bind(wxEVT_KILL_FOCUS, &WxOrvEingabe::OnFocusOut, this);
  Bind(wxEVT_KEY_DOWN, &WxOrvEingabe::OnKey, this);
  Bind(wxEVT_CHAR, &WxOrvEingabe::OnCharEvent, this);
  Bind(EVT_PARAM_MESSAGE, &WxOrvEingabe::OnMessage, this);
  // Menus, tool bars and accelerators send their commands to the frame.
  m_frame->Bind(wxEVT_MENU, &WxOrvEingabe::OnFrameMenu, this, ToWxId(kFirstViewCommand), ToWxId(kLastParamCommand));
  m_frame->Bind(wxEVT_UPDATE_UI, &WxOrvEingabe::OnFrameUpdate, this, ToWxId(kFirstViewCommand),
                ToWxId(kLastParamCommand));
}

WxOrvEingabe::~WxOrvEingabe() {
  m_frame->Unbind(wxEVT_MENU, &WxOrvEingabe::OnFrameMenu, this, ToWxId(kFirstViewCommand), ToWxId(kLastParamCommand));
  m_frame->Unbind(wxEVT_UPDATE_UI, &WxOrvEingabe::OnFrameUpdate, this, ToWxId(kFirstViewCommand),
                  ToWxId(kLastParamCommand));
  SetMouseCursorHook(nullptr);
  SetMouseCursorShapeHook(nullptr);
  tirk::platform::SetKeyHeldQuery(nullptr);
  if (g_wxView == this) g_wxView = nullptr;
  // Parameter controls post to the view no longer.
  if (auto* shell = dynamic_cast<WxParamShell*>(&GetParamShell()); shell && shell->ActiveView() &&
      static_cast<WxParamWindow*>(shell->ActiveView())->Window() == this)
    shell->SetActiveView(nullptr);
  if (Active() == this) SetActive(nullptr);
  m_realtime.reset();
  DestroyOutput();
}

// ---- the windows around the view

int32_t WxOrvEingabe::MainFrameLeftGroup() {
  auto* frame = dynamic_cast<CMainFrame*>(m_frame);
  if (!frame) return kMainMenuConstruction;
  int left = 0;
  frame->GetBarState(nullptr, &left, nullptr, nullptr);
  return left;
}

bool WxOrvEingabe::IsParamBarCreating() { return ParamBarCreating() != 0; }

intptr_t WxOrvEingabe::ForegroundWindow() {
  return reinterpret_cast<intptr_t>(wxGetActiveWindow());
}

void WxOrvEingabe::FocusView() {
  if (wxWindow::FindFocus() != this) SetFocus();
}

void WxOrvEingabe::TakeKeyboardFocus() {
  FocusView();
  OrvEingabe::TakeKeyboardFocus();
}

void WxOrvEingabe::InvalidateView(bool now) {
  m_drawPending = true;
  m_invalid = {0, 0, Canvas().Width(), Canvas().Height()};
  Refresh(false);
  if (now) Update();
}

void WxOrvEingabe::ShowCanvas() { Refresh(false); }

bool WxOrvEingabe::Ogl3DReady() { return m_realtime && m_realtime->Ready(); }

void WxOrvEingabe::SetStatusText(int32_t pane, const std::u16string& text) {
  // While the view paints, the toolkit paints nothing else before the paint
  // has ended: the text is shown with the frame's next paint, and having it
  // shown at once would only wait for the display server.
  if (auto* frame = dynamic_cast<CMainFrame*>(m_frame)) frame->SetStatusText(pane, WxFromU16(text), !m_painting);
}

// A command's parameter bar replaces the frame's current one.
void WxOrvEingabe::ShowParamBar(int32_t id) {
  if (auto* frame = dynamic_cast<CMainFrame*>(m_frame)) frame->ShowParamBar(id, true);
}

bool WxOrvEingabe::IsShiftDown() { return wxGetKeyState(WXK_SHIFT); }

bool WxOrvEingabe::IsCtrlDown() { return wxGetKeyState(WXK_CONTROL); }

void WxOrvEingabe::ClientSize(int32_t& w, int32_t& h) {
  const wxSize size = GetClientSize();
  w = size.x;
  h = size.y;
}

bool WxOrvEingabe::QueryMousePosition(int32_t& x, int32_t& y) {
  const wxPoint p = ScreenToClient(wxGetMousePosition());
  x = p.x;
  y = p.y;
  return true;
}

bool WxOrvEingabe::IsViewUnderPoint(int32_t x, int32_t y) {
  const wxSize size = GetClientSize();
  return x >= 0 && y >= 0 && x < size.x && y < size.y && IsShownOnScreen();
}

void WxOrvEingabe::SetMousePosition(int32_t x, int32_t y) { WarpPointer(x, y); }

// ---- events

int32_t WxOrvEingabe::FlagsOf(const wxMouseState& e) {
  return (e.LeftIsDown() ? kMouseLeft : 0) | (e.RightIsDown() ? kMouseRight : 0) |
         (e.MiddleIsDown() ? kMouseMiddle : 0) | (e.ShiftDown() ? kMouseShift : 0) |
         (e.ControlDown() ? kMouseCtrl : 0);
}

void WxOrvEingabe::OnPaintEvent(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (m_drawPending) {
    m_drawPending = false;
    // What the toolkit has drawn of the frame so far goes to the display
    // server now, which then draws it while the view's picture is made.
    HandRequestsToDisplay();
    m_painting = true;
    wxON_BLOCK_EXIT_SET(m_painting, false);
    PaintCanvas(m_invalid);
  }
  // While the view is taken down (a dialog of the toolkit can paint then)
  // the real-time window may be gone already.
  if (m_realtime) m_realtime->Fit();
  BlitCanvas(dc, Canvas(), 0, 0);
}

void WxOrvEingabe::OnSizeEvent(wxSizeEvent& e) {
  const wxSize size = GetClientSize();
  if (size.x > 0 && size.y > 0 && ViewOutput()) {
    // The feedback goes with the old picture; the new one is drawn whole.
    CursorTrackGuard guard(*this);
    Canvas().Resize(size.x, size.y);
    OnSize(size.x, size.y);
    m_invalid = {0, 0, size.x, size.y};
    m_drawPending = true;
  }
  Refresh(false);
  e.Skip();
}

void WxOrvEingabe::OnMotion(wxMouseEvent& e) { OnMouseMoveFlags(FlagsOf(e), e.GetX(), e.GetY()); }

// The mouse that comes into the view is a move to where it came in: the
// toolkit may send the entry without a motion, and the view would not track
// the mouse (nor take its keys) until the mouse moves once more.
void WxOrvEingabe::OnEnter(wxMouseEvent& e) {
  OnMouseMoveFlags(FlagsOf(e), e.GetX(), e.GetY());
  e.Skip();
}

// A button pressed on the view while a bar or a closed dialog's owner has the
// focus takes the focus and acts at once: the handlers below focus the view
// (and start the cross-hair at the mouse) before they hand on the click.
void WxOrvEingabe::OnLeftDown(wxMouseEvent& e) {
  OnLButtonDown(e.GetX(), e.GetY(), FlagsOf(e) & ~kMouseLeft);
  ShowCanvas();
}

void WxOrvEingabe::OnRightDown(wxMouseEvent& e) {
  OnRButtonDownPan(e.GetX(), e.GetY(), FlagsOf(e) & ~kMouseRight);
}

void WxOrvEingabe::OnMiddleDown(wxMouseEvent& e) {
  OnMButtonDownPan(e.GetX(), e.GetY(), FlagsOf(e) & ~kMouseMiddle);
}

void WxOrvEingabe::OnWheel(wxMouseEvent& e) {
  if (e.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
    e.Skip();
    return;
  }
  const int32_t delta = e.GetWheelDelta() > 0 ? e.GetWheelRotation() * kWheelNotch / e.GetWheelDelta() : 0;
  if (!OnMouseWheel(FlagsOf(e), delta, e.GetX(), e.GetY())) e.Skip();
}

void WxOrvEingabe::OnLeave(wxMouseEvent& e) {
  OnMouseLeaveMessage();
  ShowCanvas();
  e.Skip();
}

void WxOrvEingabe::OnFocusIn(wxFocusEvent& e) {
  // The view is active again: the render menu's flag follows the frame.
  g_renderMenuActive = MainFrameLeftGroup() == kMainMenuRender ? 1 : 0;
  OnSetFocus();
  ShowCanvas();
  e.Skip();
}

void WxOrvEingabe::OnFocusOut(wxFocusEvent& e) {
  OnKillFocus();
  ShowCanvas();
  e.Skip();
}

void WxOrvEingabe::OnKey(wxKeyEvent& e) {
  const int32_t key = VirtualKeyOf(e.GetKeyCode());
  const int32_t state = (e.ShiftDown() ? kKeyShift : 0) | (e.ControlDown() ? kKeyCtrl : 0);
  if (key != 0 && OnKeyDown(key, state, e.AltDown())) {
    ShowCanvas();
    return;
  }
  e.Skip();
}

void WxOrvEingabe::OnCharEvent(wxKeyEvent& e) {
  const wxChar c = e.GetUnicodeKey();
  // Backspace left by the key table (characters are typed) edits the typed
  // coordinate; the other control characters are not the entry's.
  if (c == WXK_NONE || (c < 0x20 && c != WXK_BACK) || e.ControlDown() || e.AltDown()) {
    e.Skip();
    return;
  }
  OnChar(static_cast<char16_t>(c), false);
  ShowCanvas();
}

void WxOrvEingabe::OnMessage(ParamMessageEvent& e) {
  switch (e.message) {
    case kMsgCommand:
      RouteCommand(static_cast<int32_t>(e.wParam));
      break;
    case kMsgCommandNotify:
      OnCommandNotify(static_cast<int32_t>(e.wParam), static_cast<int32_t>(e.lParam));
      break;
    default:
      e.Skip();
      break;
  }
}

bool WxOrvEingabe::Routes(int32_t id) {
  if (id >= kFirstParamCommand && id <= kLastParamCommand) return true;
  if (id >= kCodeMoveCursor && id <= kCodeLastControl) return true;
  if (id >= kFirstZoomLevel && id <= kLastZoomLevel) return true;
  // The frame keeps the commands the view has no command object for.
  return id >= kFirstViewCommand && id <= kLastViewCommand && Manager().Lookup(id, nullptr) != 0;
}

void WxOrvEingabe::OnFrameMenu(wxCommandEvent& e) {
  const int32_t id = FromWxId(e.GetId());
  if (Routes(id)) {
    RouteCommand(id);
  } else {
    e.Skip();
  }
}

void WxOrvEingabe::OnFrameUpdate(wxUpdateUIEvent& e) {
  const int32_t id = FromWxId(e.GetId());
  if (!Routes(id)) {
    e.Skip();
    return;
  }
  const CommandUi ui = RouteUpdate(id);
  e.Enable(ui.enabled);
  if (ui.checked >= 0 && e.IsCheckable()) e.Check(ui.checked != 0);
}

int32_t WxOrvEingabe::VirtualKeyOf(int k) {
  if (k >= 'A' && k <= 'Z') return k;
  if (k >= 'a' && k <= 'z') return k - 'a' + 'A';
  if (k >= '0' && k <= '9') return k;
  if (k >= WXK_F1 && k <= WXK_F24) return vk::kF1 + (k - WXK_F1);
  if (k >= WXK_NUMPAD0 && k <= WXK_NUMPAD9) return 0x60 + (k - WXK_NUMPAD0);
  switch (k) {
    case WXK_BACK: return vk::kBack;
    case WXK_TAB: return vk::kTab;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return vk::kReturn;
    case WXK_ESCAPE: return vk::kEscape;
    case WXK_SPACE: return vk::kSpace;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return vk::kPrior;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return vk::kNext;
    case WXK_END:
    case WXK_NUMPAD_END: return vk::kEnd;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: return vk::kHome;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return vk::kLeft;
    case WXK_UP:
    case WXK_NUMPAD_UP: return vk::kUp;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return vk::kRight;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return vk::kDown;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT: return vk::kInsert;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return vk::kDelete;
    case WXK_NUMPAD_MULTIPLY:
    case WXK_MULTIPLY: return vk::kMultiply;
    case WXK_NUMPAD_ADD: return 0x6B;
    case WXK_NUMPAD_SUBTRACT: return 0x6D;
    case WXK_NUMPAD_DECIMAL: return 0x6E;
    case WXK_NUMPAD_DIVIDE: return 0x6F;
    case WXK_CANCEL: return 0x03;
    default: return 0;
  }
}

void WxOrvEingabe::TrackPopupMenu(const std::vector<std::pair<int32_t, std::u16string>>& entries, double x, double y) {
  constexpr int32_t kExtendEntry = 1803;
  wxMenu menu;
  for (const auto& [id, text] : entries) {
    menu.Append(ToWxId(id), WxFromU16(text));
    // Extending needs a line being drawn when the menu opened.
    if (id == kExtendEntry) menu.Enable(ToWxId(id), PointConstructionLineInput() != 0);
  }
  wxPoint at = wxDefaultPosition;
  if (OrvEingabeGO* out = ViewOutput()) {
    const double world[2] = {x, y};
    int32_t device[2] = {0, 0};
    out->DeviceFromWorld(device, world);
    out->FlipY(device);
    at = wxPoint(device[0], device[1]);
  }
  const int chosen = GetPopupMenuSelectionFromUser(menu, at);
  if (chosen != wxID_NONE && FromWxId(chosen) != 0) PostCommand(FromWxId(chosen));
}
