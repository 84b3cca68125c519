#include "app/shell/UpdateCheck.h"

#include "app/ErrorReport.h"
#include "app/FileVersion.h"
#include "app/PathHelpers.h"
#include "app/SettingsFolder.h"
#include "app/shell/DesktopLaunch.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "resources/StringTable.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kSection = "Tirk3d32_24";
constexpr const char* kFlagKey = "AutoUpdateFlag";
constexpr const char* kTimeKey = "AutoUpdateTime";
constexpr int kMsgNotInstalled = 10456;
constexpr double kNeverChecked = 999999999.0;

// Days since 1970 of a civil date (proleptic Gregorian), or false for a
// date that is no date.
bool DayNumber(int year, int month, int day, int64_t& out) {
  if (year < 1601 || year > 30827 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (day > lengths[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  out = static_cast<int64_t>(era) * 146097 + doe - 719468;
  return true;
}

}  // namespace

int32_t ReadUpdateInterval() { return tirk::platform::ProfileGetInt(SharedIniPath, kSection, kFlagKey, 1); }

void WriteUpdateInterval(int32_t value) {
  tirk::platform::ProfileWriteString(SharedIniPath, kSection, kFlagKey, std::to_string(value));
}

bool IsUpdateCheckDue(int32_t interval, const std::string& lastCheck, std::time_t now) {
  if (interval == -1) return true;
  if (interval == 0) return false;
  short f[8] = {};
  std::sscanf(lastCheck.c_str(), "%hd.%hd.%hd.%hd.%hd.%hd.%hd.%hd", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6],
              &f[7]);
  std::tm utc{};
  gmtime_r(&now, &utc);
  int64_t last = 0, today = 0;
  double days = kNeverChecked;
  if (DayNumber(f[0], f[1], f[3], last) && DayNumber(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, today))
    days = today > last ? static_cast<double>(today - last) : 0.0;
  return days - interval > -0.1;
}

bool IsAutoUpdateAvailable() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return false;
  std::string name(buf, static_cast<std::size_t>(n));
  name = name.substr(name.find_last_of('/') + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "tirk3d";
}

std::string UpdaterName() { return "Aktualo"; }

namespace {

constexpr const char* kProductKey = "Tirk3d32";
// The maker's version list; nothing here reaches it (the updater would).
constexpr const char* kListUrl = "support/AutoUpdate/Versliste.txt";
constexpr int kMsgDownloaderFailed = 10452;
constexpr int kMsgCheckFailed = 10453;
constexpr int kMsgDownloadCancelled = 10454;
constexpr int kMsgDownloadRunning = 10455;
constexpr int kMsgInstallNext = 13879;
constexpr int kMsgCurrent = 13880;
constexpr int kMsgNoNewer = 13881;
constexpr int kAskDownload = 13878;

std::string OwnVersion() {
  char text[64];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", kProgramVersionWords[0], kProgramVersionWords[1],
                kProgramVersionWords[2], kProgramVersionWords[3]);
  return text;
}

void Show(int id, const std::string& arg = {}, int value = 0) {
  char text[2048];
  const std::string format(tirk::res::Text(id));
  std::snprintf(text, sizeof text, format.c_str(), arg.c_str(), value);
  ShowWarning(nullptr, text);
}

std::vector<std::string> CheckArguments(const char* task) {
  return {UpdaterPath(), std::string("-i") + task, std::string("-a") + kProductKey, "-d" + OwnVersion(),
          std::string("-v") + kListUrl, "-f" + SharedIniPath, std::string("-s") + kSection};
}

// The updater's answer to the user; only runs the user asked for report.
void ReportUpdaterResult(bool interactive, int result, int error) {
  if (!interactive) return;
  switch (result) {
    case -2: Show(kMsgDownloaderFailed, UpdaterPath(), error); break;
    case -1: Show(kMsgNotInstalled, UpdaterPath()); break;
    case 1: Show(kMsgDownloadRunning); break;
    case 2: case 3: case 11: case 13: case 15: case 16: Show(kMsgCheckFailed); break;
    case 12: case 14: Show(kMsgDownloadCancelled); break;
    default: break;
  }
}

// Runs a check task: the updater's exit code for a run the user asked for,
// 0 for the automatic one, -1 without an updater, -2 when it cannot start.
int RunUpdater(bool interactive, const char* task) {
  int result = -1, error = 0;
  if (FileExists(UpdaterPath())) {
    const std::vector<std::string> argv = CheckArguments(task);
    if (interactive) {
      result = RunAndWait(argv);
      if (result < 0) {
        error = errno;
        result = -2;
      }
    } else {
      result = StartDetached(argv, std::string()) ? 0 : -2;
    }
  }
  ReportUpdaterResult(interactive, result, error);
  return result;
}

}  // namespace

std::string UpdaterPath() {
  // The folder of the programs the maker's products share: beside the
  // program's data folder.
  const std::filesystem::path data(tirk::platform::ProgramDataFolder());
  return (data.parent_path() / "Tirk-Software" / "Aktualo").string();
}

bool CheckUpdatesAtStart() {
  if (!IsAutoUpdateAvailable()) return false;
  const std::string last = tirk::platform::ProfileGetString(SharedIniPath, kSection, kTimeKey, "").substr(0, 255);
  // A downloaded setup program of this platform carries no version to test
  // against ours: nothing waits to be installed. The schedule decides.
  if (IsUpdateCheckDue(ReadUpdateInterval(), last, std::time(nullptr))) RunUpdater(false, "12");
  return false;
}

void CheckUpdatesNow() {
  if (!IsAutoUpdateAvailable()) return;
  int r = RunUpdater(true, "11");
  if (r == 4) Show(kMsgCurrent);
  if (r == 5 || r == 9 || r == 10) Show(kMsgNoNewer);
  if (r == 6 && AskYesNoId(nullptr, true, kAskDownload, "?.?.?.?") != 0) r = RunUpdater(true, "2");
  if (r == 7 || r == 8) Show(kMsgInstallNext, "?.?.?.?");
}

int32_t UpdateIntervalOfChoice(int radio, const std::string& days) {
  switch (radio) {
    case 0:
      return 0;
    case 1:
      return -1;
    case 2:
      return 1;
    case 3: {
      if (days.empty() || days.size() > 10) return 7;
      unsigned long long v = 0;
      for (char c : days) {
        if (c < '0' || c > '9') return 7;
        v = v * 10 + static_cast<unsigned>(c - '0');
      }
      const auto as32 = static_cast<int32_t>(static_cast<uint32_t>(v));
      return v <= 0xFFFFFFFFull && as32 > 0 ? as32 : 7;
    }
    default:
      return 1;
  }
}

int UpdateChoiceOfInterval(int32_t interval, std::string* days) {
  const bool every = interval < -1 || interval > 1;
  std::string shown = std::to_string(every ? static_cast<uint32_t>(interval) : 7u);
  days->swap(shown);
  if (every) return 3;
  return interval == -1 ? 1 : interval == 0 ? 0 : 2;
}
