#include "platform/profile.h"

#include "platform/codepage.h"
#include "platform/replacefile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tirk::platform {

namespace {

// Settings files are small; of a larger file only this much is read, and it
// is never rewritten.
constexpr off_t kMaxFileBytes = kProfileMaxBytes;

enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be, Ansi };

// Decodes UTF-8 text; false when the bytes are not valid UTF-8 (valid text
// is exactly what survives the round trip).
bool DecodeUtf8(std::string_view s, std::u16string& out) {
  out = Utf8ToUtf16(s);
  return Utf16ToUtf8(out) == s;
}

std::string ToUtf8(std::u16string_view s) { return Utf16ToUtf8(s); }
std::u16string FromUtf8(std::string_view s) { return Utf8ToUtf16(s); }

// tail: a last byte that completes no UTF-16 unit, kept to be written back.
std::u16string DecodeFile(const std::string& bytes, Encoding& enc, std::string& tail) {
  std::u16string text;
  tail.clear();
  auto u = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 2 && u(0) == 0xFF && u(1) == 0xFE) {
    enc = Encoding::Utf16Le;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<char16_t>(u(i) | (u(i + 1) << 8)));
    if (bytes.size() % 2 != 0) tail = bytes.substr(bytes.size() - 1);
    return text;
  }
  if (bytes.size() >= 2 && u(0) == 0xFE && u(1) == 0xFF) {
    enc = Encoding::Utf16Be;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<char16_t>((u(i) << 8) | u(i + 1)));
    if (bytes.size() % 2 != 0) tail = bytes.substr(bytes.size() - 1);
    return text;
  }
  if (bytes.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF &&
      DecodeUtf8(std::string_view(bytes).substr(3), text)) {
    enc = Encoding::Utf8Bom;
    return text;
  }
  if (DecodeUtf8(bytes, text)) {
    enc = Encoding::Utf8;
    return text;
  }
  // Not UTF-8: a settings file written on Windows in its single-byte code page.
  enc = Encoding::Ansi;
  return BytesToUtf16(bytes, kAnsiCodePage);
}

std::string EncodeFile(std::u16string_view text, Encoding enc) {
  std::string out;
  switch (enc) {
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
      bool le = enc == Encoding::Utf16Le;
      out += le ? "\xFF\xFE" : "\xFE\xFF";
      for (char16_t c : text) {
        char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
        out += le ? lo : hi;
        out += le ? hi : lo;
      }
      return out;
    }
    case Encoding::Utf8Bom:
      out = "\xEF\xBB\xBF";
      [[fallthrough]];
    case Encoding::Utf8:
      return out + ToUtf8(text);
    case Encoding::Ansi:
      return Utf16ToBytes(text, kAnsiCodePage);
  }
  return out;
}

char16_t Fold(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

std::u16string_view Trim(std::u16string_view s) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

struct Signature {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = -1;
  long long mtimeNs = 0;
  bool operator==(const Signature&) const = default;
};

// One line with the break that ended it in the file (empty for a last line
// without one), so mixed line breaks survive a rewrite.
struct Line {
  std::u16string text;
  std::u16string eol;
};

// Where a section's lines lie and its keys, for lookups that do not walk the
// whole file: only the first of duplicate sections and keys is listed.
struct SectionIndex {
  std::size_t begin = 0;  // first line of the body; the header is the line before
  std::size_t end = 0;
  std::unordered_map<std::u16string, std::size_t> keys;  // folded name -> line
};

struct ParsedFile {
  Signature sig;
  bool exists = false;
  bool missing = false;  // known not to exist on disk
  bool readable = true;  // false: the file could not be read at all
  bool writable = true;  // false for a file too large or not readable: never rewritten
  Encoding enc = Encoding::Utf8;
  std::string tail;  // a stray last byte of a UTF-16 file, written back as found
  std::u16string eol = u"\n";  // the break of new lines: the file's first one
  std::vector<Line> lines;
  bool indexed = false;
  std::unordered_map<std::u16string, SectionIndex> sections;  // folded name -> index
};

// A change to a file, kept until it has reached the disk, so that it can be
// made again on the file as another writer left it.
struct Edit {
  std::string section;
  std::optional<std::string> key;
  std::optional<std::string> value;
};
struct PendingEdits {
  std::vector<Edit> edits;
  bool dirty = false;  // changed since the last attempt to write
};

std::mutex g_mutex;
std::set<std::string> g_mended;
// The file whose write lock this process holds (a flush under way).
const std::string* g_lockedFile = nullptr;
std::map<std::string, ParsedFile> g_cache;
std::map<std::string, PendingEdits> g_pending;
int g_batchDepth = 0;
std::vector<ProfileIssue> g_issues;
std::set<std::pair<std::string, ProfileIssue::Kind>> g_issuesSeen;
// The errno of each file's last failed write (none once a write succeeds).
std::map<std::string, int> g_writeErrors;

// Each kind of trouble with a file is told once.
void RecordIssue(const std::string& path, ProfileIssue::Kind kind, int64_t detail) {
  if (g_issuesSeen.emplace(path, kind).second) g_issues.push_back({path, kind, detail, {}});
}

// What the stat of a path says; no value when there is no file.
std::optional<Signature> StatFile(const std::string& path, bool& regular) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  regular = S_ISREG(st.st_mode);
  return Signature{st.st_dev, st.st_ino, st.st_size,
                   static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// Up to kMaxFileBytes of the file; cut: there was more. 0 or the errno.
int ReadFile(const std::string& path, std::string& bytes, bool& cut) {
  bytes.clear();
  cut = false;
  // Not blocking: a pipe put in the file's place must not stop the program.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return error;
  }
  std::vector<char> buf(65536);
  for (;;) {
    const std::size_t room = static_cast<std::size_t>(kMaxFileBytes) - bytes.size();
    if (room == 0) {
      char probe = 0;
      ssize_t n = ::read(fd, &probe, 1);
      while (n < 0 && errno == EINTR) n = ::read(fd, &probe, 1);
      cut = n > 0;
      break;
    }
    ssize_t n = ::read(fd, buf.data(), std::min(buf.size(), room));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    bytes.append(buf.data(), static_cast<std::size_t>(n));
  }
  ::close(fd);
  return 0;
}

// Of a file read only in part, the lines it holds whole: the bytes up to the
// last line break (UTF-16: an even count, cut to lines once decoded).
void CutToWholeLines(std::string& bytes) {
  const bool utf16 = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                           (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
  if (utf16) {
    bytes.resize(bytes.size() & ~std::size_t{1});
    return;
  }
  const std::size_t last = bytes.find_last_of("\r\n");
  bytes.resize(last == std::string::npos ? 0 : last + 1);
}

void SplitLines(std::u16string_view text, ParsedFile& pf) {
  pf.lines.clear();
  bool eolSeen = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c != u'\n' && c != u'\r') continue;
    std::size_t len = 1;
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') len = 2;
    if (!eolSeen) {
      pf.eol = std::u16string(text.substr(i, len));
      eolSeen = true;
    }
    pf.lines.push_back({std::u16string(text.substr(start, i - start)), std::u16string(text.substr(i, len))});
    i += len - 1;
    start = i + 1;
  }
  if (start < text.size()) pf.lines.push_back({std::u16string(text.substr(start)), {}});
}

bool ApplyEdit(ParsedFile& pf, const Edit& edit);

bool IsKeyLine(std::u16string_view line, std::u16string_view& key, std::u16string_view& value);

// A whole number beyond 32 bits: the program writes none.
bool NumberBeyond32Bits(std::u16string_view value) {
  std::size_t i = !value.empty() && (value[0] == u'-' || value[0] == u'+') ? 1 : 0;
  if (i == value.size()) return false;
  std::string digits = value[0] == u'-' ? "-" : "";
  for (; i < value.size(); ++i) {
    if (value[i] < u'0' || value[i] > u'9') return false;
    digits += static_cast<char>(value[i]);
  }
  int32_t out = 0;
  return std::from_chars(digits.data(), digits.data() + digits.size(), out).ec != std::errc();
}

// A line none of the user's settings files holds: control characters (tabs
// aside), a length beyond any setting's, a whole number beyond 32 bits.
bool DamagedLine(std::u16string_view line) {
  if (line.size() > kProfileMaxLineChars) return true;
  for (char16_t c : line)
    if ((c < 0x20 && c != u'\t') || c == 0x7F) return true;
  std::u16string_view key, value;
  return IsKeyLine(line, key, value) && NumberBeyond32Bits(value);
}

void Mend(const std::string& path, ParsedFile& pf, int64_t dropped);

// The changes not yet on disk, made again on a file just read.
void ApplyPending(const std::string& path, ParsedFile& pf) {
  auto it = g_pending.find(path);
  if (it == g_pending.end()) return;
  for (const Edit& e : it->second.edits) ApplyEdit(pf, e);
}

// The parsed file, read again when it changed on disk, with the changes not
// yet written. Caller holds g_mutex.
ParsedFile& Load(const std::string& path) {
  ParsedFile& pf = g_cache[path];
  bool regular = false;
  std::optional<Signature> sig = StatFile(path, regular);
  if (!sig) {
    if (pf.missing) return pf;
    pf = ParsedFile{};
    pf.missing = true;
    ApplyPending(path, pf);
    return pf;
  }
  if (pf.exists && pf.sig == *sig) return pf;
  pf = ParsedFile{};
  pf.exists = true;
  pf.sig = *sig;
  std::string bytes;
  bool cut = false;
  if (const int error = ReadFile(path, bytes, cut); error != 0) {
    pf.readable = pf.writable = false;
    RecordIssue(path, ProfileIssue::Kind::Unreadable, error);
    return pf;
  }
  if (cut) {
    // What fits is read; the rest of the file stays as it is, on disk only.
    pf.writable = false;
    RecordIssue(path, ProfileIssue::Kind::TooLarge, sig->size);
    CutToWholeLines(bytes);
  }
  std::u16string text = DecodeFile(bytes, pf.enc, pf.tail);
  if (cut) {
    const std::size_t last = text.find_last_of(u"\r\n");
    text.resize(last == std::u16string::npos ? 0 : last + 1);
    pf.tail.clear();
  }
  SplitLines(text, pf);
  if (g_mended.count(path)) {
    const std::size_t before = pf.lines.size();
    std::erase_if(pf.lines, [](const Line& l) { return DamagedLine(l.text); });
    if (pf.lines.size() != before) Mend(path, pf, static_cast<int64_t>(before - pf.lines.size()));
  }
  ApplyPending(path, pf);
  return pf;
}

bool IsSectionLine(std::u16string_view line, std::u16string_view& name) {
  std::u16string_view t = Trim(line);
  if (t.empty() || t.front() != u'[') return false;
  t.remove_prefix(1);
  std::size_t close = t.find(u']');
  name = Trim(close == std::u16string_view::npos ? t : t.substr(0, close));
  return true;
}

bool IsKeyLine(std::u16string_view line, std::u16string_view& key, std::u16string_view& value) {
  std::u16string_view t = Trim(line);
  if (t.empty() || t.front() == u';' || t.front() == u'#') return false;
  std::size_t eq = t.find(u'=');
  if (eq == std::u16string_view::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return true;
}

std::u16string FoldName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = Fold(c);
  return folded;
}

void BuildIndex(ParsedFile& pf) {
  pf.sections.clear();
  SectionIndex* current = nullptr;
  for (std::size_t i = 0; i < pf.lines.size(); ++i) {
    std::u16string_view name, key, value;
    if (IsSectionLine(pf.lines[i].text, name)) {
      if (current) current->end = i;
      auto [it, added] = pf.sections.try_emplace(FoldName(name));
      current = added ? &it->second : nullptr;
      if (current) current->begin = i + 1;
    } else if (current && IsKeyLine(pf.lines[i].text, key, value)) {
      current->keys.try_emplace(FoldName(key), i);
    }
  }
  if (current) current->end = pf.lines.size();
  pf.indexed = true;
}

// The section of that name, none when the file has no such section.
const SectionIndex* FindSection(ParsedFile& pf, std::u16string_view section) {
  if (!pf.indexed) BuildIndex(pf);
  auto it = pf.sections.find(FoldName(section));
  return it == pf.sections.end() ? nullptr : &it->second;
}

std::optional<std::size_t> FindKey(ParsedFile& pf, std::u16string_view section, std::u16string_view key) {
  const SectionIndex* s = FindSection(pf, section);
  if (!s) return std::nullopt;
  auto it = s->keys.find(FoldName(key));
  if (it == s->keys.end()) return std::nullopt;
  return it->second;
}

std::optional<std::u16string> LookUp(const std::string& file, std::string_view section, std::string_view key) {
  ParsedFile& pf = Load(file);
  std::optional<std::size_t> line = FindKey(pf, FromUtf8(section), FromUtf8(key));
  if (!line) return std::nullopt;
  std::u16string_view kk, v;
  IsKeyLine(pf.lines[*line].text, kk, v);
  return std::u16string(v);
}

// Holds the write lock of one settings file: a lock file beside it, so that
// the lock survives the rename that replaces the file itself.
class WriteLock {
 public:
  explicit WriteLock(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Never through a link: one put in place of the lock file would have
    // the write make or open a file wherever it points.
    fd_ = ::open((dir + "/." + name + ".lock").c_str(), O_CREAT | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~WriteLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  bool Held() const { return fd_ >= 0; }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  int fd_ = -1;
};

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The temporary names of the file: "." + name + "." + six letters or digits.
bool IsTemporaryName(std::string_view entry, std::string_view name) {
  if (entry.size() != name.size() + 8 || entry[0] != '.' || entry.substr(1, name.size()) != name ||
      entry[name.size() + 1] != '.')
    return false;
  for (char c : entry.substr(name.size() + 2))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Removes the temporary files of writes that never ended (the program was
// killed): while the write lock is held no other write of the file is under way.
void RemoveStaleTemporaries(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  const int dfd = ::dirfd(d);
  while (dirent* e = ::readdir(d)) {
    if (!IsTemporaryName(e->d_name, name)) continue;
    struct stat st {};
    if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
      ::unlinkat(dfd, e->d_name, 0);
  }
  ::closedir(d);
}

// Links a file under a free temporary name beside the target (".name." and
// six letters in dir), trying up to 100 names: 0 with the name in tmp, else
// the errno of link, EEXIST when every name was taken.
int LinkUnderFreeName(const std::string& dir, const std::string& name,
                      const std::function<int(const std::string&)>& link, std::string& tmp) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
              (static_cast<unsigned long long>(::getpid()) << 32);
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      suffix += kLetters[(seed >> 33) % (sizeof kLetters - 1)];
    }
    tmp = dir + "/." + name + "." + suffix;
    if (link(tmp) == 0) return 0;
    error = errno;
  }
  tmp.clear();
  return error;
}

// Gives the complete unnamed file a free temporary name beside the target.
bool LinkUnnamed(int fd, const std::string& dir, const std::string& name, std::string& tmp) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const auto linkTo = [&](const std::string& to) {
    return ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW);
  };
  return LinkUnderFreeName(dir, name, linkTo, tmp) == 0;
}

// Writes the bytes to a new temporary file beside the target and names it in
// tmp. unnamed: the contents go to a file without a name, so that a write cut
// short leaves nothing behind, and only the complete file gets its name,
// right before it replaces the old one; file systems without unnamed files
// refuse it. Otherwise a named file serves (and a later write removes it if
// this write never ends). 0, or the errno of the failure with nothing left.
int WriteTemporary(const std::string& dir, const std::string& name, mode_t mode, const std::string& bytes,
                   bool unnamed, std::string& tmp) {
  tmp.clear();
  int fd = -1;
  if (unnamed) {
    fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  } else {
    tmp = dir + "/." + name + ".XXXXXX";
    fd = ::mkstemp(tmp.data());
  }
  if (fd < 0) {
    tmp.clear();
    return errno;
  }
  int error = 0;
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0 ||
      (unnamed && !LinkUnnamed(fd, dir, name, tmp)))
    error = errno ? errno : EIO;
  if (::close(fd) != 0 && error == 0) error = errno ? errno : EIO;
  if (error != 0 && !tmp.empty()) {
    ::unlink(tmp.c_str());
    tmp.clear();
  }
  return error;
}

// Writes the parsed file to disk by way of a temporary file and a rename;
// sweep: the write lock is held, so temporaries left by killed writes go.
// 0, or the errno of the failure (the file on disk is then unchanged).
int Store(const std::string& path, ParsedFile& pf, bool sweep) {
  std::u16string text;
  for (const Line& l : pf.lines) text += l.text + l.eol;
  std::string bytes = EncodeFile(text, pf.enc) + pf.tail;

  // A symbolic link stays a link: its target is what gets replaced.
  std::string target = path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) target = resolved;

  std::size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  struct stat st {};
  mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  // A file the user made read-only is left as it is: the rename would
  // replace it all the same.
  if (IsWriteProtected(target)) return EACCES;
  if (sweep) RemoveStaleTemporaries(dir, name);

  std::string tmp;
  int error = WriteTemporary(dir, name, mode, bytes, true, tmp);
  if (error != 0) error = WriteTemporary(dir, name, mode, bytes, false, tmp);
  if (error == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(tmp.c_str());
  }
  if (error != 0) return error;
  SyncFolderOf(target);
  bool regular = false;
  if (std::optional<Signature> sig = StatFile(path, regular)) {
    pf.sig = *sig;
    pf.exists = true;
    pf.missing = false;
  } else {
    pf = ParsedFile{};
  }
  return 0;
}

// What the target of a path is called (a link's target is the file).
std::string ResolvedPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// The file as it is, under the name "kept" as well: a second name made new
// beside it, which then replaces what "kept" was. 0 or the errno.
int KeepSecondName(const std::string& target, const std::string& kept) {
  std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string tmp;
  const auto linkTo = [&](const std::string& to) { return ::link(target.c_str(), to.c_str()); };
  if (const int error = LinkUnderFreeName(dir, name, linkTo, tmp); error != 0) return error;
  if (::rename(tmp.c_str(), kept.c_str()) != 0) {
    const int error = errno;
    ::unlink(tmp.c_str());
    return error;
  }
  return 0;
}

// The damaged lines are gone from the parsed file: of one of the user's
// settings files the damaged file is kept beside it and the file written
// again without them. Caller holds g_mutex.
void Mend(const std::string& path, ParsedFile& pf, int64_t dropped) {
  pf.indexed = false;
  if (!g_mended.count(path) || !pf.exists || !pf.writable) return;
  const std::string target = ResolvedPath(path);
  const std::string kept = target + ".defekt";
  std::optional<WriteLock> lock;
  if (g_lockedFile == nullptr || *g_lockedFile != path) lock.emplace(path);
  // Another instance may have written the file since it was read: then the
  // next read sees its file.
  bool regular = false;
  if (StatFile(path, regular) != pf.sig) return;
  if (IsWriteProtected(target)) {
    pf.writable = false;
    RecordIssue(path, ProfileIssue::Kind::NotSaved, EACCES);
    return;
  }
  if (const int error = KeepSecondName(target, kept); error != 0) {
    pf.writable = false;
    RecordIssue(path, ProfileIssue::Kind::NotSaved, error);
    return;
  }
  if (const int error = Store(path, pf, !lock || lock->Held()); error != 0) {
    RecordIssue(path, ProfileIssue::Kind::NotSaved, error);
    return;
  }
  if (g_issuesSeen.emplace(path, ProfileIssue::Kind::Damaged).second)
    g_issues.push_back({path, ProfileIssue::Kind::Damaged, dropped, kept});
}

std::u16string KeyLine(std::u16string_view key, std::u16string_view value) {
  std::u16string line(key);
  line += u'=';
  line += value;
  return line;
}

// Makes the change in memory; false when it changes nothing.
bool ApplyEdit(ParsedFile& pf, const Edit& edit) {
  const std::u16string s = FromUtf8(edit.section);
  const SectionIndex* section = FindSection(pf, s);
  if (!edit.key) {
    if (!section) return false;
    pf.lines.erase(pf.lines.begin() + static_cast<std::ptrdiff_t>(section->begin - 1),
                   pf.lines.begin() + static_cast<std::ptrdiff_t>(section->end));
    pf.indexed = false;
    return true;
  }
  const std::u16string k = FromUtf8(*edit.key);
  std::optional<std::size_t> line = FindKey(pf, s, k);
  if (!edit.value) {
    if (!line) return false;
    pf.lines.erase(pf.lines.begin() + static_cast<std::ptrdiff_t>(*line));
    pf.indexed = false;
    return true;
  }
  const std::u16string v = FromUtf8(*edit.value);
  if (line) {
    std::u16string_view oldKey, oldValue;
    IsKeyLine(pf.lines[*line].text, oldKey, oldValue);
    if (oldValue == v) return false;
    // The key keeps the spelling it has in the file (and its line: the
    // index stays as it is).
    pf.lines[*line].text = KeyLine(oldKey, v);
    return true;
  }
  if (section) {
    // After the section's last non-blank line, before the blank lines that
    // separate it from the next one.
    std::size_t at = section->end;
    while (at > section->begin && Trim(pf.lines[at - 1].text).empty()) --at;
    // A file that ended without a line break still does.
    bool last = at == pf.lines.size();
    std::u16string eol = last && pf.lines[at - 1].eol.empty() ? u"" : pf.eol;
    if (last) pf.lines[at - 1].eol = pf.eol;
    pf.lines.insert(pf.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{KeyLine(k, v), eol});
  } else {
    if (!pf.lines.empty() && pf.lines.back().eol.empty()) pf.lines.back().eol = pf.eol;
    if (!pf.lines.empty() && !Trim(pf.lines.back().text).empty()) pf.lines.push_back({u"", pf.eol});
    pf.lines.push_back({u"[" + s + u"]", pf.eol});
    pf.lines.push_back({KeyLine(k, v), pf.eol});
  }
  pf.indexed = false;
  return true;
}

// Writes the file's changes that have not reached the disk, on top of the
// file as it is now (another instance may have changed it). Changes that
// cannot be written stay in memory for this run and go with the next
// change's attempt. Caller holds g_mutex.
bool Flush(const std::string& file) {
  auto it = g_pending.find(file);
  if (it == g_pending.end() || !it->second.dirty) return true;
  it->second.dirty = false;
  WriteLock fileLock(file);
  g_lockedFile = &file;
  ParsedFile& pf = Load(file);
  g_lockedFile = nullptr;
  if (!pf.writable) return false;
  if (const int error = Store(file, pf, fileLock.Held()); error != 0) {
    RecordIssue(file, ProfileIssue::Kind::NotSaved, error);
    g_writeErrors[file] = error;
    return false;
  }
  g_writeErrors.erase(file);
  g_pending.erase(it);
  return true;
}

bool FlushAll() {
  bool ok = true;
  std::vector<std::string> files;
  for (const auto& [file, edits] : g_pending) files.push_back(file);
  for (const std::string& file : files) ok = Flush(file) && ok;
  return ok;
}

}  // namespace

std::string ProfileGetString(const std::string& file, std::string_view section, std::string_view key,
                             std::string_view def) {
  std::lock_guard lock(g_mutex);
  std::optional<std::u16string> v = LookUp(file, section, key);
  if (!v) return std::string(def);
  std::u16string_view s = *v;
  if (s.size() >= 2 && (s.front() == u'"' || s.front() == u'\'') && s.back() == s.front())
    s = s.substr(1, s.size() - 2);
  return ToUtf8(s);
}

int32_t ProfileGetInt(const std::string& file, std::string_view section, std::string_view key, int32_t def) {
  std::lock_guard lock(g_mutex);
  ParsedFile& pf = Load(file);
  const std::optional<std::size_t> line = FindKey(pf, FromUtf8(section), FromUtf8(key));
  if (!line) return def;
  std::u16string_view keyText, valueText;
  IsKeyLine(pf.lines[*line].text, keyText, valueText);
  const std::optional<std::u16string> v{std::u16string(valueText)};
  std::string digits;
  std::size_t i = 0;
  if (i < v->size() && (*v)[i] == u'-')
    digits += '-', ++i;
  else if (i < v->size() && (*v)[i] == u'+')
    ++i;
  for (; i < v->size() && (*v)[i] >= u'0' && (*v)[i] <= u'9'; ++i) digits += static_cast<char>((*v)[i]);
  if (digits.empty() || digits == "-") return 0;
  int32_t out = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  (void)ptr;
  // A number too large for 32 bits is refused rather than wrapped; in one
  // of the user's settings files it is damage.
  if (ec == std::errc()) return out;
  if (g_mended.count(file)) {
    pf.lines.erase(pf.lines.begin() + static_cast<std::ptrdiff_t>(*line));
    Mend(file, pf, 1);
  }
  return def;
}

void ProfileMendDamage(const std::string& file) {
  if (file.empty()) return;
  std::lock_guard lock(g_mutex);
  if (g_mended.insert(file).second) g_cache.erase(file);
}

bool ProfileHasKey(const std::string& file, std::string_view section, std::string_view key) {
  std::lock_guard lock(g_mutex);
  return LookUp(file, section, key).has_value();
}

std::vector<std::string> ProfileGetKeys(const std::string& file, std::string_view section) {
  std::lock_guard lock(g_mutex);
  ParsedFile& pf = Load(file);
  std::vector<std::string> keys;
  const SectionIndex* r = FindSection(pf, FromUtf8(section));
  if (!r) return keys;
  for (std::size_t i = r->begin; i < r->end; ++i) {
    std::u16string_view k, v;
    if (IsKeyLine(pf.lines[i].text, k, v)) keys.push_back(ToUtf8(k));
  }
  return keys;
}

bool ProfileTextFitsALine(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t') || u == 0x7F;
  });
}

bool ProfileWriteString(const std::string& file, std::optional<std::string_view> section,
                        std::optional<std::string_view> key, std::optional<std::string_view> value) {
  if (file.empty()) return false;
  // A line break would end the line in its middle, and the next read would
  // take what stands before it as the value (a file name cut short names
  // another file); other control characters make a line damage. Such a
  // text is not written, and the file stays as it is.
  const auto lineSafe = [](std::optional<std::string_view> text) { return !text || ProfileTextFitsALine(*text); };
  if (!lineSafe(section) || !lineSafe(key) || !lineSafe(value)) return false;
  std::lock_guard lock(g_mutex);
  if (!section) {
    // A commit request: what this file holds back is written now.
    if (key || value) return false;
    auto it = g_pending.find(file);
    if (it != g_pending.end()) it->second.dirty = true;
    return Flush(file);
  }
  ParsedFile& pf = Load(file);  // the latest state, with other instances' changes
  if (!pf.writable) return false;
  Edit edit{std::string(*section), key ? std::optional<std::string>(*key) : std::nullopt,
            value ? std::optional<std::string>(*value) : std::nullopt};
  if (!ApplyEdit(pf, edit)) return true;
  PendingEdits& pending = g_pending[file];
  pending.edits.push_back(std::move(edit));
  pending.dirty = true;
  return g_batchDepth > 0 || Flush(file);
}

std::optional<std::vector<std::string>> ProfileReadLines(const std::string& file, std::size_t maxChars) {
  std::lock_guard lock(g_mutex);
  ParsedFile& pf = Load(file);
  // A file not yet on disk has the lines a batch gave it.
  if (!pf.readable || (!pf.exists && pf.lines.empty())) return std::nullopt;
  std::vector<std::string> out;
  out.reserve(pf.lines.size());
  for (const Line& l : pf.lines)
    out.push_back(ToUtf8(std::u16string_view(l.text).substr(0, std::min(maxChars, l.text.size()))));
  return out;
}

void ProfileDropCache() {
  std::lock_guard lock(g_mutex);
  g_cache.clear();
  g_pending.clear();
  g_issues.clear();
  g_issuesSeen.clear();
  g_writeErrors.clear();
}

ProfileBatch::ProfileBatch() {
  std::lock_guard lock(g_mutex);
  ++g_batchDepth;
}

ProfileBatch::~ProfileBatch() {
  std::lock_guard lock(g_mutex);
  if (--g_batchDepth == 0) FlushAll();
}

bool ProfileFlush() {
  std::lock_guard lock(g_mutex);
  return FlushAll();
}

std::vector<ProfileIssue> ProfileTakeIssues() {
  std::lock_guard lock(g_mutex);
  return std::exchange(g_issues, {});
}

int ProfileTakeWriteError(const std::string& file) {
  std::lock_guard lock(g_mutex);
  auto it = g_writeErrors.find(file);
  if (it == g_writeErrors.end()) return 0;
  const int error = it->second;
  std::erase_if(g_issues, [&](const ProfileIssue& i) { return i.file == file && i.kind == ProfileIssue::Kind::NotSaved; });
  // Told by the caller: the next failure is told again.
  g_issuesSeen.erase({file, ProfileIssue::Kind::NotSaved});
  return error;
}

}  // namespace tirk::platform
