#pragma once

#include "app/ShellSettingsServices.h"

#include <cstdint>
#include <vector>

// How the Escape key behaves while drawing: 1 not bound, 2 the cross-hair
// point (code 502), 3 as 2 and Escape also confirms an open parameter
// picker, 4 Escape becomes Enter, 5 Escape becomes a left click (Enter
// while a picker is open). Ctrl+U is the Break key (VK_CANCEL) in every mode.

// What the application-wide key filter does with a key event.
enum class KeyFilterAction {
  Pass,     // the event goes on as it is
  Enter,    // replaced by the same event of the Enter key
  Cancel,   // replaced by the same event of VK_CANCEL
  Click,    // replaced by a left click at the mouse
  Swallow,  // dropped
};

// One key event as the filter sees it: the virtual key, Ctrl held, a release,
// an auto-repeat of a held key, Alt held, the left button held.
struct KeyFilterEvent {
  int32_t key = 0;
  bool ctrl = false;
  bool release = false;
  bool repeat = false;
  bool alt = false;
  bool leftButtonDown = false;
};

// The decision of the filter in the mode (a popup open in mode 5 makes
// Escape Enter).
KeyFilterAction FilterKeyEvent(int32_t mode, int32_t popupOpen, const KeyFilterEvent& e);

// Tells auto-repeats from fresh presses by the key events themselves: a
// key-down of a key that went down before without a key-up in between is a
// repeat. (The window system's own repeat flag is not set on every platform.)
class KeyRepeatTracker {
 public:
  // Takes one key event; true when it is a key-down of a key still held.
  bool Repeat(int32_t key, bool release);
  // Every key counts as up again, as when the program loses the keyboard
  // and never sees the releases.
  void Clear() { m_held.clear(); }

 private:
  std::vector<int32_t> m_held;
};

// The shell's settings services: the escape-key mode, the mouse buttons and
// the wheel of the drawing view. Installed by the application at start-up.
class ShellServices : public DefaultShellSettings {
 public:
  // Mode 1 to 5 is stored (others keep it); the picker's Escape rule follows;
  // with an active view Escape is bound in its key table (0 in mode 1, else
  // 502). Returns 1 when bound, 0 without a view.
  int SetEscapeMode(int32_t mode) override;
  int32_t LoadMouseDeltaV() override;
  int32_t LoadMouseDeltaZ() override;
  void LoadWheelModifiers(int32_t* none, int32_t* shift, int32_t* ctrl) override;
  int LoadMouseButtonTable(const std::string& file, std::string_view section) override;
  void SaveMouseButtonTable(const std::string& file, std::string_view section) override;

  // In mode 5 the popup flag follows the parameter picker; other modes ignore it.
  void SetPopupEscapeFlag(int32_t value);
  int32_t PopupEscapeFlag() const { return m_popup; }

 private:
  int32_t m_popup = 0;
};

ShellServices& GetShellServices();
