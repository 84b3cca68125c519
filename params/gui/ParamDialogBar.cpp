#include "params/gui/ParamDialogBar.h"

#include "app/Settings.h"
#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"

#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/time.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

namespace {

int g_paramBarCreating = 0;

// The last left-button press in a parameter bar.
struct QuickClick {
  wxWindow* target = nullptr;
  wxLongLong time = 0;
  wxPoint position;
} g_quickClick;

}  // namespace

long QuickClickTime() {
  const int32_t t = IniReadAllgemeinInt("nMilliMClick", 500);
  return t >= 0 && t <= 2000 ? t : 500;
}

int ParamBarCreating() { return g_paramBarCreating; }

void ClickButton(wxWindow* w) {
  wxEventType type = wxEVT_BUTTON;
  int value = 0;
  if (auto* c = dynamic_cast<wxCheckBox*>(w)) {
    c->SetValue(!c->GetValue());
    type = wxEVT_CHECKBOX;
    value = c->GetValue();
  } else if (auto* r = dynamic_cast<wxRadioButton*>(w)) {
    r->SetValue(true);
    type = wxEVT_RADIOBUTTON;
    value = 1;
  }
  wxCommandEvent click(type, w->GetId());
  click.SetEventObject(w);
  click.SetInt(value);
  w->ProcessWindowEvent(click);
}

ParamDialogBar::ParamDialogBar() = default;

ParamDialogBar::~ParamDialogBar() { ReleaseInputs(); }

bool ParamDialogBar::Create(wxWindow* parent, int barId, const Template& make) {
  g_paramBarCreating = 1;
  const bool ok = wxPanel::Create(parent, ToWxId(barId));
  if (ok && make) make(*this);
  g_paramBarCreating = 0;
  if (!ok) return false;
  Bind(wxEVT_CHAR_HOOK, &ParamDialogBar::OnCharHook, this);
  Bind(wxEVT_HELP, &ParamDialogBar::OnHelp, this);
  for (wxWindow* child : GetChildren()) WatchClicks(child);
  BindControls();
  return true;
}

int ParamDialogBar::BindControls() {
  if (!ParamFrameHasDocument()) return 0;
  for (wxWindow* child : GetChildren()) BindChild(child);
  return 1;
}

bool ParamDialogBar::BindChild(wxWindow* child) {
  if (InputCount() >= kMaxInputs) return false;
  auto control = std::make_unique<WxParamControl>(child);
  const int32_t id = control->ControlId();
  std::unique_ptr<ParamInput> input = CreateParInput(control.get(), id, ParamInput::kLive);
  if (!input) return false;
  control->Attach(input.get());
  UpdateParControl(id, control.get());
  m_bound.push_back({id, std::move(control), std::move(input)});
  return true;
}

void ParamDialogBar::ReleaseInputs() {
  for (Bound& b : m_bound) {
    DetachParInput(b.id, b.input.get());
    b.control->Attach(nullptr);
  }
  m_bound.clear();
}

void ParamDialogBar::OnCharHook(wxKeyEvent& e) {
  const int key = e.GetKeyCode();
  const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
  const bool escape = key == WXK_ESCAPE || key == WXK_CANCEL;
  auto* target = dynamic_cast<wxWindow*>(e.GetEventObject());
  if ((!enter && !escape) || !target) {
    e.Skip();
    return;
  }
  if (dynamic_cast<ParamToolBar*>(this)) {
    if (!enter) {
      e.Skip();
      return;
    }
    FocusParamFrame();
    return;
  }
  switch (WxControlKind(target)) {
    case ParamControl::kEdit:
    case ParamControl::kComboBox:
      FocusParamFrame();
      break;
    case ParamControl::kButton:
      if (enter) {
        ClickButton(target);
      } else {
        FocusParamFrame();
      }
      break;
    default:
      e.Skip();
  }
}

void ParamDialogBar::OnHelp(wxHelpEvent&) { PostToActiveView(kMsgCommand, 504, 0); }

void ParamDialogBar::WatchClicks(wxWindow* child) {
  child->Bind(wxEVT_LEFT_DOWN, &ParamDialogBar::OnChildLeftDown, this);
  child->Bind(wxEVT_LEFT_UP, &ParamDialogBar::OnChildLeftUp, this);
}

int ParamDialogBar::ChildIdAt(const wxPoint& screen) const {
  // A child without a program id (a tool bar's button strip under its
  // embedded controls) lets the hit go on to the next one.
  for (wxWindow* child : GetChildren()) {
    if (!child->IsShown() || !child->GetScreenRect().Contains(screen)) continue;
    if (const int id = FromWxId(child->GetId())) return id;
  }
  return 0;
}

void ParamDialogBar::OnChildLeftDown(wxMouseEvent& e) {
  auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
  g_quickClick = {w, wxGetUTCTimeMillis(), w ? w->ClientToScreen(e.GetPosition()) : wxPoint()};
  e.Skip();
}

void ParamDialogBar::OnChildLeftUp(wxMouseEvent& e) {
  e.Skip();
  auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
  const QuickClick down = g_quickClick;
  g_quickClick.target = nullptr;
  if (!w || w != down.target || !w->IsEnabled()) return;
  const wxLongLong elapsed = wxGetUTCTimeMillis() - down.time;
  if (elapsed < 0 || elapsed >= QuickClickTime()) return;
  const int id = ChildIdAt(down.position);
  const bool menuCommand = id >= 500 && id <= 3000;
  const bool paramButton = id >= 5000 && id <= 8999 && WxControlKind(w) == ParamControl::kButton;
  if (id <= 0 || !(menuCommand || paramButton)) return;
  // Released on the control itself: its own click is enough.
  if (ChildIdAt(w->ClientToScreen(e.GetPosition())) == id) return;
  PostToParamFrame(kMsgCommand, id, 0);
}

int ParamToolBar::BindControls() {
  if (!ParamFrameHasDocument()) return 0;
  ReleaseInputs();
  for (wxWindow* child : GetChildren()) BindChild(child);
  return 1;
}
