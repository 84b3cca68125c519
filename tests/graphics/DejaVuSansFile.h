#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

// The file of the font DejaVu Sans as fontconfig finds it.
inline std::string DejaVuSansFile() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  FcConfigSubstitute(config, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult r;
  FcPattern* m = FcFontMatch(config, p, &r);
  FcChar8* file = nullptr;
  FcPatternGetString(m, FC_FILE, 0, &file);
  std::string path = reinterpret_cast<const char*>(file);
  FcPatternDestroy(m);
  FcPatternDestroy(p);
  FcConfigDestroy(config);
  return path;
}
