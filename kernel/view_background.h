#pragma once

#include <cstdint>
#include <string>

class CadFile;

// The background block of a view: the background kind (parameter 5217:
// 1 none, 2 colour, 3 picture file, 4 sky dome), the picture's file path
// (parameter 5218), its placement and a number that identifies the block.
// The current block travels with the kernel's view records; named views and
// sections keep one block each.
struct ViewBackground {
  static constexpr int kPathChars = 260;
  // The fixed form inside a view record: 260 UTF-16 characters, four
  // doubles, three int32.
  static constexpr int kFixedBytes = kPathChars * 2 + 4 * 8 + 3 * 4;

  std::u16string path;
  int32_t fitted = 0;  // 1: the picture fills a rectangle (placement = corners)
  int32_t kind = 1;
  int32_t number = 0;  // 0: none given yet
  double placement[4] = {0, 0, 0, 0};

  void Reset() { *this = ViewBackground(); }
  bool operator==(const ViewBackground&) const = default;

  // The fixed form, into and out of kFixedBytes bytes. A path of 260
  // characters is written without a terminating 0.
  void ToFixed(uint8_t* bytes) const;
  void FromFixed(const uint8_t* bytes);

  // The object form of named views and sections: flag 0 (absent) or 1, the
  // path's length and characters, the placement and the three integers.
  // Files below version 1800 carry nothing. Read gives false when the block
  // is absent; a damaged length raises the stream's error.
  void Write(CadFile& file) const;
  bool Read(CadFile& file);
  static void Skip(CadFile& file);
};

// The current block and its numbering. Every argument by reference.
ViewBackground& CurrentViewBackground();
// Resets the block and both numbers.
void ANSIPARINIT();
void ANSIPARGETNUM(int32_t& number, int32_t& current);
void ANSIPARSETCUR(const int32_t& number);
// Notes a number met elsewhere (a named view's or section's block), so
// that new numbers stay above it.
void ANSIPARNOTE(const int32_t& number);
// Gives the block a number when it has none: one above the highest met.
int32_t ANSIPARNUMBER();
// The fixed form inside a view record; writing keeps the highest number.
void ANSIPARWRITE(uint8_t* bytes);
void ANSIPARREAD(const uint8_t* bytes);
// The drawing-file form of the current block: number, kind, the path's
// length, and with a path its characters, the fitted flag and the
// placement. Message 0, or 10090 / 10092 when the stream failed.
void ANSIPARSICH(const int32_t& file, int32_t& message);
void ANSIPARLES(const int32_t& file, int32_t& message);
void ANSIPARSKIP(const int32_t& file, int32_t& message);
