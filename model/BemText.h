#pragma once

#include <cstdint>
#include <string>

class CadFile;

// The dimension text record: how far the user moved a dimension's value
// text from the place its generator computes, and four texts printed below
// and above the value line and directly before and after the value. Kept in
// the word store as a counted int array by handle (0: the empty record):
//   words 0-1 along, 2-3 across (doubles, low word first); then, when any
//   text is set, for below, above, before, after in turn a word count W and
//   W words of UTF-16 units, two per word (first unit low, an odd length
//   filled with a blank).
// A stored record is never changed: every change stores a new one.
struct BemText {
  static constexpr int32_t kMaxWords = 52;
  static constexpr int32_t kParameterUnits = 16;

  double along = 0;
  double across = 0;
  std::u16string below, above, before, after;

  void Clear();
  bool Empty() const;
  // Replaces the record by the stored one (trailing white space of every
  // text dropped); with convert, underscores at both ends of each text
  // become blanks.
  void Load(const int32_t& handle, bool convert);
  // Stores the record as a new array; 0 for an empty record (nothing
  // stored). Texts beyond the record's 52 words are cut.
  int32_t Store() const;
  // Drawing-file form: int32 n (0: empty), the two doubles, and when n > 4
  // the four texts as int16 length and UTF-16 units.
  void Write(CadFile& file) const;
  // Texts of files whose texts are 8-bit (version up to 1999 in 3D
  // drawings) come as int32 W and 4 W bytes in the file's code page.
  void Read(CadFile& file);
  static void Skip(CadFile& file);
  // A record for a dimension of a 2D drawing: the first countBefore and the
  // last countAfter units of text become the before and after texts; blanks
  // at both ends of every text are kept as underscores.
  static int32_t Create(double along, double across, const char16_t* text, int32_t countBefore, int32_t countAfter,
                        const char16_t* below, const char16_t* above);
};

// Kernel-callable operations (every argument by reference). The file is a
// kernel file handle of an open drawing file.
// 0 done, 1 the stream failed.
int32_t BEMTXTWRITE(const int32_t& file, const int32_t& record);
// The new handle (0 for an empty record) and error 0, or handle 0 and error 1.
void BEMTXTREAD(const int32_t& file, int32_t& record, int32_t& error);
void BEMTXTGETW(const int32_t& record, double& along, double& across);
// The record with the two numbers replaced, newly stored (0 when empty).
int32_t BEMTXTPUTW(const int32_t& record, const double& along, const double& across);
