#pragma once

#include "platform/dib.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The device context the drawing outputs draw on: a 32-bit pixel buffer
// (0x00RRGGBB, rows from the top) with the semantics the outputs rely on:
// cosmetic pens with dash styles, solid brushes, a selectable 256-entry
// palette addressed by palette-relative colour references, the sixteen
// binary raster operations (13 copy, 7 XOR, 6 invert among them), even-odd
// polygon fill with several contours, ellipses and arcs, a clip rectangle
// and a clip region made of polygon paths, stretched picture blits and a
// state stack. It needs no display: the view
// blits the buffer to its window, tests read it pixel by pixel.
//
// Lines follow the device rules: LineTo leaves its end pixel out, so
// connected lines meet without touching a pixel twice, and a pen's dash
// pattern runs on along a path until the next MoveTo. Filled areas take the
// pixels whose centres lie inside (left and top edges in, right and bottom
// edges out).
class RasterCanvas {
 public:
  // Pen styles.
  static constexpr int kSolid = 0;
  static constexpr int kDash = 1;
  static constexpr int kDot = 2;
  static constexpr int kDashDot = 3;
  static constexpr int kDashDotDot = 4;
  static constexpr int kNull = 5;
  // Dashes of the pen's own lengths (userCount of them, on and off in
  // turn, first on).
  static constexpr int kUserStyle = 7;
  // PolyDraw point codes.
  static constexpr uint8_t kMoveTo = 6;
  static constexpr uint8_t kLineTo = 2;

  struct Pen {
    int style = kSolid;
    COLORREF colour = 0;
    int userCount = 0;
    std::array<uint32_t, 20> user{};
    bool operator==(const Pen&) const = default;
  };
  struct Brush {
    bool null = false;
    COLORREF colour = RGB(255, 255, 255);
    bool operator==(const Brush&) const = default;
  };
  struct Point {
    int32_t x = 0;
    int32_t y = 0;
  };
  // right and bottom exclusive.
  struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
  };
  struct Palette {
    RGBQUAD entries[256];
  };

  RasterCanvas();
  RasterCanvas(int width, int height);
  ~RasterCanvas();
  RasterCanvas(const RasterCanvas&) = delete;
  RasterCanvas& operator=(const RasterCanvas&) = delete;

  // With draw-ahead on, the lines of a PolyDraw are drawn on a thread of
  // the canvas's own while the caller goes on (the caller's next PolyDraw
  // waits for them); every other call that reads or writes pixels waits for
  // them first, so the pixels are always those of drawing in order. Off by
  // default; turning it off waits for the lines in hand.
  void SetDrawAhead(bool on);

  // A new size; the content is white again.
  void Resize(int width, int height);
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  const uint32_t* Pixels() const {
    Settle();
    return m_pixels.data();
  }
  uint32_t* Pixels() {
    Settle();
    return m_pixels.data();
  }
  // 0x00RRGGBB; 0 outside the buffer.
  uint32_t Pixel(int x, int y) const;
  void Clear(uint32_t rgb);

  Pen SelectPen(const Pen& pen);
  Brush SelectBrush(const Brush& brush);
  const Pen& CurrentPen() const { return m_state.pen; }
  const Brush& CurrentBrush() const { return m_state.brush; }
  int SetROP2(int rop);
  int GetROP2() const { return m_state.rop; }
  const Palette* SelectPalette(const Palette* palette);
  // Entries of the selected palette that were mapped (0 without one).
  int RealizePalette();
  COLORREF SetBkColor(COLORREF colour);
  // The pixel value of a colour reference under the selected palette.
  uint32_t Resolve(COLORREF colour) const;

  // Numbered state levels: pen, brush, raster operation, palette, clip,
  // background and position. RestoreDC(n) returns to the state saved as n.
  int SaveDC();
  bool RestoreDC(int level);

  // Null removes the clip rectangle (the buffer clips anyway).
  void SelectClipRect(const Rect* rect);
  Rect GetClipBox() const;

  // Region combination codes of SelectClipPath.
  static constexpr int kRgnAnd = 1;
  static constexpr int kRgnOr = 2;
  static constexpr int kRgnXor = 3;
  static constexpr int kRgnDiff = 4;
  static constexpr int kRgnCopy = 5;
  // The closed path through the points (the pixels whose centres lie
  // inside it by the even-odd rule, as a fill takes them) combined by mode
  // with the clip region; without a region the whole buffer stands for it.
  // Drawing then reaches only the region's pixels inside the clip
  // rectangle. false for an unknown mode (the region stays as it was).
  bool SelectClipPath(const Point* points, int n, int mode);
  // Removes the clip region; the clip rectangle stays.
  void RemoveClipRegion();
  bool HasClipRegion() const { return m_state.region != nullptr; }
  // Whether the clip region lets the pixel be drawn (true without one).
  bool InClipRegion(int x, int y) const;

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void PolyDraw(const Point* points, const uint8_t* codes, int n);
  // Sets the pixel whatever pen and raster operation.
  void SetPixel(int x, int y, COLORREF colour);
  // Every contour filled by the even-odd rule with the brush, then outlined
  // with the pen.
  void PolyPolygon(const Point* points, const int32_t* counts, int contours);
  // Runs of pixels (members y, x1, x2: row and first and last column) in
  // the brush's colour under the raster operation, clipped; moved by dx and
  // dy, with rows counted upwards from dy when flipRows is set (kept glyph
  // pixels are drawn so).
  template <class Run>
  void FillRuns(const Run* runs, std::size_t n, int32_t dx, int32_t dy, bool flipRows) {
    if (m_state.brush.null || m_state.rop == 11) return;
    Settle();
    const Rect c = Clip();
    const uint32_t colour = Resolve(m_state.brush.colour);
    // Copied runs without a region are written straight into the rows.
    const bool copied = m_state.rop == 13 && !m_state.region;
    for (std::size_t i = 0; i < n; ++i) {
      const Run& r = runs[i];
      const int64_t y = flipRows ? int64_t{dy} - r.y : int64_t{dy} + r.y;
      if (y < c.top || y >= c.bottom) continue;
      const int64_t x1 = std::max<int64_t>(int64_t{dx} + r.x1, c.left);
      const int64_t x2 = std::min<int64_t>(int64_t{dx} + r.x2, int64_t{c.right} - 1);
      if (copied) {
        uint32_t* row = m_pixels.data() + y * m_width;
        for (int64_t x = x1; x <= x2; ++x) row[x] = colour;
      } else if (x1 <= x2) {
        Span(static_cast<int>(y), static_cast<int>(x1), static_cast<int>(x2), colour);
      }
    }
  }
  // The same with rows counted upwards from dy, for runs that all lie in
  // the box (its cells after the move): where the box lies inside the clip
  // rectangle they are copied without clipping each.
  template <class Run>
  void FillRunsWithin(const Run* runs, std::size_t n, int32_t dx, int32_t dy, const Rect& box) {
    const Rect c = Clip();
    if (m_state.brush.null || m_state.rop != 13 || m_state.region || box.left < c.left || box.top < c.top ||
        box.right > c.right || box.bottom > c.bottom) {
      FillRuns(runs, n, dx, dy, true);
      return;
    }
    const uint32_t colour = Resolve(m_state.brush.colour);
    Settle();
    uint32_t* pixels = m_pixels.data();
    const int64_t width = m_width, origin = int64_t{dy} * width + dx;
    for (std::size_t i = 0; i < n; ++i) {
      const Run& r = runs[i];
      uint32_t* p = pixels + (origin - r.y * width + r.x1);
      for (int32_t x = r.x1; x <= r.x2; ++x) *p++ = colour;
    }
  }
  void Polygon(const Point* points, int n) { PolyPolygon(points, &n, 1); }
  // The ellipse in the box (right and bottom exclusive), filled and outlined.
  void Ellipse(int left, int top, int right, int bottom);
  // The outline of the ellipse in the box, counter-clockwise from the
  // direction of the start point to that of the end point; equal points
  // draw all of it.
  void Arc(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
  // PATCOPY, PATINVERT (0x005A0049) or DSTINVERT on the rectangle.
  void PatBlt(int x, int y, int w, int h, uint32_t rop);
  // A bottom-up picture (1, 4, 8, 24 or 32 bits) scaled into the
  // destination; a negative width or height mirrors (the corner is then the
  // last pixel). The source origin is the picture's lower left. Returns the
  // source rows used, or -1 for a picture it cannot read.
  int StretchDIBits(int xDst, int yDst, int wDst, int hDst, int xSrc, int ySrc, int wSrc, int hSrc, const void* bits,
                    const BITMAPINFO* info, uint32_t rop);

  // Calls of PolyDraw so far (the line batch's flushes).
  int PolyDrawCalls() const { return m_polyDrawCalls; }

 private:
  struct State {
    Pen pen;
    Brush brush;
    int rop = 13;
    const Palette* palette = nullptr;
    bool clipped = false;
    Rect clip;
    // One byte per pixel, rows from the top, non-zero inside; shared by the
    // saved states that hold the same region.
    std::shared_ptr<const std::vector<uint8_t>> region;
    COLORREF background = RGB(255, 255, 255);
    Point position;

    // The clip rectangle within a buffer of the size.
    Rect ClipIn(int width, int height) const;
    uint32_t Resolve(COLORREF colour) const;
    bool InRegion(int width, int height, int x, int y) const;
    bool PenOn() const;
    // A solid pen with the copy operation: every pixel of a line takes the
    // pen's colour as it is.
    bool SolidCopy() const;
    // Whether the pen draws the pixel at the dash phase.
    bool DashAt(int phase) const;
  };
  // Lines on the pixels with a state and a dash phase, which they run on.
  struct Stroker {
    uint32_t* pixels;
    int width;
    int height;
    const State& state;
    int& dashPhase;
    void Plot(int x, int y, uint32_t colour);
    // Bresenham from (x0, y0) up to but without (x1, y1).
    void Line(int x0, int y0, int x1, int y1);
  };
  struct Ahead;

  // The lines' pixels, state and dash phase, once the lines drawn ahead are.
  Stroker Stroke();
  // Waits for the lines drawn ahead.
  void Settle() const;
  void DrawAhead(const Point* points, const uint8_t* codes, int n);
  void DrawAheadLoop();
  void Plot(int x, int y, uint32_t colour);
  // Columns x1 to x2 of row y, through the clip region.
  void Span(int y, int x1, int x2, uint32_t colour);
  void SpanUnclipped(int y, int x1, int x2, uint32_t colour);
  void Outline(const Point* points, int n);
  Rect Clip() const;
  // The spans (row, first, last column) of the even-odd fill of the
  // contours within the rectangle, row by row from the top.
  template <class SpanFn>
  void ScanPolygon(const Point* points, const int32_t* counts, int contours, const Rect& c, SpanFn&& span);

  // Scratch of the polygon fill, kept between calls.
  struct Edge {
    double x;      // x at the centre of the current row
    double slope;  // dx per row
    int yEnd;      // last row covered
  };
  struct EdgeStart {
    int yStart;
    Edge edge;
  };
  std::vector<EdgeStart> m_fillEdges;
  std::vector<Edge> m_fillActive;
  std::vector<double> m_fillCrossings;

  int m_width = 0;
  int m_height = 0;
  std::vector<uint32_t> m_pixels;
  State m_state;
  std::vector<State> m_saved;
  int m_dashPhase = 0;
  // The dash phase is the drawing thread's, where the lines drawn ahead left it.
  bool m_phaseAhead = false;
  int m_polyDrawCalls = 0;
  std::unique_ptr<Ahead> m_ahead;
};
