#include "app/Settings.h"

#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/SettingsFolder.h"
#include "app/SettingsKeys.h"
#include "app/ShellSettingsServices.h"
#include "platform/codepage.h"
#include "platform/profile.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace settings_key;
using tirk::platform::ProfileGetInt;
using tirk::platform::ProfileGetString;
using tirk::platform::ProfileWriteString;

namespace {

// Values kept in memory, with the values the program starts with.
struct State {
  int32_t markierFarbe = -1;  // -1: not read yet
  int32_t cursorFarbe = -1;
  int32_t clickTime = kClickTimeDefault;
  int32_t pKonsPosition = 1;
  int32_t mouseWheel = 1;
  int32_t zoomWarning = 0;
  int32_t drawCache = 0;
  std::u16string settingsLock;
};
State g_state;
std::string g_appProfile;

// Buffer sizes of the getters, in characters with the terminator.
constexpr std::size_t kPathChars = 260;
constexpr std::size_t kLockChars = 256;
constexpr std::size_t kDoubleChars = 100;

std::string ToText(int32_t v) { return std::to_string(v); }

// The first n - 1 characters of a UTF-8 text.
std::string CutChars(std::string s, std::size_t bufferChars) {
  if (bufferChars == 0) return {};
  std::size_t chars = 0, i = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (chars == bufferChars - 1) break;
    ++chars;
  }
  s.resize(i);
  return s;
}

// A double at the start of a text, as "%lf" reads it, in the C locale
// whatever the user's locale; none for no number or a non-finite one.
std::optional<double> ParseDouble(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  (void)ptr;
  if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
  return v;
}

int32_t ReadShared(const char* section, const char* key, int32_t def) {
  return ProfileGetInt(SharedIniPath, section, key, def);
}
int32_t ReadProgram(const char* key, int32_t def) { return ProfileGetInt(ProgramIniPath, kEinstellungen, key, def); }
void WriteProgram(const char* key, int32_t v) { ProfileWriteString(ProgramIniPath, kEinstellungen, key, ToText(v)); }

int32_t ReadColourPair(const char* colourKey, const char* switchKey, int32_t* colour, int32_t* on) {
  int32_t c = ReadProgram(colourKey, kColourPairDefault);
  int32_t s = ReadProgram(switchKey, kColourPairDefault);
  if (colour) *colour = c;
  if (on) *on = s;
  return s;
}

int WriteColourPair(const char* colourKey, const char* switchKey, int32_t colour, int32_t on) {
  int32_t c = 0, s = 0;
  ReadColourPair(colourKey, switchKey, &c, &s);
  int written = 0;
  if (colour != c) WriteProgram(colourKey, colour), written = 1;
  if (on != s) WriteProgram(switchKey, on), written = 1;
  return written;
}

// A file-name setting: the stored path (normalised when made on Windows), or
// the default built from the folder table.
std::string ReadFileSetting(std::string_view key, const std::string& def) {
  std::string v = CutChars(ProfileGetString(ProgramIniPath, kEinstellungen, key, def), kPathChars);
  return NormalizePath(v);
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// One "%2x" field: up to two characters, a leading blank allowed.
char16_t DecodeLockPair(char16_t a, char16_t b) {
  if (a == u' ') {
    int d = HexDigit(b);
    return d < 0 ? u'?' : static_cast<char16_t>(d);
  }
  int hi = HexDigit(a), lo = HexDigit(b);
  if (hi < 0) return u'?';
  if (lo < 0) return static_cast<char16_t>(hi);
  return static_cast<char16_t>(hi * 16 + lo);
}

bool LockValueIsLocked(const std::string& v) { return !v.empty() && v != "0"; }

}  // namespace

void BindAppProfile(const std::string& path) { g_appProfile = path; }
const std::string& AppProfilePath() { return g_appProfile; }

int32_t AppGetProfileInt(std::string_view section, std::string_view key, int32_t def) {
  return ProfileGetInt(g_appProfile, section, key, def);
}
std::string AppGetProfileString(std::string_view section, std::string_view key, std::string_view def) {
  return ProfileGetString(g_appProfile, section, key, def);
}
bool AppWriteProfileInt(std::string_view section, std::string_view key, int32_t value) {
  return ProfileWriteString(g_appProfile, section, key, ToText(value));
}
bool AppWriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  return ProfileWriteString(g_appProfile, section, key, value);
}

const std::string& GetProgramIniPath() { return ProgramIniPath; }

std::string IniReadString(std::string_view section, std::string_view key, std::string_view def,
                          std::size_t bufferChars) {
  return CutChars(ProfileGetString(ProgramIniPath, section, key, def), bufferChars);
}

bool IniWriteString(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
  return ProfileWriteString(ProgramIniPath, section, key, value);
}

int32_t IniReadEinstellungenInt(std::string_view key, int32_t def) {
  return ProfileGetInt(ProgramIniPath, kEinstellungen, key, def);
}
void IniWriteEinstellungenInt(std::string_view key, int32_t value) {
  ProfileWriteString(ProgramIniPath, kEinstellungen, key, ToText(value));
}
int32_t IniReadAllgemeinInt(std::string_view key, int32_t def) {
  return ProfileGetInt(SharedIniPath, kAllgemein, key, def);
}
void IniWriteAllgemeinInt(std::string_view key, int32_t value) {
  ProfileWriteString(SharedIniPath, kAllgemein, key, ToText(value));
}

double IniReadEinstellungenDouble(std::string_view key, double def) {
  return ParseDouble(AppGetProfileString(kEinstellungen, key, "")).value_or(def);
}

double IniReadDouble(std::string_view section, std::string_view key, double def, const std::string& file) {
  return ParseDouble(CutChars(ProfileGetString(file, section, key, ""), kDoubleChars)).value_or(def);
}

int32_t IniReadMarkierFarbe() {
  if (g_state.markierFarbe >= 0) return g_state.markierFarbe;
  int32_t shared = ReadShared(kScreenColors, kMarkierFarbe, kMarkierFarbeDefault);
  g_state.markierFarbe = ReadProgram(kMarkierFarbe, shared);
  return g_state.markierFarbe;
}

int IniWriteMarkierFarbe(int32_t colour) {
  if (colour == g_state.markierFarbe) return 0;
  g_state.markierFarbe = colour;
  WriteProgram(kMarkierFarbe, colour);
  return 1;
}

int32_t IniReadCursorFarbe() {
  if (g_state.cursorFarbe >= 0) return g_state.cursorFarbe;
  g_state.cursorFarbe = ReadProgram(kCursorFarbe, kCursorFarbeDefault);
  return g_state.cursorFarbe;
}

void IniWriteCursorFarbe(int32_t colour) {
  g_state.cursorFarbe = colour;
  WriteProgram(kCursorFarbe, colour);
}

int32_t IniReadLockedFarbe(int32_t* colour, int32_t* on) {
  return ReadColourPair(kLockedFarbe, kLockedFarbeJa, colour, on);
}
int IniWriteLockedFarbe(int32_t colour, int32_t on) {
  return WriteColourPair(kLockedFarbe, kLockedFarbeJa, colour, on);
}
int32_t IniReadReferenzBsFarbe(int32_t* colour, int32_t* on) {
  return ReadColourPair(kReferenzBsFarbe, kReferenzBsFarbeJa, colour, on);
}
int IniWriteReferenzBsFarbe(int32_t colour, int32_t on) {
  return WriteColourPair(kReferenzBsFarbe, kReferenzBsFarbeJa, colour, on);
}

int32_t IniReadAutosave(int32_t* mode, int32_t* interval) {
  int32_t m = ReadProgram(kAutosave, ReadShared(kAllgemein, kAutosave, kAutosaveDefault));
  int32_t i = ReadProgram(kAutosaveLimit, ReadShared(kAllgemein, kAutosaveLimit, kAutosaveLimitDefault));
  if (mode) *mode = m + 1;
  if (interval) *interval = i;
  return i;
}

void IniWriteAutosave(int32_t mode, int32_t interval) {
  WriteProgram(kAutosave, mode - 1);
  WriteProgram(kAutosaveLimit, interval);
  ProfileWriteString(ProgramIniPath, std::nullopt, std::nullopt, std::nullopt);
}

int32_t IniReadEinfCursor() { return ReadProgram(kEinfCursor, kEinfCursorDefault); }

void IniWriteEinfCursor(int32_t shape) {
  GetShellSettingsServices().SetInsertMarkShape(shape);
  WriteProgram(kEinfCursor, shape);
}

static int32_t ClampLayerWidth(int32_t w) {
  return w < kLayerAuswahlBreiteMin ? kLayerAuswahlBreiteMin : w > kLayerAuswahlBreiteMax ? kLayerAuswahlBreiteMax : w;
}

int32_t IniReadLayerAuswahlBreite() {
  return ClampLayerWidth(ReadShared(kAllgemein, kLayerAuswahlBreite, kLayerAuswahlBreiteDefault));
}
void IniWriteLayerAuswahlBreite(int32_t width) { IniWriteAllgemeinInt(kLayerAuswahlBreite, ClampLayerWidth(width)); }

int32_t GetMouseWheel() { return g_state.mouseWheel; }
void IniWriteMouseWheel(int32_t on) {
  g_state.mouseWheel = on;
  IniWriteAllgemeinInt(kMouseWheel, on);
}

int32_t GetEscapeMode() { return GetShellSettingsServices().GetEscapeMode(); }
void IniWriteEscape(int32_t mode) {
  ShellSettingsServices& shell = GetShellSettingsServices();
  shell.SetEscapeMode(mode);
  IniWriteAllgemeinInt(kEscape, shell.GetEscapeMode());
}

void IniWriteBell(int32_t on) {
  SetMessageBeep(on != 0 ? 1 : 0);
  ProfileWriteString(SharedIniPath, kAllgemein, kBell, on != 0 ? "1" : "0");
}

int32_t GetZoomWarning() { return g_state.zoomWarning > 0 ? 1 : 0; }
void SetZoomWarning(int32_t on) {
  g_state.zoomWarning = on != 0 ? 1 : 0;
  IniWriteAllgemeinInt(kZoomWarningWritten, g_state.zoomWarning);
}

int32_t GetDrawCache() { return g_state.drawCache; }
int32_t GetClickTime() { return g_state.clickTime; }
int32_t GetPKonsPosition() { return g_state.pKonsPosition; }
int32_t GetMaxMemoryMiB() { return static_cast<int32_t>(MaxStoreMemory >> 20); }

int IniIsSettingsLocked() {
  return LockValueIsLocked(CutChars(ProfileGetString(SharedIniPath, kAllgemein, kLockIniFiles, "0"), kLockChars)) ? 1
                                                                                                                  : 0;
}

const std::u16string& IniGetSettingsLock() {
  g_state.settingsLock.clear();
  std::string v = CutChars(ProfileGetString(SharedIniPath, kAllgemein, kLockIniFiles, "0"), kLockChars);
  if (!LockValueIsLocked(v)) return g_state.settingsLock;
  std::u16string w = tirk::platform::Utf8ToUtf16(v);
  if (w.size() % 2 != 0) {
    g_state.settingsLock.assign(1, kFixedSettingsLock[0]);
    return g_state.settingsLock;
  }
  for (std::size_t i = 0; i < w.size(); i += 2) g_state.settingsLock += DecodeLockPair(w[i], w[i + 1]);
  return g_state.settingsLock;
}

void IniWriteSettingsLock(std::u16string_view password) {
  std::string v;
  for (char16_t c : password) {
    char piece[8];
    std::snprintf(piece, sizeof piece, "%2x", static_cast<unsigned>(c));
    v += piece;
  }
  ProfileWriteString(SharedIniPath, kAllgemein, kLockIniFiles, v);
}

int IniIsTirkzeitOn() {
  int32_t v = ReadShared(kAllgemein, kTirkzeit, kTirkzeitAbsent);
  if (v == kTirkzeitAbsent) {
    const char* env = std::getenv(kTirkzeitEnv);
    if (env != nullptr && env[0] != '\0') return 1;
  }
  return v == 1 ? 1 : 0;
}

std::string IniGetDxfImportSettingsFile() {
  return ReadFileSetting(DxfImportSettingsName, JoinPath(GetPfad(kPfadStart), DxfImportSettingsName));
}
std::string IniGetDxfExportSettingsFile() {
  return ReadFileSetting(DxfExportSettingsName, JoinPath(GetPfad(kPfadStart), DxfExportSettingsName));
}
std::string IniGetLtpFile() { return ReadFileSetting(kLtpFile, GetPfad(kPfadStart) + "/VOVU2D.LTP"); }
std::string IniGetPrototypeFile() {
  return ReadFileSetting(kPrototyp, JoinPath(GetPfad(kPfadProto), PrototypeDrawingName));
}
std::string IniGetMtsFile() { return ReadFileSetting(kMtsFile, GetPfad(kPfadStart) + "/VOVU2D.MTS"); }

bool IniSetDxfImportSettingsFile(std::string_view path) {
  return IniWriteString(kEinstellungen, DxfImportSettingsName, path);
}
bool IniSetDxfExportSettingsFile(std::string_view path) {
  return IniWriteString(kEinstellungen, DxfExportSettingsName, path);
}
bool IniSetLtpFile(std::string_view path) { return IniWriteString(kEinstellungen, kLtpFile, path); }
bool IniSetPrototypeFile(std::string_view path) { return IniWriteString(kEinstellungen, kPrototyp, path); }
bool IniSetMtsFile(std::string_view path) { return IniWriteString(kEinstellungen, kMtsFile, path); }

int IniLoadMouseButtons() { return GetShellSettingsServices().LoadMouseButtonTable(ProgramIniPath, kEinstellungen); }
void IniSaveMouseButtons() { GetShellSettingsServices().SaveMouseButtonTable(ProgramIniPath, kEinstellungen); }
void IniSaveMenuSettings() { GetShellSettingsServices().SaveMenuSettings(kEinstellungen); }

void LoadGeneralSettings() {
  ShellSettingsServices& shell = GetShellSettingsServices();

  int32_t click = ReadShared(kAllgemein, kMilliMClick, g_state.clickTime);
  if (click >= kClickTimeMin && click <= kClickTimeMax) g_state.clickTime = click;

  std::string olderBell = AppGetProfileString(kEinstellungen, kBell, "");
  bool off = olderBell.size() == 3 && std::tolower(static_cast<unsigned char>(olderBell[0])) == 'o' &&
             std::tolower(static_cast<unsigned char>(olderBell[1])) == 'f' &&
             std::tolower(static_cast<unsigned char>(olderBell[2])) == 'f';
  SetMessageBeep(ReadShared(kAllgemein, kBell, off ? 0 : 1) != 0 ? 1 : 0);

  int32_t wheel = ReadShared(kAllgemein, kMouseWheel, AppGetProfileInt(ProductName, kMouseWheel, kMouseWheelDefault));
  if (wheel == 0 || wheel == 1) g_state.mouseWheel = wheel;
  shell.LoadMouseDeltaV();
  shell.LoadMouseDeltaZ();
  shell.LoadWheelModifiers(nullptr, nullptr, nullptr);

  shell.SetEscapeMode(ReadShared(kAllgemein, kEscape, AppGetProfileInt(ProductName, kEscape, kEscapeDefault)));
  IniWriteAllgemeinInt(kEscape, shell.GetEscapeMode());

  g_state.zoomWarning = ReadShared(kAllgemein, kZoomWarningRead, kZoomWarningDefault);
  shell.SetInsertMarkShape(ReadProgram(kEinfCursor, kEinfCursorDefault));
  g_state.pKonsPosition = ReadShared(kAllgemein, kPKonsPosition, kPKonsPositionDefault);
  WriteProgram(kEnableEbenenFaktor, ReadProgram(kEnableEbenenFaktor, kEnableEbenenFaktorDefault));

  g_state.drawCache = 0;
  if (OsVersion.platformId == 2) g_state.drawCache = ReadProgram(kDrawCache, kDrawCacheDefault);

  shell.LoadMenuSettings(kEinstellungen);
}

void ReportSettingsIssues() {
  for (const tirk::platform::ProfileIssue& issue : tirk::platform::ProfileTakeIssues()) {
    const int error = static_cast<int>(issue.detail);
    switch (issue.kind) {
      case tirk::platform::ProfileIssue::Kind::TooLarge: {
        std::string text;
        FormatErrorMessage(text, kMsgSettingsTooLarge, static_cast<int>(issue.detail >> 20), issue.file);
        ShowWarning(nullptr, text);
        break;
      }
      case tirk::platform::ProfileIssue::Kind::Unreadable:
        ShowSysErrorId(kMsgSettingsUnreadable, issue.file, error);
        break;
      case tirk::platform::ProfileIssue::Kind::NotSaved: {
        // A file of a settings folder that could not be made is missing for
        // the reason the folder is: that reason is told, not "not found".
        const std::string folder = SettingsFolder() + "/";
        const bool inFolder = issue.file.compare(0, folder.size(), folder) == 0;
        const int reason = error == ENOENT && inFolder && SettingsFolderError() != 0 ? SettingsFolderError() : error;
        ShowSysErrorId(kMsgSettingsNotSaved, issue.file, reason);
        break;
      }
      case tirk::platform::ProfileIssue::Kind::Damaged: {
        std::string text;
        FormatErrorMessage(text, kMsgSettingsDamaged, 0, issue.kept);
        ShowWarning(nullptr, text);
        break;
      }
    }
  }
}

void ResetSettingsForTest() {
  g_state = State{};
  g_appProfile.clear();
}
