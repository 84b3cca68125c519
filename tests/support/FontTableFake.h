#pragma once

#include "store/FontNumbers.h"

#include <string>
#include <utility>
#include <vector>

// A font table of the nine vector fonts and TrueType faces after them; the
// faces "installed" are those listed, beyond the table's own.
class TableOfFaces final : public FontTableServices {
 public:
  struct Face {
    std::u16string name;
    int32_t charset = 0;
    int32_t style = 0;
  };
  std::vector<Face> faces;  // fonts 10, 11, ...
  int32_t permanent = 9;
  std::vector<std::pair<std::u16string, std::u16string>> installed;  // family, full name

  int32_t Count() override { return 9 + static_cast<int32_t>(faces.size()); }
  int32_t PermanentCount() override { return permanent; }
  std::u16string Name(int32_t n) override {
    if (n <= 9) return u"Vektor " + std::u16string(1, static_cast<char16_t>(u'0' + n));
    return faces[static_cast<std::size_t>(n - 10)].name;
  }
  bool IsTrueType(int32_t n) override { return n >= 10; }
  int32_t Charset(int32_t n) override { return n >= 10 ? faces[static_cast<std::size_t>(n - 10)].charset : 0; }
  int32_t Style(int32_t n) override { return n >= 10 ? faces[static_cast<std::size_t>(n - 10)].style : 0; }
  int32_t AddTrueType(std::u16string_view name, int32_t charset, int32_t style) override {
    faces.push_back({std::u16string(name), charset, style});
    return Count();
  }
  std::vector<std::u16string> InstalledFullNames(std::u16string_view family) override {
    std::vector<std::u16string> names;
    for (const auto& [f, full] : installed)
      if (f == family) names.push_back(full);
    return names;
  }
  int32_t VectorCharset() override { return 0; }
  int32_t CodePageOfCharset(int32_t charset) override { return charset == 204 ? 1251 : 1252; }
};

// While it lives, the drawing files see a font table of the vector fonts and
// the faces given, and every face counts as used by the drawing (the walk
// over the objects' fonts belongs to the graphics layer).
class TrueTypeFontsInUse {
 public:
  explicit TrueTypeFontsInUse(std::vector<std::u16string> names) {
    for (std::u16string& n : names) table.faces.push_back({std::move(n), 0, 34});
    table.permanent = table.Count();
    SetFontTableServices(&table);
    SetObjectTableMarker([](int32_t) {
      for (int32_t n = 10; n <= FontCount(); ++n) MarkFontUsed(n);
    });
  }
  TrueTypeFontsInUse(const TrueTypeFontsInUse&) = delete;
  TrueTypeFontsInUse& operator=(const TrueTypeFontsInUse&) = delete;
  ~TrueTypeFontsInUse() {
    SetObjectTableMarker(nullptr);
    SetFontTableServices(nullptr);
    ResetFontNrTable();
  }
  TableOfFaces table;
};
