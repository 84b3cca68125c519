// A raster canvas with its output showing a world box pixel for pixel, and
// the hatch pattern files opened from the build's data folder: what the
// hatch drawing tests read their pixels from; on the plain device output or
// on another, such as the drawing view's.
#pragma once

#include "app/PathTable.h"
#include "graphics/DcOutput.h"
#include "graphics/RasterCanvas.h"
#include "kernel/hatch_patterns.h"
#include "tests/graphics/CanvasOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

template <class Output = DcOutput>
class HatchCanvasOn {
 public:
  static constexpr uint32_t kWhite = 0xFFFFFF;

  HatchCanvasOn(int width, int height) : canvas(width, height), w(width), h(height) {
    canvas.Clear(kWhite);
    DrawOntoCanvas(out, canvas);
  }
  // Opens the pattern files; the test fails when they are not there.
  void OpenPatterns() {
    saved = GetPfad(kPfadProgram);
    SetPfad(kPfadProgram, TIRK_DATA_DIR);
    int32_t status = -1;
    OpenHatchPatternFiles(status);
    ASSERT_EQ(status, 0);
  }
  void ClosePatterns() {
    CloseHatchPatternFiles();
    SetPfad(kPfadProgram, saved);
  }
  // (x, y) in world units, y upwards.
  bool Inked(int x, int y) const { return canvas.Pixel(x, h - 1 - y) != kWhite; }

  // Pixels that `inside` accepts, by their distance across the nearest line
  // of a family through `origin` at angle (radians) and spacing: all near
  // ones inked, no far one.
  struct FamilyCount {
    int near = 0, inkedNear = 0, far = 0, inkedFar = 0;
  };
  FamilyCount CountFamily(double originX, double originY, double angle, double spacing,
                          const std::function<bool(int, int)>& inside) const {
    FamilyCount c;
    const double nx = -std::sin(angle), ny = std::cos(angle);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        if (!inside(x, y)) continue;
        const double across = (x - originX) * nx + (y - originY) * ny;
        const double d = std::fabs(across - spacing * std::round(across / spacing));
        if (d < 0.25) {
          ++c.near;
          c.inkedNear += Inked(x, y);
        } else if (d > 1.5) {
          ++c.far;
          c.inkedFar += Inked(x, y);
        }
      }
    return c;
  }

  RasterCanvas canvas;
  Output out;
  int w, h;
  std::string saved;
};

using HatchCanvas = HatchCanvasOn<>;
