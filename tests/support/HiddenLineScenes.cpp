#include "tests/support/HiddenLineScenes.h"

#include "kernel/view_state.h"
#include "kernel/views.h"
#include "store/BinFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace hlscene {

namespace {

P3 Sub(const P3& a, const P3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const P3& a, const P3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
P3 Cross(const P3& a, const P3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
P3 Unit(const P3& a) {
  const double l = std::sqrt(Dot(a, a));
  return {a[0] / l, a[1] / l, a[2] / l};
}

void AddViewFace(Scene& scene, std::vector<P3> points, int32_t layer) {
  const P3 n = Normal(points);
  if (n[2] <= 1e-9) return;
  scene.faces.push_back({std::move(points), {}, layer, {}});
}

}  // namespace

View::View(double dx, double dy, double dz) {
  z = Unit({dx, dy, dz});
  x = Unit(Cross({0, 0, 1}, z));
  y = Cross(z, x);
}

P3 View::Apply(const P3& p) const { return {Dot(p, x), Dot(p, y), Dot(p, z)}; }

void UseAsKernelView(const View& view) {
  // View coordinate r is the sum over c of m[r + 4c] times world c.
  double m[16] = {}, mi[16] = {};
  const P3 axes[3] = {view.x, view.y, view.z};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      m[r + 4 * c] = axes[r][c];
      mi[c + 4 * r] = axes[r][c];
    }
  m[15] = mi[15] = 1;
  const double eye[3] = {0, 0, 0};
  SETANSZUST(7, 0, 0, 0, m, mi, eye, 0.0, 0.0, 0.0);
  SETFENSTER(-1e5, -1e5, 1e5, 1e5);
}

P3 Normal(const std::vector<P3>& points) {
  P3 n{0, 0, 0};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const P3& a = points[i];
    const P3& b = points[(i + 1) % points.size()];
    n[0] += (a[1] - b[1]) * (a[2] + b[2]);
    n[1] += (a[2] - b[2]) * (a[0] + b[0]);
    n[2] += (a[0] - b[0]) * (a[1] + b[1]);
  }
  return Unit(n);
}

void AddConvexSolid(Scene& scene, const View& view, const std::vector<std::vector<P3>>& faces, int32_t layer) {
  P3 centre{0, 0, 0};
  std::size_t count = 0;
  for (const auto& f : faces)
    for (const auto& p : f) {
      for (int i = 0; i < 3; ++i) centre[i] += p[i];
      ++count;
    }
  for (double& c : centre) c /= static_cast<double>(count);
  for (auto f : faces) {
    if (Dot(Normal(f), Sub(f[0], centre)) < 0) std::reverse(f.begin(), f.end());
    std::vector<P3> v;
    for (const auto& p : f) v.push_back(view.Apply(p));
    AddViewFace(scene, std::move(v), layer);
  }
}

void AddBox(Scene& scene, const View& view, P3 lo, P3 hi, int32_t layer) {
  const double x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
  AddConvexSolid(scene, view,
                 {{{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}},
                  {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}},
                  {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}},
                  {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}},
                  {{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}},
                  {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}},
                 layer);
}

void AddPrism(Scene& scene, const View& view, const std::vector<std::array<double, 2>>& base, double z0, double h) {
  std::vector<std::vector<P3>> faces;
  std::vector<P3> bottom, top;
  for (const auto& b : base) {
    bottom.push_back({b[0], b[1], z0});
    top.push_back({b[0], b[1], z0 + h});
  }
  faces.push_back(bottom);
  faces.push_back(top);
  for (std::size_t i = 0; i < base.size(); ++i) {
    const auto& a = base[i];
    const auto& b = base[(i + 1) % base.size()];
    faces.push_back({{a[0], a[1], z0}, {b[0], b[1], z0}, {b[0], b[1], z0 + h}, {a[0], a[1], z0 + h}});
  }
  AddConvexSolid(scene, view, faces);
}

void AddGableRoof(Scene& scene, const View& view, double x0, double y0, double x1, double y1, double z0, double rise) {
  const double ym = (y0 + y1) / 2, zr = z0 + rise;
  AddConvexSolid(scene, view,
                 {{{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}},
                  {{x0, y0, z0}, {x1, y0, z0}, {x1, ym, zr}, {x0, ym, zr}},
                  {{x0, y1, z0}, {x1, y1, z0}, {x1, ym, zr}, {x0, ym, zr}},
                  {{x0, y0, z0}, {x0, y1, z0}, {x0, ym, zr}},
                  {{x1, y0, z0}, {x1, y1, z0}, {x1, ym, zr}}});
}

void AddQuad(Scene& scene, const View& view, const std::vector<P3>& corners) {
  std::vector<P3> v;
  for (const auto& p : corners) v.push_back(view.Apply(p));
  if (Normal(v)[2] < 0) std::reverse(v.begin(), v.end());
  AddViewFace(scene, std::move(v), 0);
}

std::vector<std::string> Names() { return {"boxes", "house", "cylinder", "touching", "intersecting", "street"}; }

Scene Named(const std::string& name) {
  Scene s;
  const View view(1.0, -1.6, 1.1);
  if (name == "boxes") {
    // A small box in front of a large one, a third one half behind both.
    AddBox(s, view, {0, 0, 0}, {4, 3, 3});
    AddBox(s, view, {1, -3, 0}, {2.5, -1.5, 1.5});
    AddBox(s, view, {-3, 3.5, 0}, {1.5, 5, 4.5});
  } else if (name == "house") {
    // Body, roof with overhang and a chimney through the roof.
    AddBox(s, view, {0, 0, 0}, {8, 6, 3});
    AddGableRoof(s, view, -0.5, -0.5, 8.5, 6.5, 3, 2.5);
    AddBox(s, view, {5, 1.2, 3.5}, {5.6, 1.8, 6.5});
  } else if (name == "cylinder") {
    std::vector<std::array<double, 2>> base;
    for (int i = 0; i < 24; ++i) {
      const double a = 2 * std::numbers::pi * i / 24;
      base.push_back({1.5 * std::cos(a), 1.5 * std::sin(a)});
    }
    AddPrism(s, view, base, 0, 3);
    AddBox(s, view, {-1, 2, 0}, {3, 3, 2});
  } else if (name == "touching") {
    // Two boxes side by side and one standing on them: faces that touch,
    // coplanar faces that share edges.
    AddBox(s, view, {0, 0, 0}, {2, 2, 2});
    AddBox(s, view, {2, 0, 0}, {4, 2, 2});
    AddBox(s, view, {1, 0.5, 2}, {3, 1.5, 3});
  } else if (name == "intersecting") {
    // Two plates crossing each other and a post piercing a slab.
    AddQuad(s, view, {{0, 0, 0}, {4, 4, 0}, {4, 4, 3}, {0, 0, 3}});
    AddQuad(s, view, {{4, 0, 0}, {0, 4, 0}, {0, 4, 3}, {4, 0, 3}});
    AddBox(s, view, {5, 0, 1}, {9, 3, 1.4});
    AddBox(s, view, {6.5, 1, 0}, {7.5, 2, 3});
  } else if (name == "street") {
    return Houses(200);
  } else {
    throw std::invalid_argument(name);
  }
  return s;
}

Scene Houses(int32_t n) {
  Scene s;
  const View view(1.0, -1.6, 1.1);
  // A house shows about 8 faces to the viewer: body 3, roof 2, chimney 3.
  const int32_t perRow = std::max(1, static_cast<int32_t>(std::sqrt(n / 8.0)));
  for (int32_t i = 0; static_cast<int32_t>(s.faces.size()) < n; ++i) {
    const double x = (i % perRow) * 12.0, y = (i / perRow) * 10.0;
    const double h = 3 + (i % 3);
    AddBox(s, view, {x, y, 0}, {x + 8, y + 6, h});
    AddGableRoof(s, view, x - 0.5, y - 0.5, x + 8.5, y + 6.5, h, 2.5);
    AddBox(s, view, {x + 5, y + 1.2, h + 0.5}, {x + 5.6, y + 1.8, h + 3.5});
  }
  s.faces.resize(static_cast<std::size_t>(n));
  return s;
}

int32_t WriteSource(const Scene& scene, const std::string& path) {
  BinFile file(path, "wb", 1);
  if (!file.IsOpen()) throw std::runtime_error("cannot write " + path);
  int32_t next = 1;
  for (const Face& f : scene.faces) {
    // A face without points is written as a header alone.
    const P3 n = f.points.empty() ? P3{0, 0, 0} : Normal(f.Outline());
    const int32_t count = f.points.empty() ? 0 : static_cast<int32_t>(f.points.size() + f.ContourCount());
    file.WriteInt(next);
    file.WriteInt(count);
    for (double v : n) file.WriteDouble(v);
    file.WriteInt(f.layer);
    for (std::size_t c = 0; c < f.ContourCount() && !f.points.empty(); ++c) {
      const std::size_t b = f.ContourBegin(c), e = f.ContourEnd(c);
      for (std::size_t i = b; i <= e; ++i) {
        const P3& p = f.points[i == e ? b : i];
        for (double v : p) file.WriteDouble(v);
        const int16_t colour = i == e ? -1 : (f.colours.empty() ? 1 : f.colours[i]);
        file.WriteShort(colour);
        file.WriteShort(1);
      }
    }
    next += count;
  }
  file.Flush();
  return static_cast<int32_t>(scene.faces.size());
}

}  // namespace hlscene
