#include "params/gui/WxParamControl.h"

#include "params/SwitchParameters.h"

#include "app/gui/WxIds.h"
#include "app/gui/WxText.h"
#include "params/ParamInput.h"
#include "params/ParamPicker.h"
#include "params/WinkelParameter.h"
#include "params/ZParameter.h"
#include "params/gui/WxParamWindow.h"
#include "params/gui/WxPicker.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

int32_t WxControlKind(const wxWindow* w) {
  if (dynamic_cast<const wxComboBox*>(w) || dynamic_cast<const wxChoice*>(w) ||
      dynamic_cast<const wxOwnerDrawnComboBox*>(w)) {
    return ParamControl::kComboBox;
  }
  if (dynamic_cast<const wxTextCtrl*>(w)) return ParamControl::kEdit;
  if (dynamic_cast<const wxCheckBox*>(w) || dynamic_cast<const wxRadioButton*>(w) ||
      dynamic_cast<const wxAnyButton*>(w) || dynamic_cast<const WxPickerButton*>(w)) {
    return ParamControl::kButton;
  }
  if (dynamic_cast<const wxStaticText*>(w)) return ParamControl::kStatic;
  return ParamControl::kOther;
}

WxParamControl::WxParamControl(wxWindow* window) : m_window(window) {}

WxParamControl::~WxParamControl() { Detach(); }

int32_t WxParamControl::ControlId() const { return FromWxId(m_window->GetId()); }

int32_t WxParamControl::ControlKind() const { return WxControlKind(m_window); }

void WxParamControl::Enable(bool on) { m_window->Enable(on); }

std::string WxParamControl::GetText() const {
  if (auto* t = dynamic_cast<wxTextEntry*>(m_window)) return t->GetValue().utf8_string();
  return m_window->GetLabel().utf8_string();
}

void WxParamControl::SetText(const std::string& text) {
  if (auto* t = dynamic_cast<wxTextCtrl*>(m_window)) {
    t->ChangeValue(FromUtf8(text));
    t->DiscardEdits();
  } else if (auto* c = dynamic_cast<wxTextEntry*>(m_window)) {
    c->ChangeValue(FromUtf8(text));
  } else {
    m_window->SetLabel(FromUtf8(text));
  }
}

void WxParamControl::SetTextLimit(int32_t characters) {
  if (auto* t = dynamic_cast<wxTextCtrl*>(m_window); t && t->IsMultiLine()) return;
  if (auto* e = dynamic_cast<wxTextEntry*>(m_window)) e->SetMaxLength(characters > 0 ? characters : 0);
}

bool WxParamControl::IsModified() const {
  auto* t = dynamic_cast<wxTextCtrl*>(m_window);
  return t && t->IsModified();
}

bool WxParamControl::HasSelection() const {
  auto* t = dynamic_cast<wxTextEntry*>(m_window);
  long from = 0, to = 0;
  if (t) t->GetSelection(&from, &to);
  return t && to > from;
}

void WxParamControl::SelectAll() {
  if (auto* t = dynamic_cast<wxTextEntry*>(m_window)) t->SelectAll();
}

bool WxParamControl::GetCheck() const {
  if (auto* c = dynamic_cast<wxCheckBox*>(m_window)) return c->GetValue();
  if (auto* r = dynamic_cast<wxRadioButton*>(m_window)) return r->GetValue();
  if (auto* b = dynamic_cast<wxToggleButton*>(m_window)) return b->GetValue();
  return false;
}

void WxParamControl::SetCheck(bool on) {
  if (auto* c = dynamic_cast<wxCheckBox*>(m_window))
    c->SetValue(on);
  else if (auto* r = dynamic_cast<wxRadioButton*>(m_window))
    r->SetValue(on);
  else if (auto* b = dynamic_cast<wxToggleButton*>(m_window))
    b->SetValue(on);
}

int32_t WxParamControl::ItemCount() const {
  auto* c = dynamic_cast<wxItemContainer*>(m_window);
  return c ? static_cast<int32_t>(c->GetCount()) : 0;
}

void WxParamControl::ClearItems() {
  if (auto* c = dynamic_cast<wxItemContainer*>(m_window)) c->Clear();
}

void WxParamControl::AddItem(const std::string& text) {
  if (auto* c = dynamic_cast<wxItemContainer*>(m_window)) c->Append(FromUtf8(text));
}

int32_t WxParamControl::GetSelection() const {
  auto* c = dynamic_cast<wxItemContainer*>(m_window);
  return c ? c->GetSelection() : -1;
}

void WxParamControl::SetSelection(int32_t index) {
  if (auto* c = dynamic_cast<wxItemContainer*>(m_window)) c->SetSelection(index);
}

bool WxParamControl::PostToParent(uint32_t message, intptr_t wParam, intptr_t lParam) {
  return PostParamMessage(m_window->GetParent(), message, wParam, lParam);
}

void WxParamControl::AddItemData(const std::string& text, int32_t data) {
  if (auto* c = dynamic_cast<wxItemContainer*>(m_window)) {
    c->Append(FromUtf8(text), reinterpret_cast<void*>(static_cast<intptr_t>(data)));
  }
}

int32_t WxParamControl::GetItemData(int32_t index) const {
  auto* c = dynamic_cast<wxItemContainer*>(m_window);
  if (!c || index < 0 || index >= static_cast<int32_t>(c->GetCount()) || !c->HasClientUntypedData()) return -1;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(c->GetClientData(static_cast<unsigned>(index))));
}

void WxParamControl::TakeFocus() { m_window->SetFocus(); }

void WxParamControl::Redraw() { m_window->Refresh(); }

ParamRect WxParamControl::ScreenRect() const {
  const wxRect r = m_window->GetScreenRect();
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void WxParamControl::Attach(ParamInput* input) {
  Detach();
  m_input = input;
  if (!input) return;
  if (auto* combo = dynamic_cast<WxOwnerDrawnCombo*>(m_window)) {
    combo->SetDrawer(dynamic_cast<ParInputCbOwnerDraw*>(input));
    m_window->Bind(wxEVT_COMBOBOX_DROPDOWN, &WxParamControl::OnDropDown, this);
  }
  if (dynamic_cast<ParamBtnInput*>(input)) {
    EnsureWxPickerHost();
    m_window->Bind(wxEVT_PAINT, &WxParamControl::OnPaint, this);
    m_window->Bind(wxEVT_LEFT_DOWN, &WxParamControl::OnLeftDown, this);
    m_window->Bind(wxEVT_LEFT_DCLICK, &WxParamControl::OnLeftDown, this);
    m_window->Bind(wxEVT_SET_FOCUS, &WxParamControl::OnFocusChange, this);
    m_window->Refresh();
  }
  if (dynamic_cast<RadioButtonParamInput*>(input)) {
    m_window->Bind(wxEVT_SET_FOCUS, &WxParamControl::OnRadioFocus, this);
    m_window->Bind(wxEVT_LEFT_DOWN, &WxParamControl::OnRadioPress, this);
  }
  m_window->Bind(wxEVT_KILL_FOCUS, &WxParamControl::OnKillFocus, this);
  m_window->Bind(wxEVT_CHECKBOX, &WxParamControl::OnCommand, this);
  m_window->Bind(wxEVT_RADIOBUTTON, &WxParamControl::OnCommand, this);
  m_window->Bind(wxEVT_TOGGLEBUTTON, &WxParamControl::OnCommand, this);
  m_window->Bind(wxEVT_COMBOBOX, &WxParamControl::OnSelect, this);
  m_window->Bind(wxEVT_CHOICE, &WxParamControl::OnSelect, this);
  m_window->Bind(wxEVT_COMBOBOX_CLOSEUP, &WxParamControl::OnCloseUp, this);
  m_window->Bind(wxEVT_CONTEXT_MENU, &WxParamControl::OnContextMenu, this);
  m_window->Bind(wxEVT_KEY_DOWN, &WxParamControl::OnKeyDown, this);
}

void WxParamControl::Detach() {
  if (!m_input) return;
  if (auto* combo = dynamic_cast<WxOwnerDrawnCombo*>(m_window)) {
    combo->SetDrawer(nullptr);
    m_window->Unbind(wxEVT_COMBOBOX_DROPDOWN, &WxParamControl::OnDropDown, this);
  }
  if (auto* button = dynamic_cast<ParamBtnInput*>(m_input)) {
    // The picker must not outlive its button.
    if (OpenPicker() && &OpenPicker()->button == button) CloseOpenPicker(button);
    m_window->Unbind(wxEVT_PAINT, &WxParamControl::OnPaint, this);
    m_window->Unbind(wxEVT_LEFT_DOWN, &WxParamControl::OnLeftDown, this);
    m_window->Unbind(wxEVT_LEFT_DCLICK, &WxParamControl::OnLeftDown, this);
    m_window->Unbind(wxEVT_SET_FOCUS, &WxParamControl::OnFocusChange, this);
  }
  if (dynamic_cast<RadioButtonParamInput*>(m_input)) {
    m_window->Unbind(wxEVT_SET_FOCUS, &WxParamControl::OnRadioFocus, this);
    m_window->Unbind(wxEVT_LEFT_DOWN, &WxParamControl::OnRadioPress, this);
  }
  m_window->Unbind(wxEVT_KILL_FOCUS, &WxParamControl::OnKillFocus, this);
  m_window->Unbind(wxEVT_CHECKBOX, &WxParamControl::OnCommand, this);
  m_window->Unbind(wxEVT_RADIOBUTTON, &WxParamControl::OnCommand, this);
  m_window->Unbind(wxEVT_TOGGLEBUTTON, &WxParamControl::OnCommand, this);
  m_window->Unbind(wxEVT_COMBOBOX, &WxParamControl::OnSelect, this);
  m_window->Unbind(wxEVT_CHOICE, &WxParamControl::OnSelect, this);
  m_window->Unbind(wxEVT_COMBOBOX_CLOSEUP, &WxParamControl::OnCloseUp, this);
  m_window->Unbind(wxEVT_CONTEXT_MENU, &WxParamControl::OnContextMenu, this);
  m_window->Unbind(wxEVT_KEY_DOWN, &WxParamControl::OnKeyDown, this);
  m_input = nullptr;
}

void WxParamControl::OnKillFocus(wxFocusEvent& e) {
  m_pressed = false;
  m_input->OnKillFocus();
  if (dynamic_cast<ParamBtnInput*>(m_input)) m_window->Refresh();
  e.Skip();
}

void WxParamControl::OnFocusChange(wxFocusEvent& e) {
  m_window->Refresh();
  e.Skip();
}

void WxParamControl::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(m_window);
  dc.SetFont(m_window->GetFont());
  WxParamCanvas canvas(dc);
  auto* button = static_cast<ParamBtnInput*>(m_input);
  DrawItemRecord r;
  r.canvas = &canvas;
  const wxSize size = m_window->GetClientSize();
  r.rect = {0, 0, size.x, size.y};
  r.action = DrawItemRecord::kDrawEntire;
  if (m_window->HasFocus()) r.state |= DrawItemRecord::kFocus;
  // The arrow square looks pressed while the button's picker is open.
  if (OpenPicker() && &OpenPicker()->button == button) r.state |= DrawItemRecord::kSelected;
  button->DrawItem(r);
}

void WxParamControl::OnLeftDown(wxMouseEvent&) {
  static_cast<ParamBtnInput*>(m_input)->OnLButtonDown();
  m_window->Refresh();
}

void WxParamControl::OnCommand(wxCommandEvent&) {
  // A radio button checked by the arrow key that moved the focus onto it
  // keeps the focus, so that the keys go on through its group.
  if (auto* radio = dynamic_cast<RadioButtonParamInput*>(m_input); radio && m_focusByKey && m_window->HasFocus()) {
    radio->OnSetFocusClick();
    return;
  }
  m_pressed = false;
  m_input->OnClicked();
}

void WxParamControl::OnRadioFocus(wxFocusEvent& e) {
  m_focusByKey = !m_pressed;
  e.Skip();
}

void WxParamControl::OnRadioPress(wxMouseEvent& e) {
  // The press comes before the focus it brings.
  m_pressed = true;
  m_focusByKey = false;
  e.Skip();
}

void WxParamControl::OnSelect(wxCommandEvent&) { m_input->OnSelectionChanged(); }

void WxParamControl::OnDropDown(wxCommandEvent& e) {
  if (auto* combo = dynamic_cast<CBInput*>(m_input)) combo->OnDropDown();
  e.Skip();
}

void WxParamControl::OnCloseUp(wxCommandEvent& e) {
  if (auto* combo = dynamic_cast<CBInput*>(m_input)) combo->OnCloseUp();
  e.Skip();
}

bool WxParamControl::ShowValueMenu(bool fromMouse) {
  const auto items = m_input->ValueMenuItems();
  if (items.empty()) return false;
  if (fromMouse && dynamic_cast<WinkelParamInput*>(m_input)) {
    // The caret goes to the start of the text first.
    m_window->SetFocus();
    if (auto* t = dynamic_cast<wxTextEntry*>(m_window)) t->SetInsertionPoint(0);
  }
  wxMenu menu;
  for (const auto& item : items) {
    if (item.id == 0) {
      menu.AppendSeparator();
    } else {
      menu.Append(ToWxId(static_cast<int>(item.id)), FromUtf8(item.text))->Enable(item.enabled);
    }
  }
  const int chosen = m_window->GetPopupMenuSelectionFromUser(menu);
  if (chosen != wxID_NONE) m_input->OnValueMenuCommand(static_cast<uint32_t>(FromWxId(chosen)));
  return true;
}

void WxParamControl::OnContextMenu(wxContextMenuEvent& e) {
  if (!ShowValueMenu(true)) e.Skip();
}

void WxParamControl::OnKeyDown(wxKeyEvent& e) {
  const int key = e.GetKeyCode();
  if (auto* button = dynamic_cast<ParamBtnInput*>(m_input)) {
    // F4 and Space open or close the picker; other plain keys are dropped.
    // Tab still moves on, and keys with Alt or Ctrl go on to the menus and
    // their shortcuts (the keyboard focus stays here after the picker).
    if (key == WXK_TAB || e.AltDown() || e.ControlDown()) {
      e.Skip();
    } else {
      button->OnKeyDown(key == WXK_F4 ? vk::F(4) : key == WXK_SPACE ? vk::kSpace : 0);
      m_window->Refresh();
    }
    return;
  }
  if (e.AltDown() || key < WXK_F3 || key > WXK_F7) {
    e.Skip();
    return;
  }
  if (auto* z = dynamic_cast<ZParamInput*>(m_input)) {
    // F3 .. F7 as the virtual-key codes 114 .. 118.
    if (!z->OnFunctionKey(114 + (key - WXK_F3))) e.Skip();
  } else if (key == WXK_F7 && dynamic_cast<WinkelParamInput*>(m_input)) {
    if (!ShowValueMenu(false)) e.Skip();
  } else {
    if (auto* combo = dynamic_cast<CBInput*>(m_input); combo && key == WXK_F7) combo->OnF7();
    e.Skip();
  }
}
