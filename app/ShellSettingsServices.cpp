#include "app/ShellSettingsServices.h"

#include "app/ButtonSizes.h"

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/SettingsKeys.h"
#include "platform/profile.h"

#include <cstdio>

using namespace settings_key;

namespace {
ShellSettingsServices* g_services = nullptr;

// Up to n numbers of a " %d %d ..." list; how many were read.
template <std::size_t N>
int ScanInts(const std::string& text, std::array<int32_t, N>& out) {
  const char* p = text.c_str();
  int count = 0;
  for (std::size_t i = 0; i < N; ++i) {
    int v = 0, used = 0;
    if (std::sscanf(p, " %d%n", &v, &used) != 1) break;
    out[i] = v;
    p += used;
    ++count;
  }
  return count;
}

std::string JoinInts(const int32_t* v, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) {
    s += ' ';
    s += std::to_string(v[i]);
  }
  return s;
}
}  // namespace

int DefaultShellSettings::SetEscapeMode(int32_t mode) {
  if (mode >= 1 && mode <= 5) escapeMode = mode;
  return 0;
}

int32_t DefaultShellSettings::SetInsertMarkShape(int32_t shape) {
  if (shape == 1 || shape == 2) insertMarkShape = shape;
  return shape;
}

int32_t DefaultShellSettings::LoadMouseDeltaV() {
  int32_t v = IniReadAllgemeinInt(kMouseDeltaV, kMouseDeltaDefault);
  wheelShiftStep = v * 0.01;
  return v;
}

int32_t DefaultShellSettings::LoadMouseDeltaZ() {
  int32_t v = IniReadAllgemeinInt(kMouseDeltaZ, kMouseDeltaDefault);
  wheelZoomStep = v * 0.01;
  return v;
}

void DefaultShellSettings::LoadWheelModifiers(int32_t* none, int32_t* shift, int32_t* ctrl) {
  std::array<int32_t, 3> m{IniReadAllgemeinInt(kMausradOhne, 1), IniReadAllgemeinInt(kMausradShift, 2),
                           IniReadAllgemeinInt(kMausradCtrl, 3)};
  if (m[0] == m[1] || m[0] == m[2] || m[1] == m[2]) m = {1, 2, 3};
  wheelModifiers = m;
  if (none) *none = m[0];
  if (shift) *shift = m[1];
  if (ctrl) *ctrl = m[2];
}

// The button sizes' own reader and writer keep the settings.
void DefaultShellSettings::LoadMenuSettings(std::string_view section) { LoadButtonSizes(section); }

void DefaultShellSettings::SaveMenuSettings(std::string_view section) { SaveButtonSizes(section); }

int DefaultShellSettings::LoadMouseButtonTable(const std::string& file, std::string_view section) {
  for (auto [key, table] : {std::pair{kRButton, &rightButtons}, std::pair{kMButton, &middleButtons}}) {
    std::array<int32_t, 10> read{};
    int n = ScanInts(tirk::platform::ProfileGetString(file, section, key, "").substr(0, 255), read);
    for (int i = 0; i < n; ++i)
      if (read[i] > 0) (*table)[i] = read[i];
    for (std::size_t i = static_cast<std::size_t>(n); i < table->size(); ++i) (*table)[i] = 0;
  }
  rightButtonIsContextMenu = rightButtons[0] == 1025;
  return 1;
}

void DefaultShellSettings::SaveMouseButtonTable(const std::string& file, std::string_view section) {
  tirk::platform::ProfileWriteString(file, section, kRButton, JoinInts(rightButtons.data(), rightButtons.size()));
  tirk::platform::ProfileWriteString(file, section, kMButton, JoinInts(middleButtons.data(), middleButtons.size()));
}

ShellSettingsServices* SetShellSettingsServices(ShellSettingsServices* services) {
  ShellSettingsServices* old = g_services;
  g_services = services;
  return old;
}

ShellSettingsServices& GetShellSettingsServices() { return g_services ? *g_services : ShellSettingsDefaults(); }

DefaultShellSettings& ShellSettingsDefaults() {
  static DefaultShellSettings defaults;
  return defaults;
}
