#include "platform/codepage.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cwctype>
#include <iconv.h>
#include <locale.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include <wctype.h>

namespace tirk::platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

std::string IconvName(int codePage) { return "CP" + std::to_string(codePage); }

struct IconvHandle {
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  IconvHandle(const std::string& to, const std::string& from) : cd(iconv_open(to.c_str(), from.c_str())) {}
  ~IconvHandle() {
    if (ok()) iconv_close(cd);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

// One code page, converted by table when it is single-byte.
struct CodePage {
  bool known = false;
  bool singleByte = false;
  std::array<char16_t, 256> toUnicode{};
  std::vector<int16_t> fromUnicode;  // 65536 entries, -1: not in the code page
};

// Converts one byte with iconv; no value when the byte does not complete a character.
std::optional<char16_t> ConvertByte(IconvHandle& h, unsigned char byte, bool& incomplete) {
  iconv(h.cd, nullptr, nullptr, nullptr, nullptr);
  char in = static_cast<char>(byte);
  char out[8];
  char* pin = &in;
  char* pout = out;
  size_t inLeft = 1, outLeft = sizeof out;
  incomplete = false;
  if (iconv(h.cd, &pin, &inLeft, &pout, &outLeft) == static_cast<size_t>(-1)) {
    incomplete = errno == EINVAL;
    return std::nullopt;
  }
  if (sizeof out - outLeft != 2) return std::nullopt;
  return static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
}

CodePage Load(int codePage) {
  CodePage cp;
  IconvHandle h("UTF-16LE", IconvName(codePage));
  if (!h.ok()) return cp;
  cp.known = true;
  cp.singleByte = true;
  for (int b = 0; b < 256; ++b) {
    bool incomplete = false;
    std::optional<char16_t> c = ConvertByte(h, static_cast<unsigned char>(b), incomplete);
    if (incomplete) {
      cp.singleByte = false;
      break;
    }
    // Bytes left undefined by the code page keep their value.
    cp.toUnicode[static_cast<std::size_t>(b)] = c ? *c : static_cast<char16_t>(b);
  }
  if (cp.singleByte) {
    cp.fromUnicode.assign(65536, -1);
    for (int b = 255; b >= 0; --b) cp.fromUnicode[cp.toUnicode[static_cast<std::size_t>(b)]] = static_cast<int16_t>(b);
  }
  return cp;
}

const CodePage& Get(int codePage) {
  // Tables are made once per code page and never change afterwards.
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<CodePage>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = cache[codePage];
  if (!slot) slot = std::make_unique<CodePage>(Load(codePage));
  return *slot;
}

std::u16string MultiByteToUtf16(std::string_view bytes, int codePage) {
  IconvHandle h("UTF-16LE", IconvName(codePage));
  std::u16string result;
  result.reserve(bytes.size());
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char buf[4096];
  while (inLeft > 0) {
    char* out = buf;
    size_t outLeft = sizeof buf;
    size_t r = iconv(h.cd, &in, &inLeft, &out, &outLeft);
    int err = errno;
    for (char* p = buf; p + 1 < out; p += 2)
      result += static_cast<char16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
    if (r == static_cast<size_t>(-1) && err != E2BIG) {
      // Invalid or cut sequence: one replacement character, then go on after the byte.
      result += kReplacement;
      ++in;
      --inLeft;
      iconv(h.cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return result;
}

std::string Utf16ToMultiByte(std::u16string_view text, int codePage) {
  IconvHandle h(IconvName(codePage), "UTF-16LE");
  std::string result;
  // Character by character, so that one that cannot be held becomes '?'.
  for (std::size_t i = 0; i < text.size(); ++i) {
    char in[4];
    std::size_t units = 1;
    if (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) units = 2;
    for (std::size_t u = 0; u < units; ++u) {
      in[2 * u] = static_cast<char>(text[i + u] & 0xFF);
      in[2 * u + 1] = static_cast<char>(text[i + u] >> 8);
    }
    char out[16];
    char* pin = in;
    char* pout = out;
    size_t inLeft = 2 * units, outLeft = sizeof out;
    if (iconv(h.cd, &pin, &inLeft, &pout, &outLeft) == static_cast<size_t>(-1)) {
      result += '?';
      iconv(h.cd, nullptr, nullptr, nullptr, nullptr);
    } else {
      result.append(out, pout);
    }
    i += units - 1;
  }
  return result;
}

}  // namespace

int ResolveCodePage(int codePage) {
  if (codePage == 0) return kAnsiCodePage;
  if (codePage == 1) return kOemCodePage;
  return codePage;
}

bool IsKnownCodePage(int codePage) { return Get(ResolveCodePage(codePage)).known; }

std::u16string BytesToUtf16(std::string_view bytes, int codePage) {
  int number = ResolveCodePage(codePage);
  if (!Get(number).known) number = kAnsiCodePage;
  const CodePage& cp = Get(number);
  if (!cp.singleByte) return MultiByteToUtf16(bytes, number);
  std::u16string result(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) result[i] = cp.toUnicode[static_cast<unsigned char>(bytes[i])];
  return result;
}

std::string Utf16ToBytes(std::u16string_view text, int codePage) {
  int number = ResolveCodePage(codePage);
  if (!Get(number).known) number = kAnsiCodePage;
  const CodePage& cp = Get(number);
  if (!cp.singleByte) return Utf16ToMultiByte(text, number);
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A surrogate pair is one character: one '?'.
    if (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      result += '?';
      ++i;
      continue;
    }
    int16_t b = cp.fromUnicode[text[i]];
    result += b < 0 ? '?' : static_cast<char>(b);
  }
  return result;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = kReplacement;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string Utf16ToUpper(std::u16string_view text) {
  // The character classes of C.UTF-8 hold the whole case mapping; the
  // program's own locale stays "C" for numbers.
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  std::u16string out(text);
  for (char16_t& c : out)
    if (c < 0xD800 || c > 0xDFFF)
      c = static_cast<char16_t>(unicode ? towupper_l(c, unicode) : std::towupper(c));
  return out;
}

std::string Utf8ToUpper(std::string_view text) { return Utf16ToUtf8(Utf16ToUpper(Utf8ToUtf16(text))); }

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    uint32_t c;
    std::size_t len;
    if (b < 0x80) {
      c = b;
      len = 1;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      len = 4;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    bool ok = i + len <= text.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(text[i + k]);
      if ((cb & 0xC0) != 0x80) ok = false;
      else c = (c << 6) | (cb & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
      out += kReplacement;
      ++i;
      continue;
    }
    i += len;
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace tirk::platform
