#pragma once

#include "graphics/DcOutput.h"

// The screen output drawing every glyph stroke as lines: no pixels kept,
// neither per glyph nor per text.
class LineStrokesOutput : public DcOutput {
 protected:
  bool DrawKeptStrokes(const Vektor2*, int) override { return false; }
  int BeginKeptText(const TextStyle&, const char16_t*, int, const Vektor2&, const Vektor2[4],
                    const Vektor2[4]) override {
    return 0;
  }
  bool FindKeptText(const TextStyle&, const char16_t*, int, const Vektor2&, Vektor2[4], Vektor2[4]) override {
    return false;
  }
};
