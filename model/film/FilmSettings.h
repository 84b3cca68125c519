#pragma once

#include <cstddef>
#include <cstdint>

class CadFile;

// The film settings a camera path keeps: picture size, frame rate, speed,
// the outputs, the lighting of both renderers and the view background, as a
// plain 232-byte record of the word store (stored and loaded as one block).
// Word 0 holds the record's own handle while it is loaded. The parameter of
// each field is named beside it; the background fields are those of the
// view background settings (kernel/view_background.h).
struct FilmSettings {
  int32_t handle = 0;             // 0
  int32_t stillsOrFilm = 0;       // 4: 5579
  int32_t resolutionX = 0;        // 8: 5143
  int32_t resolutionY = 0;        // 12: 5144
  int32_t freeWidth = 0;          // 16: 5576
  int32_t freeHeight = 0;         // 20: 5577
  uint8_t colour[3] = {255, 255, 255};  // 24: background red, green, blue
  uint8_t unused = 255;                 // 27
  uint8_t extended = 0;                 // 28: 0 = no extended background block
  uint8_t extendedBytes[7] = {0x02, 0x00, 0x80, 0xE1, 0x40, 0x80, 0x40};  // 29 to 35
  uint8_t gap1[4] = {};                 // 36
  double extendedValues[5] = {};  // 40 to 72
  int32_t extendedPicture = 0;    // 80: text handle
  int32_t framesPerSecond = 0;    // 84: 5589
  double speed = 0.0;             // 88: 5590, metres per second
  int32_t makeAvi = 0;            // 96: 5592
  int32_t makeStills = 0;         // 100: 5593
  // 104 to 144: 5757, 5758, 5760, 5761, 5762, 5763, 5764, 5279, 5280, 5281, 5282.
  int32_t lighting[11] = {};
  int32_t gap2 = 0;               // 148
  // 152 to 200: 5777, 5776, 5768, 5769, 5774, 5770, 5775.
  double rayValues[7] = {};
  // 208, 212, 216: 5771, 5772, 5773.
  int32_t rayInts[3] = {};
  // 220, 224: text handles of 5766 and 5767.
  int32_t rayTexts[2] = {};
  int32_t gap3 = 0;               // 228

  static constexpr int32_t kSize = 232;
  // The tag that opens the block in drawing files.
  static constexpr int32_t kFileTag = 155;
  // Drawings of this version and below hold no background block.
  static constexpr int32_t kBackgroundVersion = 2150;
  // Characters of a text read from a drawing file at most.
  static constexpr int kMaxTextChars = 260;

  // The defaults of a new record: the constructor's values, with the
  // extended background values 20 degrees, 0, 90 degrees, 0 and 1.
  FilmSettings();

  // Loads the record of the handle (word 0 keeps the handle).
  void Load(int32_t recordHandle);
  // Rewrites the record of word 0.
  void Reload() { Load(handle); }
  void Update() const;
  // Stores the values as a new record; word 0 := its handle.
  int32_t StoreNew();
  // Frees the three texts and the record; word 0 := 0.
  void Free();
};

static_assert(sizeof(FilmSettings) == FilmSettings::kSize);
static_assert(offsetof(FilmSettings, colour) == 24 && offsetof(FilmSettings, extended) == 28);
static_assert(offsetof(FilmSettings, extendedValues) == 40 && offsetof(FilmSettings, extendedPicture) == 80);
static_assert(offsetof(FilmSettings, framesPerSecond) == 84 && offsetof(FilmSettings, speed) == 88);
static_assert(offsetof(FilmSettings, lighting) == 104 && offsetof(FilmSettings, rayValues) == 152);
static_assert(offsetof(FilmSettings, rayInts) == 208 && offsetof(FilmSettings, rayTexts) == 220);

// Kernel routines (every argument by reference).
// A copy of the record with new copies of its three texts; the new handle.
int32_t KOPFPSET(const int32_t& settings);
// Writes the record into the kernel's drawing file; 0, or -1 when the
// stream failed.
int32_t SICHFPSET(const int32_t& settings, const int32_t& file);
// A new record with the defaults, read from the kernel's drawing file and
// stored: its handle. A block that does not open with 155 raises the
// drawing-file read error (BinFile::Error, code -10092); a short read raises
// the stream's error. Nothing is left in the store then.
int32_t LESFPSET(const int32_t& file);
// Frees the record and its texts; clears the handle.
void DELFPSET(int32_t& settings);

// The same on a file at hand (the readers of drawing files and their tests).
void WriteFilmSettings(CadFile& file, const FilmSettings& settings);
FilmSettings ReadFilmSettings(CadFile& file);
