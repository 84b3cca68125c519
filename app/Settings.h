#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The settings files and their typed accessors. The program settings file
// (ProgramIniPath, section "Einstellungen") and the shared settings file
// (SharedIniPath, section "Allgemein") are placed by InitSettingsFiles; the
// keys, defaults and ranges are in SettingsKeys.h. Every setter writes at once
// (or when the program's batch of changes ends); nothing is saved at exit. No
// accessor reports an error: missing files, sections and keys give the
// defaults, and what goes wrong with a file is told by ReportSettingsIssues.

// The application profile: the class library's profile operations, bound at
// start-up to the program settings file.
void BindAppProfile(const std::string& path);
const std::string& AppProfilePath();
int32_t AppGetProfileInt(std::string_view section, std::string_view key, int32_t def);
std::string AppGetProfileString(std::string_view section, std::string_view key, std::string_view def);
bool AppWriteProfileInt(std::string_view section, std::string_view key, int32_t value);
bool AppWriteProfileString(std::string_view section, std::string_view key, std::string_view value);

// Primitives.
const std::string& GetProgramIniPath();
// The value cut to bufferChars - 1 characters.
std::string IniReadString(std::string_view section, std::string_view key, std::string_view def,
                          std::size_t bufferChars = 260);
bool IniWriteString(std::string_view section, std::string_view key, std::optional<std::string_view> value);
int32_t IniReadEinstellungenInt(std::string_view key, int32_t def);
void IniWriteEinstellungenInt(std::string_view key, int32_t value);
int32_t IniReadAllgemeinInt(std::string_view key, int32_t def);
void IniWriteAllgemeinInt(std::string_view key, int32_t value);
double IniReadEinstellungenDouble(std::string_view key, double def);
double IniReadDouble(std::string_view section, std::string_view key, double def, const std::string& file);

// Typed accessors.
int32_t IniReadMarkierFarbe();
int IniWriteMarkierFarbe(int32_t colour);  // 1 when stored, 0 when unchanged
int32_t IniReadCursorFarbe();
void IniWriteCursorFarbe(int32_t colour);
int32_t IniReadLockedFarbe(int32_t* colour, int32_t* on);
int IniWriteLockedFarbe(int32_t colour, int32_t on);
int32_t IniReadReferenzBsFarbe(int32_t* colour, int32_t* on);
int IniWriteReferenzBsFarbe(int32_t colour, int32_t on);
int32_t IniReadAutosave(int32_t* mode, int32_t* interval);  // mode handed out plus 1
void IniWriteAutosave(int32_t mode, int32_t interval);
int32_t IniReadEinfCursor();
void IniWriteEinfCursor(int32_t shape);
int32_t IniReadLayerAuswahlBreite();
void IniWriteLayerAuswahlBreite(int32_t width);
int32_t GetMouseWheel();
void IniWriteMouseWheel(int32_t on);
int32_t GetEscapeMode();
void IniWriteEscape(int32_t mode);
void IniWriteBell(int32_t on);
int32_t GetZoomWarning();
void SetZoomWarning(int32_t on);
int32_t GetDrawCache();
int32_t GetClickTime();
int32_t GetPKonsPosition();
int32_t GetMaxMemoryMiB();

// The settings lock: a password kept hex-encoded in [Allgemein] LockIniFiles.
int IniIsSettingsLocked();
const std::u16string& IniGetSettingsLock();
void IniWriteSettingsLock(std::u16string_view password);
// The password an odd-length stored value stands for.
inline constexpr char16_t kFixedSettingsLock[] = u"X";

int IniIsTirkzeitOn();

// File-name settings, with defaults from the folder table.
std::string IniGetDxfImportSettingsFile();
std::string IniGetDxfExportSettingsFile();
std::string IniGetLtpFile();
std::string IniGetPrototypeFile();
std::string IniGetMtsFile();
bool IniSetDxfImportSettingsFile(std::string_view path);
bool IniSetDxfExportSettingsFile(std::string_view path);
bool IniSetLtpFile(std::string_view path);
bool IniSetPrototypeFile(std::string_view path);
bool IniSetMtsFile(std::string_view path);

int IniLoadMouseButtons();
void IniSaveMouseButtons();
void IniSaveMenuSettings();

// Reads the general options once at start-up, applies them and writes some back.
void LoadGeneralSettings();

// Tells the user, once per file and kind, of a settings file too large to be
// read whole, one that cannot be read, one found damaged (and mended), and
// changes that cannot be saved.
inline constexpr int kMsgSettingsDamaged = 10219;     // "Einstellungsdatei war beschädigt ... als %s erhalten."
inline constexpr int kMsgSettingsTooLarge = 10220;    // "Einstellungsdatei %s ist zu groß [%d MB]! ..."
inline constexpr int kMsgSettingsUnreadable = 10221;  // "Einstellungsdatei %s kann nicht gelesen werden ..."
inline constexpr int kMsgSettingsNotSaved = 10222;    // "Einstellungen können nicht in %s gespeichert ..."
void ReportSettingsIssues();

// Back to the values the program starts with (caches empty); for tests.
void ResetSettingsForTest();
