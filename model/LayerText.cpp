#include "model/LayerText.h"

#include <climits>
#include <cwctype>

namespace tirk::model {

namespace {

char16_t FoldUnit(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  // Surrogates stay as they are: they carry no case of their own.
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  // German and other Latin-1 capitals fold whatever locale the program runs under.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 0x20);
  const std::wint_t lower = std::towlower(static_cast<std::wint_t>(c));
  return lower <= 0xFFFF ? static_cast<char16_t>(lower) : c;
}

}  // namespace

std::u16string FoldCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = FoldUnit(c);
  return out;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t x = FoldUnit(a[i]);
    const char16_t y = FoldUnit(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

std::u16string NumberText(int32_t n) {
  // The digits from the last, as std::to_string writes them.
  char16_t digits[12];
  char16_t* at = digits + 12;
  uint32_t v = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  do {
    *--at = static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (n < 0) *--at = u'-';
  return std::u16string(at, digits + 12);
}

bool LeadingNumber(std::u16string_view text, int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  if (i >= text.size() || text[i] < u'0' || text[i] > u'9') return false;
  int64_t v = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    if (v <= static_cast<int64_t>(INT32_MAX) + 1) v = v * 10 + (text[i] - u'0');
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  value = static_cast<int32_t>(v);
  return true;
}

void TrimTrailingWhite(std::u16string& text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == u' ' || (text[n - 1] >= u'\t' && text[n - 1] <= u'\r'))) --n;
  text.resize(n);
}

}  // namespace tirk::model
