#pragma once

#include <array>
#include <cstdint>
#include <string>

class CadFile;

// The names of a room's ten additional texts (0 to 9), given per drawing:
// the captions of the area dialogs and the names the room-label order
// refers to by digit. The drawing file keeps them under tag 22 of its
// tables section.
inline constexpr int32_t kZusatzTexts = 10;
// Characters of a name.
inline constexpr int32_t kZusatzTextNameChars = 12;

struct ZusatzTextName {
  int32_t labelId = 0;   // the caption, and the name's edit field
  int32_t valueId = 0;   // parameter of the text's value
  int32_t factorId = 0;  // parameter of its height factor
  int32_t colourId = 0;  // parameter of its colour
  std::u16string name;   // empty: the text is not in use
  std::u16string defaultLabel;
  std::u16string backup;  // the name set aside while a drawing is inserted
};

std::array<ZusatzTextName, kZusatzTexts>& ZusatzTextNames();

void ResetZusatzTextNames();
// Tag 22 and the named rows; nothing while no row has a name.
void WriteZusatzTextNames(CadFile& file);
// The rows after tag 22; a row number outside 1 to 10 is read past.
void ReadZusatzTextNames(CadFile& file);
void SkipZusatzTextNames(CadFile& file);
// Around the read of an inserted drawing: its names fill only the rows the
// current drawing leaves empty.
void BackupZusatzTextNames();
void RestoreZusatzTextNames();
// The name, or "Zusatz i" while the row has none.
std::u16string GetZusatzTextLabel(int32_t row);
int32_t HasZusatzTextName(int32_t row);
// Sets a row's name as the naming dialog takes it: at most 12 characters.
void SetZusatzTextName(int32_t row, std::u16string_view name);
