#pragma once

#include <cstdint>
#include <string_view>

class CadFile;

// The program-wide table of material names. Elements that carry a material
// (walls, solids, roofs, ...) keep its number, an index into this table;
// drawing files keep the name, and reading maps each name back to a number,
// adding the names not known yet. The table only collects names: number 0
// is the empty name (no material). Names are kept in their normal form: at
// most 12 characters, upper case, no trailing blanks.
//
// The table sits with the model's other program-wide tables because the
// element records below the rendering layer read and write it.

struct MatEntry {
  char16_t name[16];  // at most 12 characters used, then zeros
  int32_t value;      // 0 when added; not used otherwise
};

class MatTable {
 public:
  // Empty, with room for 100 entries; the empty name is number 0.
  static void Reset();
  // The number of the name's normal form, appended when not yet known; 0
  // when the table cannot grow.
  static int32_t FindOrAdd(std::u16string_view name);
  static int32_t GetCount();
  // An int32 length n, then n characters (text encoding of the file's
  // version); the name's number (0 for n below 1). File errors pass on.
  static int32_t ReadName(CadFile& file);
  static void SkipName(CadFile& file);
  // The name of a number of the table as int32 length and UTF-16 units; 1,
  // or 0 when a write failed on a stream that does not throw.
  static int WriteName(CadFile& file, int32_t number);
};

// The entry of a number; null below 0 or not below the count.
const MatEntry* GetMatEntry(int32_t number);

// Kernel-callable, every argument by reference. MATINIT resets the table;
// MATREAD reads a stored name (number 0 and error 1 after a file error);
// MATWRITE writes one (0, or -1 after a file error); MATWRITEOEM writes the
// name as exactly 14 bytes of the OEM code page, padded with blanks and cut
// at 14 (an unknown number gives 14 blanks; error 0, or 1 after a file
// error).
void MATINIT();
void MATREAD(const int32_t& file, int32_t& number, int32_t& error);
int32_t MATWRITE(const int32_t& file, const int32_t& number);
void MATWRITEOEM(const int32_t& file, const int32_t& number, int32_t& error);
