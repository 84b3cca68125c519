#include "model/film/FilmPfad.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kernel/KernelServices.h"
#include "kernel/element_records.h"
#include "kernel/object_table.h"
#include "model/film/AoFilm.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kMaxFigurePoints = 8;

// The one walk of the program.
struct Walk {
  int32_t mode = 1;
  int32_t element = -1;
  double framesPerUnit = 0.0;
  const PfadAbschnitt* section = nullptr;
  int32_t sectionId = 0;
  int32_t base = 0;
  int32_t index = 0;
  int32_t frames = 0;
  int32_t named = 0;
};
Walk g_walk;

// Unit direction from a to b; (1, 0, 0) for coinciding points.
Punkt3D Dir(const Punkt3D& a, const Punkt3D& b) {
  Punkt3D d = b - a;
  const double l = d.Length();
  if (l < 1e-300) return {1, 0, 0};
  return d / l;
}
Punkt3D Unit(const Punkt3D& v) { return Dir({0, 0, 0}, v); }

bool SameDirection(const Punkt3D& a, const Punkt3D& b) { return a.IsEqualTol(b) != 0; }

Punkt3D At(int32_t point) {
  Punkt3D p;
  PktMemGetPunkt(point, p);
  return p;
}

struct Entry {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
};
Entry EntryOf(int32_t obj) {
  Entry e;
  if (obj > 0) GETOBJ(obj, e.cls, e.type, e.act, e.rec);
  return e;
}

// The key line of a figure: its first point to its last.
bool KeyLineOf(int32_t figure, PfadGeometrie& key) {
  int32_t subtype = 0, pen = 0, lineType = 0, points[kMaxFigurePoints] = {};
  const int32_t n = Records().getFig ? Records().getFig(figure, subtype, pen, lineType, points, kMaxFigurePoints) : 0;
  if (n < 1) return false;
  key.kind = 1;
  key.p1 = At(points[0]);
  key.p2 = At(points[std::min(n, kMaxFigurePoints) - 1]);
  key.middle = {};
  return true;
}

// The camera's end into the element's values (which 0 start, 1 end).
bool CameraInto(int32_t camera, PfadElement& e, int which) {
  const Entry c = EntryOf(camera);
  if (c.rec <= 0 || c.cls != Ao::Kamera::kObjClass || c.type != Ao::Kamera::kTypeCode) return false;
  int32_t kind = 0, eye = 0, target = 0;
  GETKAMERA(c.rec, kind, eye, target, e.distance[which], e.angle[which], e.tilt[which]);
  (which == 0 ? e.straight.eye.p1 : e.straight.eye.p2) = At(eye);
  (which == 0 ? e.straight.target.p1 : e.straight.target.p2) = At(target);
  return true;
}

double ArcLength(const PfadGeometrie& g) {
  const double h = Distance(g.p1, g.p2) / 2.0;
  const Punkt3D m = (g.p1 + g.p2) / 2.0;
  const double s = Distance(g.middle, m);
  if (s < 1e-12 || h < 1e-12) return 2.0 * h;
  const double r = (h * h + s * s) / (2.0 * s);
  return r * 2.0 * std::asin(std::min(1.0, h / r));
}

double SectionLength(const PfadAbschnitt& a) {
  switch (a.eye.kind) {
    case 1:
      return Distance(a.eye.p1, a.eye.p2);
    case 2:
      return Distance(a.target.p1, a.target.p2);
    case 3:
      return ArcLength(a.eye);
    default:
      return 0.0;
  }
}

}  // namespace

bool FilmPfad::Load(int32_t obj) {
  const Entry e = EntryOf(obj);
  if (e.rec <= 0 || e.cls != Ao::FPfad::kObjClass || e.type != Ao::FPfad::kTypeCode) return false;
  int32_t layer = 0, name = 0, figures = 0, sequences = 0, settings = 0;
  GETFPFAD(e.rec, layer, name, figures, sequences, settings);
  count = 0;
  for (int32_t figure = 0, sequence = 0; count < kMaxElements && LISNEXT(figures, figure) != 0;) {
    if (LISNEXT(sequences, sequence) == 0) break;
    PfadElement& el = elements[count];
    el = PfadElement{};
    if (!KeyLineOf(figure, el.key)) break;
    const Entry s = EntryOf(sequence);
    if (s.rec <= 0 || s.cls != Ao::FilmSq::kObjClass || s.type != Ao::FilmSq::kTypeCode) break;
    int32_t first = 0, second = 0;
    GETFILMSQ(s.rec, first, second, el.roundingLength);
    el.straight.built = 1;
    el.straight.eye.kind = el.straight.target.kind = 1;
    if (!CameraInto(first, el, 0) || !CameraInto(second, el, 1)) break;
    ++count;
  }
  BuildAllRoundings();
  return true;
}

void FilmPfad::BuildStraight(int32_t i, int32_t keepTargets) {
  if (i < 0 || i >= count) return;
  PfadElement& el = elements[i];
  const Punkt3D t1 = el.straight.target.p1, t2 = el.straight.target.p2;
  el.straight.eye.kind = el.straight.target.kind = 0;
  el.rounding.eye.kind = el.rounding.target.kind = 0;
  el.rounding.built = 0;
  const int32_t n = count;
  auto length = [this](int32_t j) { return Distance(elements[j].key.p1, elements[j].key.p2); };
  // How far a trim may reach into element j: all of an end element, half of another.
  auto limit = [&](int32_t j) { return j == 0 || j == n - 1 ? length(j) : length(j) / 2.0; };
  auto dir = [this](int32_t j) { return Dir(elements[j].key.p1, elements[j].key.p2); };
  const Punkt3D d = dir(i);
  double s = std::min(el.roundingLength, limit(i));
  double e = s;
  if (i < n - 1) {
    e = std::min(e, elements[i + 1].roundingLength);
    e = SameDirection(dir(i + 1), d) ? 0.0 : std::min(e, limit(i + 1));
  }
  if (i > 0) {
    // Both sides of a key point take the smaller rounding length, so that
    // the rounding starts where the previous straight section ends.
    s = std::min(s, elements[i - 1].roundingLength);
    s = SameDirection(dir(i - 1), d) ? 0.0 : std::min(s, limit(i - 1));
  }
  const Punkt3D start = i == 0 ? el.key.p1 : el.key.p1 + d * s;
  const Punkt3D end = i == n - 1 ? el.key.p2 : el.key.p2 - d * e;
  el.straight.built = 1;
  el.straight.eye = PfadGeometrie{1, start, end, {}};
  if (keepTargets != 0)
    el.straight.target = PfadGeometrie{1, t1, t2, {}};
  else
    el.straight.target = PfadGeometrie{1, start + d, end + d, {}};
}

void FilmPfad::BuildRounding(int32_t i) {
  if (i <= 0 || i >= count) {
    if (i >= 0 && i < kMaxElements) elements[i].rounding.eye.kind = elements[i].rounding.target.kind = 0;
    return;
  }
  const PfadElement& prev = elements[i - 1];
  PfadElement& el = elements[i];
  const Punkt3D a = prev.key.p1, b = el.key.p1, f = el.key.p2;
  const double g = Distance(el.straight.eye.p1, b);
  PfadAbschnitt& r = el.rounding;
  r.built = 1;
  Punkt3D p = b, q = b, k = b;
  const Punkt3D d1 = Dir(a, b), d2 = Dir(b, f);
  // The plane of the corner: d1 and the part of d2 across it.
  Punkt3D across = d2 - d1 * Dot(d2, d1);
  if (g <= 1e-6 || across.Length() < 1e-12) {
    // Held still at the key point (also where the path turns back on itself).
    r.eye = PfadGeometrie{2, b, b, b};
  } else {
    across.Normalize();
    const double c = Dot(d2, d1), sn = Dot(d2, across);
    // In the frame (d1, across) about B: P = (-g, 0), Q = g (c, sn); the
    // perpendiculars at P and Q meet at M = (-g, g (1 + c) / sn).
    const double my = g * (1.0 + c) / sn;
    const Punkt3D m = b + d1 * (-g) + across * my;
    p = b - d1 * g;
    q = b + d2 * g;
    const double radius = Distance(m, p);
    k = m + Unit((p + q) / 2.0 - m) * radius;
    r.eye = PfadGeometrie{3, p, q, k};
  }
  const Punkt3D tp = prev.straight.target.p2, tt = el.straight.target.p1;
  if (tp.IsEqualTol(tt)) {
    r.target = PfadGeometrie{2, tp, tt, k};
  } else {
    r.target = PfadGeometrie{5, p + Dir(p, tp) * prev.distance[1], q + Dir(q, tt) * el.distance[0], k};
  }
}

void FilmPfad::BuildAllRoundings() {
  if (count > 0) elements[0].rounding = PfadAbschnitt{};
  for (int32_t i = 1; i < count; ++i) BuildRounding(i);
}

int32_t FilmPfad::WriteCameras() const {
  int32_t list = 0;
  for (int32_t i = 0; i < count; ++i) {
    const PfadElement& el = elements[i];
    int32_t cameras[2] = {};
    for (int which = 0; which < 2; ++which) {
      const Punkt3D& eye = which == 0 ? el.straight.eye.p1 : el.straight.eye.p2;
      const Punkt3D& target = which == 0 ? el.straight.target.p1 : el.straight.target.p2;
      int32_t e = 0, t = 0;
      PKTNEU(eye.x, eye.y, eye.z, e);
      PKTNEU(target.x, target.y, target.z, t);
      PUTKAMERA(cameras[which], which + 1, e, t, el.distance[which], el.angle[which], el.tilt[which]);
    }
    int32_t sequence = 0;
    PUTFILMSQ(sequence, cameras[0], cameras[1], el.roundingLength);
    list = LISPUSH(list, sequence);
  }
  REVLIS(list);
  return list;
}

int32_t FilmPfad::SectionFrames(const PfadAbschnitt& section, int32_t mode, double framesPerUnit) {
  if (section.eye.kind == 0) return 0;
  const double frames = SectionLength(section) * framesPerUnit + 0.5;
  // A runaway density is no film.
  int32_t n = frames >= 1e9 ? 1000000000 : static_cast<int32_t>(frames);
  if (mode == 1 && n > 1) n = 1;
  return std::max(n, 0);
}

int32_t FilmPfad::CountFrames(int32_t mode, double framesPerUnit) const {
  g_walk.mode = mode;
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i)
    sum += SectionFrames(elements[i].rounding, mode, framesPerUnit) +
           SectionFrames(elements[i].straight, mode, framesPerUnit);
  if (sum <= 0) return 0;
  return static_cast<int32_t>(std::min<int64_t>(sum + 1, 2000000000));
}

int32_t FilmPfad::BeginFrames(int32_t mode, double framesPerUnit) const {
  g_walk = Walk{};
  g_walk.mode = mode;
  g_walk.framesPerUnit = framesPerUnit;
  g_walk.element = -1;
  g_walk.base = 100000;
  g_walk.sectionId = kRoundingId;
  return 1;
}

int32_t FilmPfad::Step(int32_t selector) const {
  Walk& w = g_walk;
  if (selector == 0) {
    w.section = nullptr;
    if (w.element >= count - 1) return 0;
    ++w.element;
    w.base = (w.element + 1) * 100000;
    return 1;
  }
  if (selector != 1 && selector != 2) {
    w.section = nullptr;
    return 0;
  }
  if (w.element < 0 || w.element >= count) {
    w.section = nullptr;
    return 1;
  }
  w.index = 0;
  w.frames = 0;
  if (selector == 1) {
    w.sectionId = kRoundingId;
    w.section = w.element > 0 ? &elements[w.element].rounding : nullptr;
  } else {
    w.sectionId = kStraightId;
    w.section = &elements[w.element].straight;
  }
  if (w.section) {
    const int32_t n = SectionFrames(*w.section, w.mode, w.framesPerUnit);
    w.frames = n > 0 || w.element == 0 ? n + 1 : 0;
    w.index = w.element > 0 ? 1 : 0;
    w.named = 0;
  }
  return 1;
}

Punkt3D FilmPfad::TargetAt(const PfadGeometrie& eye, const PfadGeometrie& target, double t, const Punkt3D& p) {
  switch (target.kind) {
    case 1:
      return target.p1 + (target.p2 - target.p1) * t;
    case 2:
      return p + Dir(p, target.p1);
    case 5: {
      const Punkt3D a = Dir(eye.p1, target.p1), b = Dir(eye.p2, target.p2);
      const double r = a.Length();
      const Punkt3D m = (a + b) / 2.0;
      const double h = std::min((a - m).Length(), r);
      const double alpha = r > 0 ? std::asin(std::min(1.0, h / r)) : 0.0;
      const double phi = alpha * (2.0 * t - 1.0);
      const Punkt3D c = Dir(a, m), w = Unit(m);
      return p + (c * std::sin(phi) + w * std::cos(phi)) * r;
    }
    default:
      return p;
  }
}

int32_t FilmPfad::NextFrame(FilmFrame& frame) const {
  Walk& w = g_walk;
  if (!w.section || w.index >= w.frames) return 0;
  const PfadElement& el = elements[w.element];
  const bool straight = w.sectionId == kStraightId;
  const PfadElement& from = straight || w.element == 0 ? el : elements[w.element - 1];
  const int fromEnd = straight ? 0 : 1;
  const double a0 = from.angle[fromEnd], d0 = from.distance[fromEnd], k0 = from.tilt[fromEnd];
  const double a1 = straight ? el.angle[1] : el.angle[0];
  const double d1 = straight ? el.distance[1] : el.distance[0];
  const double k1 = straight ? el.tilt[1] : el.tilt[0];
  ++w.index;
  const double t = w.frames >= 2 ? static_cast<double>(w.index - 1) / static_cast<double>(w.frames - 1) : 0.0;
  frame.angle = a0 + (a1 - a0) * t;
  frame.distance = d0 + (d1 - d0) * t;
  const double tilt = k0 + (k1 - k0) * t;
  const PfadGeometrie& g = w.section->eye;
  Punkt3D p;
  switch (g.kind) {
    case 1:
      p = g.p1 + (g.p2 - g.p1) * t;
      break;
    case 3: {
      const Punkt3D e = Dir(g.p1, g.p2);
      const double h = Distance(g.p1, g.p2) / 2.0;
      const Punkt3D m = g.p1 + e * h;
      const double s = Distance(g.middle, m);
      if (s < 1e-12) {
        p = g.p1 + (g.p2 - g.p1) * t;
        break;
      }
      const double r = (h * h + s * s) / (2.0 * s);
      const Punkt3D n = Dir(m, g.middle);
      const Punkt3D o = g.middle - n * r;
      const double alpha = std::asin(std::min(1.0, h / r));
      const double phi = alpha * (2.0 * t - 1.0);
      p = o + n * (r * std::cos(phi)) + e * (r * std::sin(phi));
      break;
    }
    default:
      p = g.p1;
  }
  frame.eye = p;
  frame.target = TargetAt(g, w.section->target, t, p);
  const Punkt3D v = frame.target - p;
  const Punkt3D wv = Unit(Cross({0, 0, 1}, v));
  const Punkt3D u = Unit(Cross(v, wv));
  frame.up = wv * std::sin(tilt) + u * std::cos(tilt);
  char name[32];
  std::snprintf(name, sizeof name, "%9d", w.base + w.sectionId + 100000001 + w.named);
  frame.name.assign(name, name + std::char_traits<char>::length(name));
  ++w.named;
  return 1;
}

void FPFADKAMERAS(const int32_t& figures, int32_t& sequences) {
  FilmPfad path;
  const double angle = Services().GETPAR(582), tilt = Services().GETPAR(584), distance = Services().GETPAR(586),
               rounding = Services().GETPAR(588);
  for (int32_t cursor = figures, figure = 0; path.count < FilmPfad::kMaxElements && LISNEXT(cursor, figure) != 0;) {
    PfadElement& el = path.elements[path.count];
    el = PfadElement{};
    if (!KeyLineOf(figure, el.key)) continue;
    el.angle[0] = el.angle[1] = angle;
    el.tilt[0] = el.tilt[1] = tilt;
    el.distance[0] = el.distance[1] = distance;
    el.roundingLength = rounding;
    const Punkt3D d = Dir(el.key.p1, el.key.p2);
    el.straight.built = 1;
    el.straight.eye = PfadGeometrie{1, el.key.p1, el.key.p2, {}};
    el.straight.target = PfadGeometrie{1, el.key.p1 + d, el.key.p2 + d, {}};
    ++path.count;
  }
  for (int32_t i = 0; i < path.count; ++i) path.BuildStraight(i, 0);
  sequences = path.WriteCameras();
}
