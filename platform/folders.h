#pragma once

#include <string>

// Where the program finds its folders on this platform: the user's settings
// folder, the program's data folder, the temporary folder and the program file.
// Every path is UTF-8 with '/' separators and without a trailing '/'.
namespace tirk::platform {

// $XDG_CONFIG_HOME/Tirk3d, or ~/.config/Tirk3d when the variable is unset or
// not absolute. Empty when no home folder can be found either.
std::string UserSettingsFolder();

// The program's installed data folder: $TIRK_DATA_DIR when set, else
// ../share/tirk3d beside the folder of the executable.
std::string ProgramDataFolder();

// $TMPDIR when it is set and absolute, else /tmp.
std::string TempFolder();

// The full path of the running executable; empty when it cannot be read.
std::string ExecutablePath();

// The process's current folder; empty when it cannot be read.
std::string CurrentFolder();

// Creates one folder (not its parents); true when it exists afterwards.
bool CreateFolder(const std::string& path);

}  // namespace tirk::platform
