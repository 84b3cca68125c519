#pragma once

#include <cstdint>

// The keys of the two settings files with their sections, defaults and
// ranges. Section "Einstellungen" lies in the program settings file
// Tirk3d.ini, "Allgemein" in the shared settings file Dazizodu.ini,
// "screencolors" in both; the product section "Tirk3d" of the program file
// holds two older keys. Keys match without regard to case.

namespace settings_key {

inline constexpr const char* kEinstellungen = "Einstellungen";
inline constexpr const char* kAllgemein = "Allgemein";
inline constexpr const char* kScreenColors = "screencolors";

// Colours (indices into the 256-entry screen palette) and their switches.
inline constexpr const char* kMarkierFarbe =
    "MarkierFarbe";                                         // screencolors (shared) 6; Einstellungen: the shared value
inline constexpr const char* kCursorFarbe = "CursorFarbe";  // Einstellungen 7
inline constexpr const char* kLockedFarbe = "LockedFarbe";  // Einstellungen 1
inline constexpr const char* kLockedFarbeJa = "LockedFarbeJa";
inline constexpr const char* kReferenzBsFarbe = "ReferenzBsFarbe";
inline constexpr const char* kReferenzBsFarbeJa = "ReferenzBsFarbeJa";

// Automatic saving: mode 0 none, 1 ask, 2 temporary file; interval in minutes.
inline constexpr const char* kAutosave = "Autosave";
inline constexpr const char* kAutosaveLimit = "AutosaveLimit";

inline constexpr const char* kEinfCursor = "EinfCursor";                  // 1 square, 2 circle
inline constexpr const char* kEnableEbenenFaktor = "EnableEbenenFaktor";  // 0 enables the layer factor
inline constexpr const char* kDrawCache = "DrawCache";
inline constexpr const char* kBell = "Bell";
inline constexpr const char* kMouseWheel = "MouseWheel";
inline constexpr const char* kEscape = "Escape";
inline constexpr const char* kZoomWarningRead = "ZoomWarning";
inline constexpr const char* kZoomWarningWritten = "Zoomwarning";
inline constexpr const char* kPKonsPosition = "PKonsPosition";
inline constexpr const char* kMilliMClick = "nMilliMClick";
inline constexpr const char* kLayerAuswahlBreite = "LayerAuswahlBreite";
inline constexpr const char* kLockIniFiles = "LockIniFiles";
inline constexpr const char* kTirkzeit = "Tirkzeit";
inline constexpr const char* kTirkzeitEnv = "TIRKZEIT";
inline constexpr const char* kLtpFile = "Vovu2d.LTP";
inline constexpr const char* kMtsFile = "Vovu2d.MTS";
inline constexpr const char* kPrototyp = "Prototyp";
inline constexpr const char* kMemory3D = "Memory3D";
inline constexpr const char* kHome = "HOME";
inline constexpr const char* kMouseDeltaV = "MouseDeltaV";
inline constexpr const char* kMouseDeltaZ = "MouseDeltaZ";
inline constexpr const char* kMausradOhne = "MausradOhne";
inline constexpr const char* kMausradShift = "MausradShift";
inline constexpr const char* kMausradCtrl = "MausradCtrl";
inline constexpr const char* kMenuButtonSize = "MenuButtonSize";
inline constexpr const char* kToolbarStyle = "ToolbarStyle";
inline constexpr const char* kRButton = "RBUTTON";
inline constexpr const char* kMButton = "MBUTTON";

// Defaults and ranges the accessors apply.
inline constexpr int32_t kMarkierFarbeDefault = 6;
inline constexpr int32_t kCursorFarbeDefault = 7;
inline constexpr int32_t kColourPairDefault = 1;
inline constexpr int32_t kAutosaveDefault = 0;
inline constexpr int32_t kAutosaveLimitDefault = 10;
inline constexpr int32_t kEinfCursorDefault = 1;
inline constexpr int32_t kEnableEbenenFaktorDefault = 0;
inline constexpr int32_t kDrawCacheDefault = 1;
inline constexpr int32_t kMouseWheelDefault = 1;
inline constexpr int32_t kEscapeDefault = 3;
inline constexpr int32_t kZoomWarningDefault = 1;
inline constexpr int32_t kPKonsPositionDefault = 1;
inline constexpr int32_t kClickTimeDefault = 500;
inline constexpr int32_t kClickTimeMin = 0;
inline constexpr int32_t kClickTimeMax = 2000;
inline constexpr int32_t kLayerAuswahlBreiteDefault = 180;
inline constexpr int32_t kLayerAuswahlBreiteMin = 48;
inline constexpr int32_t kLayerAuswahlBreiteMax = 512;
inline constexpr int32_t kTirkzeitAbsent = 200;
inline constexpr int32_t kMouseDeltaDefault = 5;
inline constexpr int32_t kToolbarStyleDefault = 1;

}  // namespace settings_key

// The integer keys with a fixed default, as the program's default settings
// files carry them (the shipped files are checked against this table).
enum class SettingsFile { Program, Shared };

struct SettingsKeyDefault {
  SettingsFile file;
  const char* section;
  const char* key;
  int32_t value;
};

inline constexpr SettingsKeyDefault kSettingsKeyDefaults[] = {
    {SettingsFile::Shared, "screencolors", "MarkierFarbe", 6},
    {SettingsFile::Program, "Einstellungen", "CursorFarbe", 7},
    {SettingsFile::Program, "Einstellungen", "LockedFarbe", 1},
    {SettingsFile::Program, "Einstellungen", "LockedFarbeJa", 1},
    {SettingsFile::Program, "Einstellungen", "ReferenzBsFarbe", 1},
    {SettingsFile::Program, "Einstellungen", "ReferenzBsFarbeJa", 1},
    {SettingsFile::Shared, "Allgemein", "Autosave", 0},
    {SettingsFile::Shared, "Allgemein", "AutosaveLimit", 10},
    {SettingsFile::Program, "Einstellungen", "EinfCursor", 1},
    {SettingsFile::Program, "Einstellungen", "EnableEbenenFaktor", 0},
    {SettingsFile::Program, "Einstellungen", "DrawCache", 1},
    {SettingsFile::Program, "Einstellungen", "Memory3D", 256},
    {SettingsFile::Program, "Einstellungen", "ToolbarStyle", 1},
    {SettingsFile::Shared, "Allgemein", "Bell", 1},
    {SettingsFile::Shared, "Allgemein", "MouseWheel", 1},
    {SettingsFile::Shared, "Allgemein", "Escape", 3},
    {SettingsFile::Shared, "Allgemein", "ZoomWarning", 1},
    {SettingsFile::Shared, "Allgemein", "PKonsPosition", 1},
    {SettingsFile::Shared, "Allgemein", "nMilliMClick", 500},
    {SettingsFile::Shared, "Allgemein", "LayerAuswahlBreite", 180},
    {SettingsFile::Shared, "Allgemein", "LockIniFiles", 0},
    {SettingsFile::Shared, "Allgemein", "MaxInstance3D", 1},
    {SettingsFile::Shared, "Allgemein", "UseWindowsClipping", 0},
    {SettingsFile::Shared, "Allgemein", "MaxFileList", 10},
    {SettingsFile::Shared, "Allgemein", "UseOpenGL", 1},
    {SettingsFile::Shared, "Allgemein", "LayerCreateAuto", 2},
    {SettingsFile::Shared, "Allgemein", "LayerErrorAktuellOff", 2},
    {SettingsFile::Shared, "Allgemein", "LayerErrorFrozenOn", 2},
    {SettingsFile::Shared, "Allgemein", "LayerAnzeigeNurBelegte", 1},
    {SettingsFile::Shared, "Allgemein", "SkY_is_SkX", 2},
    {SettingsFile::Shared, "Allgemein", "MouseDeltaZ", 5},
    {SettingsFile::Shared, "Allgemein", "MouseDeltaV", 5},
    {SettingsFile::Shared, "Allgemein", "MausradOhne", 1},
    {SettingsFile::Shared, "Allgemein", "MausradShift", 2},
    {SettingsFile::Shared, "Allgemein", "MausradCtrl", 3},
    {SettingsFile::Shared, "Allgemein", "ScreenGlyphRender", 1},
    {SettingsFile::Shared, "Allgemein", "Ltype", 3},
    {SettingsFile::Shared, "Allgemein", "VLM_Sky_Light", 1},
    {SettingsFile::Shared, "Allgemein", "ResetInputMode", 0},
    {SettingsFile::Shared, "Allgemein", "TestCW87", 1},
    {SettingsFile::Program, "Einstellungen", "FloorSorting", 1},
    {SettingsFile::Program, "Einstellungen", "GeschossAutoGrundriss", 0},
    {SettingsFile::Program, "Einstellungen", "PreviewBibl_bgR", 255},
    {SettingsFile::Program, "Einstellungen", "PreviewBibl_bgG", 255},
    {SettingsFile::Program, "Einstellungen", "PreviewBibl_bgB", 255},
    {SettingsFile::Program, "Einstellungen", "PreviewDib", 0},
    {SettingsFile::Program, "Einstellungen", "PreviewMipMap", 0},
    {SettingsFile::Program, "Einstellungen", "POV_TmpTexture", 1},
};
