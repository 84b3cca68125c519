#pragma once

// Reads font files as the program does and draws every character of them.
// Shared by the fuzzers and by the unit test that replays what they found:
// a damaged file ends in the loader's error code or in fonts whose glyphs
// are finite, never in a crash, a hang or a read past the glyph data.

#include "graphics/CadFont.h"
#include "graphics/CadFont2D.h"
#include "graphics/CadFontTT.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace fontdriver {

// The codes every font is asked for: ASCII, Latin-1, and a few beyond
// (the euro sign, a symbol face's private area, a code above the BMP's low half).
inline std::vector<int32_t> Codes() {
  std::vector<int32_t> codes;
  for (int32_t c = 0; c < 256; ++c) codes.push_back(c);
  for (int32_t c : {0x20AC, 0x0152, 0xF041, 0xFFFF, 0x1F600}) codes.push_back(c);
  return codes;
}

inline bool Finite(double v) { return std::isfinite(v); }

// Draws every code of the current font, proportional and at fixed pitch;
// false when a point or an advance is not a finite number.
inline bool DrawAll(const std::vector<int32_t>& codes) {
  static double points[1000][2];
  static uint8_t kinds[1000];
  bool ok = true;
  for (int32_t c : codes)
    for (int32_t proportional : {0, 1}) {
      double advance = 0.0;
      const int32_t n = CadFontDrawChars(c, points, kinds, 1000, proportional, &advance);
      ok = ok && n >= 0 && n <= 1000 && Finite(advance) && Finite(CadFontCharWidth(c, proportional));
      for (int32_t i = 0; i < n; ++i) ok = ok && Finite(points[i][0]) && Finite(points[i][1]) && kinds[i] <= 4;
    }
  double a = 0, d = 0, l = 0, w = 0;
  CadFontMetrics(&a, &d, &l, &w);
  return ok;
}

// The font file: the loader's code (0 or 109..112); every font it loads is
// drawn. ok turns false when a glyph comes out broken.
inline int32_t DriveCadFontFile(const std::string& path, bool& ok) {
  CadFontShutdown();
  const int32_t code = CadFontLoadFile(path);
  ok = code == 0 || (code >= kCadFontErrRead && code <= kCadFontErrCount);
  ok = ok && CadFont::GetCount() <= kCadFontVectorCount && (code == 0 || CadFont::GetCount() == 0);
  static const std::vector<int32_t> codes = Codes();
  for (int32_t n = 1; n <= CadFont::GetCount(); ++n) {
    CadFontSelect(n, 0);
    ok = DrawAll(codes) && ok;
    char16_t name[kCadFontNameUnits];
    uint8_t charset = 0, pitch = 0;
    ok = CadFontGetInfo(n, name, &charset, &pitch) == n && name[kCadFontNameUnits - 1] == 0 && ok;
    CadFontDeselect();
  }
  CadFontShutdown();
  return code;
}

// A TrueType face whose file is given rather than looked up by name.
class PinnedFace : public CadFontTT {
 public:
  PinnedFace(const std::string& path, int32_t charset) : CadFontTT(u"Pinned", charset, 0) {
    for (FaceFile& f : files_) f = FaceFile{path, 0, true, "", false};
  }
};

// Receives glyph polygons (CadFontGlyphToPolygon) and checks their points.
struct PolygonCheck {
  bool ok = true;
  int open = 0;
  void BeginPolygon() { ++open; }
  void EndContour() {}
  void AddPolygonPoint(const double* p) { ok = ok && Finite(p[0]) && Finite(p[1]); }
  void AddPolygonBezier(const double* a, const double* b, const double* c) {
    for (const double* p : {a, b, c}) AddPolygonPoint(p);
  }
  void FillPolygon(int) { --open; }
};

// A face file of the system: in each character-set role and style it is
// measured, selected and every code drawn as points and as a polygon.
inline bool DriveTrueType(const std::string& path) {
  // Codes that reach the glyphs of small faces; every other code takes the
  // same road to the missing glyph.
  static const std::vector<int32_t> codes = {0,    9,    32,   48,   49,   65,     79,     88,    97,
                                             120,  127,  128,  0xA0, 0xC4, 0xDF,   0xE4,   0xFF,  0x100,
                                             0x152, 0x20AC, 0xF020, 0xF041, 0xFFFD, 0xFFFF, 0x1F600};
  bool ok = true;
  for (int32_t charset : {0, 2, 255}) {
    PinnedFace face(path, charset);
    for (int32_t style : {0, kCadFontBold | kCadFontItalic}) {
      ok = Finite(face.StyleFactor(style, 2)) && ok;
      if (!face.Select(style)) continue;
      static double points[1000][2];
      static uint8_t kinds[1000];
      for (int32_t c : codes)
        for (int32_t proportional : {0, 1}) {
          double advance = 0.0;
          const int32_t n = face.DrawChars(c, points, kinds, 1000, proportional, &advance);
          ok = ok && n >= 0 && n <= 1000 && Finite(advance) && Finite(face.CharWidth(c, proportional));
          for (int32_t i = 0; i < n; ++i) ok = ok && Finite(points[i][0]) && Finite(points[i][1]);
        }
      PolygonCheck polygon;
      for (int32_t c : codes)
        for (int unhinted : {0, 1}) CadFontGlyphToPolygon(&polygon, static_cast<unsigned>(c), unhinted);
      ok = ok && polygon.ok && polygon.open == 0;
      face.Deselect();
    }
  }
  // Every face opened goes, so the next file under the same name is read anew.
  CadFontCloseIC();
  return ok;
}

}  // namespace fontdriver
