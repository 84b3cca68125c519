#include "params/gui/ParamDialog.h"

#include "app/gui/WxIds.h"
#include "params/ParamRegistry.h"
#include "params/ParamTarget.h"
#include "params/RegisterParameters.h"
#include "params/gui/WxParamWindow.h"

#include <wx/button.h>
#include <wx/textentry.h>

#include <algorithm>
#include <wx/scrolbar.h>
#include <wx/slider.h>

ParamDialog::ParamDialog(wxWindow* parent, int templateId, const wxString& title, bool onCopies, bool f7,
                         long extraStyle)
    : wxDialog(parent, ToWxId(templateId), title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxWANTS_CHARS | extraStyle),
      m_binding(onCopies),
      m_f7(f7) {
  Bind(wxEVT_INIT_DIALOG, &ParamDialog::OnInit, this);
  Bind(wxEVT_BUTTON, &ParamDialog::OnOk, this, wxID_OK);
  Bind(EVT_PARAM_MESSAGE, &ParamDialog::OnParamMessage, this);
  Bind(wxEVT_CHAR_HOOK, &ParamDialog::OnCharHook, this);
}

ParamDialog::~ParamDialog() { ReleaseParameters(false); }

void BindChildControls(wxWindow& owner, ParamBinding& binding, std::vector<std::unique_ptr<WxParamControl>>& controls) {
  for (wxWindow* child : owner.GetChildren()) {
    auto control = std::make_unique<WxParamControl>(child);
    if (ParamInput* input = binding.Bind(control.get())) {
      control->Attach(input);
      controls.push_back(std::move(control));
    }
  }
  binding.RefreshAll();
}

void ReleaseChildControls(ParamBinding& binding, std::vector<std::unique_ptr<WxParamControl>>& controls, bool apply) {
  for (auto& c : controls) c->Attach(nullptr);
  binding.Release(apply);
  controls.clear();
}

int32_t ChangedParamId(const ParamMessageEvent& e) {
  if (e.message != kMsgParamChanged) return 0;
  int32_t id = static_cast<int32_t>(e.wParam);
  if (IsOptionId(id)) {
    const int32_t owner = GetParOwnerId(id);
    if (owner != 0) id = owner;
  }
  return id;
}

namespace {

// The first control, in the order of the Tab key, that takes the focus.
wxWindow* FirstFocusable(wxWindow& parent) {
  for (wxWindow* child : parent.GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled()) continue;
    if (child->AcceptsFocusFromKeyboard()) return child;
    if (wxWindow* inner = FirstFocusable(*child)) return inner;
  }
  return nullptr;
}

}  // namespace

void FocusFirstField(wxWindow& dialog) {
  wxWindow* focus = wxWindow::FindFocus();
  if (!focus || focus == &dialog || !dialog.IsDescendant(focus)) focus = FirstFocusable(dialog);
  auto* text = dynamic_cast<wxTextEntry*>(focus);
  if (!text) return;
  focus->SetFocus();
  text->SelectAll();
}

void ParamDialog::BindParameters() { BindChildControls(*this, m_binding, m_controls); }

void ParamDialog::ReleaseParameters(bool apply) { ReleaseChildControls(m_binding, m_controls, apply); }

void ParamDialog::EnableDlgItem(int id, bool on) {
  if (wxWindow* w = FindWindow(ToWxId(id))) w->Enable(on);
}

void ParamDialog::OnInit(wxInitDialogEvent& e) {
  BindParameters();
  FocusFirstField(*this);
  e.Skip();
}

bool ParamDialog::OkAfterFocusLeaves() {
  wxWindow* ok = FindWindow(wxID_OK);
  if (!ok || !ok->IsShown() || wxWindow::FindFocus() == ok) return false;
  ok->SetFocus();
  CallAfter([this] {
    wxCommandEvent again(wxEVT_BUTTON, wxID_OK);
    again.SetEventObject(this);
    ProcessWindowEvent(again);
  });
  return true;
}

void ParamDialog::OnOk(wxCommandEvent& e) {
  if (OkAfterFocusLeaves()) return;
  ReleaseParameters(true);
  OnOkApplied();
  e.Skip();  // ends the dialog with OK
}

void ParamDialog::OnParamMessage(ParamMessageEvent& e) {
  if (const int32_t id = ChangedParamId(e)) OnParamChanged(id);
}

void ParamDialog::OnCharHook(wxKeyEvent& e) {
  if (m_f7 && e.GetKeyCode() == WXK_F7 && TakeOverCommandId() != 0) {
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, ToWxId(TakeOverCommandId())));
  }
  e.Skip();
}

namespace {

// A wx scroll bar as a slider; wx bars start at 0, so the minimum is an offset.
class WxScrollBarSlider : public ParamSlider {
 public:
  WxScrollBarSlider(wxScrollBar* bar, int32_t id) : m_bar(bar), m_id(id) {}
  int32_t ControlId() const override { return m_id; }
  bool IsScrollBar() const override { return true; }
  void SetRange(int32_t min, int32_t max) override {
    const int32_t at = Position();
    m_min = min;
    m_max = max;
    Apply(at);
  }
  void SetPageSize(int32_t page) override {
    const int32_t at = Position();
    m_page = page;
    Apply(at);
  }
  void SetPosition(int32_t position) override { m_bar->SetThumbPosition(position - m_min); }
  int32_t Position() const override { return m_bar->GetThumbPosition() + m_min; }
  bool ScrollInfo(int32_t& min, int32_t& limit, int32_t& page) const override {
    min = m_min;
    limit = m_max - std::max(m_page, 1) + 1;
    page = m_page;
    return true;
  }

 private:
  void Apply(int32_t at) {
    const int32_t thumb = std::max(m_page, 1);
    m_bar->SetScrollbar(at - m_min, thumb, std::max(m_max - m_min + 1, thumb), thumb);
  }
  wxScrollBar* m_bar;
  int32_t m_id;
  int32_t m_min = 0, m_max = 0, m_page = 0;
};

class WxTrackBarSlider : public ParamSlider {
 public:
  WxTrackBarSlider(wxSlider* slider, int32_t id) : m_slider(slider), m_id(id) {}
  int32_t ControlId() const override { return m_id; }
  bool IsScrollBar() const override { return false; }
  void SetRange(int32_t min, int32_t max) override { m_slider->SetRange(min, max); }
  void SetPageSize(int32_t page) override { m_slider->SetPageSize(page); }
  void SetPosition(int32_t position) override { m_slider->SetValue(position); }
  int32_t Position() const override { return m_slider->GetValue(); }
  bool ScrollInfo(int32_t&, int32_t&, int32_t&) const override { return false; }

 private:
  wxSlider* m_slider;
  int32_t m_id;
};

}  // namespace

ParamDialogScroll::ParamDialogScroll(wxWindow* parent, int templateId, const wxString& title, bool onCopies, bool f7)
    : ParamDialog(parent, templateId, title, onCopies, f7) {
  m_scroll.SetOwner(this);
  for (const auto* type : {&wxEVT_SCROLL_TOP, &wxEVT_SCROLL_BOTTOM, &wxEVT_SCROLL_LINEUP, &wxEVT_SCROLL_LINEDOWN,
                            &wxEVT_SCROLL_PAGEUP, &wxEVT_SCROLL_PAGEDOWN, &wxEVT_SCROLL_THUMBTRACK,
                            &wxEVT_SCROLL_THUMBRELEASE, &wxEVT_SCROLL_CHANGED}) {
    Bind(*type, &ParamDialogScroll::OnScrollEvent, this);
  }
}

ParamDialogScroll::~ParamDialogScroll() { m_scroll.SetOwner(nullptr); }

void ParamDialogScroll::OnParamChanged(int32_t) { m_scroll.Refresh(); }

namespace {

// The slider of the window's control, made once and kept.
ParamSlider* FindWindowSlider(wxWindow& window, std::map<int32_t, std::unique_ptr<ParamSlider>>& sliders,
                              int32_t controlId) {
  auto it = sliders.find(controlId);
  if (it != sliders.end()) return it->second.get();
  wxWindow* w = window.FindWindow(ToWxId(controlId));
  std::unique_ptr<ParamSlider> slider;
  if (auto* bar = dynamic_cast<wxScrollBar*>(w)) slider = std::make_unique<WxScrollBarSlider>(bar, controlId);
  else if (auto* track = dynamic_cast<wxSlider*>(w)) slider = std::make_unique<WxTrackBarSlider>(track, controlId);
  if (!slider) return nullptr;
  return (sliders[controlId] = std::move(slider)).get();
}

const wxEventTypeTag<wxScrollEvent>* const kScrollEvents[] = {&wxEVT_SCROLL_TOP,          &wxEVT_SCROLL_BOTTOM,    &wxEVT_SCROLL_LINEUP,
                                            &wxEVT_SCROLL_LINEDOWN,     &wxEVT_SCROLL_PAGEUP,    &wxEVT_SCROLL_PAGEDOWN,
                                            &wxEVT_SCROLL_THUMBTRACK,   &wxEVT_SCROLL_THUMBRELEASE, &wxEVT_SCROLL_CHANGED};

}  // namespace

ParamSlider* ParamDialogScroll::FindSlider(int32_t controlId) { return FindWindowSlider(*this, m_sliders, controlId); }

void ParamDialogScroll::PostParamChanged(int32_t id) { PostParamMessage(this, kMsgParamChanged, id, 0); }

void ParamDialogScroll::OnScrollEvent(wxScrollEvent& e) {
  e.Skip();
  auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
  ParamSlider* slider = w ? FindSlider(FromWxId(w->GetId())) : nullptr;
  // wx bars and sliders have moved already: the new position is taken as a thumb position.
  if (slider) m_scroll.OnScroll(kScrollThumbPosition, slider->Position(), *slider);
}

ParamDialogSliders::ParamDialogSliders(ParamDialog& dialog) : m_dialog(dialog) {
  m_scroll.SetOwner(this);
  for (const wxEventTypeTag<wxScrollEvent>* type : kScrollEvents) m_dialog.Bind(*type, &ParamDialogSliders::OnScrollEvent, this);
}

ParamDialogSliders::~ParamDialogSliders() {
  for (const wxEventTypeTag<wxScrollEvent>* type : kScrollEvents) m_dialog.Unbind(*type, &ParamDialogSliders::OnScrollEvent, this);
  m_scroll.SetOwner(nullptr);
}

ParamSlider* ParamDialogSliders::FindSlider(int32_t controlId) {
  return FindWindowSlider(m_dialog, m_sliders, controlId);
}

void ParamDialogSliders::PostParamChanged(int32_t id) { PostParamMessage(&m_dialog, kMsgParamChanged, id, 0); }

void ParamDialogSliders::OnScrollEvent(wxScrollEvent& e) {
  e.Skip();
  auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
  ParamSlider* slider = w ? FindSlider(FromWxId(w->GetId())) : nullptr;
  if (slider) m_scroll.OnScroll(kScrollThumbPosition, slider->Position(), *slider);
}
