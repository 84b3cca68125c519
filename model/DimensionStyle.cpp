#include "model/DimensionStyle.h"

#include <algorithm>
#include <vector>

#include "kernel/dimension_text.h"
#include "model/AObj.h"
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
