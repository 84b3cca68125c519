#include "platform/profile.h"

#include "platform/codepage.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tirk::platform {

namespace {

// Settings files are small; anything larger is not one of ours and is never
// rewritten (reads then give the defaults).
constexpr off_t kMaxFileBytes = 8 * 1024 * 1024;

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

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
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

struct ParsedFile {
  Signature sig;
  bool exists = false;
  bool writable = true;  // false for a file too large or not readable: never rewritten
  Encoding enc = Encoding::Utf8;
  std::string tail;  // a stray last byte of a UTF-16 file, written back as found
  std::u16string eol = u"\n";  // the break of new lines: the file's first one
  std::vector<Line> lines;
};

std::mutex g_mutex;
std::map<std::string, ParsedFile> g_cache;

// What the stat of a path says; no value when there is no file.
std::optional<Signature> StatFile(const std::string& path, bool& regular) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  regular = S_ISREG(st.st_mode);
  return Signature{st.st_dev, st.st_ino, st.st_size,
                   static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    if (bytes.size() > static_cast<std::size_t>(kMaxFileBytes)) {
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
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

// The parsed file, read again when it changed on disk. Caller holds g_mutex.
ParsedFile& Load(const std::string& path) {
  ParsedFile& pf = g_cache[path];
  bool regular = false;
  std::optional<Signature> sig = StatFile(path, regular);
  if (!sig) {
    pf = ParsedFile{};
    return pf;
  }
  if (pf.exists && pf.sig == *sig) return pf;
  pf = ParsedFile{};
  pf.exists = true;
  pf.sig = *sig;
  std::string bytes;
  if (!regular || sig->size > kMaxFileBytes || !ReadWhole(path, bytes)) {
    pf.writable = false;
    return pf;
  }
  SplitLines(DecodeFile(bytes, pf.enc, pf.tail), pf);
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

// Lines [begin, end) of the section's body, the header at begin - 1; begin is
// npos when the file has no such section.
struct SectionRange {
  std::size_t begin = std::u16string::npos;
  std::size_t end = 0;
};

SectionRange FindSection(const ParsedFile& pf, std::u16string_view section) {
  SectionRange r;
  for (std::size_t i = 0; i < pf.lines.size(); ++i) {
    std::u16string_view name;
    if (!IsSectionLine(pf.lines[i].text, name)) continue;
    if (r.begin != std::u16string::npos) {
      r.end = i;
      return r;
    }
    if (EqualNoCase(name, section)) r.begin = i + 1;
  }
  if (r.begin != std::u16string::npos) r.end = pf.lines.size();
  return r;
}

std::optional<std::size_t> FindKey(const ParsedFile& pf, SectionRange r, std::u16string_view key) {
  if (r.begin == std::u16string::npos) return std::nullopt;
  for (std::size_t i = r.begin; i < r.end; ++i) {
    std::u16string_view k, v;
    if (IsKeyLine(pf.lines[i].text, k, v) && EqualNoCase(k, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::u16string> LookUp(const std::string& file, std::string_view section, std::string_view key) {
  ParsedFile& pf = Load(file);
  std::u16string s = FromUtf8(section), k = FromUtf8(key);
  std::optional<std::size_t> line = FindKey(pf, FindSection(pf, s), k);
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
    fd_ = ::open((dir + "/." + name + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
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

// Gives the complete unnamed file a free temporary name beside the target.
bool LinkUnnamed(int fd, const std::string& dir, const std::string& name, std::string& tmp) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
              (static_cast<unsigned long long>(::getpid()) << 32);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      suffix += kLetters[(seed >> 33) % (sizeof kLetters - 1)];
    }
    tmp = dir + "/." + name + "." + suffix;
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, tmp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) break;
  }
  tmp.clear();
  return false;
}

// Writes the bytes to a new temporary file beside the target and names it in
// tmp. unnamed: the contents go to a file without a name, so that a write cut
// short leaves nothing behind, and only the complete file gets its name,
// right before it replaces the old one; file systems without unnamed files
// refuse it. Otherwise a named file serves (and a later write removes it if
// this write never ends). False, with nothing left, when it fails.
bool WriteTemporary(const std::string& dir, const std::string& name, mode_t mode, const std::string& bytes,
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
    return false;
  }
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (ok && unnamed) ok = LinkUnnamed(fd, dir, name, tmp);
  ok = ::close(fd) == 0 && ok;
  if (!ok && !tmp.empty()) {
    ::unlink(tmp.c_str());
    tmp.clear();
  }
  return ok;
}

// Writes the parsed file to disk by way of a temporary file and a rename;
// sweep: the write lock is held, so temporaries left by killed writes go.
bool Store(const std::string& path, ParsedFile& pf, bool sweep) {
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
  if (sweep) RemoveStaleTemporaries(dir, name);

  std::string tmp;
  if ((!WriteTemporary(dir, name, mode, bytes, true, tmp) && !WriteTemporary(dir, name, mode, bytes, false, tmp)) ||
      ::rename(tmp.c_str(), target.c_str()) != 0) {
    if (!tmp.empty()) ::unlink(tmp.c_str());
    return false;
  }
  if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  bool regular = false;
  if (std::optional<Signature> sig = StatFile(path, regular)) {
    pf.sig = *sig;
    pf.exists = true;
  } else {
    pf = ParsedFile{};
  }
  return true;
}

std::u16string KeyLine(std::u16string_view key, std::u16string_view value) {
  std::u16string line(key);
  line += u'=';
  line += value;
  return line;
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
  std::optional<std::u16string> v = LookUp(file, section, key);
  if (!v) return def;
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
  // A number too large for 32 bits is refused rather than wrapped.
  return ec == std::errc() ? out : def;
}

bool ProfileHasKey(const std::string& file, std::string_view section, std::string_view key) {
  std::lock_guard lock(g_mutex);
  return LookUp(file, section, key).has_value();
}

std::vector<std::string> ProfileGetKeys(const std::string& file, std::string_view section) {
  std::lock_guard lock(g_mutex);
  ParsedFile& pf = Load(file);
  std::vector<std::string> keys;
  SectionRange r = FindSection(pf, FromUtf8(section));
  if (r.begin == std::u16string::npos) return keys;
  for (std::size_t i = r.begin; i < r.end; ++i) {
    std::u16string_view k, v;
    if (IsKeyLine(pf.lines[i].text, k, v)) keys.push_back(ToUtf8(k));
  }
  return keys;
}

bool ProfileWriteString(const std::string& file, std::optional<std::string_view> section,
                        std::optional<std::string_view> key, std::optional<std::string_view> value) {
  if (file.empty()) return false;
  std::lock_guard lock(g_mutex);
  if (!section) {
    // A commit request: every write has already reached the disk.
    return !key && !value;
  }
  WriteLock fileLock(file);
  ParsedFile& pf = Load(file);  // the latest state, with other instances' changes
  if (!pf.writable) return false;
  std::u16string s = FromUtf8(*section);
  SectionRange r = FindSection(pf, s);
  bool changed = false;
  if (!key) {
    if (r.begin == std::u16string::npos) return true;
    std::size_t from = r.begin - 1, to = r.end;
    pf.lines.erase(pf.lines.begin() + static_cast<std::ptrdiff_t>(from),
                   pf.lines.begin() + static_cast<std::ptrdiff_t>(to));
    changed = true;
  } else {
    std::u16string k = FromUtf8(*key);
    std::optional<std::size_t> line = FindKey(pf, r, k);
    if (!value) {
      if (!line) return true;
      pf.lines.erase(pf.lines.begin() + static_cast<std::ptrdiff_t>(*line));
      changed = true;
    } else {
      std::u16string v = FromUtf8(*value);
      if (line) {
        std::u16string_view oldKey, oldValue;
        IsKeyLine(pf.lines[*line].text, oldKey, oldValue);
        if (oldValue != v) {
          // The key keeps the spelling it has in the file.
          pf.lines[*line].text = KeyLine(oldKey, v);
          changed = true;
        }
      } else if (r.begin != std::u16string::npos) {
        // After the section's last non-blank line, before the blank lines that
        // separate it from the next one.
        std::size_t at = r.end;
        while (at > r.begin && Trim(pf.lines[at - 1].text).empty()) --at;
        // A file that ended without a line break still does.
        bool last = at == pf.lines.size();
        std::u16string eol = last && pf.lines[at - 1].eol.empty() ? u"" : pf.eol;
        if (last) pf.lines[at - 1].eol = pf.eol;
        pf.lines.insert(pf.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{KeyLine(k, v), eol});
        changed = true;
      } else {
        if (!pf.lines.empty() && pf.lines.back().eol.empty()) pf.lines.back().eol = pf.eol;
        if (!pf.lines.empty() && !Trim(pf.lines.back().text).empty()) pf.lines.push_back({u"", pf.eol});
        pf.lines.push_back({u"[" + s + u"]", pf.eol});
        pf.lines.push_back({KeyLine(k, v), pf.eol});
        changed = true;
      }
    }
  }
  if (!changed) return true;
  if (Store(file, pf, fileLock.Held())) return true;
  g_cache.erase(file);  // memory now differs from the disk: parse again next time
  return false;
}

std::optional<std::vector<std::string>> ProfileReadLines(const std::string& file, std::size_t maxChars) {
  std::lock_guard lock(g_mutex);
  ParsedFile& pf = Load(file);
  if (!pf.exists || !pf.writable) return std::nullopt;
  std::vector<std::string> out;
  out.reserve(pf.lines.size());
  for (const Line& l : pf.lines)
    out.push_back(ToUtf8(std::u16string_view(l.text).substr(0, std::min(maxChars, l.text.size()))));
  return out;
}

void ProfileDropCache() {
  std::lock_guard lock(g_mutex);
  g_cache.clear();
}

}  // namespace tirk::platform
