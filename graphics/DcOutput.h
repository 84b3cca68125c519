#pragma once

#include "graphics/GraphikOutput.h"
#include "graphics/RasterCanvas.h"
#include "graphics/StrokeEnds.h"

#include <cstdint>
#include <memory>
#include <typeinfo>

// The graphics output that draws on a device context (our raster canvas).
// Pens and brushes are made only when the requested attributes differ from
// what the context has; one program-wide 256-colour palette and one null pen
// serve every such output; device rows are flipped (y grows downwards on the
// context); with batching on, the device lines of the outermost primitive
// leave in few PolyDraw calls; clipped polygons are filled with PolyPolygon;
// pictures are blitted in bands of at most GetMaxPictureBand source pixels.
class DcOutput : public GraphikOutput {
 public:
  using Pen = RasterCanvas::Pen;

  DcOutput();
  ~DcOutput() override;

  // Attaches a context (ignored while one is attached); the attributes start
  // afresh either way, so the first pen and brush are always made.
  int AttachDC(RasterCanvas* dc);
  int DetachDC();
  // The output deletes a context still attached when it is destroyed.
  void OwnAttachedDC(std::unique_ptr<RasterCanvas> dc);

  void SetWindow(const Box& world) override { GraphikOutput::SetWindow(world); }
  void SetDeviceRect(int left, int top, int right, int bottom) override {
    GraphikOutput::SetDeviceRect(left, top, right, bottom);
  }
  void SetScale(double scale, const double origin[2]) override { GraphikOutput::SetScale(scale, origin); }
  void FlipY(int32_t p[2]) override;
  // In line: every device point passes here.
  void FlipY2(int32_t p[2], int) final { p[1] = m_deviceBottom + m_deviceTop - p[1]; }
  void SetClipBox(const Box& world) override;
  void SelectPen() override;
  // The base's line, drawn here at once in its plain case (world
  // coordinates, no pattern stroked, both ends in the clip box) on an output
  // whose class keeps every stage of a line as this class has them (the
  // primitive, the pen, the device line, its points); else the base's.
  int DrawLine(double x1, double y1, double x2, double y2) override;
  void SelectBrush() override;
  void DrawDevicePoint(const double p[2]) override;
  void DrawDeviceLine(double x1, double y1, double x2, double y2) override;
  void FillPolygon(int outline) override;
  // Kept glyph pixels are drawn while the copy operation and a solid pen of
  // the fill's colour would draw the glyph's path the same. Pen and brush
  // are selected first, unless the attributes (current and realised) are
  // those for which selecting them last changed nothing.
  bool GlyphRunsAllowed() override;
  void DrawGlyphRuns(const std::vector<GlyphRun>& runs, int32_t x, int32_t y) override;
  // Under the same conditions, for glyphs lying wholly in the clip box.
  bool DrawKeptStrokes(const Vektor2* ends, int strokes) override;
  // A text kept whole, plain and inside the clip box is drawn from its
  // runs at once; any other through the base's steps.
  void DrawText(double x, double y, int length, const char16_t* text) override;
  // A run drawn before under the same view, every text of it from its
  // runs then, is drawn from them again at once; any other text by text.
  void DrawTextRun(int32_t font, int32_t flags, double spacing, const PlacedText* texts, int32_t count,
                   TextRunMemo* memo) override;
  // Texts whose glyphs all drew so, again at a whole-pixel move.
  int BeginKeptText(const TextStyle& style, const char16_t* text, int n, const Vektor2& o, const Vektor2 c[4],
                    const Vektor2 e[4]) override;
  void EndKeptText() override;
  bool FindKeptText(const TextStyle& style, const char16_t* text, int n, const Vektor2& o, Vektor2 c[4],
                    Vektor2 e[4]) override;
  RasterCanvas* GetDC() override;
  int DrawPicture(double x1, double y1, double x2, double y2, const BITMAPINFO* info, const void* bits, uint32_t rop,
                  const double* clip) override;
  void DrawMarker(const double p[2], int kind) override;
  void SetBatch(int on) override;
  void FlushBatch() override;
  void BeginPrimitive() override;
  void EndPrimitive() override;
  int RealizePalette() override;
  void EraseBackground() override;
  // A new pen for the current attributes, or none when the realised pen
  // already matches. This one and the view's note where they answer none
  // from the pen's attributes alone (KeepPen).
  virtual std::unique_ptr<Pen> CreatePen();
  // Sees every rounded device point before its row flip.
  virtual void DevicePointHook(int32_t[2]) {}
  // The rounded span and the key of a glyph's stroke ends, as the build's
  // KeptStrokeBounds and KeptStrokeKey give them.
  virtual bool StrokeBounds(const Vektor2* ends, int n, const double lo[2], const double hi[2], StrokeSpan& span);
  virtual uint64_t StrokeKey(const Vektor2* ends, int n, int32_t minX, int32_t minY, int32_t* key);

  static RasterCanvas::Palette* AcquireOutputPalette();
  static void ReleaseOutputPalette();
  static void SetOutputPaletteEntry(int index, COLORREF colour);
  // 0..255 palette-relative, -2 the grey RGB(128, 128, 128), others index 1.
  static COLORREF ColourRefFromIndex(int colour);
  // Line types outside 1..32 give 0 (solid).
  static int PenStyleForLineType(int lineType);
  // The general setting UseWindowsClipping, read once by the application.
  static int32_t s_useWindowsClipping;
  // Pens made so far by all outputs (tests watch the lazy realisation).
  static int PensCreated();

 protected:
  void PointToContext(const double p[2], RasterCanvas::Point& out);
  // DrawText's work: true where the text was drawn from its kept runs.
  bool DrawTextByRuns(double x, double y, int length, const char16_t* text);
  uint64_t TextRunEpoch(int32_t font, int32_t flags, double spacing);
  void NoteKeptStrokes(const StrokeSpan& span, const std::vector<GlyphRun>& runs);
  // A kept text's runs (relative to the whole origin, their columns and
  // rows from lo to hi) filled at the whole origin.
  void FillKeptRuns(const std::vector<GlyphRun>& runs, const int32_t lo[2], const int32_t hi[2], const double whole[2]);
  void TakePen(std::unique_ptr<Pen> pen);
  // SelectPen's work where the pen kept does not answer.
  void SelectPenAnew();
  void SelectPenHere();
  // DrawLine's case other than the common one: the base's line, kept out
  // of the common case's line.
  [[gnu::noinline]] int BaseLine(double x1, double y1, double x2, double y2);
  // DrawDeviceLine's work once its points are on the context: into the
  // batch when batched, else drawn at once.
  void ContextLine(RasterCanvas::Point p1, RasterCanvas::Point p2, bool batched);
  // Whether the output is a DcOutput or the view's output (OrvEingabeGO),
  // neither of which has line stages of its own; found once per class.
  bool OwnLineStages();
  // Notes that CreatePen answers none for the pen's colour (not -3, whose
  // parts would count too) and line type, current and realised, from them
  // alone: while they stay so, selecting the pen again changes nothing
  // (until a context is attached or detached).
  void KeepPen() { m_keptPen = {true, PenKey(m_current), PenKey(m_realised)}; }
  bool PenKept() const {
    return m_keptPen.valid && m_keptPen.current == PenKey(m_current) && m_keptPen.realised == PenKey(m_realised);
  }
  static uint64_t PenKey(const AttributeSet& a) {
    return static_cast<uint64_t>(static_cast<uint32_t>(a.lineType)) << 32 | static_cast<uint32_t>(a.lineColour);
  }
  // Pen and brush selected for the glyph runs' check, noting whether that
  // changed nothing.
  void SelectForGlyphRuns();

  RasterCanvas* m_cdc = nullptr;
  int32_t m_savedDcLevel = 0;
  std::unique_ptr<Pen> m_createdPen;
  std::unique_ptr<RasterCanvas::Brush> m_createdBrush;
  bool m_dcPenTaken = false;
  bool m_dcBrushTaken = false;
  std::unique_ptr<RasterCanvas> m_ownedDc;
  // The attributes for which selecting pen and brush last changed nothing
  // (until a context is attached or detached).
  struct SettledAttributes {
    bool valid = false;
    AttributeSet current, realised;
  } m_settled;
  const std::type_info* m_stagesCheckedFor = nullptr;
  bool m_ownLineStages = false;
  struct KeptPen {
    bool valid = false;
    uint64_t current = 0, realised = 0;
  } m_keptPen;
};
