#include "graphics/CadFontTT.h"

#include <algorithm>

CadGlyphOutline CadFontOutlineBuffer;

CadFontTT::CadFontTT(const char16_t* faceName, int32_t cs, int32_t pf) {
  for (int i = 0; faceName && i < kCadFontNameUnits - 1 && faceName[i]; ++i) name[i] = faceName[i];
  charset = static_cast<uint8_t>(cs);
  pitchAndFamily = static_cast<uint8_t>(pf);
}

CadFontTT::~CadFontTT() = default;

int32_t CadFontTT::MapChar(int32_t character) { return character; }
int32_t CadFontTT::Select(int32_t) { return 0; }
void CadFontTT::Deselect() {}
int32_t CadFontTT::DrawChars(int32_t, double[][2], uint8_t[], int32_t, int32_t, double* advance) {
  *advance = 0.0;
  return 0;
}
double CadFontTT::CharWidth(int32_t, int32_t) { return 0.0; }
int32_t CadFontTT::GetFaceInfo(int32_t, char16_t faceName[kCadFontNameUnits], uint8_t* cs, uint8_t* pf) {
  std::copy_n(name, kCadFontNameUnits, faceName);
  *cs = charset;
  *pf = pitchAndFamily;
  return 0;
}
double CadFontTT::StyleFactor(int32_t, int32_t) { return 1.0; }

void* CadFontIC() { return nullptr; }
void CadFontCloseIC() {}
void CadFontEnumFaces() {}
bool CadFontGetGlyphOutline(unsigned, int) { return false; }
