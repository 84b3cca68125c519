#pragma once

#include <cstddef>
#include <string>

// The build-time writers of the shipped data files read their sources as
// UTF-8 and keep texts as UTF-16 units: one- and two-byte sequences (ASCII
// and the Latin-1 letters the files use); anything longer becomes '?'.
inline std::u16string FromUtf8(const std::string& s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      out.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F)));
      i += 2;
    } else {
      out.push_back(u'?');
      ++i;
    }
  }
  return out;
}
