#pragma once

#include <wx/string.h>

#include <cwctype>
#include <string>
#include <string_view>

// The one place where kernel texts (UTF-16, store/KernelText.h) meet the
// class library's strings. wxString keeps wchar_t, 32 bits wide here: a
// surrogate pair becomes one character and is split again on the way back;
// a lone surrogate keeps its value as one character. So every UTF-16 text,
// characters outside the Basic Multilingual Plane included, comes back unit
// for unit. Header only: the GUI layer includes it, the core libraries do
// not link wxBase.

inline wxString WxFromU16(std::u16string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if constexpr (sizeof(wchar_t) >= 4) {
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        wide.push_back(static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
        ++i;
        continue;
      }
    }
    wide.push_back(static_cast<wchar_t>(c));
  }
  return wxString(wide.data(), wide.size());
}

inline std::u16string WxToU16(const wxString& text) {
  const std::wstring wide = text.ToStdWstring();
  std::u16string units;
  units.reserve(wide.size());
  for (const wchar_t w : wide) {
    const auto c = static_cast<char32_t>(w);
    if (c >= 0x10000 && c <= 0x10FFFF) {
      units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(c));
    }
  }
  return units;
}

// The text without the white space at its start and end (a typed name).
inline std::u16string WxToU16Trimmed(const wxString& text) {
  std::u16string s = WxToU16(text);
  while (!s.empty() && std::iswspace(s.back())) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && std::iswspace(s[start])) ++start;
  return s.substr(start);
}
