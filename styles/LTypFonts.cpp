#include "styles/LTypFonts.h"

#include "graphics/CadFont.h"
#include "store/FontNumbers.h"

#include <vector>

int32_t FontCharset(int32_t font) {
  char16_t name[kCadFontNameUnits] = {};
  uint8_t charset = 0, style = 0;
  if (font < 1 || font > CadFont::GetCount()) return 0;
  CadFontGetInfo(font, name, &charset, &style);
  return charset;
}

int32_t LTypFontByName(const std::u16string& name, int32_t charset, int32_t style) {
  struct Resolved {
    std::u16string name;
    int32_t font;
  };
  static std::vector<Resolved> resolved;
  constexpr std::size_t kMaxResolved = 256;
  if (const int32_t font = CadFontFind(name.c_str(), charset, style); font > 0) return font;
  for (const Resolved& r : resolved)
    if (r.name == name) return r.font;
  // Beyond them a name is the first font, as a font no table knows is kept
  // (and written): a pattern read then is written as it reads back.
  if (resolved.size() >= kMaxResolved) return 1;
  // Once more in any style, then through the drawing fonts' own search,
  // which asks the user for a replacement when the face is nowhere.
  int32_t font = CadFontFind(name.c_str(), charset, 0);
  if (font <= 0) font = FindOrAddFont(name, charset, style, true, nullptr);
  if (font <= 0) font = 1;
  resolved.push_back({name, font});
  return font;
}
