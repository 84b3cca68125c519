#include "kernel/hatch_outline.h"

#include "geom/Trafo2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kSame = 1e-6;
// Extreme points closer than this (in radians) to an arc's ends are not split points.
constexpr double kAngleTol = 1e-12;

double crossings[SchraffurScanline::kMaxCrossings];
int32_t crossingCount = 0;

// The angle brought into [0, 2 pi).
double Wrap(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a;
}

// The geometry of one segment, read from the items (and mapped, for the
// transformed scan).
struct Segment {
  uint8_t kind = 0;
  Vektor2 p, q, centre, a, b;
};

// The split points of an arc segment where it is extreme in x or y, in arc
// order; their count.
int32_t ArcExtremes(const Segment& s, Vektor2 out[4]) {
  struct Candidate {
    double t;
    Vektor2 p;
  };
  Candidate found[4];
  int32_t n = 0;
  if (s.kind == SchraffurUmriss::kArcCcw || s.kind == SchraffurUmriss::kArcCw) {
    const double r = Vektor2Distance(s.p, s.centre);
    if (r <= 0) return 0;
    const double a0 = std::atan2(s.p.y - s.centre.y, s.p.x - s.centre.x);
    const double a1 = std::atan2(s.q.y - s.centre.y, s.q.x - s.centre.x);
    const bool ccw = s.kind == SchraffurUmriss::kArcCcw;
    double sweep = ccw ? Wrap(a1 - a0) : Wrap(a0 - a1);
    if (sweep <= kAngleTol) sweep = kTwoPi;
    for (int k = 0; k < 4; ++k) {
      const double ang = k * std::numbers::pi / 2;
      const double t = ccw ? Wrap(ang - a0) : Wrap(a0 - ang);
      if (t > kAngleTol && t < sweep - kAngleTol) {
        const double cs = k == 0 ? 1.0 : k == 2 ? -1.0 : 0.0;
        const double sn = k == 1 ? 1.0 : k == 3 ? -1.0 : 0.0;
        found[n++] = {t, {s.centre.x + r * cs, s.centre.y + r * sn}};
      }
    }
  } else if (s.kind == SchraffurUmriss::kElliptic) {
    const double det = s.a.x * s.b.y - s.a.y * s.b.x;
    if (std::fabs(det) < 1e-300) return 0;
    const auto param = [&](const Vektor2& v) {
      const double dx = v.x - s.centre.x, dy = v.y - s.centre.y;
      return std::atan2((s.a.x * dy - s.a.y * dx) / det, (dx * s.b.y - dy * s.b.x) / det);
    };
    const double t0 = param(s.p), t1 = param(s.q);
    double sweep = Wrap(t1 - t0);
    if (sweep <= kAngleTol) sweep = kTwoPi;
    const double bases[2] = {std::atan2(s.b.x, s.a.x), std::atan2(s.b.y, s.a.y)};
    for (const double base : bases)
      for (int k = 0; k < 2; ++k) {
        const double tt = base + k * std::numbers::pi;
        const double t = Wrap(tt - t0);
        if (t > kAngleTol && t < sweep - kAngleTol && n < 4)
          found[n++] = {t, {s.centre.x + s.a.x * std::cos(tt) + s.b.x * std::sin(tt),
                            s.centre.y + s.a.y * std::cos(tt) + s.b.y * std::sin(tt)}};
      }
  }
  // At most four: an insertion sort by the arc parameter.
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = i; j > 0 && found[j].t < found[j - 1].t; --j) std::swap(found[j], found[j - 1]);
  for (int32_t i = 0; i < n; ++i) out[i] = found[i].p;
  return n;
}

// Index of the item where the segment of item i ends; -1 for the last item
// of an outline whose last contour was never closed.
int32_t SegmentEnd(const SchraffurUmriss& o, int32_t i, int32_t contourStart) {
  if (o.items[i].kind & SchraffurUmriss::kContourEnd) return contourStart;
  return i + 1 < o.count ? i + 1 : -1;
}

// Radius and extremes of every arc, and the box of points and extremes.
void ExtentOfItems(SchraffurUmriss& o, Box& box) {
  box.SetEmpty();
  int32_t start = 0;
  for (int32_t i = 0; i < o.count; ++i) {
    SchraffurUmriss::Item& it = o.items[i];
    box.Extend(it.point);
    const uint8_t kind = it.kind & ~SchraffurUmriss::kContourEnd;
    const int32_t e = SegmentEnd(o, i, start);
    it.extremeCount = 0;
    if (e >= 0 && (kind == SchraffurUmriss::kArcCcw || kind == SchraffurUmriss::kArcCw ||
                   kind == SchraffurUmriss::kElliptic)) {
      Segment s{kind, it.point, o.items[e].point, it.centre, it.a, it.b};
      if (kind != SchraffurUmriss::kElliptic) it.a.x = Vektor2Distance(it.point, it.centre);
      it.extremeCount = ArcExtremes(s, it.extremes);
      for (int32_t k = 0; k < it.extremeCount; ++k) box.Extend(it.extremes[k]);
    }
    if (it.kind & SchraffurUmriss::kContourEnd) start = i + 1;
  }
}

// The x where a piece of an arc, strictly crossing the line y, meets it.
double ArcCrossing(const Segment& s, double y, bool rising) {
  if (s.kind == SchraffurUmriss::kElliptic) {
    const double r = std::hypot(s.a.y, s.b.y);
    const double phi = std::atan2(s.b.y, s.a.y);
    const double q = r > 0 ? std::clamp((y - s.centre.y) / r, -1.0, 1.0) : 0.0;
    const double h = std::acos(q);
    const double x1 = s.centre.x + s.a.x * std::cos(phi + h) + s.b.x * std::sin(phi + h);
    const double x2 = s.centre.x + s.a.x * std::cos(phi - h) + s.b.x * std::sin(phi - h);
    const bool ccw = Vektor2Cross(s.a, s.b) > 0;
    const bool greater = ccw == rising;
    return greater ? std::max(x1, x2) : std::min(x1, x2);
  }
  const double dx = s.p.x - s.centre.x, dy = s.p.y - s.centre.y;
  const double r2 = dx * dx + dy * dy;
  const double h = std::sqrt(std::max(r2 - (y - s.centre.y) * (y - s.centre.y), 0.0));
  const bool plus = (s.kind == SchraffurUmriss::kArcCcw) == rising;
  return plus ? s.centre.x + h : s.centre.x - h;
}

inline int Side(double py, double y) { return py > y ? 1 : (py < y ? -1 : 0); }

inline void Record(double x) {
  if (crossingCount < SchraffurScanline::kMaxCrossings) crossings[crossingCount++] = x;
}

// One piece from a to b, monotone in y, by the side rule; d is the side of a.
template <typename StrictX>
inline void Piece(const Vektor2& a, const Vektor2& b, double y, int& d, StrictX strict) {
  const int c = Side(b.y, y);
  const int sum = c + d;
  if (sum == 0 && d != 0)
    Record(strict(a, b));
  else if (sum == 1)
    Record(c == 1 ? a.x : b.x);
  d = c;
}

void ScanSegment(const Segment& s, const Vektor2* extremes, int32_t extremeCount, double y, int& d) {
  if (s.kind == SchraffurUmriss::kLine) {
    Piece(s.p, s.q, y, d, [y](const Vektor2& a, const Vektor2& b) {
      return a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
    });
    return;
  }
  if (s.kind != SchraffurUmriss::kArcCcw && s.kind != SchraffurUmriss::kArcCw &&
      s.kind != SchraffurUmriss::kElliptic) {
    // Other kinds are skipped; the next segment starts at their end.
    d = Side(s.q.y, y);
    return;
  }
  Vektor2 from = s.p;
  for (int32_t k = 0; k <= extremeCount; ++k) {
    const Vektor2& to = k < extremeCount ? extremes[k] : s.q;
    Piece(from, to, y, d,
          [&s, y](const Vektor2& a, const Vektor2& b) { return ArcCrossing(s, y, b.y > a.y); });
    from = to;
  }
}

int32_t Scan(SchraffurUmriss& o, double y, const Trafo2D* t) {
  crossingCount = 0;
  int32_t start = 0;
  int d = 0;
  for (int32_t i = 0; i < o.count; ++i) {
    const SchraffurUmriss::Item& it = o.items[i];
    const int32_t e = SegmentEnd(o, i, start);
    if (i == start) {
      Vektor2 p = it.point;
      if (t) t->Apply(p);
      d = Side(p.y, y);
    }
    if (e >= 0) {
      Segment s{static_cast<uint8_t>(it.kind & ~SchraffurUmriss::kContourEnd), it.point, o.items[e].point,
                it.centre, it.a, it.b};
      if (t) {
        Vektor2 extremes[4];
        t->Apply(s.p);
        t->Apply(s.q);
        t->Apply(s.centre);
        t->ApplyLinear(s.a);
        t->ApplyLinear(s.b);
        ScanSegment(s, extremes, ArcExtremes(s, extremes), y, d);
      } else {
        ScanSegment(s, it.extremes, it.extremeCount, y, d);
      }
    }
    if (it.kind & SchraffurUmriss::kContourEnd) start = i + 1;
  }
  if (crossingCount > 1) std::sort(crossings, crossings + crossingCount);
  return crossingCount;
}

}  // namespace

SchraffurUmriss::SchraffurUmriss(int32_t cap, Item* array) : capacity(cap), items(array) {}

void SchraffurUmriss::Reset() {
  open = 1;
  count = 0;
  contourStart = 0;
  pen = 0;
  lineType = 0;
}

void SchraffurUmriss::SetAttributes(int16_t p, int16_t l) {
  pen = p;
  lineType = l;
}

namespace {

// Points this close are one: a segment between them is dropped.
bool SamePlace(const Vektor2& a, const Vektor2& b) {
  return std::fabs(a.x - b.x) <= kSame && std::fabs(a.y - b.y) <= kSame;
}

}  // namespace

void SchraffurUmriss::AddPoint(const Vektor2& p) {
  if (!open) return;
  if (count >= capacity) {
    open = 0;
    return;
  }
  if (count > contourStart) {
    Item& last = items[count - 1];
    last.kind = kLine;
    if (SamePlace(p, last.point)) return;
    last.pen = pen;
    last.lineType = lineType;
  }
  AppendItem(p);
}

void SchraffurUmriss::AddArc(uint8_t kind, const Vektor2& centre, const Vektor2& end) {
  if (!open || count <= contourStart) return;
  if (count >= capacity) {
    open = 0;
    return;
  }
  Item& last = items[count - 1];
  if (kind != kElliptic && SamePlace(end, last.point)) return;
  last.kind = kind;
  last.centre = centre;
  last.pen = pen;
  last.lineType = lineType;
  AppendItem(end);
}

void SchraffurUmriss::AppendItem(const Vektor2& p) {
  Item& it = items[count++];
  it = Item{};
  it.point = p;
  it.kind = kLine;
}

void SchraffurUmriss::AddArcCcw(const Vektor2& centre, const Vektor2& end) { AddArc(kArcCcw, centre, end); }
void SchraffurUmriss::AddArcCw(const Vektor2& centre, const Vektor2& end) { AddArc(kArcCw, centre, end); }

void SchraffurUmriss::AddEllipticArc(const Vektor2& centre, const Vektor2& end, const Vektor2& a, const Vektor2& b) {
  if (!open || count <= contourStart) return;
  const int32_t before = count;
  AddArc(kElliptic, centre, end);
  if (count > before) {
    items[before - 1].a = a;
    items[before - 1].b = b;
  }
}

void SchraffurUmriss::EndContour() {
  if (!open || count <= contourStart) return;
  items[count - 1].kind |= kContourEnd;
  contourStart = count;
}

int32_t SchraffurUmriss::Finish() {
  const int32_t wasOpen = open;
  EndContour();
  open = 0;
  return wasOpen && count > 0 ? 1 : 0;
}

void SchraffurUmriss::Iterator::Reset() {
  index_ = 0;
  end_ = 1;
  contourStart_ = 0;
  contourEnded_ = 0;
}

int32_t SchraffurUmriss::Iterator::NextRegion(Punkt3D& start, int32_t& kind) {
  Vektor2 p;
  if (NextContour2D(p, kind) == 0) return 0;
  start = Punkt3D(p.x, p.y, 0.0);
  return 1;
}

int32_t SchraffurUmriss::Iterator::NextContour2D(Vektor2& start, int32_t& /*kind*/) {
  if (index_ >= outline_->count) return 0;
  contourStart_ = index_;
  contourEnded_ = 0;
  const Item& it = outline_->items[index_];
  start = it.point;
  outline_->pen = it.pen;
  outline_->lineType = it.lineType;
  --index_;
  return 1;
}

int32_t SchraffurUmriss::Iterator::NextSegmentClosing(int32_t& kind) {
  ++index_;
  if (contourEnded_ || index_ >= outline_->count) return 0;
  const Item& it = outline_->items[index_];
  outline_->pen = it.pen;
  outline_->lineType = it.lineType;
  if (it.kind & kContourEnd) {
    contourEnded_ = 1;
    end_ = contourStart_;
  } else {
    // An outline that filled up ends without its closing segment.
    if (index_ + 1 >= outline_->count) return 0;
    end_ = index_ + 1;
  }
  kind = it.kind & ~kContourEnd;
  return 1;
}

int32_t SchraffurUmriss::Iterator::NextLine(int32_t& kind) {
  const int32_t r = NextSegmentClosing(kind);
  if (r != 0 && contourEnded_) {
    ++index_;
    return 0;
  }
  return r;
}

void SchraffurUmriss::Iterator::GetPoint(Punkt3D& end) {
  const Vektor2& p = outline_->items[end_].point;
  end = Punkt3D(p.x, p.y, 0.0);
}

void SchraffurUmriss::Iterator::GetEnd2D(Vektor2& end) { end = outline_->items[end_].point; }

void SchraffurUmriss::Iterator::GetArc(Punkt3D& end, Punkt3D& centre) {
  GetPoint(end);
  const Vektor2& c = outline_->items[index_].centre;
  centre = Punkt3D(c.x, c.y, 0.0);
}

void SchraffurUmriss::Iterator::GetArc2D(Vektor2& end, Vektor2& centre) {
  end = outline_->items[end_].point;
  centre = outline_->items[index_].centre;
}

void SchraffurUmriss::Iterator::GetCurve(Punkt3D& end, Punkt3D& centre, Punkt3D& a, Punkt3D& b) {
  Vektor2 e, c, u, v;
  GetCurve2D(e, c, u, v);
  end = Punkt3D(e.x, e.y, 0.0);
  centre = Punkt3D(c.x, c.y, 0.0);
  a = Punkt3D(u.x, u.y, 0.0);
  b = Punkt3D(v.x, v.y, 0.0);
}

void SchraffurUmriss::Iterator::GetCurve2D(Vektor2& end, Vektor2& centre, Vektor2& a, Vektor2& b) {
  const Item& it = outline_->items[index_];
  end = outline_->items[end_].point;
  centre = it.centre;
  a = it.a;
  b = it.b;
}

double SchraffurUmriss::Iterator::GetSegmentValue() { return outline_->items[index_].a.x; }

int32_t SchraffurUmriss::Iterator::GetSegmentPoints(const Vektor2*& points) {
  const Item& it = outline_->items[index_];
  points = it.extremes;
  return it.extremeCount;
}

void OutlineExtent(SchraffurUmriss& outline, Box& box) { ExtentOfItems(outline, box); }

void RotateVektor2(Vektor2& v, const double& c, const double& s) {
  const double x = v.x, y = v.y;
  v.x = c * x + s * y;
  v.y = c * y - s * x;
}

void RotateOutline(SchraffurUmriss& outline, double c, double s, Box& box) {
  for (int32_t i = 0; i < outline.count; ++i) {
    SchraffurUmriss::Item& it = outline.items[i];
    RotateVektor2(it.point, c, s);
    const uint8_t kind = it.kind & ~SchraffurUmriss::kContourEnd;
    if (kind == SchraffurUmriss::kArcCcw || kind == SchraffurUmriss::kArcCw) {
      RotateVektor2(it.centre, c, s);
    } else if (kind == SchraffurUmriss::kElliptic) {
      RotateVektor2(it.centre, c, s);
      RotateVektor2(it.a, c, s);
      RotateVektor2(it.b, c, s);
    }
  }
  ExtentOfItems(outline, box);
}

int32_t SchraffurScanline::Intersect(SchraffurUmriss& outline, double y) { return Scan(outline, y, nullptr); }

int32_t SchraffurScanline::IntersectTransformed(SchraffurUmriss& outline, double y, const Trafo2D* t) {
  return Scan(outline, y, t);
}

const double* SchraffurScanline::Crossings() { return crossings; }
int32_t SchraffurScanline::Count() { return crossingCount; }

int32_t PointInOutline(SchraffurUmriss& outline, const Vektor2& p) {
  const int32_t n = SchraffurScanline::Intersect(outline, p.y);
  int32_t first = n;
  for (int32_t i = 0; i < n; ++i) {
    if (std::fabs(crossings[i] - p.x) <= kSame) return 2;
    if (first == n && crossings[i] > p.x) first = i;
  }
  return (n - first) % 2 == 1 ? 1 : 0;
}
