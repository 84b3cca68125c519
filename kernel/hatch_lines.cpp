#include "kernel/hatch_lines.h"

#include "kernel/hatch_drawer.h"
#include "kernel/hatch_outline.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSame = 1e-6;
}

LinienSchraffur::LinienSchraffur(SchraffurUmriss* o, SchraffurDrawer* d) : outline(o), drawer(d) {
  OutlineExtent(*outline, box);
}

void LinienSchraffur::SetAngle(double a) {
  if (std::fabs(a - angle) > kSame) {
    const double d = a - angle;
    RotateOutline(*outline, std::cos(d), std::sin(d), box);
    angle = a;
    cos = std::cos(a);
    sin = std::sin(a);
  }
  drawer->PushRotation(cos, sin);
}

void LinienSchraffur::EndAngle() { drawer->PopRotation(); }

void LinienSchraffur::RotatePoint(Vektor2& p) const { RotateVektor2(p, cos, sin); }

void LinienSchraffur::DrawFamily(const HatchLineFamily& f) {
  if (box.ymin > box.ymax) return;
  family = &f;
  drawer->BeginFamily(box);
  const Vektor2 offset(f.dx, f.dy);
  Vektor2 o(f.x0, f.y0);
  RotatePoint(o);
  // A family without spacing has a single line.
  if (f.dy <= 0) {
    current = o;
    if (o.y >= box.ymin && o.y < box.ymax) DrawLine();
    return;
  }
  if (o.y < box.ymin) {
    const double k = std::ceil((box.ymin - o.y) / f.dy);
    o.x += k * offset.x;
    o.y += k * offset.y;
  } else if (o.y > box.ymax) {
    const double k = std::floor((o.y - box.ymax) / f.dy);
    o.x -= k * offset.x;
    o.y -= k * offset.y;
  }
  // An origin so far off that the step to the box is lost in its rounding
  // leaves the lines where a spacing cannot move them: they start at the box.
  if (o.y < box.ymin - f.dy || o.y > box.ymax + f.dy) o.y = box.ymin;
  for (current = o; current.y < box.ymax; current += offset) DrawLine();
  for (current = Vektor2(o.x - offset.x, o.y - offset.y); current.y > box.ymin; current -= offset) DrawLine();
}

void LinienSchraffur::DrawLine() {
  const double y = current.y;
  const int32_t n = SchraffurScanline::Intersect(*outline, y);
  if (n < 2) return;
  const double* x = SchraffurScanline::Crossings();
  if (family->dashCount < 2) {
    for (int32_t i = 0; i + 1 < n; i += 2)
      if (std::fabs(x[i + 1] - x[i]) > kSame) drawer->DrawLine({x[i], y}, {x[i + 1], y});
    return;
  }
  const double period = family->period;
  if (!(period > 0)) return;
  double s = current.x + std::floor((x[0] - current.x) / period) * period;
  if (s > x[0]) s -= period;
  // A line whose origin lies so far along it that the step back to the
  // outline is lost in rounding has no dash phase left: its dashes start
  // at the outline (else they would be stepped through from where the
  // rounding left them, millions of periods off).
  if (!(s <= x[0] && s > x[0] - 2 * period)) s = x[0];
  const int32_t count = family->dashCount;
  for (int32_t i = 0; i + 1 < n; i += 2) {
    const double a = x[i], b = x[i + 1];
    if (std::fabs(b - a) <= kSame) continue;
    if (a < s) s -= period;
    while (s < b) {
      // A period lost beside the position's size would never get on.
      if (s + period == s) return;
      for (int32_t k = 0; k < count; k += 2) {
        const double dk = family->dashes[k];
        // An odd count takes the next stored value as its last gap.
        const double dn = family->dashes[k + 1 < 6 ? k + 1 : 5];
        double e;
        if (dk >= 0) {
          e = s + dk;
          if (a < e && s < b) drawer->DrawLine({std::max(s, a), y}, {std::min(e, b), y});
          s = e + std::fabs(dn);
        } else {
          s += std::fabs(dk);
          e = s + std::fabs(dn);
          if (a < e && s < b) drawer->DrawLine({std::max(s, a), y}, {std::min(e, b), y});
          s = e;
        }
      }
    }
  }
}

int32_t LinienSchraffur::Draw(int32_t pattern) {
  drawer->PushTransform();
  int32_t result = 0;
  if (drawer->ClipTest(box) != 0) {
    const int32_t n = ReadHatchPattern(pattern);
    if (n == 0) result = 1;
    HatchLineFamily families[kMaxHatchFamilies];
    for (int32_t i = 0; i < n && result == 0; ++i) {
      GetHatchLineFamily(i, families[i]);
      if (drawer->IsTooFine(families[i].dy) != 0) result = 1;
      // Dashes finer than the device shows are drawn as a finer spacing
      // is: the outline is filled instead (they would also be drawn one by
      // one, without end).
      const HatchLineFamily& f = families[i];
      if (f.dashCount >= 2 && f.period > 0 && drawer->IsTooFine(f.period) != 0) result = 1;
    }
    for (int32_t i = 0; i < n && result == 0; ++i) {
      SetAngle(families[i].angle);
      DrawFamily(families[i]);
      EndAngle();
    }
  }
  drawer->PopTransform();
  return result;
}
