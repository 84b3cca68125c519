#include "graphics/PatternStroke.h"

#include "geom/PlaneIntersect.h"
#include "geom/Punkt3D.h"
#include "geom/Trafo2D.h"
#include "graphics/LinienMuster.h"

#include <cmath>

namespace {

// The pattern of the current run, scaled to device units; it keeps a use of
// the symbols of the last pattern until the next run.
GraphikOutput::LinienMuster& PatternWorkCopy() {
  static GraphikOutput::LinienMuster work;
  return work;
}

struct PatternRunState {
  GraphikOutput* output = nullptr;
  double scale = 1.0;
  int32_t elementIndex = 0;
  int32_t pen = 0;
  // Below 2: solid.
  int32_t activeCount = 0;
  int32_t mode = 0;
  double remaining = 0.0;
  int32_t startFlag = 0;
  double startRest = 0.0;
  double endOffset = 0.0;
  // The end piece has begun (its dot is behind).
  int32_t endStarted = 0;
  int32_t pendingFlag = 0;
  double pendingRest = 0.0;
  double direction[2] = {1.0, 0.0};
  double position[2] = {0.0, 0.0};
  int32_t firstIsEmpty = 0;
  // The device clip box widened by the pattern's size (patterns with symbols).
  double patternClipBox[4] = {0, 0, 0, 0};
};

PatternRunState& Run() {
  static PatternRunState run;
  return run;
}

Box ToBox(const double* c) { return Box(c[0], c[1], c[2], c[3]); }

bool IsSymbol(uint8_t kind) { return kind == 2 || kind == 3; }

// A period finer than this share of a pixel would cost a drawing call per
// sliver: such a pattern draws solid.
constexpr double kFinestPeriod = 0.01;

// Draws (with draw and the pen down) and passes a piece of length t.
void Piece(double t, int draw, int track, int penDown) {
  PatternRunState& r = Run();
  if (!track) return;
  const double p[2] = {r.position[0] + t * r.direction[0], r.position[1] + t * r.direction[1]};
  if (draw && penDown) {
    if (IsZero(t))
      r.output->DrawDevicePoint(p);
    else
      r.output->DrawDeviceLine(r.position[0], r.position[1], p[0], p[1]);
  }
  r.position[0] = p[0];
  r.position[1] = p[1];
}

void PlaySymbol(const GraphikOutput::LinienMuster::PatternElement& e) {
  PatternRunState& r = Run();
  Vektor2 u = e.kind == 2 ? Vektor2(r.scale * r.direction[0], r.scale * r.direction[1]) : Vektor2(r.scale, 0.0);
  const Vektor2 v = Vektor2PerpLeft(u);
  const Trafo2D placement = Trafo2D::FromAxes(u, v, Vektor2(r.position[0], r.position[1]));
  if (!e.symbol) return;
  // What the symbol draws is not patterned again.
  const int32_t saved = r.activeCount;
  r.activeCount = 0;
  e.symbol->Draw(r.output, &placement, &r.scale);
  r.activeCount = saved;
}

// The end piece: a dot where it begins when the pattern starts with one,
// then the rest of the path with the first element's pen.
void EndPiece(double len, int draw, int track) {
  PatternRunState& r = Run();
  if (draw && r.firstIsEmpty && !r.endStarted && track) {
    const double p[2] = {r.position[0], r.position[1]};
    r.output->DrawDevicePoint(p);
  }
  r.endStarted = 1;
  r.elementIndex = 0;
  r.pen = r.firstIsEmpty ? 0 : 1;
  double g = r.endOffset;
  if (len >= g) {
    Piece(g, draw, track, r.pen);
  } else {
    if (len > 0.0) Piece(len, draw, track, r.pen);
    r.endOffset = g - len;
    g = len;
  }
  r.remaining -= g;
}

}  // namespace

int PatternElementCount(const GraphikOutput::LinienMuster* pattern) { return pattern ? pattern->elementCount : 0; }

void PatternBegin(GraphikOutput* out, const double* pathLength, int mode) {
  PatternRunState& r = Run();
  r.scale = out->PatternScale() * out->PatternScale2() * out->GetScale();
  if (out->PatternFlag() != 0) return;
  const GraphikOutput::LinienMuster* pattern = out->Current().pattern;
  r.activeCount = 0;
  if (!pattern) return;
  int32_t n = std::min(pattern->elementCount, GraphikOutput::LinienMuster::kMaxElements);
  GraphikOutput::LinienMuster& work = PatternWorkCopy();
  if (n > 0) {
    work.Assign(*pattern);
    for (auto& e : work.elements)
      if (!IsSymbol(e.kind)) e.value *= r.scale;
    work.period *= r.scale;
    work.extraValue *= r.scale;
    if (work.extraValue < out->PixelTolerance() || !(work.period >= kFinestPeriod * out->PixelTolerance())) n = 0;
    if (n > 0 && n < GraphikOutput::LinienMuster::kMaxElements && pattern->elements[0].value == 0.0 && n > 1 &&
        IsSymbol(pattern->elements[1].kind)) {
      // The start piece passes element 1: a gap of length 0 in front of the
      // symbol keeps the symbol in the first period.
      for (int i = n; i > 1; --i) work.elements[i] = work.elements[i - 1];
      work.elements[1] = {};
      work.elements[1].kind = 0;
      work.elements[1].value = 0.0;
      ++n;
    }
  }
  r.activeCount = n;
  if (n == 0) return;
  const double length = pathLength ? *pathLength : 0.0;
  r.remaining = length;
  if (work.period > length) {
    r.activeCount = 0;
    return;
  }
  if (!work.continuous) {
    const double* c = out->DeviceClipBox();
    const double s = work.extraValue;
    r.patternClipBox[0] = c[0] - s;
    r.patternClipBox[1] = c[1] - s;
    r.patternClipBox[2] = c[2] + s;
    r.patternClipBox[3] = c[3] + s;
  }
  if (n < 2) return;
  r.firstIsEmpty = work.elements[0].value == 0.0 ? 1 : 0;
  double rest = std::fmod(length, work.period);
  if (NearlyEqual(rest, work.period)) rest = 0.0;
  double d = work.elements[0].value;
  if (r.firstIsEmpty) d = work.elements[1].kind == 0 ? work.elements[1].value : 0.0;
  r.startRest = r.endOffset = (rest + d) / 2.0;
  r.startFlag = 1;
  r.endStarted = 0;
  r.pendingRest = 0.0;
  r.pendingFlag = 0;
  r.elementIndex = r.firstIsEmpty ? 1 : 0;
  r.pen = r.firstIsEmpty ? 0 : 1;
  r.mode = mode;
  r.output = out;
}

void PatternAdvance(const double from[2], const double to[2], int draw, int track) {
  PatternRunState& r = Run();
  const GraphikOutput::LinienMuster& work = PatternWorkCopy();
  const double dx = to[0] - from[0], dy = to[1] - from[1];
  double len = std::sqrt(dx * dx + dy * dy);
  if (!(len > 0.0)) return;
  if (track) {
    r.direction[0] = dx / len;
    r.direction[1] = dy / len;
    r.position[0] = from[0];
    r.position[1] = from[1];
  }
  // 1. The start piece, or the rest of an element cut by the last segment.
  if (r.startFlag || r.pendingFlag) {
    double& w = r.startFlag ? r.startRest : r.pendingRest;
    if (len < w) {
      Piece(len, draw, track, r.pen);
      w -= len;
      r.remaining -= len;
      return;
    }
    Piece(w, draw, track, r.pen);
    r.remaining -= w;
    (r.startFlag ? r.startFlag : r.pendingFlag) = 0;
    len -= w;
    r.elementIndex = (r.elementIndex + 1) % r.activeCount;
    r.pen = work.elements[r.elementIndex].kind;
    if (!(len > 0.0)) return;
  }
  // 2. Whole elements until the end piece.
  if (!r.endStarted && !NearlyEqual(r.remaining, r.endOffset)) {
    for (;;) {
      if (!track && r.elementIndex == 0) {
        const double left = std::fmod(len, work.period);
        r.remaining -= len - left;
        len = left;
      }
      for (int32_t i = r.elementIndex; i < r.activeCount; ++i) {
        const auto& e = work.elements[i];
        r.elementIndex = i;
        r.pen = e.kind;
        if (IsSymbol(e.kind)) {
          if (track) PlaySymbol(e);
          continue;
        }
        const double f = e.value;
        if (len >= f) {
          Piece(f, draw, track, r.pen);
          len -= f;
          r.remaining -= f;
        } else {
          // Nothing is drawn for a segment that ends where the element
          // begins (no dot at the corner).
          if (len > 0.0) Piece(len, draw, track, r.pen);
          r.remaining -= len;
          r.pendingRest = f - len;
          r.pendingFlag = 1;
          return;
        }
      }
      r.elementIndex = 0;
      if (NearlyEqual(r.remaining, r.endOffset)) break;
    }
  }
  // 3. The end piece.
  EndPiece(len, draw, track);
}

void PatternSegment(GraphikOutput* out, double segment[4][2], int ends) {
  PatternRunState& r = Run();
  const double* clip = out->DeviceClipBox();
  double* uStart = segment[0];
  double* start = segment[1];
  double* end = segment[2];
  double* uEnd = segment[3];
  if (r.activeCount < 2) {
    if (ClipSegmentToBoxXY(start[0], start[1], end[0], end[1], ToBox(clip)))
      out->DrawDeviceLine(start[0], start[1], end[0], end[1]);
    return;
  }
  r.output = out;
  const bool symbols = !PatternWorkCopy().continuous;
  const int32_t savedFill = symbols ? out->SetFillColour(out->Current().lineColour) : 0;
  const double s0[2] = {start[0], start[1]};
  const double e0[2] = {end[0], end[1]};
  const Box first = symbols ? ToBox(r.patternClipBox) : ToBox(clip);
  const bool inside = ClipSegmentToBoxXY(start[0], start[1], end[0], end[1], first) != 0;
  const bool startMoved = start[0] != s0[0] || start[1] != s0[1];
  const bool endMoved = end[0] != e0[0] || end[1] != e0[1];
  if (!inside) {
    if (r.mode != 0) PatternAdvance(uStart, uEnd, 0, 0);
  } else {
    if (startMoved)
      PatternAdvance(uStart, start, 0, 0);
    else if (r.firstIsEmpty && (ends & 1))
      out->DrawDevicePoint(uStart);
    if (symbols) {
      // Symbols in the band around the window are still played (tracked);
      // dashes are drawn only inside it.
      double a[2] = {start[0], start[1]}, b[2] = {end[0], end[1]};
      if (!ClipSegmentToBoxXY(a[0], a[1], b[0], b[1], ToBox(clip))) {
        PatternAdvance(start, end, 0, 1);
      } else {
        if (a[0] != start[0] || a[1] != start[1]) PatternAdvance(start, a, 0, 1);
        PatternAdvance(a, b, 1, 1);
        if (b[0] != end[0] || b[1] != end[1]) PatternAdvance(b, end, 0, 1);
      }
    } else {
      PatternAdvance(start, end, 1, 1);
    }
    if (endMoved) {
      if (r.mode != 0) PatternAdvance(end, uEnd, 0, 0);
    } else if (r.firstIsEmpty && (ends & 2)) {
      out->DrawDevicePoint(uEnd);
    }
  }
  if (symbols) out->SetFillColour(savedFill);
}

void PatternLine(GraphikOutput* out, double x1, double y1, double x2, double y2, int continueRun) {
  out->ToDevice(x1, y1);
  out->ToDevice(x2, y2);
  if (continueRun == 0) {
    const double length = std::hypot(x2 - x1, y2 - y1);
    PatternBegin(out, &length, 0);
  }
  GraphikOutput::CoordModeGuard guard(*out, 2);
  double segment[4][2] = {{x1, y1}, {x1, y1}, {x2, y2}, {x2, y2}};
  PatternSegment(out, segment, 3);
}
