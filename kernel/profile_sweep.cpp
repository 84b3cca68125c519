#include "kernel/profile_sweep.h"

#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/views.h"
#include "kernel/wall_segments.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cmath>
#include <cstring>

namespace {

using V = SweepPoint;

V Add(const V& a, const V& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
V Sub(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V Scale(const V& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
double Dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V Cross(const V& a, const V& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Length(const V& a) { return std::sqrt(Dot(a, a)); }
bool Coincide(const V& a, const V& b) {
  return std::fabs(a[0] - b[0]) < 1e-6 && std::fabs(a[1] - b[1]) < 1e-6 && std::fabs(a[2] - b[2]) < 1e-6;
}
// Unit vector; (1, 0, 0) for a vector of no length.
V Unit(const V& a) {
  const double l = Length(a);
  if (!(l > 1e-10)) return {1.0, 0.0, 0.0};
  return Scale(a, 1.0 / l);
}
V Map(const double* m, const V& p) {
  V out{};
  TRAFPKT(m, p[0], p[1], p[2], out[0], out[1], out[2]);
  return out;
}

// The plane n . x + d = 0.
struct Plane {
  V n{};
  double d = 0.0;
};

// Where the unbounded line through a and b meets the plane; false when it
// runs parallel to it.
bool LinePlane(const V& a, const V& b, const Plane& p, V& out) {
  const V dir = Sub(b, a);
  const double den = Dot(p.n, dir);
  if (std::fabs(den) < 1e-10) return false;
  const double t = -(Dot(p.n, a) + p.d) / den;
  out = Add(a, Scale(dir, t));
  return true;
}

// The state of one sweep.
class Sweep {
 public:
  explicit Sweep(const ProfileWork& work) : work_(work) {}

  SweepRings Run(const std::vector<SweepFigure>& path, const V& startCap, const V& endCap);

 private:
  void Prepare(const std::vector<SweepFigure>& path);
  // Station matrix rows (d, sx * side, sy * up) at t and the corner plane at S.
  void Station(const SweepFigure& f, double t, V rows[3], Plane& corner);
  V Place(const V& base, const V rows[3], size_t i) const {
    return Add(base, Add(Scale(rows[1], q_[i][1]), Scale(rows[2], q_[i][2])));
  }
  std::vector<V> Start(const SweepFigure& f);
  std::vector<V> Corner(const SweepFigure& f);

  const ProfileWork& work_;
  size_t n_ = 0;
  std::vector<int> link_;
  std::vector<V> q_;
  std::vector<V> c1_, c2_, c3_, c4_;
  double r0_ = 0, r1_ = 0, sx0_ = 1, sx1_ = 1, sy0_ = 1, sy1_ = 1;
  double total_ = 0, run_ = 0;
  V u_{}, w_{};
};

void Sweep::Prepare(const std::vector<SweepFigure>& path) {
  const ProfileParBlock& par = work_.par;
  r0_ = ProfParDouble(par, kProfParStartRot);
  r1_ = ProfParDouble(par, kProfParEndRot);
  sx0_ = ProfParDouble(par, kProfParStartSx);
  sx1_ = ProfParDouble(par, kProfParEndSx);
  sy0_ = ProfParDouble(par, kProfParStartSy);
  sy1_ = ProfParDouble(par, kProfParEndSy);
  n_ = work_.section.size();
  link_.assign(n_, 0);
  q_.assign(n_, V{});
  for (size_t i = 0; i < n_; ++i) {
    link_[i] = static_cast<int>(work_.section[i].link);
    q_[i] = {0.0, -work_.section[i].x, work_.section[i].y};
  }
  c1_.assign(n_, V{});
  c2_ = c3_ = c4_ = c1_;
  total_ = 0.0;
  run_ = 0.0;
  for (const SweepFigure& f : path) total_ += Length(Sub(f.end, f.start));
  // Initial reference axes; they only count when the first figure runs
  // along the frame normal.
  const V s = Map(work_.localToWorld, path.front().start);
  const V e = Map(work_.localToWorld, path.front().end);
  V u{}, w{};
  if (std::fabs(s[0] - e[0]) < 1e-6 && std::fabs(s[1] - e[1]) < 1e-6) {
    u = {-1.0, 0.0, 0.0};
    w = {0.0, -1.0, 0.0};
  } else {
    const V d = Unit(Sub(e, s));
    u = {-d[1], d[0], d[2]};
    w = Unit(Cross(d, u));
  }
  const V origin = Map(work_.worldToLocal, V{});
  u_ = Sub(Map(work_.worldToLocal, u), origin);
  w_ = Sub(Map(work_.worldToLocal, w), origin);
  if (par[kProfParPerMetre - 1] == 1) r1_ = r0_ + (r1_ - r0_) * total_;
}

void Sweep::Station(const SweepFigure& f, double t, V rows[3], Plane& corner) {
  const double rot = r0_ + (r1_ - r0_) * t;
  const double sx = sx0_ + (sx1_ - sx0_) * t;
  const double sy = sy0_ + (sy1_ - sy0_) * t;
  const V d = Coincide(f.start, f.end) ? V{1.0, 0.0, 0.0} : Unit(Sub(f.end, f.start));
  V up = Sub(Map(work_.localToWorld, V{0.0, 0.0, 1.0}), Map(work_.localToWorld, V{}));
  if (Coincide(d, up) || Coincide(Scale(d, -1.0), up)) up = Cross(d, u_);
  const V side = Unit(Cross(up, d));
  const V up2 = Cross(d, side);
  const V a = Add(Add(f.start, u_), side);
  const V b = Add(Add(f.start, w_), up2);
  EBENE3P(f.start.data(), a.data(), b.data(), corner.n[0], corner.n[1], corner.n[2], corner.d);
  u_ = side;
  w_ = up2;
  const double c = std::cos(-rot);
  const double s = std::sin(-rot);
  const V upR = Sub(Scale(up2, c), Scale(side, s));
  const V sideR = Cross(upR, d);
  rows[0] = d;
  rows[1] = Scale(sideR, sx);
  rows[2] = Scale(upR, sy);
}

std::vector<V> Sweep::Start(const SweepFigure& f) {
  V rows[3];
  Plane plane;
  Station(f, 0.0, rows, plane);
  for (size_t i = 0; i < n_; ++i)
    if (link_[i] != 0) c1_[i] = c3_[i] = Place(f.start, rows, i);
  run_ += Length(Sub(f.end, f.start));
  Station(f, std::min(1.0, run_ / total_), rows, plane);
  for (size_t i = 0; i < n_; ++i)
    if (link_[i] != 0) c2_[i] = c4_[i] = Place(f.end, rows, i);
  return c1_;
}

std::vector<V> Sweep::Corner(const SweepFigure& f) {
  V rows[3];
  Plane corner, unused;
  Station(f, run_ / total_, rows, corner);
  for (size_t i = 0; i < n_; ++i)
    if (link_[i] != 0) {
      c1_[i] = c3_[i];
      c3_[i] = Place(f.start, rows, i);
    }
  run_ += Length(Sub(f.end, f.start));
  Station(f, run_ / total_, rows, unused);
  for (size_t i = 0; i < n_; ++i) {
    if (link_[i] == 0) continue;
    c2_[i] = c4_[i];
    c4_[i] = Place(f.end, rows, i);
    V p{}, q{};
    if (LinePlane(c1_[i], c2_[i], corner, p) && LinePlane(c3_[i], c4_[i], corner, q))
      c2_[i] = Scale(Add(p, q), 0.5);
  }
  return c2_;
}

bool Same(double a, double b) { return std::fabs(a - b) < 1e-6; }

SweepRings Sweep::Run(const std::vector<SweepFigure>& path, const V& startCap, const V& endCap) {
  SweepRings out;
  if (path.empty()) return out;
  Prepare(path);
  if (!(total_ > 0.0)) return out;
  out.rings.push_back(Start(path.front()));
  for (size_t k = 1; k < path.size(); ++k) out.rings.push_back(Corner(path[k]));
  const V& first = path.front().start;
  const V& last = path.back().end;
  out.closed = Coincide(first, last) && Same(r0_, r1_) && Same(sx0_, sx1_) && Same(sy0_, sy1_);
  if (!out.closed) {
    out.rings.push_back(c4_);
  } else {
    out.rings.push_back(Corner(path.front()));
    out.rings.front() = out.rings.back();
  }
  if (Coincide(first, last)) return out;
  // End caps: the end rings slide along the path onto the cap planes.
  const auto cap = [&](const V& end, const V& capPoint, std::vector<V>& ring, const std::vector<V>& next) {
    if (Coincide(end, capPoint)) return;
    Plane plane;
    plane.n = Sub(capPoint, end);
    plane.d = -Dot(plane.n, end);
    for (size_t i = 0; i < n_; ++i) {
      V hit{};
      if (link_[i] != 0 && LinePlane(next[i], ring[i], plane, hit)) ring[i] = hit;
    }
  };
  cap(first, startCap, out.rings.front(), out.rings[1]);
  cap(last, endCap, out.rings.back(), out.rings[out.rings.size() - 2]);
  return out;
}

}  // namespace

double ProfParDouble(const ProfileParBlock& par, int word) {
  double v = 0.0;
  std::memcpy(&v, &par[static_cast<size_t>(word - 1)], sizeof v);
  return v;
}

void SetProfParDouble(ProfileParBlock& par, int word, double value) {
  std::memcpy(&par[static_cast<size_t>(word - 1)], &value, sizeof value);
}

ProfileWork& ProfileWorkBlock() {
  static ProfileWork work;
  return work;
}

SweepRings SweepPositions(const ProfileWork& work, const std::vector<SweepFigure>& path, const SweepPoint& startCap,
                          const SweepPoint& endCap) {
  if (work.section.size() > static_cast<size_t>(kProfileMaxEntries)) return {};
  return Sweep(work).Run(path, startCap, endCap);
}

void PROFPARAM() {
  ProfileParBlock& par = ProfileWorkBlock().par;
  static constexpr int kInts[] = {563, 564, 565, 566, 571, 572};
  for (int k = 0; k < 6; ++k) par[static_cast<size_t>(kProfParSectionPen - 1 + k)] = Services().IGTPAR(kInts[k]);
  static constexpr int kReals[] = {557, 560, 558, 561, 559, 562};
  for (int k = 0; k < 6; ++k) SetProfParDouble(par, kProfParStartRot + 2 * k, Services().GETPAR(kReals[k]));
}

namespace {

// First and last point number of a figure.
void FigureEnds(int32_t figure, int32_t& first, int32_t& last) {
  int32_t kind = 0, count = 0, points[5] = {};
  double s[3] = {}, e[3] = {}, c[3] = {};
  FIGPKTE(figure, kind, points, count, s, e, c);
  first = count > 0 ? points[0] : 0;
  last = count > 0 ? points[count - 1] : 0;
}

V PointAt(int32_t n) {
  V p{};
  if (n > 0) PKTGET(n, p[0], p[1], p[2]);
  return p;
}

}  // namespace

void PROFERZEUG(const int32_t& path, int32_t& rings) {
  rings = 0;
  ProfileWork& work = ProfileWorkBlock();
  std::vector<SweepFigure> figures;
  for (int32_t cursor = path, figure = 0; LISNEXT(cursor, figure) != 0;) {
    int32_t first = 0, last = 0;
    FigureEnds(figure, first, last);
    figures.push_back({PointAt(first), PointAt(last)});
  }
  const SweepRings sweep =
      SweepPositions(work, figures, PointAt(work.par[kProfParStartCap - 1]), PointAt(work.par[kProfParEndCap - 1]));
  const size_t n = work.section.size();
  std::vector<int32_t> handles;
  for (const std::vector<V>& positions : sweep.rings) {
    std::vector<int32_t> words(n, 0);
    for (size_t i = 0; i < n; ++i) {
      const int link = static_cast<int>(work.section[i].link);
      if (link < 0) {
        PKTNEU(positions[i][0], positions[i][1], positions[i][2], words[i]);
        PKTSETTAG(words[i], 0);
      } else if (link > 0 && static_cast<size_t>(link) <= n) {
        words[i] = words[static_cast<size_t>(link - 1)];
        if (words[i] > 0) PKTREF(words[i]);
      }
    }
    int32_t handle = 0;
    MEMPUTI(handle, words.data(), static_cast<int32_t>(n));
    handles.push_back(handle);
  }
  for (auto it = handles.rbegin(); it != handles.rend(); ++it) rings = LISPUSH(rings, *it);
}
