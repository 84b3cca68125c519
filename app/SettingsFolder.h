#pragma once

#include "platform/sysinfo.h"

#include <cstdint>
#include <string>
#include <string_view>

// The settings folder and its first start: the user's settings folder receives
// copies of the program's default settings files the first time the program
// runs, and the process-wide names and values below are fixed once.

// Names of the settings files and related files, empty until InitSettingsFiles.
extern std::string ProgramIniPath;         // settings folder + "/Tirk3d.ini"
extern std::string SharedIniPath;          // settings folder + "/Dazizodu.ini"
extern std::string DxfImportSettingsName;  // "dxf3d.set"
extern std::string DxfExportSettingsName;  // "3ddxf.set"
extern std::string ProductName;            // "Tirk3d"
extern std::string PrototypeDrawingName;   // "Tirk3d.3d"

extern tirk::platform::OsVersionInfo OsVersion;
// Filled already when the program image starts, so the page size is never 0.
extern tirk::platform::SystemInfoRecord SystemInfo;

// The record stores' first size and budget: in MiB (4 and 256) until
// InitSettingsFiles, in bytes afterwards. The budget is [Einstellungen]
// "Memory3D" of the program settings file in MiB, limited to 8..768.
extern int32_t InitialStoreMemory;
extern uint32_t MaxStoreMemory;

// The settings file names of this program and their default folder.
inline constexpr const char* kSharedIniName = "Dazizodu.ini";
inline constexpr const char* kProgramIniName = "Tirk3d.ini";

// Runs once per process (later calls return at once): creates the settings
// folder, copies missing default settings files into it, fixes the names and
// values above.
void InitSettingsFiles();

// The user's settings folder ($XDG_CONFIG_HOME/Tirk3d).
std::string SettingsFolder();

// The errno of the settings folder's making when InitSettingsFiles could not
// make it (a home that may not be written to), else 0.
int SettingsFolderError();

// Copies the program's default copy of the named file into the settings
// folder when the folder has none; an existing user copy is never replaced.
void CopyDefaultSettingsFile(std::string_view name);

// The copy of the named settings file to read: the user's, else the program's
// default (returned without a test when neither exists).
std::string FindSettingsFile(std::string_view name);

// Forgets the first start so a test can run it again with other folders.
void ResetSettingsFilesForTest();
