#include "app/shell/MouseSettings.h"

#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "commands/KeyTable.h"
#include "commands/ViewCommands.h"
#include "commands/VirtualKeys.h"
#include "platform/profile.h"

#include <cstdio>
#include <span>

using namespace settings_key;

int32_t g_walkInactive = 1;

namespace {

struct ButtonList {
  std::array<int32_t, 10> codes{};
  bool pans = false;
};

struct MouseState {
  ButtonList right;
  ButtonList middle;
  std::array<int32_t, 3> wheelModes{1, 2, 3};
  int32_t remainder = 0;
};

MouseState& State() {
  static MouseState s = [] {
    MouseState m;
    m.right.codes[0] = 1013;
    m.right.codes[1] = 502;
    m.middle.codes[0] = 1014;
    return m;
  }();
  return s;
}

ButtonList* ListOf(int32_t button) {
  if (button == kButtonRight) return &State().right;
  if (button == kButtonMiddle) return &State().middle;
  return nullptr;
}

void UpdatePan(ButtonList& list) { list.pans = list.codes[0] == kPanCode; }

int32_t Length(const ButtonList& list) {
  int32_t n = 0;
  while (n < 10 && list.codes[static_cast<size_t>(n)] != 0) ++n;
  return n;
}

void ReadList(const std::string& file, std::string_view section, const char* key, ButtonList& list) {
  const std::string text = tirk::platform::ProfileGetString(file, section, key, "").substr(0, 256);
  std::array<int32_t, 10> read{};
  int32_t n = 0;
  const char* p = text.c_str();
  while (n < 10) {
    int v = 0, used = 0;
    if (std::sscanf(p, " %d%n", &v, &used) != 1) break;
    read[static_cast<size_t>(n++)] = v;
    p += used;
  }
  if (n > 0) {
    for (int32_t i = 0; i < n; ++i)
      if (read[static_cast<size_t>(i)] > 0) list.codes[static_cast<size_t>(i)] = read[static_cast<size_t>(i)];
    for (int32_t i = n; i < 10; ++i) list.codes[static_cast<size_t>(i)] = 0;
  }
  UpdatePan(list);
}

void WriteList(const std::string& file, std::string_view section, const char* key, const ButtonList& list) {
  std::string text;
  for (int32_t i = 0, n = Length(list); i < n; ++i) {
    if (i) text += ' ';
    text += std::to_string(list.codes[static_cast<size_t>(i)]);
  }
  tirk::platform::ProfileWriteString(file, section, key, text);
}

}  // namespace

int32_t ReadMouseButtonLists(const std::string& file, std::string_view section) {
  ReadList(file, section, kRButton, State().right);
  ReadList(file, section, kMButton, State().middle);
  return State().middle.pans ? 1 : 0;
}

void WriteMouseButtonLists(const std::string& file, std::string_view section) {
  WriteList(file, section, kRButton, State().right);
  WriteList(file, section, kMButton, State().middle);
}

int32_t GetMouseButtonList(int32_t button, int32_t* codes) {
  const ButtonList* list = ListOf(button);
  if (!list) return 0;
  const int32_t n = Length(*list);
  for (int32_t i = 0; i < n; ++i) codes[i] = list->codes[static_cast<size_t>(i)];
  return n;
}

void SetMouseButtonList(int32_t button, int32_t count, const int32_t* codes) {
  ButtonList* list = ListOf(button);
  if (!list || count < 1 || count > 10) return;
  for (int32_t i = 0; i < 10; ++i) list->codes[static_cast<size_t>(i)] = i < count ? codes[i] : 0;
  UpdatePan(*list);
}

bool RightButtonPans() { return State().right.pans; }
bool MiddleButtonPans() { return State().middle.pans; }

void ApplyMouseButtonsToKeyTable(KeyTable& keys) {
  const ButtonList& middle = State().middle;
  const ButtonList& right = State().right;
  keys.SetCodes(vk::kMButton, 0, std::span<const int32_t>(middle.codes.data(), static_cast<size_t>(Length(middle))));
  keys.SetCodes(vk::kRButton, 0, std::span<const int32_t>(right.codes.data(), static_cast<size_t>(Length(right))));
}

void ResetMouseSettings() {
  const int32_t right[2] = {1013, 502};
  const int32_t middle[1] = {1014};
  SetMouseButtonList(kButtonRight, 2, right);
  SetMouseButtonList(kButtonMiddle, 1, middle);
  State().wheelModes = {1, 2, 3};
  WheelZoomStep() = kMouseDeltaDefault * 0.01;
  WheelScrollStep() = kMouseDeltaDefault * 0.01;
  State().remainder = 0;
}

int32_t ReadMouseDeltaZ() {
  const int32_t v = IniReadAllgemeinInt(kMouseDeltaZ, kMouseDeltaDefault);
  WheelZoomStep() = v * 0.01;
  return v;
}

int32_t ReadMouseDeltaV() {
  const int32_t v = IniReadAllgemeinInt(kMouseDeltaV, kMouseDeltaDefault);
  WheelScrollStep() = v * 0.01;
  return v;
}

void WriteMouseDeltaZ(int32_t percent) {
  IniWriteAllgemeinInt(kMouseDeltaZ, percent);
  WheelZoomStep() = percent * 0.01;
}

void WriteMouseDeltaV(int32_t percent) {
  IniWriteAllgemeinInt(kMouseDeltaV, percent);
  WheelScrollStep() = percent * 0.01;
}

void ReadWheelModes(int32_t* none, int32_t* shift, int32_t* ctrl) {
  std::array<int32_t, 3> m{IniReadAllgemeinInt(kMausradOhne, 1), IniReadAllgemeinInt(kMausradShift, 2),
                           IniReadAllgemeinInt(kMausradCtrl, 3)};
  if (m[0] == m[1] || m[0] == m[2] || m[1] == m[2]) m = {1, 2, 3};
  State().wheelModes = m;
  if (none) *none = m[0];
  if (shift) *shift = m[1];
  if (ctrl) *ctrl = m[2];
}

void WriteWheelModes(int32_t none, int32_t shift, int32_t ctrl) {
  State().wheelModes = {none, shift, ctrl};
  IniWriteAllgemeinInt(kMausradOhne, none);
  IniWriteAllgemeinInt(kMausradShift, shift);
  IniWriteAllgemeinInt(kMausradCtrl, ctrl);
}

int32_t WheelMode(int32_t modifier) {
  return modifier >= 0 && modifier < 3 ? State().wheelModes[static_cast<size_t>(modifier)] : 0;
}

void SetWheelEvent(int32_t modifier, int32_t notches, int32_t x, int32_t y) {
  WheelInputData& w = WheelInput();
  w.mode = WheelMode(modifier);
  w.count = notches;
  w.point[0] = x;
  w.point[1] = y;
}

int32_t& WheelRemainder() { return State().remainder; }

int32_t TakeWheelNotches(int32_t delta) {
  int32_t& r = State().remainder;
  r += delta;
  const int32_t notches = r / kWheelNotch;
  r %= kWheelNotch;
  return notches;
}
