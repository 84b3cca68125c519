#pragma once

#include <cstdint>
#include <string>

// What the owner-drawn parameter controls (picker buttons, picker lists,
// owner-drawn combo rows) draw on: a device context reduced to the few
// operations they use. The GUI draws with wx; tests record the calls.

struct ParamRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  ParamRect Shrunk(int32_t by) const { return {left + by, top + by, right - by, bottom - by}; }
  bool operator==(const ParamRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// The system colours the controls use, and plain RGB colours.
enum class SysColour { BtnText, BtnFace, BtnShadow, BtnHighlight, DarkShadow3D, Window, WindowText, Highlight, HighlightText };

struct ParamColour {
  bool isSystem = true;
  SysColour system = SysColour::WindowText;
  uint8_t r = 0, g = 0, b = 0;
  static ParamColour Sys(SysColour c) { return {true, c, 0, 0, 0}; }
  static ParamColour Rgb(uint8_t r, uint8_t g, uint8_t b) { return {false, SysColour::WindowText, r, g, b}; }
  bool operator==(const ParamColour& o) const {
    return isSystem == o.isSystem && (isSystem ? system == o.system : (r == o.r && g == o.g && b == o.b));
  }
};

// Text placement flags of ParamCanvas::DrawText.
inline constexpr uint32_t kTextLeft = 0x0;
inline constexpr uint32_t kTextCentre = 0x1;
inline constexpr uint32_t kTextRight = 0x2;
inline constexpr uint32_t kTextVCentre = 0x4;   // vertically centred in the rectangle; else at its top
inline constexpr uint32_t kTextSingleLine = 0x20;
inline constexpr uint32_t kTextEllipsis = 0x8000;  // cut with "..." at the end when too long
inline constexpr uint32_t kTextOpaque = 0x10000;   // the rectangle is filled with the background first

class ParamCanvas {
 public:
  virtual ~ParamCanvas() = default;
  // Height and descent of the current font; width of a text in it.
  virtual int32_t TextHeight() = 0;
  virtual int32_t TextDescent() = 0;
  virtual int32_t TextWidth(const std::string& text) = 0;
  // The average character width of the dialog base units.
  virtual int32_t AverageCharWidth() = 0;
  virtual void FillRect(const ParamRect& r, const ParamColour& colour) = 0;
  // Draws the text inside r (clipped to it) with the flags; x and y are
  // the text's anchor for the left/top forms (the rectangle's left and top
  // unless given).
  virtual void DrawText(const std::string& text, const ParamRect& r, uint32_t flags, const ParamColour& fg,
                        const ParamColour& bg) = 0;
  virtual void DrawTextAt(const std::string& text, int32_t x, int32_t y, const ParamRect& clip, uint32_t flags,
                          const ParamColour& fg, const ParamColour& bg) = 0;
  // A one-pixel line from (x0, y0) to (x1, y1), the end point left out.
  virtual void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const ParamColour& colour) = 0;
  // The system's dotted focus rectangle.
  virtual void FocusRect(const ParamRect& r) = 0;
  // A sample of line type value's pattern fitted into r, drawn at the
  // scale of the line-type samples; the special values (-1 by layer, -2
  // current) are resolved to the line type they stand for, -3 draws line
  // type 1, and what resolves to 0 or less draws nothing.
  virtual void DrawLineTypeSample(int32_t /*value*/, const ParamRect& /*r*/, double /*scale*/) {}
  // A swatch of colour value: the rectangle outlined with the current pen
  // and filled with the palette entry. -3 is colour 1; the other negative
  // values are resolved for the control (by layer, current); what resolves
  // to 0 or less, or a rectangle narrower than 3 pixels, draws nothing.
  virtual void DrawColourSwatch(int32_t /*value*/, int32_t /*controlId*/, const ParamRect& /*r*/) {}
};

// One item to draw: a button face, a list row or a combo row.
struct DrawItemRecord {
  static constexpr uint32_t kDrawEntire = 1;
  static constexpr uint32_t kDrawSelect = 2;
  static constexpr uint32_t kDrawFocus = 4;
  static constexpr uint32_t kSelected = 1;
  static constexpr uint32_t kFocus = 0x10;
  // The item is the edit part of a combo box.
  static constexpr uint32_t kComboBoxEdit = 0x1000;

  ParamCanvas* canvas = nullptr;
  ParamRect rect;
  int32_t itemId = -1;
  int32_t itemData = -1;
  uint32_t action = kDrawEntire;
  uint32_t state = 0;
};

// A 3D border: two rectangles one pixel apart, each drawn with its top/left
// and bottom/right colours.
void Draw3DBorder(ParamCanvas& canvas, const ParamRect& r, const ParamColour& outerTopLeft,
                  const ParamColour& outerBottomRight, const ParamColour& innerTopLeft,
                  const ParamColour& innerBottomRight);
