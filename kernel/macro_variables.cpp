#include "kernel/macro_variables.h"

#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "app/Settings.h"
#include "kernel/KernelServices.h"
#include "platform/codepage.h"
#include "platform/profile.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace {

using tirk::platform::Utf16ToUtf8;
using tirk::platform::Utf8ToUtf16;

// The overlaid variables: doubles, read and written 4 bytes at a time for
// the integer view.
std::array<double, kMakroRealSlots> g_slots{};
std::array<std::u16string, kMakroStrings> g_strings;
std::array<std::array<std::u16string, kMakroBlockStrings>, 2> g_blockStrings;
int32_t g_blockStringCount = 0;
MakroBlockState g_blockState;
std::string g_profile;

unsigned char* IntSlot(int32_t n) {
  if (n < 1 || n > kMakroIntSlots) return nullptr;
  return reinterpret_cast<unsigned char*>(g_slots.data()) + 4 * static_cast<size_t>(n - 1);
}

bool StringSlot(int32_t n) { return n >= 1 && n <= kMakroStrings; }
bool BlockStringSlot(int32_t n) { return n >= 1 && n <= kMakroBlockStrings; }

constexpr const char* kProfileExtension = ".m3i";

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    const auto a = static_cast<unsigned char>(s[s.size() - tail.size() + i]);
    if (std::tolower(a) != std::tolower(static_cast<unsigned char>(tail[i]))) return false;
  }
  return true;
}

std::u16string_view TrimmedLine(std::u16string_view line) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

// An entry, a section header, a comment or nothing.
bool ProfileLineOk(std::u16string_view line) {
  if (line.find(u'\0') != std::u16string_view::npos) return false;
  line = TrimmedLine(line);
  if (line.empty() || line.front() == u';' || line.front() == u'#') return true;
  if (line.front() == u'[') return line.back() == u']';
  const size_t eq = line.find(u'=');
  return eq != std::u16string_view::npos && !TrimmedLine(line.substr(0, eq)).empty();
}

// The 1-based number of the first bad line, 0 when every line is good.
int32_t FirstBadLine(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (!ProfileLineOk(Utf8ToUtf16(lines[i]))) return static_cast<int32_t>(i + 1);
  return 0;
}

// Whether the file starts with a UTF-16 byte-order mark (a truncated one then
// has an odd length).
bool Utf16Marked(const std::string& path) {
  unsigned char mark[2] = {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  const size_t n = std::fread(mark, 1, 2, f);
  std::fclose(f);
  return n == 2 && ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF));
}

std::string EntryName(int32_t nameVar) { return Utf16ToUtf8(TrimmedLine(MakroVariables::GetString(nameVar))); }

// The loaded profile holds the entry named by the string variable.
bool HasEntry(const std::string& key) {
  return !g_profile.empty() && !key.empty() && tirk::platform::ProfileHasKey(g_profile, kMakroProfileSection, key);
}

void WriteEntry(int32_t nameVar, std::string_view value) {
  if (g_profile.empty()) return;
  const std::string key = EntryName(nameVar);
  if (key.empty() || key.find_first_of("=[]\r\n") != std::string::npos) return;
  // A line break would end the entry and start a line that is none.
  std::string line(value);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  tirk::platform::ProfileWriteString(g_profile, kMakroProfileSection, key, line);
}

std::string IntText(int32_t v) { return std::to_string(v); }

std::string RealText(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

namespace MakroVariables {

int32_t GetInt(int32_t n) {
  int32_t v = 0;
  if (const unsigned char* p = IntSlot(n)) std::memcpy(&v, p, sizeof v);
  return v;
}

void SetInt(int32_t n, int32_t value) {
  if (unsigned char* p = IntSlot(n)) std::memcpy(p, &value, sizeof value);
}

double GetReal(int32_t n) { return n >= 1 && n <= kMakroRealSlots ? g_slots[static_cast<size_t>(n - 1)] : 0.0; }

void SetReal(int32_t n, double value) {
  if (n >= 1 && n <= kMakroRealSlots) g_slots[static_cast<size_t>(n - 1)] = value;
}

std::u16string GetString(int32_t n) { return StringSlot(n) ? g_strings[static_cast<size_t>(n - 1)] : std::u16string(); }

void SetString(int32_t n, std::u16string_view text) {
  if (StringSlot(n)) g_strings[static_cast<size_t>(n - 1)].assign(text);
}

void Clear() {
  g_slots.fill(0.0);
  for (auto& s : g_strings) s.clear();
}

}  // namespace MakroVariables

MakroBlockState& MakroBlock() { return g_blockState; }

void MAKBLOCSTRGET(const int32_t& var, const int32_t& index) {
  MakroVariables::SetString(var, BlockStringSlot(index) ? g_blockStrings[0][static_cast<size_t>(index - 1)] : u"");
}

void MAKBLOCSTRGET2(const int32_t& var, const int32_t& index) {
  MakroVariables::SetString(var, BlockStringSlot(index) ? g_blockStrings[1][static_cast<size_t>(index - 1)] : u"");
}

void MAKBLOCSTRLEER() {
  for (auto& set : g_blockStrings)
    for (auto& s : set) s.clear();
  g_blockStringCount = 0;
}

void MAKBLOCSTRPUT(const int32_t& var, const int32_t& index) {
  if (!BlockStringSlot(index)) return;
  g_blockStrings[0][static_cast<size_t>(index - 1)] = MakroVariables::GetString(var);
  if (index > g_blockStringCount) g_blockStringCount = index;
}

void MakroSetBlockString2(int32_t index, std::u16string_view text) {
  if (BlockStringSlot(index)) g_blockStrings[1][static_cast<size_t>(index - 1)].assign(text);
}

int32_t MakroBlockStringCount() { return g_blockStringCount; }

double MAKPARWERT(const int32_t& n) { return Services().GETPAR(n); }

void SM2PAR(const int32_t& n, const double& value) { Services().PUTPAR(n, value); }

void MAKPKTFANG(const int32_t&) {}

int32_t MAKPROFLADEN(const int32_t& nameVar) {
  g_profile.clear();
  std::string name = EntryName(nameVar);
  if (!IsPlainFileName(name)) {
    SetPendingError(10095, 0, name);
    return -1;
  }
  // Only profiles: a macro never opens (and later rewrites) another file of the folder.
  if (!EndsWithNoCase(name, kProfileExtension)) name += kProfileExtension;
  const std::string folder = GetPfad(kPfadMakroProfile);
  std::string path = FindFileNoCase(folder, name);
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    SetPendingError(10095, 0, path.empty() ? MakePfadFileName(kPfadMakroProfile, name) : path);
    return -1;
  }
  if (st.st_size > tirk::platform::kProfileMaxBytes) {
    SetPendingError(kMsgFileRead, 0, path);
    return -1;
  }
  if (st.st_size % 2 != 0 && Utf16Marked(path)) {
    SetPendingError(kMsgFileRead, 0, path);
    return -1;
  }
  errno = 0;
  const auto lines = tirk::platform::ProfileReadLines(path, static_cast<size_t>(tirk::platform::kProfileMaxBytes));
  if (!lines) {
    SetPendingError(kMsgFileOpen, errno, path);
    return -1;
  }
  if (const int32_t bad = FirstBadLine(*lines); bad != 0) {
    SetPendingError(kMsgFileRead, bad, path);
    return -1;
  }
  g_profile = path;
  return static_cast<int32_t>(tirk::platform::ProfileGetKeys(g_profile, kMakroProfileSection).size());
}

// Values are read as the settings files read them: an integer is the number
// at the start of the text (0 for none), a real the number at the start, and
// the variable's value when there is none.
void MAKPROFGETI(const int32_t& nameVar, const int32_t& var) {
  if (g_profile.empty()) return;
  const std::string key = EntryName(nameVar);
  const int32_t current = MakroVariables::GetInt(var);
  if (HasEntry(key))
    MakroVariables::SetInt(var, tirk::platform::ProfileGetInt(g_profile, kMakroProfileSection, key, current));
  else
    WriteEntry(nameVar, IntText(current));
}

void MAKPROFGETD(const int32_t& nameVar, const int32_t& var) {
  if (!g_profile.empty()) MakroVariables::SetReal(var, MakroProfileReal(nameVar, MakroVariables::GetReal(var)));
}

double MakroProfileReal(int32_t nameVar, double def) {
  if (g_profile.empty()) return def;
  const std::string key = EntryName(nameVar);
  if (HasEntry(key)) return IniReadDouble(kMakroProfileSection, key, def, g_profile);
  WriteEntry(nameVar, RealText(def));
  return def;
}

void MAKPROFGETS(const int32_t& nameVar, const int32_t& var) {
  if (g_profile.empty()) return;
  const std::string key = EntryName(nameVar);
  if (HasEntry(key))
    MakroVariables::SetString(var, Utf8ToUtf16(tirk::platform::ProfileGetString(g_profile, kMakroProfileSection, key, "")));
  else
    WriteEntry(nameVar, Utf16ToUtf8(MakroVariables::GetString(var)));
}

void MAKPROFPUTI(const int32_t& nameVar, const int32_t& value) { WriteEntry(nameVar, IntText(value)); }

void MAKPROFPUTD(const int32_t& nameVar, const double& value) {
  if (std::isfinite(value)) WriteEntry(nameVar, RealText(value));
}

void MAKPROFPUTS(const int32_t& nameVar, const int32_t& var) {
  WriteEntry(nameVar, Utf16ToUtf8(MakroVariables::GetString(var)));
}

const std::string& MakroProfilePath() { return g_profile; }

void MakroProfileClose() { g_profile.clear(); }
