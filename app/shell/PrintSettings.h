#pragma once

#include "app/shell/PrintLayout.h"

#include <cstdint>
#include <string>
#include <string_view>

// The program's print settings, section "Print" of the program's settings
// file: the page margins the printing keeps free, three switches (date,
// time, file name) and two fonts, read at start-up and written at the end.

// The stored fields of a logical font.
struct PrintFont {
  int32_t height = -11;
  int32_t weight = 400;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t pitchAndFamily = 34;
  uint8_t charSet = 0;
  std::u16string face = u"Arial";
  bool operator==(const PrintFont&) const = default;
};

struct PrintSettings {
  PageMargins margins{20, 10, 10, 10};
  int32_t datum = 1;
  int32_t zeit = 1;
  int32_t datei = 1;
  PrintFont font1;
  PrintFont font2;
};

// The program's print settings (the margins are those the printing uses).
PrintSettings& CurrentPrintSettings();

void LoadPrintSettings();
void SavePrintSettings();

// One font entry: "height,weight,italic,underline,strike-out,pitch and
// family,character set,face" (face at most 32 characters, no trailing
// blanks). Parsing answers false, leaving the font, for an entry without
// all eight fields.
std::string FormatProfileFont(const PrintFont& font);
bool ParseProfileFont(std::string_view text, PrintFont& font);
int ReadProfileFont(std::string_view key, PrintFont& font);
void WriteProfileFont(std::string_view key, const PrintFont& font);
