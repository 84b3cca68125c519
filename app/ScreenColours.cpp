#include "app/ScreenColours.h"

#include "app/SettingsFolder.h"
#include "app/SettingsKeys.h"
#include "platform/profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using tirk::platform::ProfileBatch;
using tirk::platform::ProfileGetString;
using tirk::platform::ProfileWriteString;

namespace {

ActivePaletteReader g_activeReader = nullptr;

void Set(ScreenPalette& p, int i, int r, int g, int b) {
  p.entries[static_cast<std::size_t>(i)] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                                            0};
}

// The 21 fixed colours and the 6 x 6 x 6 colour cube of the plain schemes;
// the tail from 237 to the header's count takes the given grey.
void FillPlain(ScreenPalette& p, int background, int foreground, int tail) {
  const int base[15][3] = {{0, 0, 0},     {255, 255, 255}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                           {0, 0, 255},   {0, 255, 255},   {255, 0, 255}, {128, 128, 128}, {128, 0, 0},
                           {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {0, 128, 128}, {128, 0, 128}};
  for (int i = 0; i < 15; ++i) Set(p, i, base[i][0], base[i][1], base[i][2]);
  Set(p, 0, background, background, background);
  Set(p, 1, foreground, foreground, foreground);
  const int greys[6] = {64, 96, 128, 160, 192, 224};
  for (int i = 0; i < 6; ++i) Set(p, 15 + i, greys[i], greys[i], greys[i]);
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) Set(p, 21 + 36 * r + 6 * g + b, 51 * r, 51 * g, 51 * b);
  const int end = std::min<int>(p.count, 256);
  for (int i = 237; i < end; ++i) Set(p, i, tail, tail, tail);
}

// The CAD colours: the primaries, two greys, 24 hues in 10 shades each, six
// greys. Scheme 4 rounds halves to the even neighbour, scheme 5 truncates.
void FillCad(ScreenPalette& p, bool white) {
  const int primaries[6][3] = {{255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {0, 255, 255}, {255, 0, 255}};
  Set(p, 0, white ? 255 : 0, white ? 255 : 0, white ? 255 : 0);
  Set(p, 1, white ? 0 : 255, white ? 0 : 255, white ? 0 : 255);
  for (int i = 0; i < 6; ++i) Set(p, 2 + i, primaries[i][0], primaries[i][1], primaries[i][2]);
  Set(p, 8, white ? 128 : 152, white ? 128 : 152, white ? 128 : 152);
  Set(p, 9, 192, 192, 192);
  const double shades[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  auto toByte = [white](double v) {
    return white ? static_cast<int>(v) : static_cast<int>(std::nearbyint(v));  // the default mode: halves to even
  };
  for (int n = 10; n < 250; ++n) {
    const int h = (n - 10) / 10;
    const int k = (n - 10) % 10;
    const double v = 255.0 * shades[k / 2];
    const double m = (k % 2) ? v * 0.5 : 0.0;
    const int sector = h / 4;
    const double f = (h % 4) / 4.0;
    const double rise = m + (v - m) * f;
    const double fall = v - (v - m) * f;
    double c[3] = {v, rise, m};
    switch (sector) {
      case 1: c[0] = fall, c[1] = v, c[2] = m; break;
      case 2: c[0] = m, c[1] = v, c[2] = rise; break;
      case 3: c[0] = m, c[1] = fall, c[2] = v; break;
      case 4: c[0] = rise, c[1] = m, c[2] = v; break;
      case 5: c[0] = v, c[1] = m, c[2] = fall; break;
      default: break;
    }
    Set(p, n, toByte(c[0]), toByte(c[1]), toByte(c[2]));
  }
  const int blackGreys[6] = {84, 118, 152, 187, 221, 255};
  const int whiteGreys[6] = {0, 45, 91, 137, 183, 179};
  for (int i = 0; i < 6; ++i) {
    const int g = white ? whiteGreys[i] : blackGreys[i];
    Set(p, 250 + i, g, g, g);
  }
}

// The screen colours of one settings file laid over the palette.
void OverlayScreenColours(ScreenPalette& p, const std::string& file) {
  if (file.empty()) return;
  for (int n = 0; n < 256; ++n) {
    const std::string key = "color_" + std::to_string(n);
    std::string text = ProfileGetString(file, settings_key::kScreenColors, key, "-1");
    if (text.size() > 127) text.resize(127);
    int r = 0, g = 0, b = 0;
    if (std::sscanf(text.c_str(), "%d%d%d", &r, &g, &b) != 3 || r < 0) continue;
    Set(p, n, std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
  }
}

}  // namespace

void MakePaletteBlack(ScreenPalette& palette) { FillPlain(palette, 0, 255, 255); }

void MakePaletteWhite(ScreenPalette& palette) { FillPlain(palette, 255, 0, 0); }

void LoadScreenColours(ScreenPalette& palette) {
  MakePaletteBlack(palette);
  OverlayScreenColours(palette, SharedIniPath);
  OverlayScreenColours(palette, ProgramIniPath);
}

void MakeCadPaletteBlack(ScreenPalette& palette) { FillCad(palette, false); }

void MakeCadPaletteWhite(ScreenPalette& palette) { FillCad(palette, true); }

void FillPalette(ScreenPalette& palette, unsigned scheme) {
  switch (scheme) {
    case 0: {
      LoadScreenColours(palette);
      if (!g_activeReader) return;
      std::array<PaletteEntry, 256> active{};
      const int n = std::min<int>(g_activeReader(active.data(), 256), palette.count);
      for (int i = 0; i < n && i < 256; ++i) {
        const PaletteEntry& e = active[static_cast<std::size_t>(i)];
        Set(palette, i, e.red, e.green, e.blue);
      }
      return;
    }
    case 1: MakePaletteBlack(palette); return;
    case 2: MakePaletteWhite(palette); return;
    case 4: MakeCadPaletteBlack(palette); return;
    case 5: MakeCadPaletteWhite(palette); return;
    default: LoadScreenColours(palette); return;
  }
}

void SaveScreenColours(const ScreenPalette& palette) {
  if (ProgramIniPath.empty()) return;
  // One write of the file for all 256 keys.
  ProfileBatch batch;
  for (int n = 0; n < 256; ++n) {
    const PaletteEntry& e = palette.entries[static_cast<std::size_t>(n)];
    char value[32];
    std::snprintf(value, sizeof value, "%3d %3d %3d", e.red, e.green, e.blue);
    ProfileWriteString(ProgramIniPath, settings_key::kScreenColors, "color_" + std::to_string(n), value);
  }
}

int32_t PaletteEntryToRgb(const PaletteEntry& entry, int32_t* red, int32_t* green, int32_t* blue) {
  *red = entry.red;
  *green = entry.green;
  *blue = entry.blue;
  return entry.blue;
}

void RgbToPaletteEntry(PaletteEntry& entry, int32_t red, int32_t green, int32_t blue) {
  entry = {static_cast<uint8_t>(red & 0xFF), static_cast<uint8_t>(green & 0xFF), static_cast<uint8_t>(blue & 0xFF), 0};
}

void SetActivePaletteReader(ActivePaletteReader reader) { g_activeReader = reader; }
