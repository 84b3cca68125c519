#include "store/FontNumbers.h"

#include "app/Settings.h"
#include "app/TextConv.h"
#include "platform/codepage.h"
#include "store/CadFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

constexpr int32_t kVectorFonts = 9;

// The nine vector fonts and nothing beyond them.
class VectorFontsOnly final : public FontTableServices {
 public:
  int32_t Count() override { return kVectorFonts; }
  int32_t PermanentCount() override { return kVectorFonts; }
  std::u16string Name(int32_t) override { return {}; }
  bool IsTrueType(int32_t) override { return false; }
  int32_t Charset(int32_t) override { return 0; }
  int32_t Style(int32_t) override { return 0; }
  int32_t AddTrueType(std::u16string_view, int32_t, int32_t) override { return 1; }
  std::vector<std::u16string> InstalledFullNames(std::u16string_view) override { return {}; }
  int32_t VectorCharset() override { return 0; }
  int32_t CodePageOfCharset(int32_t charset) override { return charset == 2 ? 0 : 1252; }
};

FontTableServices* g_services = nullptr;
FontMappingAsker g_asker = nullptr;
ObjectTableMarker g_tableMarker = nullptr;

struct Tables {
  std::array<int16_t, kFileFontNumbers + 1> nr{};
  std::array<uint8_t, kFileFontNumbers + 1> charsets{};
  std::array<uint8_t, kFileFontNumbers + 1> userFlags{};
  int32_t addMissing = 1;
};

// The vector fonts map to themselves from the start.
Tables& T() {
  static Tables t = [] {
    Tables fresh;
    for (int32_t n = 1; n <= kVectorFonts; ++n) fresh.nr[static_cast<std::size_t>(n)] = static_cast<int16_t>(n);
    return fresh;
  }();
  return t;
}

std::size_t At(int32_t n) { return static_cast<std::size_t>(n); }

// Face names are compared without regard to case (ASCII and Latin-1).
char16_t Fold(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 0x20);
  return c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

// The first TrueType face of the table of that name; 0 when none.
int32_t FindTrueType(std::u16string_view name) {
  FontTableServices& f = FontTable();
  const int32_t count = f.Count();
  for (int32_t k = 1; k <= count; ++k)
    if (SameName(f.Name(k), name) && f.IsTrueType(k)) return k;
  return 0;
}

}  // namespace

FontTableServices& FontTable() {
  static VectorFontsOnly vectorOnly;
  return g_services ? *g_services : vectorOnly;
}

void SetFontTableServices(FontTableServices* services) { g_services = services; }

void SetFontMappingAsker(FontMappingAsker asker) { g_asker = asker; }
FontMappingAsker GetFontMappingAsker() { return g_asker; }

void SetObjectTableMarker(ObjectTableMarker marker) { g_tableMarker = marker; }

void MarkObjectTables(int32_t list) {
  if (g_tableMarker) g_tableMarker(list);
}

void ResetFontNrTable() {
  Tables& t = T();
  const auto charset = static_cast<uint8_t>(FontTable().VectorCharset());
  for (int32_t n = 1; n <= kVectorFonts; ++n) {
    t.charsets[At(n)] = charset;
    t.nr[At(n)] = static_cast<int16_t>(n);
  }
  std::fill(t.nr.begin() + kVectorFonts + 1, t.nr.end(), int16_t{0});
}

void ClearFontMarks() {
  const int32_t count = FontCount();
  for (int32_t n = 1; n <= count && n <= kFileFontNumbers; ++n) T().nr[At(n)] = 0;
}

void MarkFontUsed(int32_t n) {
  if (n >= 1 && n <= FontCount() && n <= kFileFontNumbers) T().nr[At(n)] = 1;
}

int32_t MapFontNr(int32_t n) {
  if (n >= 1 && n <= FontCount() && n <= kFileFontNumbers) return T().nr[At(n)];
  return n;
}

int16_t MAPFONTNR(const int32_t& n) { return static_cast<int16_t>(MapFontNr(n)); }

int32_t MapFontNrCp(int32_t n) {
  const int32_t charset = GetFileFontCharset(n);
  SetTextCodePage(charset == 2 ? 0 : FontTable().CodePageOfCharset(charset));
  // A file numbers its fonts by its own table, whatever the program's count.
  if (n >= 1 && n <= kFileFontNumbers && T().nr[At(n)] > 0) return T().nr[At(n)];
  return 1;
}

int32_t MAPFONTNRCP(const int32_t& n) { return MapFontNrCp(n); }

int32_t GetFileFontCharset(int32_t n) { return n >= 1 && n <= kFileFontNumbers ? T().charsets[At(n)] : 0; }

int32_t GetFileFontFlag(int32_t n) { return n >= 1 && n <= kFileFontNumbers ? T().userFlags[At(n)] : 1; }

int32_t FontCount() { return FontTable().Count(); }

int32_t FindFontByName(std::u16string_view name) {
  FontTableServices& f = FontTable();
  const int32_t count = f.Count();
  for (int32_t k = 1; k <= count; ++k)
    if (SameName(f.Name(k), name)) return k;
  return 1;
}

std::u16string GetFontName(int32_t n) {
  if (n < 1 || n > FontCount()) n = 1;
  return FontTable().Name(n);
}

void SetAddMissingFonts(const int32_t& value) { T().addMissing = value == 1 ? 1 : 0; }

int32_t GetSubstituteCharset(std::u16string_view name, int32_t charset) {
  char key[160];
  std::snprintf(key, sizeof key, "%s,%d", tirk::platform::Utf16ToUtf8(name).c_str(), static_cast<int>(charset));
  const std::string value = AppGetProfileString("FontSubstitutes", key, "");
  const std::size_t comma = value.find(',');
  if (comma == std::string::npos || comma + 1 >= value.size()) return charset;
  // Only the substitute's character set is taken, never its face.
  int result = 0;
  const char* first = value.data() + comma + 1;
  while (*first == ' ') ++first;
  const auto [end, error] = std::from_chars(first, value.data() + value.size(), result);
  if (error != std::errc() || end == first || result < 0 || result > 255) return charset;
  return result;
}

int32_t FindOrAddFont(std::u16string_view name, int32_t charset, int32_t style, bool ask, int32_t* added) {
  if (added) *added = 0;
  if (const int32_t found = FindTrueType(name); found > 0) return found;
  if (added) *added = 1;
  // A family name may stand for a face the table holds under its full name.
  FontTableServices& f = FontTable();
  const int32_t count = f.Count();
  if (count > kVectorFonts) {
    for (const std::u16string& full : f.InstalledFullNames(name)) {
      bool match = false;
      for (int32_t k = kVectorFonts; k < count && !match; ++k) match = SameName(f.Name(k), full);
      if (!match) continue;
      if (const int32_t found = FindTrueType(full); found > 0) return found;
      break;
    }
  }
  if (T().addMissing != 1) return 1;
  if (!ask) return f.AddTrueType(name, charset, style);
  const int32_t chosen = AskFontMapping(name);
  return chosen >= 1 && chosen <= f.Count() ? chosen : 1;
}

int32_t AskFontMapping(std::u16string_view name) { return g_asker ? g_asker(name) : 1; }

void ReadFontTable(CadFile& file) {
  Tables& t = T();
  const bool newLayout = file.Version() > file.ThirdThreshold();
  struct Entry {
    int32_t n;
    std::u16string name;
    int32_t charset, user, style;
  };
  std::vector<Entry> entries;
  for (int32_t n = file.ReadInt(); n != 0; n = file.ReadInt()) {
    Entry e{n, {}, 0, 0, 0};
    file.ReadCString(e.name, kFileFontNameUnits - 1);
    if (newLayout) {
      e.charset = file.ReadByte();
      e.user = file.ReadByte();
    } else {
      e.charset = file.ReadShort();
    }
    e.style = file.ReadShort();
    // A number the tables have no room for names no font of the drawing.
    if (n >= 1 && n <= kFileFontNumbers) entries.push_back(std::move(e));
  }
  // A number given twice names the font of its last entry: only that one is
  // looked up (and added when missing), in the order of the file, so that
  // the work stays within one lookup per number however long the table.
  std::vector<std::size_t> last(kFileFontNumbers + 1, entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) last[At(entries[i].n)] = i;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (last[At(e.n)] != i) continue;
    const int32_t c = GetSubstituteCharset(e.name, e.charset & 0xFF);
    int32_t added = 0;
    const int32_t font = FindOrAddFont(e.name, c, e.style, false, &added);
    t.nr[At(e.n)] = static_cast<int16_t>(font);
    t.charsets[At(e.n)] = static_cast<uint8_t>(c);
    t.userFlags[At(e.n)] = e.user != 0 || added != 0 ? 1 : 0;
  }
}

void WriteFontTable(CadFile& file) {
  Tables& t = T();
  for (int32_t n = 1; n <= kVectorFonts; ++n) t.nr[At(n)] = static_cast<int16_t>(n);
  FontTableServices& f = FontTable();
  const int32_t count = std::min(f.Count(), kFileFontNumbers);
  if (count <= kVectorFonts) return;
  const int32_t permanent = f.PermanentCount();
  int32_t next = kVectorFonts + 1;
  for (int32_t k = kVectorFonts + 1; k <= count; ++k) {
    if (t.nr[At(k)] == 0) continue;
    if (next == kVectorFonts + 1) file.WriteInt(1);
    t.nr[At(k)] = static_cast<int16_t>(next);
    file.WriteInt(next++);
    file.WriteString(f.Name(k));
    file.WriteByte(f.Charset(k));
    file.WriteByte(k - 1 >= permanent ? 1 : 0);
    file.WriteShort(f.Style(k));
  }
  if (next > kVectorFonts + 1) file.WriteInt(0);
}

FontNumbersByName::FontNumbersByName() {
  Tables& t = T();
  m_saved.assign(t.nr.begin(), t.nr.end());
  FontTableServices& f = FontTable();
  const int32_t count = std::min(f.Count(), kFileFontNumbers);
  std::unordered_map<std::u16string, int32_t> first;
  for (int32_t n = 1; n <= count; ++n) {
    if (n <= kVectorFonts) {
      t.nr[At(n)] = static_cast<int16_t>(n);
      continue;
    }
    std::u16string name = f.Name(n);
    for (char16_t& c : name) c = Fold(c);
    t.nr[At(n)] = static_cast<int16_t>(first.emplace(std::move(name), n).first->second);
  }
}

FontNumbersByName::~FontNumbersByName() { std::copy(m_saved.begin(), m_saved.end(), T().nr.begin()); }

void FONTTABSCHREIB(const int32_t& file, int32_t& error) {
  error = 0;
  if (CadFile* f = CadFileFromHandle(file)) WriteFontTable(*f);
}
