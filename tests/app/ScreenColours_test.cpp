#include "app/ScreenColours.h"

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/TempFolders.h"
#include "platform/profile.h"
#include "support/FreshSettingsFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using tirk::platform::ProfileGetString;

class ScreenColours : public FreshSettingsFiles {
 protected:
  static void Shared(const std::string& text) { TempFolders::Write(SharedIniPath, text); }
  static void Program(const std::string& text) { TempFolders::Write(ProgramIniPath, text); }
  static PaletteEntry Rgb(int r, int g, int b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 0};
  }
  static ScreenPalette Filled(unsigned scheme) {
    ScreenPalette p;
    FillPalette(p, scheme);
    return p;
  }
  TempFolders dirs_;
};

TEST_F(ScreenColours, ThePlainSchemesHoldTheFixedColoursTheGreysAndTheCube) {
  const ScreenPalette black = Filled(1);
  EXPECT_EQ(black.version, 0x300);
  EXPECT_EQ(black.count, 256);
  EXPECT_EQ(black.entries[0], Rgb(0, 0, 0));
  EXPECT_EQ(black.entries[1], Rgb(255, 255, 255));
  EXPECT_EQ(black.entries[7], Rgb(255, 0, 255));
  EXPECT_EQ(black.entries[14], Rgb(128, 0, 128));
  EXPECT_EQ(black.entries[20], Rgb(224, 224, 224));
  // The cube: blue fastest, red slowest.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) EXPECT_EQ(black.entries[21 + 36 * r + 6 * g + b], Rgb(51 * r, 51 * g, 51 * b));
  EXPECT_EQ(black.entries[255], Rgb(255, 255, 255));
  // White differs only in the background, the foreground and the tail.
  const ScreenPalette white = Filled(2);
  for (int i = 0; i < 256; ++i) {
    if (i < 2 || i >= 237)
      EXPECT_NE(white.entries[i], black.entries[i]) << i;
    else
      EXPECT_EQ(white.entries[i], black.entries[i]) << i;
  }
  EXPECT_EQ(white.entries[0], Rgb(255, 255, 255));
  EXPECT_EQ(white.entries[240], Rgb(0, 0, 0));
}

TEST_F(ScreenColours, TheCadSchemesFollowTheHueAndShadeRule) {
  const struct {
    int entry;
    PaletteEntry onBlack, onWhite;
  } cases[] = {
      {8, Rgb(152, 152, 152), Rgb(128, 128, 128)}, {10, Rgb(255, 0, 0), Rgb(255, 0, 0)},
      {11, Rgb(255, 128, 128), Rgb(255, 127, 127)}, {12, Rgb(166, 0, 0), Rgb(165, 0, 0)},
      {20, Rgb(255, 64, 0), Rgb(255, 63, 0)},       {50, Rgb(255, 255, 0), Rgb(255, 255, 0)},
      {90, Rgb(0, 255, 0), Rgb(0, 255, 0)},         {130, Rgb(0, 255, 255), Rgb(0, 255, 255)},
      {170, Rgb(0, 0, 255), Rgb(0, 0, 255)},        {210, Rgb(255, 0, 255), Rgb(255, 0, 255)},
      {249, Rgb(38, 19, 24), Rgb(38, 19, 23)},      {250, Rgb(84, 84, 84), Rgb(0, 0, 0)},
      {254, Rgb(221, 221, 221), Rgb(183, 183, 183)}, {255, Rgb(255, 255, 255), Rgb(179, 179, 179)},
  };
  const ScreenPalette black = Filled(4);
  const ScreenPalette white = Filled(5);
  for (const auto& c : cases) {
    EXPECT_EQ(black.entries[c.entry], c.onBlack) << c.entry;
    EXPECT_EQ(white.entries[c.entry], c.onWhite) << c.entry;
  }
  EXPECT_EQ(black.entries[0], Rgb(0, 0, 0));
  EXPECT_EQ(white.entries[0], Rgb(255, 255, 255));
  EXPECT_EQ(white.entries[1], Rgb(0, 0, 0));
}

TEST_F(ScreenColours, TheUsersColoursOverlayTheBlackSchemeProgramFileLast) {
  // Without keys the user's colours are the black scheme; so is scheme 99.
  EXPECT_EQ(Filled(3), Filled(1));
  Shared("[screencolors]\ncolor_5=10 20 30\ncolor_6=10 20 30\ncolor_9=1 2\ncolor_10=-3 4 5\n");
  Program("[screencolors]\ncolor_5=40 50 60\ncolor_6=-1\ncolor_8=300 -5 12\n");
  const ScreenPalette p = Filled(3);
  EXPECT_EQ(p.entries[5], Rgb(40, 50, 60));    // the program file wins
  EXPECT_EQ(p.entries[6], Rgb(10, 20, 30));    // -1 keeps the shared colour
  EXPECT_EQ(p.entries[8], Rgb(255, 0, 12));    // clamped
  EXPECT_EQ(p.entries[9], Filled(1).entries[9]);    // two numbers: ignored
  EXPECT_EQ(p.entries[10], Filled(1).entries[10]);  // negative red: ignored
  EXPECT_EQ(Filled(99), p);
}

TEST_F(ScreenColours, SavingWritesEveryEntryIntoTheProgramFileOnly) {
  ScreenPalette p = Filled(2);
  RgbToPaletteEntry(p.entries[7], 255, 0, 0x1FF);
  SaveScreenColours(p);
  EXPECT_EQ(ProfileGetString(ProgramIniPath, "screencolors", "color_7", ""), "255   0 255");
  EXPECT_EQ(ProfileGetString(ProgramIniPath, "screencolors", "color_0", ""), "255 255 255");
  EXPECT_FALSE(std::ifstream(SharedIniPath).good());
  // Read back, the saved colours are the palette.
  EXPECT_EQ(Filled(3), p);
  int32_t r = 0, g = 0, b = 0;
  EXPECT_EQ(PaletteEntryToRgb(p.entries[7], &r, &g, &b), 255);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
}

TEST_F(ScreenColours, TheSchemeInUseTakesTheScreensPalette) {
  ScreenPalette p = Filled(0);
  EXPECT_EQ(p, Filled(3));  // no reader: the user's colours
  SetActivePaletteReader([](PaletteEntry* entries, int capacity) {
    for (int i = 0; i < 3 && i < capacity; ++i) entries[i] = {9, 8, static_cast<uint8_t>(i), 0};
    return 3;
  });
  p = Filled(0);
  SetActivePaletteReader(nullptr);
  EXPECT_EQ(p.entries[2], Rgb(9, 8, 2));
  EXPECT_EQ(p.entries[3], Filled(3).entries[3]);
}

}  // namespace
