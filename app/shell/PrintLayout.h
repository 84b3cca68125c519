#pragma once

#include <cstdint>

// What a printer context tells about its page: the printable area in pixels
// and millimetres, and the physical page with the offset of the printable
// area on it.
struct PrinterMetrics {
  int32_t width = 0;   // HORZRES
  int32_t height = 0;  // VERTRES
  int32_t widthMM = 0;
  int32_t heightMM = 0;
  int32_t physicalWidth = 0;
  int32_t physicalHeight = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
};

// Page margins in millimetres.
struct PageMargins {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct PrintRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The printable rectangle after the margins (x, y, right, bottom as x, y,
// width = right, height = bottom): a printer without a size in millimetres
// prints from the origin without margins.
PrintRect GetPrintableRect(const PrinterMetrics& m, const PageMargins& margins);
// Where a picture of the size goes on the page: scaled to fit the printable
// area, centred horizontally or vertically on request. An empty picture
// gives an empty rectangle.
PrintRect PlacePrintPicture(const PrinterMetrics& m, const PageMargins& margins, int32_t pictureWidth,
                            int32_t pictureHeight, bool centreH, bool centreV);
// How many times the screen's pixel size a print picture is drawn at, from
// the print quality ("Bildschirm" 1, "Entwurf" 2, "Normal" 3,
// "Präsentation" 4) and the printable area (pixels): 1 for the screen
// quality; else a quarter, half or all of the factor that fills the area,
// halved while the picture would exceed 50,000,000 pixels, and at least 1.
double PrintPictureFactor(int32_t quality, int32_t areaWidth, int32_t areaHeight, int32_t screenWidth,
                          int32_t screenHeight);
