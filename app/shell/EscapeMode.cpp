#include "app/shell/EscapeMode.h"

#include "app/shell/MouseSettings.h"
#include "app/shell/OrvEingabe.h"
#include "commands/CommandManager.h"
#include "commands/KeyTable.h"
#include "commands/VirtualKeys.h"
#include "params/ParamPicker.h"

#include <algorithm>

namespace {
constexpr int32_t kKeyU = 'U';
}  // namespace

KeyFilterAction FilterKeyEvent(int32_t mode, int32_t popupOpen, const KeyFilterEvent& e) {
  if (e.key == kKeyU && e.ctrl) return KeyFilterAction::Cancel;
  if (e.key != vk::kEscape || mode < 4) return KeyFilterAction::Pass;
  if (mode == 4 || popupOpen) return KeyFilterAction::Enter;
  // Mode 5: a fresh press becomes one click; releases and repeats go.
  if (!e.leftButtonDown && !e.alt && !e.repeat && !e.release) return KeyFilterAction::Click;
  return KeyFilterAction::Swallow;
}

bool KeyRepeatTracker::Repeat(int32_t key, bool release) {
  const auto it = std::find(m_held.begin(), m_held.end(), key);
  if (release) {
    if (it != m_held.end()) m_held.erase(it);
    return false;
  }
  if (it != m_held.end()) return true;
  m_held.push_back(key);
  return false;
}

int ShellServices::SetEscapeMode(int32_t mode) {
  if (mode >= 1 && mode <= 5) escapeMode = mode;
  if (escapeMode == 5) m_popup = 0;
  SetPickerEscapeAccepts(escapeMode == 3 ? 1 : 0);
  OrvEingabe* view = GetActiveView();
  if (!view) return 0;
  view->Keys().SetCode(vk::kEscape, 0, escapeMode == 1 ? 0 : kCodeCursorPoint);
  return 1;
}

void ShellServices::SetPopupEscapeFlag(int32_t value) {
  if (escapeMode == 5) m_popup = value;
}

int32_t ShellServices::LoadMouseDeltaV() { return ReadMouseDeltaV(); }

int32_t ShellServices::LoadMouseDeltaZ() { return ReadMouseDeltaZ(); }

void ShellServices::LoadWheelModifiers(int32_t* none, int32_t* shift, int32_t* ctrl) {
  ReadWheelModes(none, shift, ctrl);
}

int ShellServices::LoadMouseButtonTable(const std::string& file, std::string_view section) {
  return ReadMouseButtonLists(file, section);
}

void ShellServices::SaveMouseButtonTable(const std::string& file, std::string_view section) {
  WriteMouseButtonLists(file, section);
}

ShellServices& GetShellServices() {
  static ShellServices services;
  return services;
}
