#pragma once

#include <cstdint>
#include <string>

class CadFile;
struct ViewBackground;

// The display parameters of a view (its view-parameter block): the
// background picture path of at most 260 characters, four placement values
// and three integers, the third being the view's foreground group number.
// A stored block is a counted int array of 12 words in the word store: the
// four doubles (two words each), the three integers and the handle of the
// path text.
struct AnsiPar {
  static constexpr int kPathChars = 260;

  std::u16string path;
  double values[4] = {};
  int32_t ints[3] = {0, 1, 0};

  // The block of the handle (an empty record for a handle below 1).
  static AnsiPar Load(int32_t handle);
  // The record of a view's background block.
  static AnsiPar Of(const ViewBackground& background);
  // A new stored block holding the record; its handle.
  int32_t Store() const;
  // Frees the block with its path text; handle 0 afterwards.
  static void Free(int32_t& handle);

  // The drawing-file record of named views and sections: int32 0 for no
  // block; else int32 1, int32 path length m, m UTF-16 units, the four
  // doubles and the three integers.
  static void Write(CadFile& file, int32_t handle);
  // One record into a new block (its handle; 0 for none, and always 0 in
  // files before version 1800, which have no record). A flag other than 0
  // and 1, or a path longer than 260 characters, is a damaged record.
  static int32_t Read(CadFile& file);
  static void Skip(CadFile& file);
};

// The current view's display parameters: the view's background block, as a
// record. The numbers a read meets are noted with the view's numbering.
AnsiPar CurrentAnsiPar();
void SetCurrentAnsiPar(const AnsiPar& rec);
// Loads a stored block into the current one (reset first; record 0 only
// resets it).
void ANSIPARLOAD(const int32_t& handle);
