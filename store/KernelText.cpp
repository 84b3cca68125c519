#include "store/KernelText.h"

#include "app/NumberFormat.h"
#include "platform/codepage.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The words of a kernel text (without the count word).
std::vector<int32_t> TextWords(int32_t handle) {
  std::vector<int32_t> words;
  if (handle <= 0) return words;
  int32_t dummy = 0;
  int32_t count = 0;
  MEMGETI(handle, &dummy, 0, count);
  if (count <= 0) return words;
  words.resize(static_cast<std::size_t>(count));
  MEMGETI(handle, words.data(), count, count);
  return words;
}

// All 2c units of a kernel text, padding included.
std::u16string TextUnits(int32_t handle) {
  const std::vector<int32_t> words = TextWords(handle);
  std::u16string units(words.size() * 2, u' ');
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto w = static_cast<uint32_t>(words[i]);
    units[2 * i] = static_cast<char16_t>(w & 0xFFFFu);
    units[2 * i + 1] = static_cast<char16_t>(w >> 16);
  }
  return units;
}

// Cuts units to at most max units; a surrogate pair that the cut would split
// goes whole, so a cut never leaves half a character.
void CutUnits(std::u16string& units, std::size_t max) {
  if (units.size() <= max) return;
  std::size_t keep = max;
  if (keep > 0 && IsHighSurrogate(units[keep - 1]) && IsLowSurrogate(units[keep])) --keep;
  units.resize(keep);
}

void TrimTrailing(std::u16string& units) { TrimBlanks(units, kTrimTrailing); }

void EndAtNul(std::u16string& units) {
  const std::size_t nul = units.find(u'\0');
  if (nul != std::u16string::npos) units.resize(nul);
}

// The caller made sure that units fit with the terminator.
int CopyOut(const std::u16string& units, char16_t* buffer) {
  std::copy(units.begin(), units.end(), buffer);
  buffer[units.size()] = u'\0';
  return static_cast<int>(units.size());
}

}  // namespace

void MemPutWString(int32_t& handle, std::u16string_view text) {
  handle = 0;
  if (text.empty()) return;
  const std::size_t n = text.size();
  const std::size_t c = (n + 1) / 2;
  // Beyond what a counted array can hold the text is cut, not wrapped.
  const std::size_t maxWords = static_cast<std::size_t>(INT32_MAX - 1);
  const std::size_t words = std::min(c, maxWords);
  std::vector<int32_t> data(words, 0);
  for (std::size_t i = 0; i < words; ++i) {
    const char16_t lo = text[2 * i];
    const char16_t hi = 2 * i + 1 < n ? text[2 * i + 1] : u' ';
    data[i] = static_cast<int32_t>(static_cast<uint32_t>(lo) | (static_cast<uint32_t>(hi) << 16));
  }
  // MEMPUTI writes a block back at once when it lies in the spilled part.
  MEMPUTI(handle, data.data(), static_cast<int32_t>(words));
}

int MemGetWString(int32_t handle, char16_t* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  buffer[0] = u'\0';
  if (handle <= 0) return 0;
  std::u16string units = TextUnits(handle);
  CutUnits(units, static_cast<std::size_t>(capacity - 1));
  TrimTrailing(units);
  return CopyOut(units, buffer);
}

int MemGetCString(int32_t handle, std::u16string& text) {
  text.clear();
  if (handle < 1) return 0;
  text = TextUnits(handle);
  EndAtNul(text);
  TrimTrailing(text);
  return static_cast<int>(text.size());
}

std::u16string MemGetString(int32_t handle) {
  std::u16string text;
  MemGetCString(handle, text);
  return text;
}

void MemFreeString(int32_t& handle) {
  MEMLOESI(handle);
  handle = 0;
}

int32_t MemCopyString(int32_t handle) { return MEMCOPYI(handle); }

int32_t MEMCOPYTEXT(const int32_t& handle) {
  const int32_t h = handle;
  return MemCopyString(h);
}

void ReadKernelText(CadFile& file, int32_t& handle) {
  handle = -1;
  try {
    const int32_t n = file.ReadInt();
    if (n == 0) {
      handle = 0;
      return;
    }
    if (n < 0) return;
    // Texts longer than the writer's 1023 characters are taken whole: the
    // count was checked against the bytes left, so nothing is cut or lost.
    std::u16string text;
    file.ReadFixString(text, n);
    int32_t h = 0;
    MemPutWString(h, text);
    handle = h;
  } catch (const BinFile::Error&) {
    handle = -1;
  }
}

void CADREADTEXT(const int32_t& file, int32_t& handle) {
  CadFile* stream = CadFileFromHandle(file);
  if (!stream) {
    handle = -1;
    return;
  }
  ReadKernelText(*stream, handle);
}

int32_t CADWRITETEXT(const int32_t& file, const int32_t& text) {
  try {
    CadFile* stream = CadFileFromHandle(file);
    if (!stream) return -1;
    std::u16string units = TextUnits(text);
    CutUnits(units, kKernelTextFileChars);
    EndAtNul(units);
    TrimTrailing(units);
    const auto n = static_cast<int32_t>(units.size());
    stream->WriteInt(n);
    if (n > 0) stream->WriteWChars(units.data(), n);
    return 0;
  } catch (...) {
    return -1;
  }
}

void CADWRITETEXT2(const int32_t& file, const int32_t& text, int32_t& err) { err = CADWRITETEXT(file, text); }

int FStrToWide(const char* chars, int length, char16_t* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  buffer[0] = u'\0';
  if (!chars || length <= 0) return 0;
  std::u16string text = tirk::platform::BytesToUtf16(std::string_view(chars, static_cast<std::size_t>(length)), 0);
  CutUnits(text, static_cast<std::size_t>(capacity - 1));
  TrimTrailing(text);
  return CopyOut(text, buffer);
}

void FSTRTOW(const char* chars, int32_t charsLen, char16_t* buffer, const int32_t& capacity) {
  FStrToWide(chars, charsLen, buffer, capacity);
}

void WideToFStr(std::u16string_view text, char* chars, int length) {
  if (!chars || length <= 0) return;
  std::u16string_view used = text.substr(0, std::min(text.size(), text.find(u'\0')));
  const std::string bytes = tirk::platform::Utf16ToBytes(used, 0);
  const std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(length));
  std::memcpy(chars, bytes.data(), n);
  std::memset(chars + n, ' ', static_cast<std::size_t>(length) - n);
}

void UNDERSCORETOBLANK(char16_t* text, const int32_t& n) {
  if (!text) return;
  for (int32_t i = 0; i < n; ++i)
    if (text[i] == u'_') text[i] = u' ';
}
