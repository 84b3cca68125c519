#include "app/shell/UpdateCheck.h"

#include "app/ErrorReport.h"
#include "app/InstanceSlot.h"
#include "app/MessageService.h"
#include "app/PathTable.h"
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
#include <cstring>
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
constexpr int kAskInstall = 13877;
constexpr int kMsgInstallFailed = 10451;

std::string OwnVersion() {
  UpdateVersion own;
  own.ReadOwn();
  return own.Format();
}

// The message of the id filled with the text and the value; the results of
// a check (13879 to 13881) are notices, the failures warnings.
void Show(int id, const std::string& arg = {}, int value = 0) {
  char text[2048];
  const std::string format(tirk::res::Text(id));
  std::snprintf(text, sizeof text, format.c_str(), arg.c_str(), value);
  if (id < kMsgInstallNext || id > kMsgNoNewer) {
    ShowWarning(nullptr, text);
    return;
  }
  BoxRequest box;
  box.kind = BoxKind::Notice;
  box.text = text;
  box.caption = MessageCaption();
  if (MessageService* service = GetMessageService()) service->ShowBox(box);
}

std::vector<std::string> CheckArguments(const char* task) {
  return {UpdaterPath(), std::string("-i") + task, std::string("-a") + kProductKey, "-d" + OwnVersion(),
          std::string("-v") + kListUrl, "-f" + SharedIniPath, std::string("-s") + kSection};
}

// The installation of the download: the updater is given this process's id,
// the start folder, the program folder, the program file and the download;
// it is not waited for. False (message 10451) when it cannot be started.
bool Install(const std::string& download) {
  char pid[32];
  std::snprintf(pid, sizeof pid, "%x", static_cast<unsigned>(::getpid()));
  const std::vector<std::string> argv = {UpdaterPath(),        std::string("-e") + pid,
                                         "-v" + GetPfad(0),   "-p" + GetPfad(1),
                                         "-a" + tirk::platform::ExecutablePath(), download};
  errno = 0;
  if (!FileExists(UpdaterPath()) || !StartDetached(argv, std::string())) {
    Show(kMsgInstallFailed, download, errno != 0 ? errno : ENOENT);
    return false;
  }
  return true;
}

// The version text the updater leaves for a newer version it only reports
// (its first word), the file deleted; "?.?.?.?" without one.
std::string TakeVersionText(const std::string& download) {
  std::filesystem::path file(download);
  file.replace_extension("txt");
  std::string version = "?.?.?.?";
  if (std::FILE* in = std::fopen(file.c_str(), "r")) {
    char word[100] = {};
    if (std::fscanf(in, "%99s", word) == 1 && word[0] != 0) version = word;
    std::fclose(in);
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  return version;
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

bool UpdateVersion::ReadFromFile(const std::string& path) {
  for (int32_t& p : part) p = -1;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  // VS_FIXEDFILEINFO: the signature, the structure's version, then the file
  // version's most and least significant words, each little-endian; found
  // at a four-byte boundary. Read in pieces that overlap by the record.
  constexpr std::size_t kRecord = 16, kPiece = 1 << 20;
  std::vector<unsigned char> buffer(kPiece + 2 * kRecord);
  std::size_t kept = 0;
  uint64_t offset = 0;  // file offset of buffer[0]
  bool found = false;
  const auto word = [&](std::size_t at) {
    return static_cast<uint32_t>(buffer[at]) | static_cast<uint32_t>(buffer[at + 1]) << 8 |
           static_cast<uint32_t>(buffer[at + 2]) << 16 | static_cast<uint32_t>(buffer[at + 3]) << 24;
  };
  while (!found) {
    const std::size_t got = std::fread(buffer.data() + kept, 1, kPiece, in);
    const std::size_t size = kept + got;
    std::size_t at = static_cast<std::size_t>((4 - offset % 4) % 4);
    for (; at + kRecord <= size; at += 4) {
      if (word(at) != 0xFEEF04BDu) continue;
      const uint32_t high = word(at + 8), low = word(at + 12);
      part[0] = static_cast<int32_t>(high >> 16);
      part[1] = static_cast<int32_t>(high & 0xFFFF);
      part[2] = static_cast<int32_t>(low >> 16);
      part[3] = static_cast<int32_t>(low & 0xFFFF);
      found = true;
      break;
    }
    if (got == 0) break;
    // Keep the tail that could still begin a record, from a four-byte step.
    std::size_t from = size > kRecord ? size - kRecord : 0;
    from -= static_cast<std::size_t>((offset + from) % 4);
    kept = size - from;
    std::memmove(buffer.data(), buffer.data() + from, kept);
    offset += from;
  }
  std::fclose(in);
  return found;
}

void UpdateVersion::ReadOwn() {
  for (int i = 0; i < 4; ++i) part[i] = kProgramVersionWords[i];
}

std::string UpdateVersion::Format() const {
  char text[64];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", part[0], part[1], part[2], part[3]);
  return text;
}

bool UpdateVersion::IsOlderThan(const UpdateVersion& other) const {
  for (int i = 0; i < 4; ++i)
    if (part[i] != other.part[i]) return part[i] < other.part[i];
  return false;
}

std::string UpdateDownloadPath(const UpdateVersion& own) {
  char name[64];
  std::snprintf(name, sizeof name, "Upd%d_%d%s.exe", own.part[0], own.part[1], kProductKey);
  return (std::filesystem::path(tirk::platform::DocumentsFolder()) / "Tirk-Software" / name).string();
}

bool CheckUpdatesAtStart() {
  if (!IsAutoUpdateAvailable()) return false;
  const int32_t interval = ReadUpdateInterval();
  const std::string last = tirk::platform::ProfileGetString(SharedIniPath, kSection, kTimeKey, "").substr(0, 255);
  UpdateVersion own;
  own.ReadOwn();
  const std::string download = UpdateDownloadPath(own);
  if (FileExists(download)) {
    UpdateVersion waiting;
    if (waiting.ReadFromFile(download)) {
      if (!own.IsOlderThan(waiting)) {
        std::error_code ec;
        std::filesystem::remove(download, ec);
      } else {
        // A newer update waits: installed when this is the only copy and
        // the user agrees; else asked again at the next start.
        if (CountRunningInstances() <= 1 && AskYesNoId(nullptr, true, kAskInstall, waiting.Format().c_str()) != 0)
          return Install(download);
        return false;
      }
    }
  }
  if (IsUpdateCheckDue(interval, last, std::time(nullptr))) RunUpdater(false, "12");
  return false;
}

void CheckUpdatesNow() {
  if (!IsAutoUpdateAvailable()) return;
  UpdateVersion own;
  own.ReadOwn();
  const std::string download = UpdateDownloadPath(own);
  int r = RunUpdater(true, "11");
  if (r == 4) Show(kMsgCurrent);
  if (r == 5 || r == 9 || r == 10) Show(kMsgNoNewer);
  if (r == 6) {
    const std::string version = TakeVersionText(download);
    if (AskYesNoId(nullptr, true, kAskDownload, version.c_str()) != 0) r = RunUpdater(true, "2");
  }
  if (r == 7 || r == 8) {
    UpdateVersion downloaded;
    downloaded.ReadFromFile(download);
    Show(kMsgInstallNext, downloaded.Format());
  }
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
