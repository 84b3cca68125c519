#include "params/ParamInput.h"

#include "params/ParamControl.h"
#include "params/ParamTarget.h"
#include "params/Parameter.h"

#include <cctype>
#include <charconv>
#include <cmath>

void ParamInput::OnKillFocus() {
  if (control && control->IsModified()) ApplyText();
}

void ParamInput::Notify() { parameter.NotifyChanged(mode == kWorkingCopy ? control : nullptr); }

void CBInput::OnSelectionChanged() {
  ApplySelection();
  Notify();
}

void CBInput::OnCloseUp() {
  if (mode != kWorkingCopy) FocusActiveView();
}

void CBInput::OnF7() {
  if (mode != kWorkingCopy && f7Code != 0 && GetParamShell().CommandAvailable(f7Code)) {
    PostToActiveViewAndFocus(kMsgCommandNotify, control ? control->ControlId() : parameter.id, f7Code);
  }
}

bool ScanLeadingInt(const std::string& text, int32_t& value) {
  const char* p = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (*p == '+' && p[1] != '-') ++p;
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(p, text.c_str() + text.size(), v);
  (void)end;
  // A number beyond 32 bits is not taken.
  if (ec != std::errc()) return false;
  value = v;
  return true;
}

bool ScanLeadingDouble(std::string text, double& value) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  const char* p = text.c_str();
  const char* last = p + text.size();
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (*p == '+' && p[1] != '-') ++p;
  // Read in the C locale's form, whatever the user's locale.
  double v = 0.0;
  const auto [end, ec] = std::from_chars(p, last, v, std::chars_format::general);
  (void)end;
  if (ec != std::errc() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ParamInput::ReadNumber(double& value) {
  if (control && ScanLeadingDouble(control->GetText(), value)) return true;
  parameter.RefreshInputs();
  return false;
}

bool ParamInput::ReadNumber(int32_t& value) {
  if (control && ScanLeadingInt(control->GetText(), value)) return true;
  parameter.RefreshInputs();
  return false;
}

void IntParamInput::ApplyText() {
  int32_t v = 0;
  if (!ReadNumber(v)) return;
  parameter.SetInt(v);
  Notify();
}

void DoubleParamInput::ApplyText() {
  double v = 0.0;
  if (!ReadNumber(v)) return;
  parameter.SetDouble(v);
  Notify();
}

namespace {

// The one drop-down list of an owner-drawn combo that can be open.
std::string g_savedComboText;
int32_t g_savedComboValue = 0;

}  // namespace

void ParInputCbOwnerDraw::OnDropDown() {
  g_savedComboText = control ? control->GetText() : std::string();
  g_savedComboValue = parameter.GetInt();
}

void ParInputCbOwnerDraw::OnCloseUp() {
  if (parameter.GetInt() == g_savedComboValue && control && control->GetText() != g_savedComboText) {
    // Only browsed: the text shown before the list opened comes back.
    control->SetText(g_savedComboText);
    control->SelectAll();
  }
  if (mode != kWorkingCopy) FocusActiveView();
}

ParamRect ComboListRect(const ParamRect& list, const ParamRect& limit, const ParamRect& combo, int32_t maxVisible,
                        int32_t itemCount, int32_t itemHeight) {
  if (maxVisible <= 0 || itemHeight <= 0) return list;
  const int32_t rows = itemCount < maxVisible ? itemCount : maxVisible;
  const int32_t wanted = itemHeight * rows + 2;
  ParamRect r = list;
  if (r.top + wanted < limit.bottom) {
    r.bottom = r.top + wanted;
  } else if (r.top > combo.top) {
    r.bottom = combo.top;
    r.top = combo.top - wanted;
  } else {
    r.top = r.bottom - wanted;
  }
  return r;
}
