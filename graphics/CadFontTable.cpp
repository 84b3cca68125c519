#include "graphics/CadFontTable.h"

#include "graphics/CadFont.h"
#include "platform/codepage.h"

#include <fontconfig/fontconfig.h>

#include <string>
#include <unordered_map>

namespace {

struct FaceInfo {
  char16_t name[kCadFontNameUnits] = {};
  uint8_t charset = 0;
  uint8_t pitchAndFamily = 0;
  int32_t answer = 0;
};

FaceInfo Info(int32_t font) {
  FaceInfo i;
  i.answer = CadFontGetInfo(font, i.name, &i.charset, &i.pitchAndFamily);
  return i;
}

bool InTable(int32_t font) { return font >= 1 && font <= CadFont::GetCount(); }

std::u16string Folded(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = CadFontFoldCase(c);
  return folded;
}

}  // namespace

int32_t CadFontTableServices::Count() { return CadFont::GetCount(); }

int32_t CadFontTableServices::PermanentCount() { return CadFontPermanentCount(); }

std::u16string CadFontTableServices::Name(int32_t font) {
  if (!InTable(font)) return {};
  return std::u16string(CadFontAt(font)->name);
}

bool CadFontTableServices::IsTrueType(int32_t font) { return InTable(font) && Info(font).answer == 0; }

int32_t CadFontTableServices::Charset(int32_t font) { return InTable(font) ? Info(font).charset : 0; }

int32_t CadFontTableServices::Style(int32_t font) { return InTable(font) ? Info(font).pitchAndFamily : 0; }

int32_t CadFontTableServices::AddTrueType(std::u16string_view name, int32_t charset, int32_t style) {
  const std::u16string face(name.substr(0, kCadFontNameUnits - 1));
  return CadFontAddTrueType(face.c_str(), charset, style);
}

std::vector<std::u16string> CadFontTableServices::InstalledFullNames(std::u16string_view family) {
  // The installed faces are listed once: a drawing's font table asks for
  // every face it names.
  static const std::unordered_map<std::u16string, std::vector<std::u16string>> byFamily = [] {
    std::unordered_map<std::u16string, std::vector<std::u16string>> names;
    FcConfig* config = FcConfigGetCurrent();
    if (!config) return names;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_FONTFORMAT, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!set) return names;
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* format = nullptr;
      FcChar8* full = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch || !format) continue;
      const std::string f(reinterpret_cast<const char*>(format));
      if (f != "TrueType" && f != "CFF") continue;
      if (FcPatternGetString(set->fonts[i], FC_FULLNAME, 0, &full) != FcResultMatch || !full) continue;
      const std::u16string fullName = tirk::platform::Utf8ToUtf16(reinterpret_cast<const char*>(full));
      FcChar8* name = nullptr;
      for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &name) == FcResultMatch && name; ++k)
        names[Folded(tirk::platform::Utf8ToUtf16(reinterpret_cast<const char*>(name)))].push_back(fullName);
    }
    FcFontSetDestroy(set);
    return names;
  }();
  const auto it = byFamily.find(Folded(family));
  return it == byFamily.end() ? std::vector<std::u16string>{} : it->second;
}

int32_t CadFontTableServices::VectorCharset() { return InTable(1) ? CadFontAt(1)->charset : 0; }

int32_t CadFontTableServices::CodePageOfCharset(int32_t charset) { return CadFontCharsetToCodePage(charset); }

void InstallCadFontTable() {
  static CadFontTableServices services;
  SetFontTableServices(&services);
}

void RemoveCadFontTable() { SetFontTableServices(nullptr); }
