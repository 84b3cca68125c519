#include "params/ParamPicker.h"

#include "params/ParamControl.h"
#include "params/ParamTarget.h"
#include "params/Parameter.h"

#include <cwctype>

namespace {

std::unique_ptr<DlgBtnParam> g_openPicker;
PickerHost* g_pickerHost = nullptr;
int32_t g_escapeAccepts = 0;

}  // namespace

void Draw3DBorder(ParamCanvas& canvas, const ParamRect& r, const ParamColour& outerTopLeft,
                  const ParamColour& outerBottomRight, const ParamColour& innerTopLeft,
                  const ParamColour& innerBottomRight) {
  auto frame = [&canvas](const ParamRect& f, const ParamColour& tl, const ParamColour& br) {
    canvas.Line(f.left, f.bottom - 1, f.left, f.top, tl);
    canvas.Line(f.left, f.top, f.right - 1, f.top, tl);
    canvas.Line(f.right - 1, f.top, f.right - 1, f.bottom - 1, br);
    canvas.Line(f.right - 1, f.bottom - 1, f.left - 1, f.bottom - 1, br);
  };
  frame(r, outerTopLeft, outerBottomRight);
  frame(r.Shrunk(1), innerTopLeft, innerBottomRight);
}

PickerHost* SetPickerHost(PickerHost* host) {
  PickerHost* previous = g_pickerHost;
  g_pickerHost = host;
  return previous;
}

DlgBtnParam* OpenPicker() { return g_openPicker.get(); }

int32_t CloseOpenPicker(const ParamBtnInput* button) {
  DlgBtnParam* picker = g_openPicker.get();
  if (!picker) return 0;
  const int32_t same = &picker->button == button ? 1 : 0;
  if (picker->window) {
    picker->window->DestroyPicker();
  } else {
    picker->WindowGone();
  }
  return same;
}

int32_t IsPickerOpen() { return g_openPicker ? 1 : 0; }
void SetPickerEscapeAccepts(int32_t flag) { g_escapeAccepts = flag; }
int32_t PickerEscapeAccepts() { return g_escapeAccepts; }

int32_t TextToInt(const std::u16string& text) {
  size_t i = 0;
  while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t v = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    v = v * 10 + (text[i] - u'0');
    if (v > INT32_MAX) return negative ? INT32_MIN : INT32_MAX;
  }
  return static_cast<int32_t>(negative ? -v : v);
}

// The button.

void ParamBtnInput::OnTypedChar(std::u16string& text, char16_t ch, int32_t& count, int32_t& value) {
  if (ch >= u'0' && ch <= u'9') {
    const int64_t candidate = (ch - u'0') + (count > 0 ? int64_t{TextToInt(text)} * 10 : 0);
    if (candidate <= INT32_MAX && IsValidNumber(static_cast<int32_t>(candidate))) {
      text += ch;
      ++count;
      value = static_cast<int32_t>(candidate);
    }
  } else if (ch == vk::kBack) {
    if (count >= 1) {
      --count;
      if (static_cast<size_t>(count) < text.size()) text.erase(static_cast<size_t>(count), 1);
      value = TextToInt(text);
    }
  } else if (LetterToValue(ch, value) != 0) {
    count = 0;
  }
}

void ParamBtnInput::SetValue(int32_t value, const std::u16string&) {
  parameter.SetInt(value);
  Notify();
}

void ParamBtnInput::DrawFocus(ParamCanvas& canvas, ParamRect r) {
  r = r.Shrunk(3);
  r.right -= r.Height();
  canvas.FocusRect(r.Shrunk(1));
}

int32_t ParamBtnInput::DrawFace(DrawItemRecord& record, int32_t textY) {
  const std::string text = control ? control->GetText() : std::string();
  record.canvas->DrawTextAt(text, record.rect.left, textY, record.rect, kTextLeft | kTextOpaque,
                            ParamColour::Sys(SysColour::WindowText), ParamColour::Sys(SysColour::Window));
  return 1;
}

void ParamBtnInput::DrawItem(DrawItemRecord& record) {
  ParamCanvas& dc = *record.canvas;
  const ParamRect client = record.rect;
  ParamRect face = client.Shrunk(2);
  face.right -= face.Height();
  const int32_t textY = (face.top + face.bottom - dc.TextHeight()) / 2;
  const auto has = [&record](uint32_t what) { return (record.action & what) != 0; };

  int32_t focusAllowed = 1;
  if (has(DrawItemRecord::kDrawEntire | DrawItemRecord::kDrawFocus)) {
    record.rect = face;
    focusAllowed = DrawFace(record, textY);
    record.rect = client;
  }
  if (has(DrawItemRecord::kDrawEntire | DrawItemRecord::kDrawSelect)) {
    ParamRect arrow = client.Shrunk(2);
    arrow.left = arrow.right - arrow.Height();
    dc.DrawTextAt("...", (arrow.left + arrow.right) / 2, textY, arrow, kTextCentre | kTextOpaque,
                  ParamColour::Sys(SysColour::BtnText), ParamColour::Sys(SysColour::BtnFace));
    const auto c = [](SysColour s) { return ParamColour::Sys(s); };
    if (record.state & DrawItemRecord::kSelected) {
      Draw3DBorder(dc, arrow, c(SysColour::BtnShadow), c(SysColour::BtnFace), c(SysColour::DarkShadow3D),
                   c(SysColour::BtnHighlight));
    } else {
      Draw3DBorder(dc, arrow, c(SysColour::BtnFace), c(SysColour::DarkShadow3D), c(SysColour::BtnHighlight),
                   c(SysColour::BtnShadow));
    }
  }
  if (has(DrawItemRecord::kDrawEntire)) {
    const auto c = [](SysColour s) { return ParamColour::Sys(s); };
    Draw3DBorder(dc, client, c(SysColour::BtnShadow), c(SysColour::BtnHighlight), c(SysColour::DarkShadow3D),
                 c(SysColour::BtnFace));
  }
  if (focusAllowed != 0 && has(DrawItemRecord::kDrawFocus) && (record.state & DrawItemRecord::kFocus)) {
    DrawFocus(dc, client);
  }
}

void ParamBtnInput::ClickRule() {
  if (CloseOpenPicker(this) == 0) OpenPicker();
}

void ParamBtnInput::OnLButtonDown() {
  if (control) control->TakeFocus();
  ClickRule();
}

bool ParamBtnInput::OnKeyDown(int32_t key) {
  if (key == vk::F(4) || key == vk::kSpace) ClickRule();
  return true;
}

void ParamBtnInput::EndTakeOverCommand(int32_t kind, int32_t commandId) {
  if (mode == kWorkingCopy || !GetParamView()) return;
  ParamShell& shell = GetParamShell();
  if (shell.FindActiveOfKind(kind) == commandId) shell.EndBelowKind(kind, 1);
}

bool ParamBtnInput::OpenPickerWindow(std::unique_ptr<DlgBtnParam> picker) {
  if (!picker || !g_pickerHost) return false;
  CloseOpenPicker(nullptr);
  g_openPicker = std::move(picker);
  if (!g_pickerHost->CreatePickerWindow(*g_openPicker, pickerTemplateId, control)) {
    g_openPicker.reset();
    return false;
  }
  return true;
}

// The picker.

DlgBtnParam::DlgBtnParam(ParamBtnInput& button, int32_t maxRows, int32_t takeOverCommand,
                         const ParamRect& buttonRect, int32_t resizable)
    : button(button), buttonRect(buttonRect), takeOverCommand(takeOverCommand), maxRows(maxRows),
      placementKey(takeOverCommand), resizable(resizable) {}

int32_t DlgBtnParam::OnInitDialog(PickerWindow& w) {
  window = &w;
  GetParamShell().SetEscapeAsEnter(1);
  w.ShowTypedText(u"");
  value = initialValue = button.parameter.GetInt();
  typedText.clear();
  typedCount = 0;
  pressed = 1;
  const int32_t count = button.FillList(w.List());
  layoutState = 2;
  LayoutControls();
  SelectValue();
  return count;
}

bool DlgBtnParam::ShowsTakeOver(int32_t ownerChainLength) const {
  return button.mode == ParamInput::kLive && ownerChainLength <= 1;
}

void DlgBtnParam::SelectValue() {
  if (window) window->List().SetSelection(button.ValueToIndex(value));
}

void DlgBtnParam::ClearTyped() {
  if (typedCount == 0) return;
  typedText.clear();
  typedCount = 0;
  if (window) window->ShowTypedText(u"");
}

bool DlgBtnParam::OnListMouseMove(bool leftDown) {
  const bool track = leftDown && pressed != 0;
  pressed = 0;
  return track;
}

void DlgBtnParam::OnListButtonUp(bool inside) {
  if (!window) return;
  if (!inside) {
    window->PostCommand(kPickerCancel);
    return;
  }
  ClearTyped();
  const int32_t row = window->List().GetSelection();
  if (row >= 0) value = button.IndexToValue(row);
  window->PostCommand(kPickerOk);
}

void DlgBtnParam::OnListSelectionChange() {
  ClearTyped();
  const int32_t row = window ? window->List().GetSelection() : -1;
  if (row >= 0) value = button.IndexToValue(row);
}

void DlgBtnParam::OnListChar(char16_t ch) {
  const int32_t before = typedCount;
  if (ch == vk::kBack && typedCount <= 1) {
    typedText.clear();
    typedCount = 0;
    value = initialValue;
  } else {
    if (typedCount == 0) typedText.clear();
    button.OnTypedChar(typedText, ch, typedCount, value);
  }
  if (typedCount != before && window) window->ShowTypedText(typedCount == 0 ? std::u16string() : typedText);
  SelectValue();
}

bool DlgBtnParam::PreTranslateKey(int32_t key) {
  if (!window) return false;
  const bool live = button.mode == ParamInput::kLive;
  switch (key) {
    case vk::F(7):
      if (live && TakeOverAvailable()) window->PostCommand(kPickerTakeOver);
      return true;
    case vk::F(4):
      window->PostCommand(kPickerCancel);
      return true;
    case vk::kEscape:
      if (live && g_escapeAccepts == 1) {
        window->PostCommand(kPickerOk);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void DlgBtnParam::OnOK() {
  button.SetValue(value, typedText);
  if (g_openPicker && window) window->DestroyPicker();
}

void DlgBtnParam::OnCancel() {
  if (window) window->DestroyPicker();
}

void DlgBtnParam::OnDeactivate() {
  if (window) window->PostCommand(kPickerCancel);
}

bool DlgBtnParam::TakeOverAvailable() const {
  return takeOverCommand != 0 && GetParamShell().CommandAvailable(takeOverCommand);
}

void DlgBtnParam::OnTakeOver() {
  if (!TakeOverAvailable()) return;
  if (window) window->PostCommand(kPickerCancel);
  PostToActiveViewAndFocus(kMsgCommandNotify, button.control ? button.control->ControlId() : button.parameter.id,
                           takeOverCommand);
}

void DlgBtnParam::WindowGone() {
  window = nullptr;
  GetParamShell().SetEscapeAsEnter(0);
  if (g_openPicker.get() == this) g_openPicker.reset();
}

ParamRect PlacePicker(const ParamRect& button, int32_t width, int32_t height, const ParamRect& work) {
  ParamRect r;
  r.top = button.bottom;
  if (r.top + height > work.bottom && button.bottom - height > work.top) r.top = button.top - height;
  r.left = button.left;
  if (r.left < work.left) {
    r.left = work.left;
  } else if (r.left + width > work.right) {
    r.left = work.right - width;
  }
  r.right = r.left + width;
  r.bottom = r.top + height;
  return r;
}
