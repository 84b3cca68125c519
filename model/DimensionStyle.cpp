#include "model/DimensionStyle.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_text.h"
#include "model/AObj.h"
#include "platform/codepage.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"
#include "store/MemMem.h"

namespace {

void LoadWords(int32_t handle, int32_t* words, int32_t max) {
  if (handle <= 0) return;
  int32_t n = 0;
  MEMGETI(handle, words, max, n);
}

void DumpPen(VisitorDump& visitor, int32_t colour) {
  if (const auto dumpPen = Ao::GetVisitorBridge().dumpPen) {
    auto pen = static_cast<int16_t>(colour);
    dumpPen(visitor, pen);
  }
}

int16_t Low(int32_t w) { return static_cast<int16_t>(w & 0xFFFF); }
int16_t High(int32_t w) { return static_cast<int16_t>(static_cast<uint32_t>(w) >> 16); }

void DumpFont(VisitorDump& visitor, int16_t font) {
  if (const auto dumpFont = Ao::GetVisitorBridge().dumpFont) dumpFont(visitor, font);
}

// Where a block of the kind (told by its length) keeps its font number:
// the word and whether it is the high half.
struct FontSlot {
  int32_t word;
  bool high;
};
FontSlot FontSlotOf(int32_t words) {
  if (words == BemParHK::kWords) return {8, true};
  if (words == BemParWK::kWords) return {7, true};
  return {11, false};
}

int32_t SlotFont(const int32_t* w, FontSlot slot) {
  return slot.high ? static_cast<int32_t>(static_cast<uint32_t>(w[slot.word]) >> 16) : w[slot.word] & 0xFFFF;
}

void SetSlotFont(int32_t* w, FontSlot slot, int32_t font) {
  const uint32_t f = static_cast<uint32_t>(font) & 0xFFFF;
  const uint32_t old = static_cast<uint32_t>(w[slot.word]);
  w[slot.word] = static_cast<int32_t>(slot.high ? (old & 0xFFFF) | (f << 16) : (old & 0xFFFF0000u) | f);
}

}  // namespace

void BemPar::Load(const int32_t& handle) { LoadWords(handle, words, kBuffer); }
void BemParHK::Load(const int32_t& handle) { LoadWords(handle, words, kWords); }
void BemParWK::Load(const int32_t& handle) { LoadWords(handle, words, kWords); }

void BemPar::Dump(VisitorDump& visitor) const {
  DumpFont(visitor, Font());
  DumpPen(visitor, Low(words[10]));
  DumpPen(visitor, High(words[10]));
  DumpPen(visitor, High(words[11]));
}

void BemParHK::Dump(VisitorDump& visitor) const {
  DumpFont(visitor, Font());
  DumpPen(visitor, Low(words[8]));
  DumpPen(visitor, Low(words[13]));
  DumpPen(visitor, High(words[13]));
}

void BemParWK::Dump(VisitorDump& visitor) const {
  DumpFont(visitor, Font());
  DumpPen(visitor, Low(words[7]));
  DumpPen(visitor, Low(words[12]));
  DumpPen(visitor, High(words[12]));
}

int32_t WriteStyleBlock(CadFile& file, int32_t handle, int32_t words) {
  std::vector<int32_t> w(static_cast<std::size_t>(words), 0);
  LoadWords(handle, w.data(), words);
  const FontSlot slot = FontSlotOf(words);
  SetSlotFont(w.data(), slot, MapFontNr(SlotFont(w.data(), slot)));
  try {
    file.WriteInt(words);
    file.WriteInts(w.data(), words);
  } catch (const BinFile::Error&) {
    return -1;
  }
  return 0;
}

int32_t ReadStyleBlock(CadFile& file, int32_t minWords, int32_t words) {
  const int32_t n = file.ReadInt();
  if (n < minWords || n > words) return -1;
  std::vector<int32_t> w(static_cast<std::size_t>(words), 0);
  file.ReadInts(w.data(), n);
  if (words == BemParWK::kWords && n < words) {
    // Older angle layouts kept the pens and the font as bytes of one word.
    int32_t counted[BemParWK::kWords + 1] = {};
    std::copy(w.begin(), w.end(), counted + 1);
    WidenAngleParams(counted, n);
    std::copy(counted + 1, counted + 1 + words, w.begin());
  } else if ((words == BemPar::kWords || words == BemParHK::kWords) && n < words) {
    // Older chain and height-mark layouts are brought to today's.
    int32_t counted[BemPar::kWords + 2] = {};
    std::copy(w.begin(), w.end(), counted + 1);
    if (words == BemPar::kWords)
      WidenChainParams(counted, n);
    else
      HKPARKONV(counted, n);
    std::copy(counted + 1, counted + 1 + words, w.begin());
  }
  const FontSlot slot = FontSlotOf(words);
  SetSlotFont(w.data(), slot, MapFontNrCp(SlotFont(w.data(), slot)));
  int32_t handle = 0;
  MEMPUTI(handle, w.data(), words);
  return handle;
}

void SkipIntArray(CadFile& file) {
  const int32_t n = file.ReadInt();
  if (n <= 0) return;
  file.CheckCount(n, 4);
  for (int32_t i = 0; i < n; ++i) file.ReadInt();
}

namespace {

uint32_t ByteOf(int32_t word, int k) { return (static_cast<uint32_t>(word) >> (8 * k)) & 0xFFu; }
int32_t WithByte(int32_t word, int k, uint32_t value) {
  const uint32_t mask = 0xFFu << (8 * k);
  return static_cast<int32_t>((static_cast<uint32_t>(word) & ~mask) | ((value & 0xFFu) << (8 * k)));
}
int32_t Halves(uint32_t low, uint32_t high) { return static_cast<int32_t>((low & 0xFFFFu) | (high << 16)); }

// Chain style words (numbered from 1) that the widening touches.
constexpr int32_t kFlags = 2, kAttributes = 11, kFonts = 12, kDistance = 16, kSize = 17, kSecondSize = 18,
                  kThirdSize = 19, kTextForm = 20, kVertical = 21, kHalfSize = 22, kScale = 23, kPrefix = 29;
constexpr int32_t kParDimDistance = 345, kParDimScale = 339;

}  // namespace

void WidenChainParams(int32_t* p, int32_t count) {
  if (count <= 28) {
    for (int32_t i = 30; i >= 12; --i) p[i + 1] = p[i];
    const int32_t a = p[kAttributes];
    const uint32_t font = (static_cast<uint32_t>(a) & (1u << 23)) != 0 ? 1u : ByteOf(a, 2);
    p[kFonts] = Halves(font, ByteOf(a, 3));
    p[kAttributes] = static_cast<int32_t>(static_cast<uint32_t>(a) & 0xFFFFu);
    if (count == 16) {
      p[kFlags] = WithByte(p[kFlags], 3, 1);
      p[kSecondSize] = p[kSize];
    }
    if (count == 16 || count == 17) {
      p[kThirdSize] = 0;
      p[kTextForm] = WithByte(WithByte(WithByte(p[kTextForm], 0, 1), 1, 1), 2, 0);
    }
    if (count == 16 || count == 17 || count == 19) {
      const float half = ParamReal(p, kSize) / 2;
      SetParamReal(p, kSize, half);
      SetParamReal(p, kHalfSize, half);
      SetParamReal(p, kScale,
                   static_cast<float>(Services().GETPAR(kParDimDistance) * Services().GETPAR(kParDimScale) / 10000.0));
      p[24] = p[25] = 0;
      p[kTextForm] = WithByte(p[kTextForm], 3, 2);
      p[kVertical] = 0;
      for (int32_t i = 26; i <= 28; ++i) p[i] = p[kDistance];
      p[kPrefix] = p[kPrefix + 1] = Halves(u' ', u' ');
    }
  } else if (count == 29) {
    std::string bytes;
    for (int k = 0; k < 4; ++k) bytes += static_cast<char>(ByteOf(p[kPrefix], k));
    const std::u16string wide = tirk::platform::BytesToUtf16(bytes, 1252);
    char16_t units[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < wide.size() && i < 4; ++i) units[i] = wide[i];
    p[kPrefix] = Halves(units[0], units[1]);
    p[kPrefix + 1] = Halves(units[2], units[3]);
  }
  if ((static_cast<uint32_t>(p[kFonts]) >> 16) == 0) p[kFonts] = Halves(static_cast<uint32_t>(p[kFonts]), ByteOf(p[kAttributes], 0));
}

void BEMPARKONV(int32_t& handle, const int32_t& count) {
  int32_t p[kChainParamWords + 2] = {};
  if (handle > 0) {
    int32_t n = 0;
    MEMGETI(handle, p + 1, kChainParamWords, n);
  }
  WidenChainParams(p, count);
  p[kFonts] = Halves(static_cast<uint32_t>(MapFontNrCp(static_cast<int16_t>(p[kFonts] & 0xFFFF))),
                     static_cast<uint32_t>(p[kFonts]) >> 16);
  KernelDimensionBlock& w = CBEMA;
  for (int32_t i = 1; i <= kChainParamWords; ++i) w.chainParams[i] = p[i];
  if (handle > 0 && count == kChainParamWords) {
    MEMSETI(handle, p + 1, kChainParamWords);
    return;
  }
  if (handle > 0) MEMLOESI(handle);
  MEMPUTI(handle, p + 1, kChainParamWords);
}

namespace {

// Byte k of the word, sign-extended to 16 bits.
uint32_t SignedByte(int32_t word, int k) {
  return static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(ByteOf(word, k)))));
}

// The four bytes of word w become the halves of words w and w + 1, after
// words w + 1 to last have moved up by one.
void SplitBytes(int32_t* p, int32_t w, int32_t last, bool markPositive) {
  const int32_t old = p[w];
  for (int32_t i = last; i > w; --i) p[i + 1] = p[i];
  uint32_t second = SignedByte(old, 1);
  if (markPositive && static_cast<int8_t>(ByteOf(old, 1)) < 0) second = 1;
  p[w] = Halves(SignedByte(old, 0), second);
  p[w + 1] = Halves(SignedByte(old, 2), SignedByte(old, 3));
}

}  // namespace

void HKPARKONV(int32_t* p, int32_t count) {
  if (count <= 17) SplitBytes(p, 9, 17, true);
  if (count <= 18) SplitBytes(p, 14, 18, false);
  p[1] = WithByte(p[1], 3, 0);
}
