#pragma once

#include <array>
#include <cstdint>

// The screen palette every colour number (0..255) indexes, its colour
// schemes and the user's screen colours in section "screencolors" of the
// settings files. Colour 0 is the background, colour 1 the default drawing
// colour.

struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};

// The record of a logical palette: version 0x300, 256 entries.
struct ScreenPalette {
  uint16_t version = 0x300;
  uint16_t count = 256;
  std::array<PaletteEntry, 256> entries{};
  bool operator==(const ScreenPalette&) const = default;
};
static_assert(sizeof(ScreenPalette) == 4 + 256 * sizeof(PaletteEntry));

// The schemes: 0 the palette in use (the user's screen colours overlaid with
// the active view's palette), 1 black background, 2 white background, 3 the
// user's screen colours (also every number above 5), 4 and 5 the CAD
// colours on black and on white.
void FillPalette(ScreenPalette& palette, unsigned scheme);
void MakePaletteBlack(ScreenPalette& palette);
void MakePaletteWhite(ScreenPalette& palette);
void LoadScreenColours(ScreenPalette& palette);
void MakeCadPaletteBlack(ScreenPalette& palette);
void MakeCadPaletteWhite(ScreenPalette& palette);
// Writes all 256 entries as the user's screen colours into the program
// settings file.
void SaveScreenColours(const ScreenPalette& palette);

// One entry to and from three components; the first answers the blue value.
int32_t PaletteEntryToRgb(const PaletteEntry& entry, int32_t* red, int32_t* green, int32_t* blue);
void RgbToPaletteEntry(PaletteEntry& entry, int32_t red, int32_t green, int32_t blue);

// Where scheme 0 finds the palette in use: the shell installs a reader that
// copies the active view's palette (up to capacity entries) and answers how
// many it copied, 0 without an active view.
using ActivePaletteReader = int (*)(PaletteEntry* entries, int capacity);
void SetActivePaletteReader(ActivePaletteReader reader);

// The names of the schemes 1 to 5 in the scheme list, as string ids.
inline constexpr int32_t kSchemeNames[5] = {13395, 13396, 13397, 13826, 13827};
