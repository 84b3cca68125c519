#pragma once

#include <cstdint>

class CadFile;
class VisitorDump;

// The style records a dimension keeps by handle in the word store (counted
// int arrays): BemPar for chains, arc-length chains and window dimensions
// (31 words, read into 32), BemParHK for height marks (19 words) and
// BemParWK for angle dimensions (15 words). Words are counted from 0 here.
struct BemPar {
  static constexpr int32_t kWords = 31;
  static constexpr int32_t kBuffer = 32;
  int32_t words[kBuffer] = {};

  BemPar() = default;
  explicit BemPar(const int32_t& handle) { Load(handle); }
  // Copies the stored words (at most 32); a handle of 0 or below copies nothing.
  void Load(const int32_t& handle);
  int16_t Font() const { return static_cast<int16_t>(words[11] & 0xFFFF); }
  // The font of word 11 (low half) and the colours of word 10 (both halves)
  // and word 11 (high half), to the reference visitor.
  void Dump(VisitorDump& visitor) const;
};

struct BemParHK {
  static constexpr int32_t kWords = 19;
  int32_t words[kWords] = {};

  BemParHK() = default;
  explicit BemParHK(const int32_t& handle) { Load(handle); }
  void Load(const int32_t& handle);
  int16_t Font() const { return static_cast<int16_t>(static_cast<uint32_t>(words[8]) >> 16); }
  // The font, and the colours of the mark, the fill and the text.
  void Dump(VisitorDump& visitor) const;
};

struct BemParWK {
  static constexpr int32_t kWords = 15;
  int32_t words[kWords] = {};

  BemParWK() = default;
  explicit BemParWK(const int32_t& handle) { Load(handle); }
  void Load(const int32_t& handle);
  int16_t Font() const { return static_cast<int16_t>(static_cast<uint32_t>(words[7]) >> 16); }
  // The font, and the colours of word 7 (low half) and word 12 (both halves).
  void Dump(VisitorDump& visitor) const;
};

// The parameter block of a dimension record in a drawing file: int32 count
// and the words. Writes the stored block widened to `words` (0-filled),
// its font number as the file's font number. 0, or -1 on a stream error.
int32_t WriteStyleBlock(CadFile& file, int32_t handle, int32_t words);
// Reads a block of minWords to words words (an older, shorter layout of a
// chain, height-mark or angle block brought to today's) and stores it as
// `words` words, its file font number turned into the program's
// (MapFontNrCp): its handle; -1 for a count no layout has (nothing stored).
int32_t ReadStyleBlock(CadFile& file, int32_t minWords, int32_t words);
// Brings a chain style of an older layout (count words, 28 or fewer, or
// 29 with an 8-bit prefix) to today's 31 words in words[1..31]: the
// text attributes of word 11 split into word 12, the newer fields given
// their defaults (the scale from parameters 345 and 339), the prefix as
// 16-bit characters. In every layout an empty second font value takes the
// first byte of word 11. The font number is not mapped here.
void WidenChainParams(int32_t* words, int32_t count);
// A stored chain style of `count` words widened to 31, its font mapped
// (MapFontNrCp) and made the work block's chain style; stored back as 31
// words (in place when it had 31, else anew: the handle changes).
void BEMPARKONV(int32_t& handle, const int32_t& count);
// Brings a height-mark style of `count` words (17 or 18) to today's 19
// in words[1..19]: the packed bytes of word 9 (and of word 14) become
// 16-bit halves; the fourth byte of word 1 is cleared whatever the count.
// The font number is not mapped here.
void HKPARKONV(int32_t* words, int32_t count);
// Reads past a counted int32 array.
void SkipIntArray(CadFile& file);
