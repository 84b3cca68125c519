#pragma once

#include "graphics/GraphikOutput.h"
#include "graphics/RasterCanvas.h"

#include <cstdint>
#include <memory>

// What the screen outputs ask of the line-type table (styles/), which sits
// above the graphics and installs its implementation with the table. The
// base class stands in until then: no patterns, the display mode read from
// the setting Ltype, and every line type drawn with its pen style.
class LineTypeScreenServices {
 public:
  virtual ~LineTypeScreenServices() = default;
  // 0 pen styles, 1 and 2 pens styled from the patterns, 3 the program's
  // line patterns for every line type.
  virtual int GetScreenLineStyleMode();
  // The pattern of line type n (1-based), none outside the table.
  virtual GraphikOutput::LinienMuster* GetLinienMuster(int n);
  // None when the line type (1..32, else 1) and the colour equal the cached
  // ones; otherwise the pen, with both caches updated.
  virtual std::unique_ptr<RasterCanvas::Pen> CreateLinePen(int number, int colour, int32_t& cachedNumber,
                                                           int32_t& cachedColour);
};

LineTypeScreenServices& LineTypeScreen();
// Installs an implementation; null reinstalls the default. Returns the previous one.
LineTypeScreenServices* SetLineTypeScreenServices(LineTypeScreenServices* services);

int GetScreenLineStyleMode();
GraphikOutput::LinienMuster* GetLinienMuster(int n);
std::unique_ptr<RasterCanvas::Pen> CreateLinePen(int number, int colour, int32_t& cachedNumber, int32_t& cachedColour);
