#pragma once

#include <cstdint>

// The program-wide font-smoothing switch (the quality of device glyphs and
// the background of erase drawing) for the time of one text drawing: made,
// it stores the switch and sets it from the setting FontSmoothing of
// [Allgemein], read once per run with the switch's value at that moment as
// default; ended, it puts the stored switch back.
class FontSmoothingScope {
 public:
  FontSmoothingScope();
  ~FontSmoothingScope();
  FontSmoothingScope(const FontSmoothingScope&) = delete;
  FontSmoothingScope& operator=(const FontSmoothingScope&) = delete;

  // Forgets the setting read (tests).
  static void ForgetSetting();

 private:
  int32_t m_saved;
};
