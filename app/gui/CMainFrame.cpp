#include "app/gui/CMainFrame.h"

#include "app/ButtonSizes.h"
#include "app/ErrorReport.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "app/doc/OrvFile.h"
#include "app/gui/FixedBars.h"
#include "app/gui/FrameMenuHost.h"
#include "app/gui/MainWindow.h"
#include "app/gui/MenuMode.h"
#include "app/gui/ToolStrips.h"
#include "app/gui/TopToolBar.h"
#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "commands/MenuTree.h"
#include "commands/ParamBarControls.h"
#include "macro/MacroRuntime.h"
#include "params/ParamRegistry.h"
#include "params/SwitchParameters.h"
#include "params/gui/WxPicker.h"
#include "resources/Accelerators.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <dlfcn.h>

#include <array>
#include <vector>

namespace {

constexpr int kStatusBarCommand = 0xE801;  // ID_VIEW_STATUS_BAR
constexpr int kExitCommand = 1018;
constexpr int kMaxLeftButtons = 32;
constexpr int kMaxBottomButtons = 10;
constexpr int kAngleCommand = 1060;
constexpr int kEmptyParamBar = 101;
constexpr int kFirstCommandId = 400;
constexpr const char* kBarStateSection = "BarState-Summary";
constexpr const char* kStatusBarSection = "Status-Bar";

// A COLORREF (0x00BBGGRR) as a colour.
wxColour FromColorRef(uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void LeftBarColours(CTirkToolBar& bar) {
  bar.SetColours(FromColorRef(0x000000), FromColorRef(0xC8D0D4), FromColorRef(0xE4E8EA), FromColorRef(0xFFFFFF),
                 FromColorRef(0x808080), FromColorRef(0x000000));
}

void BottomBarColours(CTirkToolBar& bar) {
  bar.SetColours(FromColorRef(0x000000), FromColorRef(0xFF8040), FromColorRef(0xFFC040), FromColorRef(0xFFC080),
                 FromColorRef(0x800000), FromColorRef(0x400000));
}

void ApplySizes(CTirkToolBar& bar, int kind) {
  const BarSize button = *GetButtonSize(kind);
  const BarSize image = GetImageSize(kind);
  bar.SetSizes(button.cx, button.cy, image.cx, image.cy);
}

// The strip choice may give a fixed bar the sizes of the larger images.
class BarSizer : public BarSizeTarget {
 public:
  explicit BarSizer(CTirkToolBar& bar) : bar_(bar) {}
  void SetSizes(BarSize button, BarSize image) override { bar_.SetSizes(button.cx, button.cy, image.cx, image.cy); }

 private:
  CTirkToolBar& bar_;
};

void SetBarButtons(int32_t strip, int count, const MenuEntry* entries, CTirkToolBar& bar) {
  if (strip != 0) {
    BarSizer sizer(bar);
    bar.LoadBitmap(ChooseBarBitmap(sizer, strip));
  }
  if (count <= 0) {
    bar.SetButtons(nullptr, 1);
    bar.SetButtonInfo(0, kSeparatorId, TBBS_SEPARATOR, 0);
  } else {
    bar.SetButtons(nullptr, count);
    for (int i = 0; i < count; ++i) {
      const MenuEntry& e = entries[i];
      const uint32_t style = e.style == kMenuStyleSeparator ? TBBS_SEPARATOR
                             : e.style == kMenuStyleCheck   ? TBBS_CHECKBOX
                                                            : static_cast<uint32_t>(e.style);
      bar.SetButtonInfo(i, static_cast<uint32_t>(e.id), style, e.image);
    }
  }
  bar.Refresh();
  bar.Update();
}

// The status-bar text of a command: the first line of its string-table text.
wxString FirstLine(int id) {
  const std::string_view text = tirk::res::Text(id);
  return FromUtf8(text.substr(0, text.find('\n')));
}

// The key that an entry of the edit menu shows and answers to, after a tab:
// undo and redo have the Ctrl keys of the view's table. As menu keys they
// also work while the mouse is outside the view and the keys are not the
// view's; a view that takes a key (it tracks the mouse) takes it first.
wxString EntryKey(int id) {
  constexpr int kUndo = 1020, kRedo = 1021;
  if (id != kUndo && id != kRedo) return {};
  for (const AcceleratorEntry& a : ViewAccelerators())
    if (a.id == id && a.flags == kAccelControl && a.key >= 'A' && a.key <= 'Z')
      return wxString::Format("\tCtrl+%c", static_cast<char>(a.key));
  return {};
}

bool OwnCommandAvailable(int id) {
  if (id == kExitCommand || id == kStatusBarCommand || id == 1389 || id == 1390) return true;
  for (const int32_t group : MenuGroupIds())
    if (group == id) return true;
  return false;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxFrame)
  EVT_MENU(wxID_EXIT, CMainFrame::OnExit)
  EVT_CLOSE(CMainFrame::OnClose)
  EVT_SIZE(CMainFrame::OnSize)
  EVT_MENU_RANGE(kWxIdOffset + 1, 0x7FFF, CMainFrame::OnCommand)
  EVT_MENU_RANGE(kWxLibraryIdFirst, kWxLibraryIdFirst + kLibraryIdLast - kLibraryIdFirst, CMainFrame::OnCommand)
  EVT_UPDATE_UI_RANGE(kWxIdOffset + 1, 0x7FFF, CMainFrame::OnUpdateCommand)
  EVT_UPDATE_UI_RANGE(kWxLibraryIdFirst, kWxLibraryIdFirst + kLibraryIdLast - kLibraryIdFirst, CMainFrame::OnUpdateCommand)
  EVT_IDLE(CMainFrame::OnIdle)
wxEND_EVENT_TABLE()
    // clang-format on

// The controls of the shown parameter bar by their ids.
class CMainFrame::FrameBarControls : public ParamBarControls {
 public:
  explicit FrameBarControls(CMainFrame& frame) : m_frame(frame) {}
  void ShowControl(int32_t id, int32_t show) override {
    wxWindow* bar = m_frame.GetParamBar();
    wxWindow* control = bar ? bar->FindWindow(ToWxId(id)) : nullptr;
    if (!control || control->IsShown() == (show != 0)) return;
    control->Show(show != 0);
    bar->Layout();
  }
  void SetControlText(int32_t id, int32_t textId) override {
    wxWindow* bar = m_frame.GetParamBar();
    wxWindow* control = bar ? bar->FindWindow(ToWxId(id)) : nullptr;
    if (!control) return;
    control->SetLabel(wxString::FromUTF8(std::string(tirk::res::Text(textId))));
    bar->Layout();
  }

 private:
  CMainFrame& m_frame;
};

    CMainFrame::CMainFrame(const wxString& title)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1024, 768)) {
  // The document template's menu is the construction menu.
  SetMenuBar(BuildMenuBar(128));
  m_menuId = 128;
  InstallToolStrips();
  SetScreenWidthSource([] { return wxSystemSettings::GetMetric(wxSYS_SCREEN_X); });
  LoadButtonSizes(settings_key::kEinstellungen);
  CreateBars();
  m_menuHost = std::make_unique<FrameMenuHost>(*this);
  m_previousMenuHost = SetMenuHost(m_menuHost.get());
  m_barControls = std::make_unique<FrameBarControls>(*this);
  m_previousBarControls = SetParamBarControls(m_barControls.get());
}

CMainFrame::~CMainFrame() {
  if (GetMenuHost() == m_menuHost.get()) SetMenuHost(m_previousMenuHost);
  if (&GetParamBarControls() == m_barControls.get()) SetParamBarControls(m_previousBarControls);
}


bool CMainFrame::CreateBars() {
  m_paletteDisplay = wxDisplayDepth() <= 8 ? 1 : 0;
  SetTopToolBar(100, true);
  wxStatusBar* status = CreateStatusBar(6);
  if (!status) {
    ShowWarning(nullptr, "Failed to create status bar\n");
    return false;
  }
  const int widths[6] = {-1, 100, 150, 50, 40, 40};
  status->SetStatusWidths(6, widths);
  status->Hide();

  m_leftBar = new FixToolBar;
  if (!m_paletteDisplay) LeftBarColours(*m_leftBar);
  if (!m_leftBar->Create(this, CBRS_ALIGN_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_3D | CBRS_FLYBY | CBRS_TOOLTIPS,
                         ToWxId(104))) {
    ShowWarning(nullptr, "Failed to create left toolbar\n");
    return false;
  }
  ApplySizes(*m_leftBar, kBarLeft);
  SetBarButtons(0, 0, nullptr, *m_leftBar);
  m_leftGroup = 0;

  m_angleBar = new WinkelToolBar;
  if (!m_paletteDisplay) LeftBarColours(*m_angleBar);
  if (!m_angleBar->Create(this, CBRS_ALIGN_LEFT | CBRS_BORDER_BOTTOM | CBRS_BORDER_3D | CBRS_FLYBY | CBRS_TOOLTIPS,
                          ToWxId(106))) {
    ShowWarning(nullptr, "Failed to create left toolbar\n");
    return false;
  }
  ApplySizes(*m_angleBar, kBarAngle);
  m_angleBar->SetButtons(nullptr, 1);
  m_angleBar->SetButtonInfo(0, kAngleCommand, 0xF002, 1);
  m_leftBar->SetAngleBar(m_angleBar);

  m_bottomBar = new FixToolBar;
  if (!m_paletteDisplay) BottomBarColours(*m_bottomBar);
  if (!m_bottomBar->Create(this,
                           CBRS_ALIGN_BOTTOM | CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM |
                               CBRS_BORDER_3D | CBRS_FLYBY | CBRS_TOOLTIPS,
                           ToWxId(105))) {
    ShowWarning(nullptr, "Failed to create bottom toolbar\n");
    return false;
  }
  ApplySizes(*m_bottomBar, kBarBottom);
  m_bottomBar->SetButtons(nullptr, 0);
  for (CTirkToolBar* bar : {static_cast<CTirkToolBar*>(m_leftBar), static_cast<CTirkToolBar*>(m_angleBar),
                            static_cast<CTirkToolBar*>(m_bottomBar)})
    bar->SetMessageStringHandler([this](int id) { ShowMessageString(id); });

  m_feedback = new FeedbackDialogBar;
  if (!m_feedback->Create(this, 102)) {
    ShowWarning(nullptr, "Failed to create feedback area\n");
    return false;
  }
  if (!m_paletteDisplay) SetParamBarColours(FromColorRef(0x55FF40), FromColorRef(0x000000));
  ShowParamBar(kEmptyParamBar, true);
  LoadBarState();
  return true;
}

// ---- commands

void CMainFrame::SetCommandRoute(CommandRoute route) { m_route = std::move(route); }

void CMainFrame::SetViewWindow(wxWindow* view) {
  m_view = view;
  RecalcLayout();
}

void CMainFrame::SetFocus() {
  if (m_view) {
    m_view->SetFocus();
  } else {
    wxFrame::SetFocus();
  }
}

void CMainFrame::OnExit(wxCommandEvent&) { Close(); }

void CMainFrame::OnCommand(wxCommandEvent& event) {
  const int id = FromWxId(event.GetId());
  if (id == kExitCommand) {
    Close();
    return;
  }
  if (id == kStatusBarCommand) {
    if (wxStatusBar* status = GetStatusBar()) {
      status->Show(!status->IsShown());
      SendSizeEvent();
    }
    return;
  }
  if (m_route.execute && m_route.execute(id)) return;
  event.Skip();
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
  // The bars themselves carry ids of the same range: they stay as they are.
  if (auto* w = dynamic_cast<wxWindow*>(event.GetEventObject());
      w && w->GetId() == event.GetId() && (dynamic_cast<wxPanel*>(w) || dynamic_cast<CTirkToolBar*>(w))) {
    event.Skip();
    return;
  }
  const int id = FromWxId(event.GetId());
  if (id < kFirstCommandId) {
    event.Skip();
    return;
  }
  if (id == kStatusBarCommand) {
    event.Check(GetStatusBar() && GetStatusBar()->IsShown());
    return;
  }
  if (IsParamId(id)) {
    Parameter* p = FindParameter(id);
    event.Enable(p != nullptr);
    if (auto* box = dynamic_cast<CheckboxParameter*>(p)) event.Check(box->GetInt() == 2);
    return;
  }
  if (IsOptionId(id)) {
    // An option is checked while its parameter has chosen it.
    const Parameter* owner = FindParameter(GetParOwnerId(id));
    event.Enable(owner != nullptr);
    if (owner) event.Check(owner->GetInt() == owner->GetOptionIndex(id));
    return;
  }
  const bool available = m_route.available ? m_route.available(id) : OwnCommandAvailable(id);
  event.Enable(available);
  if (!m_route.available && (id == m_leftGroup || id == m_bottomGroup)) event.Check(true);
}

void CMainFrame::OnIdle(wxIdleEvent& event) {
  if (m_titleSource) {
    const wxString title = m_titleSource();
    if (title != GetTitle()) SetTitle(title);
  }
  // The lock indicators of the status bar's last two panes.
  if (wxStatusBar* status = GetStatusBar(); status && status->IsShown() && status->GetFieldsCount() == 6) {
    const wxString caps = wxGetKeyState(WXK_CAPITAL) ? "UF" : "";
    const wxString num = wxGetKeyState(WXK_NUMLOCK) ? "NUM" : "";
    if (status->GetStatusText(4) != caps) status->SetStatusText(caps, 4);
    if (status->GetStatusText(5) != num) status->SetStatusText(num, 5);
  }
  event.Skip();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  SaveBarState();
  // A modified drawing is offered for saving; Cancel keeps the program running.
  s_closing = true;
  const bool closed = !g_curDoc || g_curDoc->FileClose() || !event.CanVeto();
  s_closing = false;
  if (!closed) {
    event.Veto();
    return;
  }
  event.Skip();  // the default handler destroys the frame, which ends the program
}

bool CMainFrame::s_closing = false;

// ---- the bars

CTirkToolBar* CMainFrame::GetLeftToolBar() const { return m_leftBar; }
CTirkToolBar* CMainFrame::GetBottomToolBar() const { return m_bottomBar; }
CTirkToolBar* CMainFrame::GetAngleBar() const { return m_angleBar; }

void CMainFrame::SetTopToolBar(int id, bool relayout) {
  if (m_topBar) {
    if (FromWxId(m_topBar->GetId()) == id) return;
    m_topBar->Hide();
    m_topBar->Destroy();
    m_topBar = nullptr;
  }
  if (id == 0) return;
  m_topBar = BuildTopToolBar(this, id);
  if (m_topBar) {
    if (CTirkToolBar* strip = TopToolBarStrip(m_topBar))
      strip->SetMessageStringHandler([this](int message) { ShowMessageString(message); });
  }
  if (relayout) RecalcLayout();
}

void CMainFrame::SetLeftToolBarGroup(int group) {
  std::array<MenuEntry, kMaxLeftButtons> entries{};
  int32_t strip = 0;
  const int count = group != 0 ? GetMenuGroup(group, entries, &strip) : 0;
  SetBarButtons(strip, count, entries.data(), *m_leftBar);
  m_leftGroup = group;
}

void CMainFrame::SetBottomToolBarGroup(int group) {
  std::array<MenuEntry, kMaxBottomButtons> entries{};
  int32_t strip = 0;
  const int count = group != 0 ? GetMenuGroup(group, entries, &strip) : 0;
  SetBarButtons(strip, count, entries.data(), *m_bottomBar);
  m_bottomGroup = group;
}

void CMainFrame::GetBarState(int* top, int* left, int* bottom, int* param) const {
  if (top) *top = m_topBar ? FromWxId(m_topBar->GetId()) : 0;
  if (left) *left = m_leftGroup;
  if (bottom) *bottom = m_bottomGroup;
  if (param) *param = m_paramBar ? m_paramBarId : 0;
}

void CMainFrame::GetMenuState(int* mainMenu, int* group) const {
  if (mainMenu) *mainMenu = m_leftGroup;
  if (group) *group = m_bottomGroup;
}

void CMainFrame::ApplyButtonSizes() {
  int top = 0, left = 0, bottom = 0;
  GetBarState(&top, &left, &bottom, nullptr);
  SetTopToolBar(100, false);
  SetLeftToolBarGroup(0);
  SetBottomToolBarGroup(0);
  if (m_topBar) FitToolBarBitmap(128, *TopToolBarStrip(m_topBar));
  ApplySizes(*m_leftBar, kBarLeft);
  ApplySizes(*m_bottomBar, kBarBottom);
  ApplySizes(*m_angleBar, kBarAngle);
  SetTopToolBar(top, false);
  SetLeftToolBarGroup(left);
  SetBottomToolBarGroup(bottom);
  RecalcLayout();
}

void CMainFrame::ShowParamBar(int id, bool relayout) {
  if (MacroIsRunning()) return;
  if (m_paramBar) {
    if (m_paramBarId == id) return;
    m_paramBar->Destroy();
    m_paramBar = nullptr;
    m_paramBarId = 0;
  }
  if (id == 0) return;
  // The transformation viewer's bar (1216) is a parameter bar of its own kind
  // in the views; here it is made like any other.
  auto* bar = new StatusDialogBar;
  if (!bar->Create(this, id, FindParamBarTemplate(id))) {
    delete bar;
    ShowWarning(nullptr, "Cannot Create ParamDlg");
    return;
  }
  m_paramBar = bar;
  m_paramBarId = id;
  if (m_view)
    m_view->SetFocus();
  else
    SetFocus();
  if (relayout) RecalcLayout();
}

int CMainFrame::SetStatusText(int pane, const wxString& text, bool redraw) {
  if (pane == 0 || pane == 1) {
    wxStaticText* control = m_feedback ? m_feedback->Text(pane == 0 ? 111 : 112) : nullptr;
    if (!control) return 0;
    control->SetLabel(text);
    // The number's width follows its digits.
    if (pane == 1) m_feedback->ArrangeTexts();
    if (redraw) control->Update();
    return 1;
  }
  if (wxStatusBar* status = GetStatusBar(); status && pane < status->GetFieldsCount()) {
    status->SetStatusText(text, pane);
    if (redraw) status->Update();
  }
  return 1;
}

wxString CMainFrame::GetMessageString(int id) const {
  if (id == kIdleMessageId) return m_idleMessage;
  return FirstLine(id);
}

void CMainFrame::ShowMessageString(int id) {
  if (wxStatusBar* status = GetStatusBar()) status->SetStatusText(GetMessageString(id), 0);
}

void CMainFrame::ReplaceMenu(int menuId) {
  wxMenuBar* bar = BuildMenuBar(menuId);
  if (!bar) return;
  wxMenuBar* old = GetMenuBar();
  SetMenuBar(bar);
  delete old;
  m_menuId = menuId;
  if (m_menuBarReplaced) m_menuBarReplaced();
}

void CMainFrame::RedrawAngleBar() {
  if (!m_angleBar) return;
  m_angleBar->Refresh(true);
  m_angleBar->Update();
}

void CMainFrame::LoadBarState() {
  if (AppGetProfileInt(kStatusBarSection, "Visible", 0) > 0) {
    if (wxStatusBar* status = GetStatusBar()) {
      status->Show();
      SendSizeEvent();
    }
  }
}

void CMainFrame::SaveBarState() {
  AppWriteProfileInt(kBarStateSection, "ScreenCX", wxSystemSettings::GetMetric(wxSYS_SCREEN_X));
  AppWriteProfileInt(kBarStateSection, "ScreenCY", wxSystemSettings::GetMetric(wxSYS_SCREEN_Y));
  AppWriteProfileInt(kStatusBarSection, "Visible", GetStatusBar() && GetStatusBar()->IsShown() ? 1 : 0);
}

// ---- layout

void CMainFrame::OnSize(wxSizeEvent&) { RecalcLayout(); }

void CMainFrame::RecalcLayout() {
  if (!m_leftBar || !m_angleBar || !m_bottomBar || !m_feedback) return;
  BarLayout layout;
  layout.remaining = wxRect(wxPoint(0, 0), GetClientSize());
  if (m_topBar && m_topBar->IsShown()) {
    const int h = m_topBar->GetMinSize().y;
    m_topBar->SetSize(0, 0, layout.remaining.GetWidth(), h);
    layout.remaining.SetTop(h);
    layout.remaining.SetHeight(std::max(GetClientSize().y - h, 0));
  }
  if (auto* param = dynamic_cast<StatusDialogBar*>(m_paramBar)) {
    layout.paramBorders = param->VerticalBorders();
    layout.paramHeightFor = [param](int width) { return param->NeededHeight(width); };
  }
  m_leftBar->SizeParent(layout);
  m_angleBar->SizeParent(layout);
  m_bottomBar->SizeParent(layout);
  m_feedback->SizeParent(layout);
  if (auto* param = dynamic_cast<StatusDialogBar*>(m_paramBar)) param->SizeParent(layout);
  if (m_view) m_view->SetSize(layout.remaining);
}

// ---- placing dialogs

CMainFrame* TheMainFrame() { return dynamic_cast<CMainFrame*>(MainWindow()); }

void PositionOnMainFrame(int code, wxWindow* dialog, int id) {
  if (CMainFrame* frame = TheMainFrame()) frame->PositionDialog(code, dialog, id);
}

void CMainFrame::PositionDialog(int code, wxWindow* dialog, int id) {
  if (!dialog) return;
  int L = 0, T = 0, R = 0, B = 0;
  if (code > 0) {
    const wxRect left = m_leftBar->GetScreenRect();
    L = left.GetRight() + 1 + 1;
    T = left.GetTop();
    R = m_topBar ? m_topBar->GetScreenRect().GetRight() + 1 : GetScreenRect().GetRight() + 1;
    B = m_paramBar ? m_paramBar->GetScreenRect().GetTop() - 1 : m_feedback->GetScreenRect().GetTop() - 1;
  } else {
    const wxWindow* parent = dialog->GetParent() ? dialog->GetParent() : this;
    const wxRect r = parent->GetScreenRect();
    L = r.GetLeft();
    T = r.GetTop();
    R = r.GetRight() + 1;
    B = r.GetBottom() + 1;
    code = -code;
  }
  if (code < 1 || code > 14 || code == 7 || code == 8 || code == 9) return;
  const wxSize size = dialog->GetSize();
  const int W = size.x, H = size.y;
  const int paramLeft = m_paramBar ? m_paramBar->GetScreenRect().GetLeft() : L;
  const int paramTop = m_paramBar ? m_paramBar->GetScreenRect().GetTop() : B;
  const int topBottom = m_topBar ? m_topBar->GetScreenRect().GetBottom() + 1 : T;
  wxPoint at;
  switch (code) {
    case 1:
      at = {L, B - H};
      break;
    case 2:
      at = {R - W, B - H};
      break;
    case 3:
      at = {R - W, T};
      break;
    case 4:
      at = {L, T};
      break;
    case 5:
    case 11:
      at = {paramLeft, B - H};
      break;
    case 6:
      at = {(L + R) / 2, T};
      break;
    case 10: {
      // Under the title of the menu whose drop-down holds the command.
      wxMenuBar* bar = GetMenuBar();
      int found = -1;
      for (size_t i = 0; bar && found < 0 && i < bar->GetMenuCount(); ++i)
        for (const wxMenuItem* item : bar->GetMenu(i)->GetMenuItems())
          if (!item->IsSubMenu() && FromWxId(item->GetId()) == id) {
            found = static_cast<int>(i);
            break;
          }
      if (found < 0) return;
      // wx tells no title rectangles; the titles are taken as evenly spaced.
      const wxRect r = bar->GetScreenRect();
      at = {r.GetLeft() + found * r.GetWidth() / static_cast<int>(bar->GetMenuCount()), topBottom + 2};
      break;
    }
    case 12: {
      CTirkToolBar* strip = m_topBar ? TopToolBarStrip(m_topBar) : nullptr;
      const int index = strip ? strip->CommandToIndex(static_cast<uint32_t>(id)) : -1;
      if (index < 0) {
        at = {(L + R) / 2 - W / 2, T};
      } else {
        wxRect r;
        strip->GetItemRect(index, &r);
        at = {r.GetLeft() + strip->GetScreenRect().GetLeft(), topBottom + 2};
      }
      break;
    }
    case 13:
      at = {paramLeft, paramTop};
      break;
    case 14:
      at = {(L + R) / 2 - W / 2, (T + B) / 2 - H / 2};
      break;
    default:
      return;
  }
  // Kept inside the work area of its monitor.
  int display = wxDisplay::GetFromPoint(at);
  if (display == wxNOT_FOUND) display = 0;
  const wxRect work = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
  at.x = std::max(work.GetLeft(), std::min(at.x, work.GetRight() + 1 - W));
  at.y = std::max(work.GetTop(), std::min(at.y, work.GetBottom() + 1 - H));
  dialog->Move(at);
}

// ---- menus

namespace {

// The titles of the menu bar give way, shortened with an ellipsis, in a
// window narrower than all of them side by side (a small screen, a large
// font scale, a window manager that narrows the window): the toolkit cannot
// lay out a menu bar narrower than its titles and fails an assertion at
// each layout. The toolkit's calls are looked up in the running program.
void LetMenuTitlesShrink(wxMenuBar& bar) {
  using Child = GtkWidget* (*)(GtkWidget*);
  using Ellipsize = void (*)(GtkWidget*, int);
  using TypeOf = unsigned long (*)();
  using IsA = int (*)(void*, unsigned long);
  static const auto child = reinterpret_cast<Child>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
  static const auto ellipsize = reinterpret_cast<Ellipsize>(dlsym(RTLD_DEFAULT, "gtk_label_set_ellipsize"));
  static const auto labelType = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gtk_label_get_type"));
  static const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  if (!child || !ellipsize || !labelType || !isA) return;
  constexpr int kEllipsizeEnd = 3;
  for (size_t i = 0; i < bar.GetMenuCount(); ++i) {
    GtkWidget* item = bar.GetMenu(i)->m_owner;
    GtkWidget* label = item ? child(item) : nullptr;
    if (label && isA(label, labelType())) ellipsize(label, kEllipsizeEnd);
  }
}

}  // namespace

wxMenuBar* BuildMenuBar(int menuId) {
  const std::span<const tirk::res::MenuRow> rows = tirk::res::MenuRows(menuId);
  if (rows.empty()) return nullptr;
  auto* bar = new wxMenuBar;
  std::vector<wxMenu*> open;  // the menu of each depth
  std::vector<wxString> titles;
  auto close = [&](size_t depth) {
    while (open.size() > depth) {
      wxMenu* menu = open.back();
      const wxString title = titles.back();
      open.pop_back();
      titles.pop_back();
      if (open.empty())
        bar->Append(menu, title);
      else
        open.back()->AppendSubMenu(menu, title);
    }
  };
  auto item = [](wxMenu& menu, int id, const wxString& text) {
    menu.Append(ToWxId(id), text + EntryKey(id), FirstLine(id));
  };
  for (const tirk::res::MenuRow& row : rows) {
    close(row.depth);
    if (open.size() < row.depth) continue;  // a row below no menu
    using K = tirk::res::MenuRowKind;
    switch (row.kind) {
      case K::Popup:
        open.push_back(new wxMenu);
        titles.push_back(FromUtf8(row.text));
        break;
      case K::Separator:
        if (!open.empty()) open.back()->AppendSeparator();
        break;
      case K::Item:
        if (!open.empty()) item(*open.back(), row.id, FromUtf8(row.text));
        break;
      case K::Check:
        if (!open.empty()) open.back()->AppendCheckItem(ToWxId(row.id), FromUtf8(row.text), FirstLine(row.id));
        break;
      case K::Group: {
        if (open.empty()) break;
        auto* menu = new wxMenu;
        for (const MenuGroupItem& member : MenuGroupItems(row.id)) item(*menu, member.id, FromUtf8(member.text));
        open.back()->AppendSubMenu(menu, FromUtf8(row.text), FirstLine(row.id));
        break;
      }
    }
  }
  close(0);
  LetMenuTitlesShrink(*bar);
  return bar;
}
