#include "app/shell/PrintSettings.h"

#include "app/Settings.h"
#include "platform/codepage.h"

#include <cctype>
#include <charconv>
#include <climits>

namespace {

constexpr std::string_view kSection = "Print";
constexpr std::size_t kFaceWritten = 32;
constexpr std::size_t kFaceRead = 31;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// A number as scanf's "%d" takes it (leading blanks, a sign, digits), then
// the comma right after it; false when either is missing or the number
// does not fit.
bool TakeNumber(std::string_view& s, int32_t& out) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || value < INT32_MIN || value > INT32_MAX) return false;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  if (s.empty() || s.front() != ',') return false;
  s.remove_prefix(1);
  out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

PrintSettings& CurrentPrintSettings() {
  static PrintSettings settings;
  return settings;
}

std::string FormatProfileFont(const PrintFont& font) {
  std::u16string face = font.face.substr(0, kFaceWritten);
  std::string text = std::to_string(font.height) + "," + std::to_string(font.weight) + "," +
                     std::to_string(font.italic) + "," + std::to_string(font.underline) + "," +
                     std::to_string(font.strikeOut) + "," + std::to_string(font.pitchAndFamily) + "," +
                     std::to_string(font.charSet) + "," + tirk::platform::Utf16ToUtf8(face);
  return std::string(Trim(text));
}

bool ParseProfileFont(std::string_view text, PrintFont& font) {
  std::string_view s = Trim(text);
  int32_t v[7] = {};
  for (int32_t& field : v)
    if (!TakeNumber(s, field)) return false;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  if (s.empty()) return false;  // the face name is the eighth field
  PrintFont read;
  read.height = v[0];
  read.weight = v[1];
  read.italic = static_cast<uint8_t>(v[2] & 0xFF);
  read.underline = static_cast<uint8_t>(v[3] & 0xFF);
  read.strikeOut = static_cast<uint8_t>(v[4] & 0xFF);
  read.pitchAndFamily = static_cast<uint8_t>(v[5] & 0xFF);
  read.charSet = static_cast<uint8_t>(v[6] & 0xFF);
  read.face = tirk::platform::Utf8ToUtf16(s).substr(0, kFaceRead);
  font = read;
  return true;
}

int ReadProfileFont(std::string_view key, PrintFont& font) {
  return ParseProfileFont(AppGetProfileString(kSection, key, ""), font) ? 1 : 0;
}

void WriteProfileFont(std::string_view key, const PrintFont& font) {
  AppWriteProfileString(kSection, key, FormatProfileFont(font));
}

void LoadPrintSettings() {
  PrintSettings& s = CurrentPrintSettings();
  s.datum = AppGetProfileInt(kSection, "Datum", 1) != 0 ? 1 : 0;
  s.zeit = AppGetProfileInt(kSection, "Zeit", 0) != 0 ? 1 : 0;
  s.datei = AppGetProfileInt(kSection, "Datei", 1) != 0 ? 1 : 0;
  s.margins.left = AppGetProfileInt(kSection, "Left", 20);
  s.margins.top = AppGetProfileInt(kSection, "Top", 10);
  s.margins.right = AppGetProfileInt(kSection, "Right", 10);
  s.margins.bottom = AppGetProfileInt(kSection, "Bottom", 10);
  if (!ReadProfileFont("Font1", s.font1)) s.font1 = PrintFont{};
  if (!ReadProfileFont("Font2", s.font2)) {
    s.font2 = s.font1;
    s.font2.weight = 700;
  }
}

void SavePrintSettings() {
  const PrintSettings& s = CurrentPrintSettings();
  AppWriteProfileInt(kSection, "Datum", s.datum);
  AppWriteProfileInt(kSection, "Zeit", s.zeit);
  AppWriteProfileInt(kSection, "Datei", s.datei);
  AppWriteProfileInt(kSection, "Left", s.margins.left);
  AppWriteProfileInt(kSection, "Top", s.margins.top);
  AppWriteProfileInt(kSection, "Right", s.margins.right);
  AppWriteProfileInt(kSection, "Bottom", s.margins.bottom);
  WriteProfileFont("Font1", s.font1);
  WriteProfileFont("Font2", s.font2);
}
