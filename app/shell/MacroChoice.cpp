#include "app/shell/MacroChoice.h"

#include "app/NumberFormat.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "platform/codepage.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>

namespace {

constexpr const char* kSection = "Makro3D";
constexpr const char* kMacroExtension = "M3E";
constexpr const char* kSettingsExtension = "M3I";
constexpr int kSlotMacros = 9;
constexpr int kSlotSettingsBase = 28;
constexpr int kSlotSettings = 29;
constexpr int kParMacro = 5197;
constexpr int kParSettings = 5198;
constexpr std::size_t kMaxTyped = 99;

std::string Upper(const std::string& text) { return tirk::platform::Utf8ToUpper(text); }

// The first entry that begins with the text, without regard to case.
int FirstStartingWith(const std::vector<std::string>& entries, const std::string& text) {
  const std::string key = Upper(text);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (Upper(entries[i]).rfind(key, 0) == 0) return static_cast<int>(i);
  return -1;
}

// A typed name stays inside its folder and makes a usable settings key.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\=[]\r\n") == std::string::npos;
}

std::string Typed(const std::string& text) {
  std::u16string wide = tirk::platform::Utf8ToUtf16(text);
  if (wide.size() > kMaxTyped) wide.resize(kMaxTyped);
  TrimBlanks(wide, kTrimLeading | kTrimTrailing);
  return tirk::platform::Utf16ToUtf8(wide);
}

}  // namespace

std::vector<std::string> FileTitlesWithExtension(const std::string& folder, const std::string& extension) {
  std::vector<std::string> titles;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0 || ::strcasecmp(name.c_str() + dot + 1, extension.c_str()) != 0) continue;
    titles.push_back(name.substr(0, dot));
  }
  std::sort(titles.begin(), titles.end());
  return titles;
}

void MacroChoice::Init() {
  macroFolder = GetPfad(kSlotMacros);
  settingsBase = GetPfad(kSlotSettingsBase);
  settingsFolder = settingsBase;
  macroName = IniReadString(kSection, "Last", "", 260);
  macros = FileTitlesWithExtension(macroFolder, kMacroExtension);
  Refresh();
}

void MacroChoice::Refresh() {
  macroSelection = macroName.empty() ? -1 : FirstStartingWith(macros, macroName);
  settingsName = macroName;
  if (!macroName.empty()) {
    settingsFolder = PlainName(macroName) ? JoinPath(settingsBase, macroName + ".i") : std::string();
    FillSettings();
    if (PlainName(macroName)) settingsName = IniReadString(kSection, macroName, macroName, 260);
  } else {
    settingsFolder = settingsBase;
    settings.clear();
  }
  settingsName = Upper(settingsName);
  SelectSettings();
}

void MacroChoice::FillSettings() {
  settings = settingsFolder.empty() ? std::vector<std::string>() : FileTitlesWithExtension(settingsFolder, kSettingsExtension);
}

void MacroChoice::SelectSettings() {
  settingsSelection = settingsName.empty() ? -1 : FirstStartingWith(settings, settingsName);
}

void MacroChoice::ChooseMacro(int index) {
  if (index < 0 || index >= static_cast<int>(macros.size())) return;
  macroName = macros[static_cast<std::size_t>(index)];
  Refresh();
}

void MacroChoice::TypeMacro(const std::string& text) {
  const std::string name = Typed(text);
  if (name == macroName) return;
  macroName = name;
  Refresh();
}

void MacroChoice::ChooseSettings(int index) {
  if (index < 0 || index >= static_cast<int>(settings.size())) return;
  settingsName = Upper(settings[static_cast<std::size_t>(index)]);
  SelectSettings();
}

void MacroChoice::TypeSettings(const std::string& text) {
  const std::string name = Typed(text);
  if (name == settingsName) return;
  settingsName = Upper(name);
  SelectSettings();
}

void MacroChoice::SetMacroFolder(const std::string& folder) {
  macroFolder = folder;
  macros = FileTitlesWithExtension(macroFolder, kMacroExtension);
  Refresh();
}

void MacroChoice::SetSettingsFolder(const std::string& folder) {
  settingsFolder = folder;
  FillSettings();
  settingsName = Upper(settingsName);
  SelectSettings();
}

void MacroChoice::Store() const {
  SetPfad(kSlotMacros, macroFolder);
  SetPfad(kSlotSettings, settingsFolder);
  IniWriteString(kSection, "Last", macroName);
  if (PlainName(macroName)) IniWriteString(kSection, macroName, settingsName);
  if (Parameter* p = FindParameter(kParMacro)) p->SetText(macroName);
  if (Parameter* p = FindParameter(kParSettings)) p->SetText(settingsName);
}

std::string MacroChoice::PreviewPath() const {
  std::string path = macroFolder;
  if (path.empty() || path.back() != '/') path += '/';
  return path + macroName + "." + kMacroExtension;
}
