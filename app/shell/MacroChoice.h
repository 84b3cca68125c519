#pragma once

#include <string>
#include <vector>

// The choice of a compiled macro (".M3E" of the macro folder) and one of its
// settings files (".M3I" of the macro's own folder "<name>.i" in the
// settings base folder) before it runs. The last macro and, per macro, its
// last settings name are kept in section "Makro3D" of the program's
// settings file; the choice goes to the path slots 9 and 29 and to the
// parameters 5197 and 5198.
class MacroChoice {
 public:
  // The folders from the path slots, the last macro from the settings, the
  // macro list from the folder.
  void Init();
  // The macro name chose anew: its list entry, its settings folder and list,
  // its last settings name.
  void Refresh();

  void ChooseMacro(int index);
  // The edit's text left: trimmed, and taken when it differs.
  void TypeMacro(const std::string& text);
  void ChooseSettings(int index);
  void TypeSettings(const std::string& text);
  // The folder buttons ("v").
  void SetMacroFolder(const std::string& folder);
  void SetSettingsFolder(const std::string& folder);
  // OK or "Übernahme ...": the choice is kept.
  void Store() const;

  // The macro file the preview shows.
  std::string PreviewPath() const;

  std::string macroFolder, macroName, settingsBase, settingsFolder, settingsName;
  std::vector<std::string> macros, settings;  // file titles, sorted
  int macroSelection = -1;
  int settingsSelection = -1;

 private:
  void FillSettings();
  void SelectSettings();
};

// The titles (names without extension) of the folder's files with the
// extension, in either letter case, sorted.
std::vector<std::string> FileTitlesWithExtension(const std::string& folder, const std::string& extension);
