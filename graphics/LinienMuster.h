#pragma once

#include "graphics/GraphikOutput.h"
#include "graphics/LMSymbol.h"

#include <cstdint>
#include <functional>

class BinFile;

// One period of a line pattern as the pattern stroker lays it along lines:
// up to 20 elements, each a gap (kind 0), a dash (1; length 0 is a dot) or
// a symbol (2 turned with the line, 3 kept upright). The line-type table
// derives its named patterns from it.
class GraphikOutput::LinienMuster {
 public:
  static constexpr int kMaxElements = 20;

  struct PatternElement {
    uint8_t kind = 0;
    // The length of a gap or dash, in pattern units (centimetres).
    double value = 0.0;
    // Present for kinds 2 and 3.
    LMSymbolRef symbol;
  };

  LinienMuster() = default;
  // Copies share the symbols (a use each).
  LinienMuster(const LinienMuster&) = default;
  LinienMuster& operator=(const LinienMuster&) = default;
  virtual ~LinienMuster() = default;

  // Gives back the symbols of the used elements: no elements, period and
  // second value 0.
  void Clear();
  // Copies counts, lengths, the symbols (a use each) and the continuous flag.
  LinienMuster& Assign(const LinienMuster& other);
  // The largest half-extents of the symbols along (maxX) and across (maxY)
  // the line; a continuous pattern answers its flag at once with both 0,
  // others their element count.
  int MaxSymbolExtent(double* maxX, double* maxY) const;

  int32_t elementCount = 0;
  // The sum of the dash and gap lengths.
  double period = 0.0;
  // The pattern's size as the stroker reads it: the longest gap, or the
  // larger symbol extent for a pattern with symbols.
  double extraValue = 0.0;
  PatternElement elements[kMaxElements];
  // Nonzero while no element holds a symbol.
  uint8_t continuous = 1;
};

// The stream form of a symbol's program (drawing files and the line-type
// file): the program's records one by one, texts as UTF-16 units, each
// text's font through the caller's callback.
using LMFontWriter = std::function<void(BinFile& file, int32_t font)>;
// Reads a text's font reference; sets the font's character set.
using LMFontReader = std::function<int32_t(BinFile& file, int32_t& charset)>;

void LMSymbolWrite(const GraphikOutput::LMSymbol& symbol, BinFile& file, const LMFontWriter& writeFont);
// Reads a stream into a new symbol (with its extents) in out: 0, or -8 for
// an empty program (out stays empty). Faults throw GraphikOutput::LMFehler:
// -14 an unknown record, -15 a group item other than a path or circle, -16
// an unknown path step, -30 a text without characters, -31 an unknown text
// type, -12 a program beyond the buffer. Text types: 1 OEM bytes, 2 bytes of
// the font's code page, 3 UTF-16 units.
int32_t LMSymbolRead(BinFile& stream, LMSymbolRef& out, const LMFontReader& readFont, int32_t textType);
// The symbol's half-extents from a box about its origin.
void LMSymbolExtent(GraphikOutput::LMSymbol& symbol);
// The font of every text of the program, in program order.
void LMSymbolForEachFont(const GraphikOutput::LMSymbol& symbol, const std::function<void(int32_t)>& fn);
// OEM bytes into ANSI bytes in place (with the vector font file's
// character set 0, byte 0xED first becomes 0x9B).
void OemTextToAnsi(char* text, int n);
