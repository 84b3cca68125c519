#pragma once

#include <cstdint>
#include <vector>

#include "graphics/CadFontTT.h"
#include "graphics/GraphikOutput.h"
#include "graphics/formattedtext/TextLayout.h"
#include "model/formattedtext/TirkEditDocument.h"

// Glyph output: the glyphs of a laid-out text (TextLayout.h) put on an
// output. Each visible glyph is drawn in one of three ways, its class:
//   2 device text: the glyph's pixels at device size, kept per face,
//     glyph, device size and angle, at its origin on a grid of a 64th of a
//     pixel, whatever the store held before (fast; only while
//     the glyph's device size and coordinates stay in range and the
//     placement is a plain scale and rotation);
//   4 outline path: the glyph's outline mapped to device coordinates and
//     filled there;
//   1 outline through the output: the outline in world coordinates, clipped
//     by the output (where device coordinates would leave their range, or
//     without a device);
// and 0 when its box lies outside the clip area. The glyph-render mode
// (setting ScreenGlyphRender, 0 to 4) chooses how far device text is used:
// 0 none (class 1 only), 1 every glyph that qualifies, 2 the glyphs of runs
// that are not in glyph-index mode, 3 like 1 but a glyph of a cluster of
// several characters (a ligature) becomes a path, 4 none (paths inside the
// device range).
//
// The display visitors draw through a TirkEditBlockDrawer, which maps
// layout units onto their view; DrawSingleLine draws straight onto a
// graphics output.

// What a drawer gets to make a device font of one character format.
struct DeviceFontRequest {
  int32_t fontSlot = -1;
  int32_t height = 0;  // cell height in device units (at least 1)
  int32_t width = 0;   // 0: the font's own proportions
  int32_t escapement = 0;  // tenths of a degree
  int32_t orientation = 0;
  int32_t weight = 400;
  bool italic = false;
  bool smoothing = true;
  double scale = 1.0;  // 1/100 mm per font unit of the format
};

// Text alignment of device glyphs: baseline, left.
inline constexpr int32_t kAlignBaseline = 24;

class TirkEditBlockDrawer {
 public:
  TirkEditBlockDrawer() = default;
  virtual ~TirkEditBlockDrawer() = default;
  TirkEditBlockDrawer(const TirkEditBlockDrawer&) = delete;
  TirkEditBlockDrawer& operator=(const TirkEditBlockDrawer&) = delete;

  // Orientation 0, scales 1, device text allowed.
  virtual void BeginText();
  virtual void EndText() {}
  // The device units per layout unit, x and y.
  virtual const double* GetScale() { return &scaleX; }
  virtual int32_t GetOrientation() { return orientation; }
  // A box (left, top, right, bottom in layout units, moved by dx, dy):
  // 0 outside, 1 inside, 2 partly inside.
  virtual int ClassifyBox(const int32_t rect[4], int32_t dx, int32_t dy);
  virtual bool CanDrawOnDevice() { return false; }
  virtual bool UseDeviceText(double averageWidth, double height, int glyphIndexMode);
  virtual bool AllowPartialDevice() { return false; }
  // The next glyph at offset (layout units) with scale (layout units per font unit).
  virtual void SetGlyphTransform(const double offset[2], const double scale[2]);
  // False: skip this glyph or bar.
  virtual bool SetColour(int32_t colour);
  virtual int32_t SetTextAlign(int32_t flags) { return flags; }
  virtual void SelectFont(const DeviceFontRequest&) {}
  virtual void DeselectFont() {}
  // Class 4 and class 1: the glyph's outline of the current design font.
  virtual void DrawGlyphPath(int32_t glyph, int32_t glyphIndexMode);
  virtual void DrawGlyphOutline(int32_t glyph, int32_t glyphIndexMode);
  // Class 2; false: the glyph cannot be drawn as device text.
  virtual bool DrawDeviceGlyph(int32_t glyph, int32_t glyphIndexMode, int32_t colour);
  virtual void FillBar(double left, double top, double right, double bottom);

  int32_t orientation = 0;
  double scaleX = 1.0, scaleY = 1.0;
  int32_t noDevice = 0;
  int32_t glyphRender = 0;
};

// The font record whose glyphs are drawn now (the design font the outline
// pass selected); the drawers read their outlines from it.
int32_t CurrentDesignFont();

// Draws the engine's document in paragraph mode through a drawer: lays it
// out, classifies, draws device glyphs, then outlines font by font, then
// the strike-out and underline bars; the fonts are freed at the end.
void DrawTextBlock(TirkEditDocument& document, TirkEditBlockDrawer& drawer);
// The same for one line laid out with spacing and a cell width, aligned at
// (0, 0) by the alignment bits of a text style (2 centre, 4 right; 8 top
// of the cell, 128 top of the character body, 32 bottom of the cell, 16
// middle of the body; none: left on the baseline).
void DrawTextLine(TirkEditDocument& document, TirkEditBlockDrawer& drawer, double spacing, int32_t cellWidth,
                  int32_t align);
// The offset DrawTextLine aligns a laid-out single line by.
void SingleLineOffset(const TirkEditDocument& document, int32_t align, double& dx, double& dy);

// A glyph filled from kept pixel rows on an output at a device point (y
// up; on a grid of a 64th of a pixel): its outline in font units mapped by the device axes (device units
// per font unit). False when the output cannot draw runs or the glyph is
// too large to keep (the caller then fills its outline).
bool DrawGlyphAtDevice(GraphikOutput& output, int32_t fontSlot, uint16_t glyph, const double axisX[2],
                       const double axisY[2], double x, double y);
// Fills a glyph outline (font units, 16.16) through a point mapping: the
// points go to the output's polygon as map gives them (world or device);
// quadratic pieces as Bezier pieces; filled only (the glyph's own area).
template <class Map>
void FillOutlineOn(GraphikOutput& output, const CadGlyphOutline& outline, Map map, int outlineToo = 0) {
  auto at = [&](const std::array<int32_t, 2>& p) {
    std::array<double, 2> q = map(static_cast<double>(CadFontFixedToInt(p[0])), static_cast<double>(CadFontFixedToInt(p[1])));
    return q;
  };
  output.BeginPolygon();
  for (const auto& contour : outline.contours) {
    output.EndContour();
    std::array<int32_t, 2> raw = contour.start;
    std::array<double, 2> current = at(raw);
    output.AddPolygonPoint(current.data());
    for (const auto& record : contour.records) {
      if (record.type == CadGlyphOutline::kLine) {
        for (const auto& p : record.points) {
          current = at(p);
          output.AddPolygonPoint(current.data());
        }
      } else if (record.type == CadGlyphOutline::kQSpline && record.points.size() >= 2) {
        std::array<int32_t, 2> control = record.points[0];
        for (std::size_t i = 1; i < record.points.size(); ++i) {
          const std::array<int32_t, 2>& next = record.points[i];
          const bool last = i + 1 == record.points.size();
          const std::array<int32_t, 2> endRaw =
              last ? next : std::array<int32_t, 2>{static_cast<int32_t>((int64_t{control[0]} + next[0]) / 2),
                                                   static_cast<int32_t>((int64_t{control[1]} + next[1]) / 2)};
          const std::array<double, 2> c = at(control), e = at(endRaw);
          output.AddPolygonBezier(current.data(), c.data(), e.data());
          current = e;
          control = next;
        }
      }
    }
  }
  output.FillPolygon(outlineToo);
}

// The single-line drawing of the engine on a graphics output (41.103):
// the document laid out as one line, placed by the placement the caller
// set (SetSingleLinePlacement) and moved by the alignment.
struct SingleLinePlacement {
  double origin[2] = {0, 0};
  double axisX[2] = {1, 0};  // model units per layout unit
  double axisY[2] = {0, 1};
};
void SetSingleLinePlacement(const SingleLinePlacement& placement);
const SingleLinePlacement& GetSingleLinePlacement();
// The colour-selection state of the single-line path.
struct TextColourState {
  int32_t cached = -32768;
  int32_t lastTarget = 0;  // 0 none, 1 output
  int32_t mode = 1;        // 1 or 3 set colours; other values keep them
  int32_t byLayer = 1;     // the colour -1 stands for
  int32_t byDefault = 1;   // the colour -3 stands for
  int32_t result = 1;
};
TextColourState& TextColours();
int32_t SelectTextColour(GraphikOutput& output, int32_t colour);
int32_t DrawSingleLine(TirkEditDocument& document, GraphikOutput& output, double spacing, int32_t cellWidth,
                       int32_t align);
// The same for the line the engine laid out last (LayoutSingleLine with
// this cell width); the fonts are freed at the end.
int32_t DrawLaidOutSingleLine(TirkEditDocument& document, GraphikOutput& output, int32_t cellWidth, int32_t align);
// The document in paragraph mode straight onto an output, under the same
// placement (layout (0, 0), the first line's top left, at the origin); 0
// for an empty text.
int32_t DrawBlockOnOutput(TirkEditDocument& document, GraphikOutput& output);
