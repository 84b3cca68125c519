#include "app/TextConv.h"

#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using tirk::platform::BytesToUtf16;
using tirk::platform::Utf16ToBytes;

constexpr std::size_t kAnsiBufferBytes = 1024;

int g_textCodePage = 0;

std::size_t Length(const char16_t* text) {
  std::size_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

int Convert(const char* bytes, int count, char16_t* buffer, int capacity, int codePage) {
  if (!bytes || capacity < 0) return 0;
  std::string_view in = count < 0 ? std::string_view(bytes, std::strlen(bytes) + 1) : std::string_view(bytes, static_cast<std::size_t>(count));
  std::u16string wide = BytesToUtf16(in, codePage);
  const std::size_t n = std::min(wide.size(), static_cast<std::size_t>(capacity));
  if (buffer) std::copy_n(wide.data(), n, buffer);
  return static_cast<int>(n);
}

// Whole characters only, so a cut never leaves half a multi-byte character.
void ToAnsiBuffer(const char16_t* text, char* buffer) {
  const std::u16string_view wide(text ? text : u"", Length(text));
  std::string out = Utf16ToBytes(wide, 0);
  if (out.size() > kAnsiBufferBytes - 1) out.resize(kAnsiBufferBytes - 1);
  std::memcpy(buffer, out.data(), out.size());
  buffer[out.size()] = '\0';
}

}  // namespace

int MbToWide(const char* bytes, int count, char16_t* buffer, int capacity, int codePage) {
  return Convert(bytes, count, buffer, capacity, codePage);
}

int MbToWideAcp(const char* bytes, int count, char16_t* buffer, int capacity) {
  return Convert(bytes, count, buffer, capacity, 0);
}

void SetTextCodePage(int codePage) { g_textCodePage = codePage; }
int GetTextCodePage() { return g_textCodePage; }

int TextBytesToWide(const char* bytes, int count, char16_t* buffer, int capacity) {
  const int n = Convert(bytes, count, buffer, capacity, g_textCodePage);
  if (buffer && tirk::platform::ResolveCodePage(g_textCodePage) == 1250)
    std::replace(buffer, buffer + n, u'\u00DD', u'\u00F8');
  return n;
}

const char* WideToAnsi(const char16_t* text) {
  static char buffer[kAnsiBufferBytes];
  ToAnsiBuffer(text, buffer);
  return buffer;
}

const char* WideToAnsiRing(const char16_t* text) {
  static std::array<std::array<char, kAnsiBufferBytes>, 5> ring;
  static std::size_t next = 0;
  char* buffer = ring[next].data();
  next = (next + 1) % ring.size();
  ToAnsiBuffer(text, buffer);
  return buffer;
}

int FPutAnsi(std::FILE* file, const char16_t* text) { return std::fprintf(file, "%s", WideToAnsi(text)); }

int ReadAnsiLine(std::FILE* file, std::u16string& text) {
  // One line of at most 1024 bytes; the rest of a longer line is dropped.
  if (!file) return 0;
  std::string line;
  int c = std::fgetc(file);
  if (c == EOF) return 0;
  while (c != EOF && c != '\n' && c != '\r') {
    if (line.size() < kAnsiBufferBytes - 1) line += static_cast<char>(c);
    c = std::fgetc(file);
  }
  if (c == '\r') {
    c = std::fgetc(file);
    if (c != '\n' && c != EOF) std::ungetc(c, file);
  }
  line.resize(std::strlen(line.c_str()));
  text = BytesToUtf16(line, 0);
  return 1;
}

const std::u16string& TempCString(const char16_t* text) {
  static std::u16string value;
  value.assign(text ? text : u"");
  return value;
}

int StripMarkChars(std::u16string& text) {
  std::erase_if(text, [](char16_t c) { return c == u'\u0001' || c == u'\u0003'; });
  return static_cast<int>(text.size());
}

void WcsNCopyPad(char16_t* destination, const char16_t* source, int count) {
  int i = 0;
  for (; i < count && source && source[i]; ++i) destination[i] = source[i];
  for (; i < count; ++i) destination[i] = u'\0';
}

int ParseDoubleText(std::u16string& text, double& value) {
  std::u16string cleaned;
  for (char16_t c : text) {
    if (c == u' ') continue;
    cleaned += c == u',' ? u'.' : c;
  }
  text = cleaned;
  if (cleaned.empty()) {
    value = 0.0;
    return 1;
  }
  // Numbers are ASCII; anything else ends the number as "%lf" would.
  std::string narrow;
  for (char16_t c : cleaned) {
    if (c >= 0x80 || c == 0) break;
    narrow += static_cast<char>(c);
  }
  char* end = nullptr;
  const double v = std::strtod(narrow.c_str(), &end);
  if (end == narrow.c_str() || !std::isfinite(v)) return 0;
  value = v;
  return 1;
}
