#include "kernel/hatch_path.h"

#include "geom/Box.h"
#include "geom/EllipsePoints.h"
#include "geom/PlaneIntersect.h"
#include "geom/Punkt3D.h"
#include "geom/Trafo2D.h"
#include "kernel/hatch_drawer.h"
#include "kernel/hatch_outline.h"
#include "kernel/outline_cuts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// More symbols than this on one circle or element are never laid: the
// device cannot show them apart long before.
constexpr long kMaxSymbols = 1000000;

Vektor2 Turn(const Vektor2& v, double c, double s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
Vektor2 Mid(const Vektor2& a, const Vektor2& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
Vektor2 Add(const Vektor2& a, const Vektor2& b) { return Vektor2Add(a, b); }
Vektor2 Sub(const Vektor2& a, const Vektor2& b) { return Vektor2Sub(a, b); }

// The nearer of two points to j; the second only when strictly nearer.
Vektor2 Nearer(const Vektor2& x1, const Vektor2& x2, const Vektor2& j) {
  return Vektor2Distance(x2, j) < Vektor2Distance(x1, j) ? x2 : x1;
}

}  // namespace

PathHatch::PathHatch(SchraffurUmriss* pathOutline, SchraffurDrawer* hatchDrawer, SchraffurUmriss* clipOutline)
    : path(pathOutline), drawer(hatchDrawer), clip(clipOutline) {}

// ---------------------------------------------------------------- strokes

void PathHatch::DrawLineClipped(const Vektor2& a, const Vektor2& b) {
  if (clip == nullptr) {
    drawer->DrawLine(a, b);
    return;
  }
  const Vektor2 d = Sub(b, a);
  const Trafo2D f = Trafo2D::FromAxes(d, Vektor2PerpLeft(d), a);
  Trafo2D inverse = f;
  if (inverse.Invert() == 0) return;
  const int32_t n = SchraffurScanline::IntersectTransformed(*clip, 0.0, &inverse);
  const double* t = SchraffurScanline::Crossings();
  for (int32_t i = 0; i + 1 < n; i += 2) {
    if (NearlyEqual(t[i], t[i + 1])) continue;
    const double lo = std::max(t[i], 0.0), hi = std::min(t[i + 1], 1.0);
    if (lo < hi) drawer->DrawLine(Add(a, Vektor2Scaled(d, lo)), Add(a, Vektor2Scaled(d, hi)));
  }
}

void PathHatch::DrawArcClipped(const Vektor2& centre, const Vektor2& from, const Vektor2& to) {
  if (clip == nullptr) {
    drawer->DrawArc(centre, from, to);
    return;
  }
  SchraffurUmriss::Iterator it(clip);
  it.Reset();
  USchnittKreisbogen cut(&it);
  USchnittKreisbogen::ResetResults();
  while (cut.Cut(centre, from, to, 1) != 0) {
  }
  cut.SortAlongArc();
  Vektor2* cuts = nullptr;
  int32_t n = 0;
  USchnittKreisbogen::GetResults(cuts, n);
  // The cut points go into a copy first: the inside test below must not
  // see the table change under it.
  Vektor2 points[USchnittKreisbogen::kMaxResults + 1];
  std::copy(cuts, cuts + n, points);
  points[n] = to;
  const double r = Vektor2Distance(from, centre);
  Vektor2 cur = from;
  for (int32_t i = 0; i <= n; ++i) {
    const Vektor2& next = points[i];
    if (Vektor2Equal(cur, next)) continue;
    // Each piece is tested at its own middle on the circle, so a touching
    // contour or a doubled cut point never flips the pieces after it.
    const Vektor2 u0 = Sub(cur, centre), u1 = Sub(next, centre);
    double sweep = std::atan2(Vektor2Cross(u0, u1), Vektor2Dot(u0, u1));
    if (sweep <= 0) sweep += kTwoPi;
    const double a = std::atan2(u0.y, u0.x) + sweep / 2;
    const Vektor2 test(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    if (PointInOutline(*clip, test) != 0) drawer->DrawArc(centre, cur, next);
    cur = next;
  }
}

void PathHatch::DrawCircleClipped(const Vektor2& centre, const Vektor2& point) {
  if (clip == nullptr) {
    drawer->DrawCircle(centre, point);
    return;
  }
  const Vektor2 opposite = Sub(centre, Sub(point, centre));
  DrawArcClipped(centre, point, opposite);
  DrawArcClipped(centre, opposite, point);
}

// ---------------------------------------------------------------- symbols

void PathHatch::DrawLineStroke(Vektor2 a, Vektor2 b, int32_t clipFlags) {
  if ((clipFlags & 1) && ClipSegmentToRight(a, b, startLine[0], startLine[1]) == 0) return;
  if ((clipFlags & 2) && ClipSegmentToRight(a, b, endLine[1], endLine[0]) == 0) return;
  DrawLineClipped(a, b);
}

void PathHatch::DrawSymbol(const PathPattern& pat, const Vektor2& origin, int32_t mirror, int32_t clipFlags) {
  const int32_t count = std::clamp(pat.pointCount, 0, 13);
  Vektor2 p[13];
  for (int32_t i = 0; i < count; ++i) {
    const double x = pat.points[i][0], y = mirror ? -pat.points[i][1] : pat.points[i][1];
    p[i] = Add(origin, Turn({x, y}, rotation[0], rotation[1]));
  }
  Vektor2 cur = origin;
  int32_t k = 0;
  const int32_t commands = std::clamp(pat.commandCount, 0, 9);
  for (int32_t c = 0; c < commands; ++c) {
    switch (pat.commands[c]) {
      case 1:
        if (k >= count) return;
        DrawLineStroke(cur, p[k], clipFlags);
        cur = p[k++];
        break;
      case 2: {
        if (k + 2 >= count) return;
        const Vektor2& centre = p[k + 1];
        if (Vektor2Equal(p[k], p[k + 2]))
          DrawSymbolCircle(centre, p[k], clipFlags);
        else if (mirror)
          DrawSymbolArc(centre, p[k + 2], p[k], clipFlags);
        else
          DrawSymbolArc(centre, p[k], p[k + 2], clipFlags);
        cur = p[k + 2];
        k += 3;
        break;
      }
      case 3:
        if (c > 0 && pat.commands[c - 1] == 2 && k >= 3) {
          const Vektor2 centre = p[k - 2];
          const Vektor2 v = Sub(p[k - 3], centre);
          for (int j = 1; j <= 9; ++j) DrawSymbolCircle(centre, Add(centre, Vektor2Scaled(v, j / 10.0)), clipFlags);
        } else if (k >= 4) {
          const Vektor2 a = p[k - 4], b = p[k - 3], d = Sub(p[k - 1], p[k - 4]);
          for (int j = 1; j <= 9; ++j) {
            const Vektor2 step = Vektor2Scaled(d, j / 10.0);
            DrawLineStroke(Add(a, step), Add(b, step), clipFlags);
          }
        }
        break;
      case 4:
        if (k >= count) return;
        cur = p[k++];
        break;
      default:
        break;
    }
  }
}

void PathHatch::DrawSymbolArc(const Vektor2& centre, const Vektor2& from, const Vektor2& to, int32_t clipFlags) {
  Vektor2 s1, e1, s2, e2;
  if (clipFlags & 1) {
    const int32_t r = ClipArcToRight(centre, from, to, startLine[0], startLine[1], s1, e1, s2, e2);
    const int32_t rest = clipFlags & ~1;
    if (r == 1) DrawSymbolArc(centre, from, to, rest);
    if (r >= 2) DrawSymbolArc(centre, s1, e1, rest);
    if (r == 3) DrawSymbolArc(centre, s2, e2, rest);
    return;
  }
  if (clipFlags & 2) {
    const int32_t r = ClipArcToRight(centre, from, to, endLine[1], endLine[0], s1, e1, s2, e2);
    if (r == 1) DrawArcClipped(centre, from, to);
    if (r >= 2) DrawArcClipped(centre, s1, e1);
    if (r == 3) DrawArcClipped(centre, s2, e2);
    return;
  }
  DrawArcClipped(centre, from, to);
}

void PathHatch::DrawSymbolCircle(const Vektor2& centre, const Vektor2& point, int32_t clipFlags) {
  Vektor2 x1, x2;
  if (clipFlags & 1) {
    const int32_t r = ClipCircleToRight(centre, point, startLine[0], startLine[1], x1, x2);
    if (r == 1) DrawSymbolCircle(centre, point, clipFlags & ~1);
    if (r == 2) DrawSymbolArc(centre, x1, x2, clipFlags & ~1);
    return;
  }
  if (clipFlags & 2) {
    const int32_t r = ClipCircleToRight(centre, point, endLine[1], endLine[0], x1, x2);
    if (r == 1) DrawCircleClipped(centre, point);
    if (r == 2) DrawArcClipped(centre, x1, x2);
    return;
  }
  DrawCircleClipped(centre, point);
}

// ---------------------------------------------------------------- straight bands

void PathHatch::LaySegment(const Vektor2& start, const Vektor2& end) {
  const double period = pattern.period;
  if (!(period > 0)) return;
  const Vektor2 d(rotation[0], rotation[1]);
  const auto along = [&](const Vektor2& p) { return Vektor2Dot(Sub(p, start), d); };
  const double length = along(end), a = along(startLine[1]), b = along(endLine[1]);
  const double lo = std::min(length, b), hi = std::max(length, b), aPlus = std::max(a, 0.0);
  const Vektor2 step = Vektor2Scaled(d, period);
  if (a < 0) {
    Vektor2 origin = start;
    double e = 0;
    for (long n = 0; n < kMaxSymbols; ++n) {
      origin -= step;
      DrawSymbol(pattern, origin, 0, e <= lo ? 1 : 3);
      e -= period;
      if (e <= a) break;
    }
  }
  if (hi > 0) {
    Vektor2 origin = start;
    double s = 0, e = period;
    for (long n = 0; n < kMaxSymbols; ++n) {
      DrawSymbol(pattern, origin, 0, (s < aPlus ? 1 : 0) + (e > lo ? 2 : 0));
      origin += step;
      if (e >= hi) break;
      s = e;
      e += period;
    }
  }
}

int32_t PathHatch::WithPattern(int32_t patternNumber, const std::function<void()>& lay) {
  drawer->PushTransform();
  int32_t result = 0;
  if (drawer->IsTooFine(1.0) != 0) {
    result = 1;
  } else {
    ReadPathPattern(patternNumber, pattern);
    // Symbols repeated finer than the device shows: filled, as a line
    // family's too fine dashes are.
    if (pattern.period > 0 && drawer->IsTooFine(pattern.period) != 0)
      result = 1;
    else if (pattern.period > 0)
      lay();
  }
  drawer->PopTransform();
  return result;
}

int32_t PathHatch::DrawStraight(int32_t patternNumber, const Vektor2& reference, const Vektor2& start,
                                const Vektor2& end) {
  if (Vektor2Equal(start, end)) return 0;
  return WithPattern(patternNumber, [&] {
    const double period = pattern.period;
    const Vektor2 d = Vektor2Direction(start, end);
    direction = d;
    rotation[0] = d.x;
    rotation[1] = d.y;
    const double length = Vektor2Dot(Sub(end, start), d);
    const double r = Vektor2Dot(Sub(reference, start), d);
    // The symbol covering the start, whole periods from the reference
    // point: jumped to at once, then settled by single steps.
    const double jump = std::floor(r / period);
    double s = r - jump * period, e = s + period;
    Vektor2 origin = Sub(reference, Vektor2Scaled(d, jump * period));
    while (s > 0) {
      e = s;
      s -= period;
      origin -= Vektor2Scaled(d, period);
    }
    while (e < 0) {
      s = e;
      e += period;
      origin += Vektor2Scaled(d, period);
    }
    if (s < length) {
      for (long n = 0; n < kMaxSymbols; ++n) {
        DrawSymbol(pattern, origin, 0, 0);
        origin += Vektor2Scaled(d, period);
        if (e >= length) break;
        e += period;
      }
    }
  });
}

// ---------------------------------------------------------------- circular bands

bool PathHatch::FitToCircle(double radius, int32_t ccw) {
  const double inner = ccw ? radius - 1.0 : radius;
  const double outer = ccw ? radius : radius + 1.0;
  if (inner <= 1.0 && !NearlyEqual(inner, 1.0)) return false;
  const double period = pattern.period;
  double s1 = 0, s2 = 0;
  const int n = SolveQuadratic(1.0 + period * period / 4.0, 2.0 * inner, inner * inner - outer * outer, s1, s2);
  if (n == 0) return false;
  const double s = n == 2 ? std::max(s1, s2) : s1;
  if (s <= 0) return false;
  innerRadius = inner;
  outerRadius = outer;
  scaled = pattern;
  for (auto& p : scaled.points) {
    p[0] *= s;
    p[1] *= s;
  }
  scaled.period = period * s;
  scaled.height = pattern.height * s;
  const double half = scaled.period / 2.0;
  const double t = half / inner;
  const double w = std::sqrt(t * t + 1.0);
  sinHalf = t / w;
  cosHalf = 1.0 / w;
  sinStep = 2.0 * sinHalf * cosHalf;
  cosStep = 2.0 * cosHalf * cosHalf - 1.0;
  if (!ccw) {
    sinHalf = -sinHalf;
    sinStep = -sinStep;
  }
  chordRadius = std::sqrt(inner * inner + half * half);
  return true;
}

void PathHatch::SetChordRotation(const Vektor2& pos, int32_t ccw) {
  const Vektor2 u = Vektor2Unit(Turn(pos, cosHalf, sinHalf));
  const double sign = ccw ? 1.0 : -1.0;
  rotation[0] = -u.y * sign;
  rotation[1] = u.x * sign;
}

bool PathHatch::LineMeetsSymbol(const Vektor2 line[2], const Vektor2& origin, int32_t ccw) const {
  Vektor2 a = Sub(line[0], origin), b = Sub(line[1], origin);
  RotateVektor2(a, rotation[0], rotation[1]);
  RotateVektor2(b, rotation[0], rotation[1]);
  const Box box = ccw ? Box(0.0, -scaled.height, scaled.period, 0.0) : Box(0.0, 0.0, scaled.period, pattern.height);
  return ClipSegmentToBox(a, b, box) != 0;
}

void PathHatch::DrawOnCircle(const Vektor2& centre, const Vektor2& pos, int32_t ccw, int32_t clipFlags) {
  DrawSymbol(scaled, Add(centre, pos), ccw ? 1 : 0, clipFlags);
}

double PathHatch::ChordAngle() const { return std::acos(std::min(cosStep, 1.0)); }

Vektor2 PathHatch::DrawChords(Vektor2 pos, long count, int32_t ccw) {
  SetChordRotation(pos, ccw);
  for (long n = 0; n < count; ++n) {
    DrawOnCircle({0.0, 0.0}, pos, ccw, 0);
    pos = Turn(pos, cosStep, sinStep);
    SetChordRotation(pos, ccw);
  }
  return pos;
}

void PathHatch::LayArc(const Vektor2& centre, const Vektor2& start, const Vektor2& end, int32_t ccw) {
  const auto radial = [&](const Vektor2& p) { return Vektor2Scaled(Vektor2Direction(centre, p), chordRadius); };
  const Vektor2 vs = radial(start), ve = radial(end), ws = radial(startLine[1]), we = radial(endLine[1]);
  if (Vektor2Equal(vs, ve)) return;
  const int sigma = ccw ? 1 : -1;
  const Vektor2 o(0.0, 0.0);
  const auto onArc = [&](const Vektor2& p, const Vektor2& a, const Vektor2& b) { return Vektor2Side(p, a, b) != sigma; };
  const auto ahead = [&](const Vektor2& p, const Vektor2& a) { return Vektor2Side(p, o, a) == sigma; };
  const auto forward = [&](const Vektor2& v) { return Turn(v, cosStep, sinStep); };
  const auto back = [&](const Vektor2& v) { return Turn(v, cosStep, -sinStep); };
  const auto meets = [&](const Vektor2 line[2], const Vektor2& pos) {
    return LineMeetsSymbol(line, Add(centre, pos), ccw);
  };
  const bool leansBack = !ahead(ws, vs);
  const Vektor2 limit = ahead(we, ve) ? we : ve;
  // A ring holds at most this many chords: a bound for both passes.
  const double theta = ChordAngle();
  const long bound = theta > 0 ? std::min(kMaxSymbols, static_cast<long>(kTwoPi / theta) + 2) : 0;

  if (leansBack && onArc(vs, ws, ve)) {
    Vektor2 pos = back(vs);
    SetChordRotation(pos, ccw);
    for (long n = 0; n < bound; ++n) {
      const bool out = !onArc(pos, ws, ve);
      if (out && !meets(startLine, pos)) break;
      DrawOnCircle(centre, pos, ccw, 1 + (meets(endLine, pos) ? 2 : 0));
      pos = back(pos);
      SetChordRotation(pos, ccw);
      if (out) break;
    }
  }
  Vektor2 pos = vs, next = forward(vs);
  SetChordRotation(pos, ccw);
  for (long n = 0; n < bound; ++n) {
    int32_t flags = !leansBack && meets(startLine, pos) ? 1 : 0;
    const bool past = !onArc(next, vs, limit);
    const bool endMeets = meets(endLine, pos);
    if (past && !endMeets) break;
    if (endMeets) flags |= 2;
    DrawOnCircle(centre, pos, ccw, flags);
    pos = next;
    next = forward(next);
    SetChordRotation(pos, ccw);
    if (past) break;
  }
}

int32_t PathHatch::DrawRing(int32_t patternNumber, double radius, int32_t ccw) {
  return WithPattern(patternNumber, [&] {
    const double theta = FitToCircle(radius, ccw) ? ChordAngle() : 0;
    if (theta > 0) {
      const long count = std::min(kMaxSymbols, static_cast<long>(std::floor(kTwoPi / theta)));
      const Vektor2 centre(0.0, 0.0);
      const Vektor2 pos = DrawChords({chordRadius, 0.0}, count, ccw);
      // The symbol that straddles the start: only its part before the
      // positive x axis.
      endLine[0] = centre;
      endLine[1] = Vektor2(ccw ? -1.0 : 1.0, 0.0);
      DrawOnCircle(centre, pos, ccw, 2);
    }
  });
}

int32_t PathHatch::DrawSector(int32_t patternNumber, double radius, double minAngle, double maxAngle, int32_t ccw) {
  return WithPattern(patternNumber, [&] {
    const double theta = FitToCircle(radius, ccw) && !NearlyEqual(minAngle, maxAngle) ? ChordAngle() : 0;
    if (theta > 0) {
      double phi = 0;
      long count = 0;
      if (ccw) {
        phi = std::floor(minAngle / theta) * theta;
        count = static_cast<long>(std::ceil((maxAngle - phi) / theta));
      } else {
        phi = std::ceil(maxAngle / theta) * theta;
        count = static_cast<long>(std::ceil((phi - minAngle) / theta));
      }
      count = std::clamp(count, 0L, kMaxSymbols);
      DrawChords({chordRadius * std::cos(phi), chordRadius * std::sin(phi)}, count, ccw);
    }
  });
}

// ---------------------------------------------------------------- path walk

namespace {

void ReadElementData(UmrissIterator& it, PathHatch::Element& e, Vektor2& end) {
  switch (e.kind) {
    case 1: it.GetEnd2D(end); break;
    case 2:
    case 4:
      it.GetArc2D(end, e.points[0]);
      e.radius = it.GetSegmentValue();
      break;
    case 8: it.GetCurve2D(end, e.points[0], e.points[1], e.points[2]); break;
    default: break;
  }
}

bool IsStraight(int32_t kind) { return kind == 1 || kind == 8; }
bool IsArc(int32_t kind) { return kind == 2 || kind == 4; }
// The radius of an arc element's far edge.
double FarRadius(const PathHatch::Element& e) { return e.kind == 2 ? e.radius - 1.0 : e.radius + 1.0; }

// Whether x and ref lie on the same side of the line from the arc's centre
// through chordMid.
bool SameSideOfChord(const PathHatch::Element& arc, const Vektor2& chordMid, const Vektor2& x, const Vektor2& ref) {
  return Vektor2Side(x, arc.points[0], chordMid) == Vektor2Side(ref, arc.points[0], chordMid);
}

}  // namespace

int32_t PathHatch::DrawAlongOutline(int32_t patternNumber) {
  return WithPattern(patternNumber, [&] {
    if (path != nullptr) WalkPath();
  });
}

void PathHatch::WalkPath() {
  // The extent pass also stores each arc's radius, which the walk reads.
  Box box;
  OutlineExtent(*path, box);
  SchraffurUmriss::Iterator it(path);
  it.Reset();
  Element& current = window[0];
  Element& next = window[1];
  Element& afterNext = window[2];
  Vektor2 start;
  int32_t kind = 0;
  while (it.NextContour2D(start, kind) != 0) {
    int32_t first = 1;
    current = Element{};
    current.start = start;
    if (it.NextSegmentClosing(kind) == 0) continue;
    current.kind = kind;
    next = Element{};
    ReadElementData(it, current, next.start);
    if (it.NextSegmentClosing(kind) == 0) continue;
    next.kind = kind;
    afterNext = Element{};
    ReadElementData(it, next, afterNext.start);
    while (it.NextSegmentClosing(kind) != 0) {
      afterNext.kind = kind;
      DrawCurrentElement(first);
      current = next;
      next = Element{};
      next.kind = afterNext.kind;
      next.start = afterNext.start;
      ReadElementData(it, next, afterNext.start);
    }
    afterNext.kind = 0;
    DrawCurrentElement(first);
  }
}

void PathHatch::DrawCurrentElement(int32_t& first) {
  const Element& current = window[0];
  const Element& next = window[1];
  const Vektor2 a = current.start, b = next.start;
  if (!first) {
    startLine[0] = endLine[0];
    startLine[1] = endLine[1];
  }
  if (IsStraight(current.kind)) {
    direction = Vektor2Direction(a, b);
    normal = Vektor2PerpLeft(direction);
    if (first) {
      startLine[0] = a;
      startLine[1] = Add(a, normal);
    }
    first = IsStraight(next.kind) ? JoinLineLine() : IsArc(next.kind) ? JoinLineArc() : PlainEndLine();
    rotation[0] = direction.x;
    rotation[1] = direction.y;
    LaySegment(a, b);
  } else if (IsArc(current.kind)) {
    const int32_t ccw = current.kind == 2;
    const Vektor2& centre = current.points[0];
    normal = Vektor2Direction(centre, a);
    if (first) {
      startLine[0] = a;
      startLine[1] = ccw ? Sub(a, normal) : Add(a, normal);
    }
    first = IsStraight(next.kind) ? JoinArcLine() : IsArc(next.kind) ? JoinArcArc() : PlainEndLine();
    if (FitToCircle(current.radius, ccw)) LayArc(centre, a, b, ccw);
  }
}

int32_t PathHatch::MitreEndLine(const Vektor2& junction, const Vektor2& farPoint) {
  endLine[0] = junction;
  endLine[1] = farPoint;
  return 0;
}

int32_t PathHatch::PlainEndLine() {
  const Element& current = window[0];
  const Vektor2 j = window[1].start;
  endLine[0] = j;
  if (IsArc(current.kind)) {
    const Vektor2 u = Vektor2Direction(current.points[0], j);
    endLine[1] = current.kind == 2 ? Sub(j, u) : Add(j, u);
  } else {
    endLine[1] = Add(j, normal);
  }
  return 1;
}

int32_t PathHatch::JoinLineLine() {
  if (window[2].kind == 0) return PlainEndLine();
  const Vektor2 j = window[1].start, k = window[2].start, a = window[0].start;
  const Vektor2 e = Vektor2Direction(j, k), n2 = Vektor2PerpLeft(e);
  if (Vektor2Equal(e, direction) || Vektor2Equal(e, -direction)) return PlainEndLine();
  Vektor2 x;
  if (IntersectLinesVektor2(Add(a, normal), Add(j, normal), Add(j, n2), Add(k, n2), x, 0) == 0) return PlainEndLine();
  return MitreEndLine(j, x);
}

int32_t PathHatch::MitreWithFarCircle(const Element& arc, const Vektor2& p, const Vektor2& q, const Vektor2& chordMid,
                                      const Vektor2& inside) {
  const Vektor2 j = window[1].start;
  const double rho = FarRadius(arc);
  Vektor2 x1, x2;
  if (rho <= 0 || IntersectLineCircle(p, q, arc.points[0], rho, x1, x2, 0) != 2) return PlainEndLine();
  const Vektor2 x = Nearer(x1, x2, j);
  if (!SameSideOfChord(arc, chordMid, x, inside)) return PlainEndLine();
  return MitreEndLine(j, x);
}

int32_t PathHatch::JoinLineArc() {
  if (window[2].kind == 0) return PlainEndLine();
  const Vektor2 j = window[1].start;
  return MitreWithFarCircle(window[1], Add(window[0].start, normal), Add(j, normal), Mid(j, window[2].start), j);
}

int32_t PathHatch::JoinArcLine() {
  if (window[2].kind == 0) return PlainEndLine();
  const Vektor2 j = window[1].start, k = window[2].start;
  const Vektor2 n2 = Vektor2PerpLeft(Vektor2Direction(j, k));
  return MitreWithFarCircle(window[0], Add(j, n2), Add(k, n2), Mid(window[0].start, j), k);
}

int32_t PathHatch::JoinArcArc() {
  if (window[2].kind == 0) return PlainEndLine();
  const Element& arc = window[0];
  const Element& arc2 = window[1];
  const Vektor2 j = arc2.start, k = window[2].start, a = arc.start;
  const double rho = FarRadius(arc), rho2 = FarRadius(arc2);
  Vektor2 x1, x2;
  if (rho <= 0 || rho2 <= 0 || IntersectCircles(arc.points[0], rho, arc2.points[0], rho2, x1, x2) != 2)
    return PlainEndLine();
  const Vektor2 x = Nearer(x1, x2, j);
  if (!SameSideOfChord(arc, Mid(a, j), x, j) || !SameSideOfChord(arc2, Mid(j, k), x, j)) return PlainEndLine();
  return MitreEndLine(j, x);
}

// ---------------------------------------------------------------- angular range

namespace {

struct AngleSum {
  bool started = false;
  bool full = false;
  double total = 0, least = 0, greatest = 0;

  void Add(double a) {
    if (full) return;
    if (!started) {
      started = true;
      total = least = greatest = a;
    } else {
      total += a;
      least = std::min(least, total);
      greatest = std::max(greatest, total);
    }
    // An outline going once around the origin spreads over a full turn
    // only up to rounding: it gets the whole ring.
    if (greatest - least > kTwoPi - 1e-9) full = true;
  }
  // The signed angle between the position vectors a and b.
  void Between(const Vektor2& a, const Vektor2& b) {
    const double len = Vektor2Length(a) * Vektor2Length(b);
    if (len < 1e-6) return;
    const double angle = std::acos(std::clamp(Vektor2Dot(a, b) / len, -1.0, 1.0));
    Add(Vektor2Side(b, {0.0, 0.0}, a) > 0 ? angle : -angle);
  }
};

}  // namespace

int32_t OutlineAngularRange(SchraffurUmriss& outline, double& minAngle, double& maxAngle) {
  AngleSum sum;
  SchraffurUmriss::Iterator it(&outline);
  it.Reset();
  Vektor2 p;
  int32_t kind = 0;
  while (!sum.full && it.NextContour2D(p, kind) != 0) {
    sum.Between({1.0, 0.0}, p);
    while (!sum.full && it.NextSegmentClosing(kind) != 0) {
      Vektor2 q, c, a, b;
      if (kind == 1) {
        it.GetEnd2D(q);
        sum.Between(p, q);
        p = q;
      } else if (kind == 2 || kind == 4) {
        it.GetArc2D(q, c);
        const bool ccw = kind == 2;
        // Split at the points of the arc nearest, farthest and square to
        // the origin, so that no piece is seen under more than a half turn.
        const double r = Vektor2Distance(p, c);
        const Vektor2 u = Vektor2Length(c) < 1e-6 ? Vektor2(1.0, 0.0) : Vektor2Unit(c);
        const Vektor2 v = Vektor2Scaled(u, r), w = Vektor2PerpLeft(v);
        const Vektor2 candidates[4] = {Add(c, w), Add(c, v), Sub(c, w), Sub(c, v)};
        Vektor2 listed[4];
        int32_t n = 0;
        const Vektor2 chord = Sub(q, p);
        for (const Vektor2& x : candidates) {
          const double side = Vektor2Cross(chord, Sub(x, p));
          if (!(ccw ? side < -1e-6 : side > 1e-6)) continue;
          int32_t at = n;
          for (int32_t i = 0; i < n; ++i) {
            const double s = Vektor2Cross(Sub(listed[i], p), Sub(x, p));
            if (ccw ? s < 0 : s >= 0) {
              at = i;
              break;
            }
          }
          for (int32_t i = n; i > at; --i) listed[i] = listed[i - 1];
          listed[at] = x;
          ++n;
        }
        Vektor2 from = p;
        for (int32_t i = 0; i < n; ++i) {
          sum.Between(from, listed[i]);
          from = listed[i];
        }
        sum.Between(from, q);
        p = q;
      } else if (kind == 8) {
        // An elliptic arc is seen through points along it, close enough
        // that no step is seen under more than a half turn.
        it.GetCurve2D(q, c, a, b);
        if (std::fabs(Vektor2Cross(a, b)) > 1e-12) {
          const double t0 = EllipseParameter(c, a, b, p), sweep = EllipseArcSweep(c, a, b, p, q);
          constexpr int kSteps = 32;
          Vektor2 from = p;
          for (int k = 1; k < kSteps; ++k) {
            const Vektor2 x = EllipsePointAt(c, a, b, t0 + sweep * k / kSteps);
            sum.Between(from, x);
            from = x;
          }
          sum.Between(from, q);
        }
        p = q;
      }
    }
  }
  if (sum.full) return 0;
  minAngle = sum.least;
  maxAngle = sum.greatest;
  return 1;
}

// ---------------------------------------------------------------- band sides

namespace {

// Twice the signed area of the contour of items [first, end): the chord
// polygon plus the segments the arcs add or take away.
double TwiceContourArea(const SchraffurUmriss& o, int32_t first, int32_t end) {
  double sum = 0;
  for (int32_t i = first; i < end; ++i) {
    const SchraffurUmriss::Item& it = o.items[i];
    const Vektor2& p = it.point;
    const Vektor2& q = o.items[i + 1 < end ? i + 1 : first].point;
    const uint8_t kind = it.kind & ~SchraffurUmriss::kContourEnd;
    if (kind == SchraffurUmriss::kArcCcw || kind == SchraffurUmriss::kArcCw) {
      const Vektor2 u = Sub(p, it.centre), w = Sub(q, it.centre);
      double sweep = std::atan2(Vektor2Cross(u, w), Vektor2Dot(u, w));
      if (kind == SchraffurUmriss::kArcCcw && sweep <= 0) sweep += kTwoPi;
      if (kind == SchraffurUmriss::kArcCw && sweep >= 0) sweep -= kTwoPi;
      const double r2 = Vektor2Dot(u, u);
      sum += Vektor2Cross(p, q) + r2 * (sweep - std::sin(sweep));
    } else if (kind == SchraffurUmriss::kElliptic) {
      if (std::fabs(Vektor2Cross(it.a, it.b)) < 1e-12) continue;
      const double t0 = EllipseParameter(it.centre, it.a, it.b, p);
      const double sweep = EllipseArcSweep(it.centre, it.a, it.b, p, q);
      constexpr int kSteps = 64;
      Vektor2 from = p;
      for (int k = 1; k <= kSteps; ++k) {
        const Vektor2 x = k == kSteps ? q : EllipsePointAt(it.centre, it.a, it.b, t0 + sweep * k / kSteps);
        sum += Vektor2Cross(from, x);
        from = x;
      }
    } else {
      sum += Vektor2Cross(p, q);
    }
  }
  return sum;
}

// The contour of items [first, end) walked the other way round.
void ReverseContour(SchraffurUmriss& o, int32_t first, int32_t end) {
  const int32_t n = end - first;
  if (n < 2) return;
  const uint8_t endBit = o.items[end - 1].kind & SchraffurUmriss::kContourEnd;
  // Segment i (item i to item i + 1) becomes the segment from item i + 1
  // back to item i; it then belongs to the item that was i + 1.
  std::vector<SchraffurUmriss::Item> old(o.items + first, o.items + end);
  for (int32_t k = 0; k < n; ++k) {
    // New item k is old item (n - k) mod n; it carries the old segment that
    // ended there, the one of old item (n - k - 1).
    const SchraffurUmriss::Item& at = old[(n - k) % n];
    const SchraffurUmriss::Item& seg = old[n - k - 1];
    SchraffurUmriss::Item& it = o.items[first + k];
    it = seg;
    it.point = at.point;
    uint8_t kind = seg.kind & ~SchraffurUmriss::kContourEnd;
    if (kind == SchraffurUmriss::kArcCcw)
      kind = SchraffurUmriss::kArcCw;
    else if (kind == SchraffurUmriss::kArcCw)
      kind = SchraffurUmriss::kArcCcw;
    else if (kind == SchraffurUmriss::kElliptic)
      it.b = -seg.b;
    it.kind = kind;
    it.extremeCount = 0;
  }
  o.items[end - 1].kind |= endBit;
}

}  // namespace

void OrientContoursForBands(SchraffurUmriss& outline) {
  int32_t first = 0;
  bool outer = true;
  for (int32_t i = 0; i < outline.count; ++i) {
    const bool last = (outline.items[i].kind & SchraffurUmriss::kContourEnd) != 0 || i + 1 == outline.count;
    if (!last) continue;
    const double area = TwiceContourArea(outline, first, i + 1);
    if (outer ? area < 0 : area > 0) ReverseContour(outline, first, i + 1);
    outer = false;
    first = i + 1;
  }
}
