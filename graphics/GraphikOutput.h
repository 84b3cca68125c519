#pragma once

#include "geom/Box.h"
#include "geom/Trafo2D.h"
#include "geom/Vektor2.h"
#include "graphics/TextRun.h"
#include "graphics/TextStyle.h"
#include "platform/dib.h"

#include <cstdint>
#include <utility>
#include <vector>

class RasterCanvas;

// The abstract drawing output in world coordinates. A caller speaks in
// drawing units; the output maps them onto a device rectangle of pixels with
// one scale for both axes (y up: world (xmin, ymin) lands on the device
// origin), clips against a clip box, keeps a stack of up to 20 local 2D
// transforms and holds the drawing attributes and a text style. Setters only
// record the attributes; a device realises them when it draws.
//
// Everything that reaches a device passes through DrawDeviceLine and
// DrawDevicePoint (lines, chords, outlined glyphs, dashes), FillPolygon
// (areas, filled glyphs, boxes) or DrawPicture. Device coordinates are
// doubles in pixels with y up; only a device implementation flips rows.
//
// Draw modes are the raster operations 13 copy, 7 XOR, 6 invert (-1 leaves
// the device's mode). Colour indices 0..255 select a palette entry, -2 is a
// fixed grey, -3 the RGB triple (lines only); other values draw black (1).
class GraphikOutput {
 public:
  // A line pattern of the line-type table; not owned by the output
  // (graphics/LinienMuster.h). Its symbols and their program fault are in
  // graphics/LMSymbol.h.
  class LinienMuster;
  class LMSymbol;
  struct LMFehler;

  struct AttributeSet {
    int32_t lineColour = -1;
    int32_t lineType = -1;  // 1..32 a pen style; -1 while a pattern is selected
    int32_t fillColour = -1;
    int32_t drawMode = -1;
    LinienMuster* pattern = nullptr;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
  };

  // One slot of the transform stack; kind bits: 1 classified, 2 mirrors,
  // 4 not a similarity.
  struct LocalTransform {
    Trafo2D trafo;
    double toleranceScale = 1.0;
    uint8_t kind = 0;
  };

  // Saves the coordinate mode, sets another and puts the saved one back.
  class CoordModeGuard {
   public:
    CoordModeGuard(GraphikOutput& out, int32_t mode) : m_out(out), m_saved(out.m_coordMode) { out.m_coordMode = mode; }
    ~CoordModeGuard() { m_out.m_coordMode = m_saved; }
    CoordModeGuard(const CoordModeGuard&) = delete;
    CoordModeGuard& operator=(const CoordModeGuard&) = delete;

   private:
    GraphikOutput& m_out;
    int32_t m_saved;
  };

  static constexpr int kMaxTransforms = 20;
  static constexpr int kMaxPolygonPoints = 8000;
  static constexpr int kMaxContours = 2000;
  static constexpr int kGlyphCapacity = 1000;
  static constexpr int kMaxArcChords = 4000;

  GraphikOutput();
  virtual ~GraphikOutput() = default;
  GraphikOutput(const GraphikOutput&) = delete;
  GraphikOutput& operator=(const GraphikOutput&) = delete;

  // Fits the world box into the device rectangle keeping its min corner; a
  // box without width or height changes nothing. Resets the clip box.
  virtual void SetWindow(const Box& world);
  // right and bottom exclusive; the current window is fitted again.
  virtual void SetDeviceRect(int left, int top, int right, int bottom);
  virtual void SetDeviceSize(int width, int height);
  // A scale not above 0 is ignored; the window starts at the origin.
  virtual void SetScale(double scale, const double origin[2]);
  virtual void FlipY(int32_t p[2]);
  virtual void FlipY2(int32_t p[2], int unused);
  virtual void SetClipBox(const Box& world);
  // Both return the previous line type; a pattern sets the line type to -1,
  // a line type clears the pattern.
  virtual int32_t SetLinePattern(LinienMuster* pattern);
  virtual int32_t SetLineType(int32_t lineType);
  virtual void SelectPen() = 0;
  virtual void SelectBrush() = 0;
  virtual void Hook() {}
  virtual void DrawDevicePoint(const double p[2]) = 0;
  virtual void DrawDeviceLine(double x1, double y1, double x2, double y2) = 0;

  // The primitives; world coordinates while the coordinate mode is 0,
  // device coordinates while it is 2. outline 0 fills only, any other value
  // also outlines with the current pen.
  virtual int DrawLine(double x1, double y1, double x2, double y2);
  virtual void DrawRectangle(double x1, double y1, double x2, double y2);
  virtual void DrawPolyline(const double* xs, const double* ys, int n);
  virtual void DrawClosedPolyline(const double* xs, const double* ys, int n);
  virtual void DrawSegments(const double* xs, const double* ys, int n);
  virtual void DrawCircle(double cx, double cy, double r);
  virtual void DrawArcCcw(double cx, double cy, double sx, double sy, double ex, double ey);
  virtual void DrawArcCw(double cx, double cy, double sx, double sy, double ex, double ey);
  virtual void DrawBox(double x1, double y1, double x2, double y2, int outline);
  virtual void FillPolygonPts(const Vektor2* pts, int n, int outline);
  virtual void AddPolygonPoint(const double p[2]);
  virtual void AddPolygonCircle(const double centre[2], double r);
  // The arcs continue a contour whose last vertex is the start point.
  virtual void AddPolygonArcCcw(const double c[2], const double s[2], const double e[2]);
  virtual void AddPolygonArcCw(const double c[2], const double s[2], const double e[2]);
  virtual void AddPolygonBezier(const double p0[2], const double p1[2], const double p2[2]);
  virtual void BeginPolygon();
  virtual void EndContour();
  // Ends the clipper; a device then fills the contours by the even-odd rule.
  virtual void FillPolygon(int outline);
  // Ends like FillPolygon but draws nothing and hands out the shared
  // arrays, valid until the next BeginPolygon of any output.
  virtual void TakePolygon(double** xs, double** ys, int** lengths, int* contours);
  // Edge i runs from point i to point (i + 1) mod n: straight for bulge 0,
  // a counter-clockwise arc about centres[k - 1] for bulge k > 0, and the
  // arc about centres[-k - 1] from point i + 1 back to point i for k < 0.
  virtual void FillPolygonArcs(const Vektor2* pts, const int* bulge, int n, const Vektor2* centres, int outline);
  virtual void FillPolygonXY(const double* xs, const double* ys, int n, int outline);
  virtual RasterCanvas* GetDC();
  // A bottom-up picture into the world rectangle (turned when y1 > y2);
  // -1 for no bits or a failed blit, else 0.
  virtual int DrawPicture(double x1, double y1, double x2, double y2, const BITMAPINFO* info, const void* bits,
                          uint32_t rop, const double* clip);
  virtual int GetMaxPictureBand();
  virtual void DrawMarker(const double p[2], int kind) = 0;
  // Text in the current text style, its alignment point at (x, y); a length
  // below 1 means up to the terminating zero.
  virtual void DrawText(double x, double y, int length, const char16_t* text);
  // Texts of one font, flags and spacing, aligned at their baselines' left
  // ends, each as DrawText draws it with its axes; an output may keep what
  // it needs to draw the run again in memo (null: nothing kept).
  virtual void DrawTextRun(int32_t font, int32_t flags, double spacing, const PlacedText* texts, int32_t count,
                           TextRunMemo* memo);
  virtual void SetBatch(int) {}
  virtual void FlushBatch() {}
  virtual void BeginPrimitive() {}
  virtual void EndPrimitive() {}
  virtual int RealizePalette() { return 0; }
  virtual void EraseBackground() {}
  virtual void DrawMarkerAt(double x, double y, int kind);

  // Rounded device point: the offset plus 0.5, cut towards zero.
  int32_t* DeviceFromWorld(int32_t out[2], const double p[2]) const;
  void DeviceFromWorldExact(const double p[2], double out[2]) const;
  void ToDevice(double& x, double& y) const {
    const Vektor2 d = DeviceOf(x, y);
    x = d.x;
    y = d.y;
  }
  // The world point (x, y) as a device point, without the current transform.
  Vektor2 DeviceOf(double x, double y) const {
    return {m_scale * (x - m_window.xmin) + m_deviceLeft, m_scale * (y - m_window.ymin) + m_deviceTop};
  }
  double* WorldFromDevice(const int32_t p[2], double out[2]) const;
  // n pixels as a world length.
  double PixelsToWorld(int n) const { return n * m_worldTolerance; }
  double GetScale() const { return m_scale; }
  bool IsInWindow(const double p[2]) const;
  bool IsInDeviceRect(const int32_t p[2]) const;

  int32_t SetLineColour(int32_t colour) { return std::exchange(m_current.lineColour, colour); }
  void SetLineRGB(uint8_t r, uint8_t g, uint8_t b);
  int32_t SetFillColour(int32_t colour) { return std::exchange(m_current.fillColour, colour); }
  int32_t SetDrawMode(int32_t rop) { return std::exchange(m_current.drawMode, rop); }
  void GetAttributes(int32_t* drawMode, int32_t* lineColour, int32_t* lineType) const;
  void SaveAttributes();
  LinienMuster* RestoreAttributes();
  void SetLineWidthMM(double hundredths);
  double GetLineWidthMM() const { return m_patternScale * 100.0; }

  // A push onto a full stack (20) is refused; the new slot is the current
  // transform times t (t applies first).
  void PushTransform(const Trafo2D& t);
  int32_t PopTransform();
  int32_t GetTransform(Trafo2D* out) const;
  void TransformPoint(double& x, double& y) const {
    if (m_transformIndex >= 0) m_transforms[m_transformIndex].trafo.ApplyXY(x, y);
  }
  // The world point through the current transform as a device point, as
  // TransformPoint then ToDevice make it.
  Vektor2 DevicePointOf(double x, double y) const {
    if (m_transformIndex >= 0) TransformPoint(x, y);
    return DeviceOf(x, y);
  }

  int32_t SetTextFont(int32_t font) {
    m_textStyle.SetFont(font);
    return font;
  }
  int32_t SetTextAlign(int32_t align) {
    m_textStyle.SetAlign(align);
    return align;
  }
  int32_t SetTextFlags(int32_t flags);
  void SetTextAxes(const Vektor2& x, const Vektor2& y, double spacing) { m_textStyle.SetAxes(x, y, spacing); }
  // The flags with axes known to the caller: the axes are not derived
  // from the style's size and angle first.
  void SetTextFlagsAndAxes(int32_t flags, const Vektor2& x, const Vektor2& y, double spacing) {
    m_textStyle.flags = flags;
    m_textStyle.SetAxes(x, y, spacing);
  }
  TextStyle& GetTextStyle() { return m_textStyle; }
  const TextStyle& GetTextStyle() const { return m_textStyle; }

  // Point-record forms.
  void DrawLineP(const Vektor2& a, const Vektor2& b) { DrawLine(a.x, a.y, b.x, b.y); }
  void DrawCircleP(const Vektor2& c, double r) { DrawCircle(c.x, c.y, r); }
  void DrawArcP(const Vektor2& c, const Vektor2& s, const Vektor2& e) { DrawArcCcw(c.x, c.y, s.x, s.y, e.x, e.y); }
  void DrawArcCwP(const Vektor2& c, const Vektor2& s, const Vektor2& e) { DrawArcCw(c.x, c.y, s.x, s.y, e.x, e.y); }
  void DrawRectangleBox(const Box& b) { DrawRectangle(b.xmin, b.ymin, b.xmax, b.ymax); }
  // The box's corners as a filled polygon.
  void FillBox(const Box& box, int outline);
  // Nothing at all for more than 7999 points.
  void DrawClosedPolylinePts(const Vektor2* pts, int n);
  void DrawTextAt(const Vektor2& p, int length, const char16_t* text) { DrawText(p.x, p.y, length, text); }

  const AttributeSet& Current() const { return m_current; }
  const AttributeSet& Realised() const { return m_realised; }
  const Box& Window() const { return m_window; }
  const Box& ClipBox() const { return m_clipBox; }
  const double* DeviceClipBox() const { return m_deviceClipBox; }
  int32_t CoordMode() const { return m_coordMode; }
  int32_t TransformIndex() const { return m_transformIndex; }
  double PatternScale() const { return m_patternScale; }
  double PatternScale2() const { return m_patternScale2; }
  int32_t PatternFlag() const { return m_patternFlag; }
  double PixelTolerance() const { return m_pixelTolerance; }
  // Whether the current transform mirrors, or is not a similarity (each
  // classifies the slot once).
  bool TransformMirrors() const;
  bool TransformNotSimilar() const;
  double TransformToleranceScale() const;

 public:
  // A run of a kept glyph's pixels: device row and first and last column.
  struct GlyphRun {
    int32_t y, x1, x2;
  };
  // Pixel runs of a glyph (rows upwards) at a whole device pixel, where the
  // output draws such runs in its current fill; false leaves the glyph to
  // its outline.
  bool DrawGlyphRunsAt(const std::vector<GlyphRun>& runs, int32_t x, int32_t y) {
    if (!GlyphRunsAllowed()) return false;
    DrawGlyphRuns(runs, x, y);
    return true;
  }

 protected:
  // Curve points, shared by the drawing and polygon forms of arcs.
  struct ArcChords;
  int SetUpArc(ArcChords& a, int forDevice) const;
  void DrawArcChords(ArcChords& a);
  // kind 3 counter-clockwise, 4 clockwise, 5 full circle.
  void DrawArc(int kind, double cx, double cy, double sx, double sy, double ex, double ey);
  void AddArcPoints(int kind, const double c[2], const double s[2], const double e[2]);
  void DrawGlyph(const TextStyle& style, Vektor2& origin, const Vektor2& gx, const Vektor2& gy, const Vektor2& ga,
                 double advance, int marker, Vektor2* cell, int points);
  // Glyphs of the screen's sizes are drawn from pixel runs the text engine
  // keeps (and whole kept texts from theirs): an output that can draw them
  // says so and draws them at a whole device pixel (rows upwards from it).
  virtual bool GlyphRunsAllowed() { return false; }
  virtual void DrawGlyphRuns(const std::vector<GlyphRun>& runs, int32_t x, int32_t y);
  // The strokes of a vector-font glyph in device coordinates (pairs of
  // ends), drawn from pixel runs kept per rounded stroke ends where the
  // output draws exactly the lines' pixels so; false leaves them to the lines.
  virtual bool DrawKeptStrokes(const Vektor2* ends, int strokes);
  // Whole texts of stroked glyphs, drawn again from the runs their glyphs
  // drew, at a whole-pixel move (an output that keeps them says so).
  // BeginKeptText: 1 drawn, 2 the glyphs are drawn and noted (EndKeptText
  // keeps them), 0 neither. While noting, every value the layout and the
  // glyphs compute from the origin widens the noted bounds, and a glyph
  // drawn otherwise than by DrawKeptStrokes spoils the note.
  struct TextNote {
    bool on = false;
    bool spoilt = false;
    double lo[2] = {0, 0}, hi[2] = {0, 0};
    void Widen(const Vektor2& p) {
      lo[0] = p.x < lo[0] ? p.x : lo[0];
      lo[1] = p.y < lo[1] ? p.y : lo[1];
      hi[0] = p.x > hi[0] ? p.x : hi[0];
      hi[1] = p.y > hi[1] ? p.y : hi[1];
    }
  };
  virtual int BeginKeptText(const TextStyle&, const char16_t*, int, const Vektor2&, const Vektor2[4],
                            const Vektor2[4]) {
    return 0;
  }
  // Asked first, before the layout, with the same text and origin: true
  // when the output keeps the text for this origin, its cap and extended
  // boxes then given as the very values the layout computes (nothing need
  // be laid out, no font selected, unless a glyph is drawn after all).
  virtual bool FindKeptText(const TextStyle&, const char16_t*, int, const Vektor2&, Vektor2[4], Vektor2[4]) {
    return false;
  }
  virtual void EndKeptText() {}
  TextNote m_textNote;
  void AddGlyphContours(const Vektor2* p, const uint8_t* codes, int points);
  // The character DrawGlyph draws, and its first point code.
  int32_t m_glyphChar = 0;
  int32_t m_glyphFirstCode = 0;
  void Classify(const LocalTransform& slot) const;
  // World mode with a pattern of more than one element set.
  bool StrokesPattern() const;
  void DrawPatternedPath(const double* xs, const double* ys, int n, bool closed);

  int32_t m_deviceLeft = 0;
  int32_t m_deviceTop = 0;
  int32_t m_deviceRight = 0;
  int32_t m_deviceBottom = 0;
  Box m_window;
  Box m_clipBox;
  double m_deviceClipBox[4] = {0, 0, 0, 0};
  double m_scale = 1.0;
  double m_worldTolerance = 1.0;
  double m_pixelTolerance = 1.0;
  int32_t m_coordMode = 0;
  mutable LocalTransform m_transforms[kMaxTransforms];
  int32_t m_transformIndex = -1;
  AttributeSet m_realised;
  AttributeSet m_current;
  AttributeSet m_saved;
  int32_t m_savedValid = 0;
  TextStyle m_textStyle;
  double m_patternScale = 1.0;
  double m_patternScale2 = 1.0;
  int32_t m_patternFlag = 0;
};

// The shared fill-polygon state: the clipped vertices of all contours one
// after another, the length of each recorded contour, and their counts.
struct FillPolygonState {
  double* xs;
  double* ys;
  int32_t* contourLengths;
  int32_t contourCount;
  int32_t polygonPoints;
};
FillPolygonState CurrentFillPolygon();

// Lays a text out in world units with the style's own axes: the cap box
// (baseline to character height) and the extended box (descent below,
// internal leading above), counter-clockwise from the lower left, moved so
// that the alignment point lands on the position.
void TextLayout(const Vektor2& position, int length, const char16_t* text, const TextStyle& style, Vektor2 capBox[4],
                Vektor2 extBox[4]);

// A text's layout apart from its position: the sides of its boxes and its
// alignment as TextLayout derives them from the text, its font and style.
// TextLayoutAt lays it out at a position with the very boxes TextLayout
// gives there, so that a text laid out at many positions is measured once;
// with extBox null it gives the cap box alone.
struct TextForm {
  Vektor2 along, up;          // base line and cap height
  Vektor2 descent, leading;   // the extended box below and above
  int32_t align = 0;
  bool empty = true;          // no characters: both boxes are the position
};
void TextLayoutForm(int length, const char16_t* text, const TextStyle& style, TextForm& form);
void TextLayoutAt(const TextForm& form, const Vektor2& position, Vektor2 capBox[4], Vektor2 extBox[4]);
