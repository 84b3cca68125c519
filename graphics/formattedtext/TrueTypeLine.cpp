#include "graphics/formattedtext/TrueTypeLine.h"

#include <cmath>
#include <string>
#include <string_view>

#include "app/Settings.h"
#include "geom/PlaneIntersect.h"
#include "graphics/CadFont.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/TextStyle.h"
#include "graphics/VisitorGraf.h"
#include "graphics/formattedtext/FontSmoothing.h"
#include "graphics/formattedtext/GlyphOutput.h"
#include "graphics/formattedtext/TextLayout.h"

namespace {

constexpr int32_t kFlagProportional = 1, kFlagBottomLine = 2, kFlagTopLine = 4, kFlagMiddleLine = 8,
                  kFlagFill = 16, kFlagArc = 32, kFlagItalic = 64, kFlagBold = 128;
constexpr uint8_t kStyleItalic = 0x1, kStyleBold = 0x2, kStyleSubscript = 0x4, kStyleSuperscript = 0x8;
constexpr int16_t kHeight = 10000;

double SizeFactor(const TextStyle& style) {
  if (style.font < 10 || style.font > CadFont::GetCount()) return 1.0;
  const double f = CadFontStyleFactor(style.font, style.flags, 2);
  return f > 0 ? f : 1.0;
}

// The placement of the engine's single line by the style (and the spacing
// and cell width that go with it).
void PlaceBy(const Vektor2& position, const TextStyle& style, double& spacing, int32_t& cellWidth) {
  const double f = SizeFactor(style);
  SingleLinePlacement p;
  p.origin[0] = position.x;
  p.origin[1] = position.y;
  p.axisX[0] = style.xAxis.x * f * 0.0001;
  p.axisX[1] = style.xAxis.y * f * 0.0001;
  p.axisY[0] = style.yAxis.x * f * 0.0001;
  p.axisY[1] = style.yAxis.y * f * 0.0001;
  SetSingleLinePlacement(p);
  spacing = style.spacing / f;
  cellWidth = (style.flags & kFlagProportional) ? 0 : static_cast<int32_t>(std::trunc(10000.0 / f));
}

Vektor2 Placed(const Vektor2& layout) {
  const SingleLinePlacement& p = GetSingleLinePlacement();
  return Vektor2(p.origin[0] + p.axisX[0] * layout.x + p.axisY[0] * layout.y,
                 p.origin[1] + p.axisX[1] * layout.x + p.axisY[1] * layout.y);
}

// The extent of the engine's last single line (of the document).
SingleLineExtent LastExtent(const TirkEditDocument& d) {
  const TextLayoutState& s = Layout();
  SingleLineExtent e;
  e.width = d.width;
  e.end = s.cursorY;
  e.baseline = s.firstBaseline;
  e.leading = d.charFormatCount > 0 && s.metrics ? InternalLeadingUnits(s.metrics[0]) : 0;
  return e;
}

void PlacedBoxes(const SingleLineExtent& e, int32_t align, bool empty, Vektor2 a[4], Vektor2 b[4]) {
  if (empty) {
    for (int i = 0; i < 4; ++i) a[i] = b[i] = Placed(Vektor2(0, 0));
    return;
  }
  SingleLineBoxes(e, align, a, b);
  for (int i = 0; i < 4; ++i) {
    a[i] = Placed(a[i]);
    b[i] = Placed(b[i]);
  }
}

// Where the decorations go: the output's lines and fills, or the visitor's
// lines and arc.
template <class Line, class Fill, class Arc>
void Decorate(const Vektor2 a[4], const Vektor2 b[4], int32_t flags, Line line, Fill fill, Arc arc) {
  if (flags & kFlagFill) {
    fill(b);
  } else {
    if (flags & kFlagBottomLine) line(b[0], b[1]);
    if (flags & kFlagTopLine) line(b[3], b[2]);
  }
  const auto mid = [](const Vektor2& p, const Vektor2& q) { return Vektor2Scaled(Vektor2Add(p, q), 0.5); };
  if (flags & kFlagMiddleLine) line(mid(a[0], a[3]), mid(a[1], a[2]));
  if (flags & kFlagArc) {
    const Vektor2 s = b[2], e = b[3], q = b[0];
    const Vektor2 m = Vektor2Add(mid(s, e), Vektor2Scaled(Vektor2Sub(e, q), 0.1));
    Vektor2 c;
    if (Kreismittelpunkt3P(s, e, m, c)) arc(c, s, e);
  }
}

// The extent of a text's single line measured before: texts are mostly
// measured again soon (a box, then the drawing).
struct KeptExtent {
  int32_t font = 0, flags = 0, tables = -1, faces = -1;
  double spacing = 0;
  std::u16string text;
  SingleLineExtent extent;
  bool empty = true;
};

// The extent of a text's line in layout units (false: no characters); the
// placement is set for the style at the position.
bool MeasureLine(const Vektor2& position, int32_t count, const char16_t* text, const TextStyle& style,
                 SingleLineExtent& extent) {
  double spacing = 0;
  int32_t cellWidth = 0;
  PlaceBy(position, style, spacing, cellWidth);
  int32_t n = 0;
  while (text && (count < 0 ? text[n] != 0 : n < count)) ++n;
  const std::u16string_view chars(text ? text : u"", static_cast<std::size_t>(n));
  constexpr int kKept = 8;
  static KeptExtent kept[kKept];
  static int next = 0;
  const int32_t tables = CadFontTableGeneration(), faces = TextEngineFaceGeneration();
  for (const KeptExtent& k : kept)
    if (k.font == style.font && k.flags == style.flags && k.spacing == style.spacing && k.tables == tables &&
        k.faces == faces && k.text == chars) {
      extent = k.extent;
      return !k.empty;
    }
  TirkEditDocument& d = EngineDocument();
  BuildSingleLineDocument(d, style.font, style.flags, n, text, 1);
  const bool laidOut = LayoutSingleLine(d, spacing, cellWidth) != 0 && d.length > 0;
  extent = LastExtent(d);
  FreeFonts();
  KeptExtent& k = kept[next];
  next = (next + 1) % kKept;
  k.font = style.font;
  k.flags = style.flags;
  k.spacing = style.spacing;
  k.tables = CadFontTableGeneration();
  k.faces = TextEngineFaceGeneration();
  k.text.assign(chars);
  k.extent = extent;
  k.empty = !laidOut;
  return laidOut;
}

}  // namespace

bool IsTrueTypeTextFont(int32_t fontNumber) {
  return fontNumber > kCadFontVectorCount && fontNumber <= CadFont::GetCount() && CadFontAt(fontNumber)->IsTrueType();
}

int32_t DrawTrueTypeText(GraphikOutput& output, const Vektor2& position, int32_t count, const char16_t* text) {
  const TextStyle& style = output.GetTextStyle();
  if (!IsTrueTypeTextFont(style.font)) return 0;
  FontSmoothingScope smoothing;
  const int32_t colour = output.Current().lineColour;
  TirkEditDocument& d = EngineDocument();
  BuildSingleLineDocument(d, style.font, style.flags, count, text, colour);
  double spacing = 0;
  int32_t cellWidth = 0;
  PlaceBy(position, style, spacing, cellWidth);
  if (LayoutSingleLine(d, spacing, cellWidth) == 0 || d.length == 0) {
    FreeFonts();
    return 1;
  }
  Vektor2 a[4], b[4];
  PlacedBoxes(LastExtent(d), style.align, false, a, b);
  const Vektor2 bottom = output.DevicePointOf(b[0].x, b[0].y), top = output.DevicePointOf(b[3].x, b[3].y);
  const double dx = top.x - bottom.x, dy = top.y - bottom.y;
  output.BeginPrimitive();
  if (dx * dx + dy * dy < 4.0) {
    FreeFonts();
    output.DrawClosedPolylinePts(b, 4);
    output.EndPrimitive();
    return 1;
  }
  TextColourState& state = TextColours();
  state.cached = -32768;
  state.lastTarget = 0;
  state.mode = 1;
  state.byLayer = colour;
  state.byDefault = colour;
  const int32_t savedFill = output.SetFillColour(colour);
  DrawLaidOutSingleLine(d, output, cellWidth, style.align);
  output.SetLineColour(colour);
  Decorate(
      a, b, style.flags, [&](const Vektor2& p, const Vektor2& q) { output.DrawLine(p.x, p.y, q.x, q.y); },
      [&](const Vektor2* box) { output.DrawClosedPolylinePts(box, 4); },
      [&](const Vektor2& c, const Vektor2& s, const Vektor2& e) { output.DrawArcCcw(c.x, c.y, s.x, s.y, e.x, e.y); });
  output.SetFillColour(savedFill);
  output.EndPrimitive();
  return 1;
}

bool TrueTypeTextForm(int32_t count, const char16_t* text, const TextStyle& style, TextForm& form) {
  if (!IsTrueTypeTextFont(style.font)) return false;
  form = TextForm();
  SingleLineExtent e;
  if (!MeasureLine(Vektor2(0, 0), count, text, style, e)) return true;
  const SingleLinePlacement& p = GetSingleLinePlacement();
  const Vektor2 ax(p.axisX[0], p.axisX[1]), ay(p.axisY[0], p.axisY[1]);
  // Layout y runs downwards from the top of the cell: the baseline at b,
  // the top of the character body at -l, the bottom of the cell at e.
  form.along = Vektor2Scaled(ax, e.width);
  form.up = Vektor2Scaled(ay, -e.leading - e.baseline);
  form.leading = Vektor2Scaled(ay, e.leading);
  form.descent = Vektor2Scaled(ay, e.baseline - e.end);
  form.align = style.align;
  form.empty = false;
  return true;
}

void BuildSingleLineDocument(TirkEditDocument& d, int32_t fontNumber, int32_t styleFlags, int32_t count,
                             const char16_t* text, int32_t colour) {
  d.Clear();
  d.paragraphs[0].Clear();
  d.paragraphCount = 1;
  d.charFormatCount = 0;
  uint8_t style = 0;
  if (styleFlags & kFlagItalic) style |= kStyleItalic;
  if (styleFlags & kFlagBold) style |= kStyleBold;
  const int16_t font = static_cast<int16_t>(fontNumber - 10);
  d.AddCharFormat({font, kHeight, style});
  d.AddCharFormat({font, kHeight, static_cast<uint8_t>(style | kStyleSuperscript)});
  d.AddCharFormat({font, kHeight, static_cast<uint8_t>(style | kStyleSubscript)});
  int16_t next = 0;
  for (int32_t i = 0; text && (count < 0 ? text[i] != 0 : i < count); ++i) {
    const char16_t c = text[i];
    if (c == 1) {
      next = 1;
      continue;
    }
    if (c == 3) {
      next = 2;
      continue;
    }
    if (d.length >= TirkEditDocument::kMaxLength) break;
    TirkEditCharInfo info;
    info.format = next;
    info.paragraph = 0;
    info.colour = static_cast<int16_t>(colour);
    d.text[d.length] = c;
    d.chars[d.length] = info;
    ++d.length;
    next = 0;
  }
  d.text[d.length] = 0;
}

void SingleLineBoxes(const SingleLineExtent& e, int32_t align, Vektor2 a[4], Vektor2 b[4]) {
  const double w = e.width, end = e.end, base = e.baseline, l = e.leading;
  a[0] = Vektor2(0, base);
  a[1] = Vektor2(w, base);
  a[2] = Vektor2(w, -l);
  a[3] = Vektor2(0, -l);
  b[0] = Vektor2(0, end);
  b[1] = Vektor2(w, end);
  b[2] = Vektor2(w, 0);
  b[3] = Vektor2(0, 0);
  const double dx = (align & 2) ? -w / 2 : (align & 4) ? -w : 0;
  const double dy = (align & 8) ? 0 : (align & 128) ? l : (align & 32) ? -end : (align & 16) ? -(base - l) / 2 : -base;
  for (int i = 0; i < 4; ++i) {
    a[i] = Vektor2Add(a[i], Vektor2(dx, dy));
    b[i] = Vektor2Add(b[i], Vektor2(dx, dy));
  }
}

int32_t DrawTrueTypeLine(GraphikOutput& output, int32_t colourMode, int32_t layer, int32_t colour,
                         const Vektor2& position, int32_t count, const char16_t* text, const TextStyle& style) {
  if (style.font < 10) return 0;
  FontSmoothingScope smoothing;
  const int32_t savedMode = output.SetDrawMode(13);
  int32_t savedLine = 0, savedFill = 0;
  const bool setColour = colourMode == 0 || colourMode == 2;
  if (setColour) {
    const int32_t c = colourMode == 0 ? 0 : IniReadMarkierFarbe();
    savedLine = output.SetLineColour(c);
    savedFill = output.SetFillColour(c);
  }
  TextColourState& state = TextColours();
  state.cached = -32768;
  state.lastTarget = 0;
  state.mode = colourMode;
  state.byLayer = GetDrawServices().LayerColour(layer);
  state.byDefault = 1;
  TirkEditDocument& d = EngineDocument();
  BuildSingleLineDocument(d, style.font, style.flags, count, text, colour);
  double spacing = 0;
  int32_t cellWidth = 0;
  PlaceBy(position, style, spacing, cellWidth);
  DrawSingleLine(d, output, spacing, cellWidth, style.align);
  if (d.length > 0) DrawTextDecorations(output, style.align, style.flags);
  if (setColour) {
    output.SetLineColour(savedLine);
    output.SetFillColour(savedFill);
  }
  output.SetDrawMode(savedMode);
  return 1;
}

void DrawTextDecorations(GraphikOutput& output, int32_t align, int32_t flags) {
  const TirkEditDocument& d = EngineDocument();
  Vektor2 a[4], b[4];
  PlacedBoxes(LastExtent(d), align, d.length == 0, a, b);
  Decorate(
      a, b, flags, [&](const Vektor2& p, const Vektor2& q) { output.DrawLine(p.x, p.y, q.x, q.y); },
      [&](const Vektor2* box) {
        output.BeginPolygon();
        for (int i = 0; i < 4; ++i) {
          const double pt[2] = {box[i].x, box[i].y};
          output.AddPolygonPoint(pt);
        }
        output.FillPolygon(0);
      },
      [&](const Vektor2& c, const Vektor2& s, const Vektor2& e) { output.DrawArcCcw(c.x, c.y, s.x, s.y, e.x, e.y); });
}

void DrawTextDecorations(VisitorGraf& visitor, int32_t align, int32_t flags) {
  const TirkEditDocument& d = EngineDocument();
  if (d.length == 0) return;
  Vektor2 a[4], b[4];
  SingleLineBoxes(LastExtent(d), align, a, b);
  const auto at = [](const Vektor2& v) { return Punkt3D(v.x, v.y, 0); };
  const auto line = [&](const Vektor2& p, const Vektor2& q) { visitor.Line3D(at(p), at(q), 0, 0); };
  // The frame is the four edges of the cell.
  const auto frame = [&](const Vektor2* box) {
    for (int i = 0; i < 4; ++i) line(box[i], box[(i + 1) % 4]);
  };
  Decorate(a, b, flags, line, frame, [&](const Vektor2& c, const Vektor2& s, const Vektor2& e) {
    const Vektor2 u = Vektor2Sub(s, c);
    visitor.EllipticArc3D(at(c), at(s), at(e), at(u), Punkt3D(-u.y, u.x, 0), 0, 0);
  });
}

void MeasureTrueTypeBox(const Vektor2& position, int32_t count, const char16_t* text, const TextStyle& style,
                        Vektor2 bodyBox[4], Vektor2 cellBox[4]) {
  if (style.font < 10) {
    TextLayout(position, count, text, style, bodyBox, cellBox);
    return;
  }
  SingleLineExtent e;
  const bool laidOut = MeasureLine(position, count, text, style, e);
  PlacedBoxes(e, style.align, !laidOut, bodyBox, cellBox);
}

int32_t MeasureTrueTypeLine(const Vektor2& position, const TextStyle& style, const char16_t* text, int32_t count,
                            double& width, double& end, double& baseline, double& leading) {
  if (style.font < 10) return 0;
  SingleLineExtent e;
  MeasureLine(position, count, text, style, e);
  width = e.width;
  end = e.end;
  baseline = e.baseline;
  leading = e.leading;
  return 1;
}

void TrueTypeLineCorners(const Vektor2& position, const TextStyle& style, double width, double end,
                         double baseline, double leading, Vektor2 bodyBox[4], Vektor2 cellBox[4]) {
  double spacing = 0;
  int32_t cellWidth = 0;
  PlaceBy(position, style, spacing, cellWidth);
  SingleLineExtent e;
  e.width = width;
  e.end = end;
  e.baseline = baseline;
  e.leading = leading;
  PlacedBoxes(e, style.align, false, bodyBox, cellBox);
}
