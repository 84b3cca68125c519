#include "styles/LTypFile.h"

#include "app/PathHelpers.h"
#include "platform/replacefile.h"
#include "store/BinFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr char kMagic[8] = {'T', 'i', 'r', 'k', 'L', 'T', 'P', ' '};
constexpr int32_t kVersion = 3;
constexpr int kMaxTextLine = 512;

// The path as given, else a file of the same name in another letter case.
std::string FolderOf(const std::filesystem::path& p) {
  return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

std::string ExistingPath(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return path;
  const std::filesystem::path p(path);
  const std::string found = FindFileNoCase(FolderOf(p), p.filename().string());
  return found.empty() ? path : found;
}

LTypFileStamp StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true,
          st.st_dev,
          st.st_ino,
          st.st_mode,
          st.st_size,
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
          static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec};
}

// A number of the old text form from its columns: blanks, then the number,
// then blanks; false for anything else.
bool Field(const std::string& line, std::size_t from, std::size_t width, double& value, bool integer) {
  if (line.size() < from + width) return false;
  std::string text = line.substr(from, width);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  text = text.substr(first);
  char* end = nullptr;
  value = integer ? static_cast<double>(std::strtol(text.c_str(), &end, 10)) : std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return false;
  while (*end == ' ' || *end == '\r' || *end == '\n') ++end;
  return *end == '\0' && std::isfinite(value);
}

void ReadTextForm(LTypTable& table, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return;
  char buffer[kMaxTextLine + 1];
  for (int number = 2; number <= LTypTable::kFixed; ++number) {
    if (!std::fgets(buffer, sizeof buffer, f)) break;
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    double count = 0.0;
    if (line.size() < 3 || !Field(line, 0, 3, count, true) || count < 1 || count > 20) break;
    double lengths[20];
    bool complete = true;
    for (int b = 0; b < static_cast<int>(count) && complete; ++b)
      complete = Field(line, 3 + 5 * static_cast<std::size_t>(b), 5, lengths[b], false) && lengths[b] >= 0.0;
    if (!complete) break;
    // The first line stands for line type 2, which the file cannot change.
    if (number == 2) continue;
    LinienMuster* p = table.At(number - 1);
    if (!p) continue;
    p->Clear();
    p->elementCount = static_cast<int32_t>(count);
    for (int b = 0; b < p->elementCount; ++b) {
      p->elements[b].kind = b % 2 == 0 ? 1 : 0;
      p->elements[b].value = lengths[b];
      p->elements[b].symbol.Reset();
    }
    p->Finish();
  }
  std::fclose(f);
}

}  // namespace

LTypFileState LTypFileLook(const std::string& requested, const LTypFileState* last) {
  LTypFileState now;
  now.requested = requested;
  now.file = StampOf(requested);
  if (now.file.exists) return now;
  const std::filesystem::path p(requested);
  const std::string folder = FolderOf(p);
  now.folder = StampOf(folder);
  // A folder's time changes with every name made, renamed or removed in it.
  if (last && last->requested == requested && !last->file.exists && last->folder == now.folder)
    now.found = last->found;
  else
    now.found = FindFileNoCase(folder, p.filename().string());
  if (!now.found.empty()) now.foundFile = StampOf(now.found);
  return now;
}

bool LTypFileSettled(const LTypFileState& state) {
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long limit = (static_cast<long long>(now.tv_sec) - 2) * 1000000000LL + now.tv_nsec;
  for (const LTypFileStamp* s : {&state.file, &state.folder, &state.foundFile})
    if (s->exists && s->mtimeNs > limit) return false;
  return true;
}

int32_t LTypFileRead(LTypTable& table, const std::string& requested, int addAll) {
  const std::string path = ExistingPath(requested);
  {
    BinFile file(path, "rb", 1);
    if (!file.IsOpen()) return 0;
    try {
      char magic[8] = {};
      bool binary = false;
      try {
        file.ReadBytes(magic, 8);
        binary = std::memcmp(magic, kMagic, 8) == 0;
      } catch (const BinFile::Error&) {
        binary = false;
      }
      if (binary) {
        const int32_t version = file.ReadInt();
        if (version < 1 || version > 3) return kLTypBadVersion;
        LinienMuster pattern;
        for (int marker = file.ReadByte(); marker != 0; marker = file.ReadByte()) {
          const int result = pattern.Read(file, 1, version);
          if (result != 0) return result;
          const int slot = pattern.BuiltinNumber();
          if (addAll) {
            if (table.Add(pattern) < 0) return kLTypTableFull;
          } else if (slot != 0) {
            // A fixed slot's pattern takes the slot's place under the slot's
            // name, also where the file spells the number otherwise ("009").
            LinienMuster* fixed = slot <= table.count ? table.At(slot - 1) : nullptr;
            if (fixed && fixed->BuiltinNumber() == slot) {
              const std::u16string name(fixed->NameView());
              fixed->Assign(pattern);
              fixed->SetName(name);
            } else if (table.Add(pattern) < 0) {
              return kLTypTableFull;
            }
          }
        }
        return 0;
      }
    } catch (const BinFile::Error&) {
      return kLTypReadError;
    }
  }
  ReadTextForm(table, path);
  return 0;
}

int32_t LTypFileWrite(const LTypTable& table, const std::string& path) {
  const std::filesystem::path target(path);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  // A read-only file is not replaced.
  if (tirk::platform::IsWriteProtected(path)) return kLTypWriteError;
  std::string temp = folder + "/." + target.filename().string() + ".~XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return kLTypWriteError;
  ::close(fd);
  bool written = false;
  {
    BinFile file(temp, "wb", 1);
    if (file.IsOpen()) {
      try {
        file.WriteBytes(kMagic, 8);
        file.WriteInt(kVersion);
        for (int32_t i = 0; i < table.count; ++i) {
          const LinienMuster* p = table.At(i);
          if (!p || p->BuiltinNumber() == 1) continue;
          file.WriteByte(1);
          p->Write(file, 1);
        }
        file.WriteByte(0);
        file.Flush(true);
        written = true;
      } catch (const BinFile::Error&) {
        written = false;
      }
    }
  }
  if (written) {
    if (const int f = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC); f >= 0) {
      tirk::platform::TakePermissions(f, path);
      ::close(f);
    }
    written = ::rename(temp.c_str(), path.c_str()) == 0;
  }
  if (!written) {
    ::unlink(temp.c_str());
    return kLTypWriteError;
  }
  tirk::platform::SyncFolderOf(path);
  return 0;
}
