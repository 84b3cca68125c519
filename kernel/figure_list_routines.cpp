#include "kernel/figure_list_routines.h"

#include <cmath>
#include <vector>

#include "kernel/arc_pieces.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "store/ListValues.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

using facework::ViewAt;
using facework::Xyz;

namespace {

constexpr double kSame = 1e-6;
constexpr int32_t kLine = 1, kArcLeft = 3, kArcRight = 4, kCircle = 5, kFourPointArc = 10;

struct Figure {
  int32_t sub = 0, pen = 0, lineType = 0, count = 0;
  int32_t p[5] = {};
};

Figure Read(int32_t figure) {
  Figure f;
  if (figure > 0) f.count = Records().getFig(figure, f.sub, f.pen, f.lineType, f.p, 5);
  if (f.count > 5) f.count = 5;
  return f;
}

// The circle of a four-point arc: both centres agree.
bool CircleOf(const Figure& f, double& cx, double& cy, double& r) {
  if (f.sub != kFourPointArc || f.count < 4) return false;
  const Xyz a = ViewAt(f.p[0]), b = ViewAt(f.p[1]), c = ViewAt(f.p[2]), d = ViewAt(f.p[3]);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t fail1 = 1, fail2 = 1;
  KREISMITTE3P(a.x, a.y, b.x, b.y, c.x, c.y, x1, y1, fail1);
  KREISMITTE3P(b.x, b.y, c.x, c.y, d.x, d.y, x2, y2, fail2);
  if (fail1 != 0 || fail2 != 0 || std::fabs(x1 - x2) > kSame || std::fabs(y1 - y2) > kSame) return false;
  cx = x1;
  cy = y1;
  r = std::hypot(a.x - cx, a.y - cy);
  return true;
}

bool OnCircle(const Figure& f, double cx, double cy, double r) {
  if (f.sub != kFourPointArc || f.count < 4) return false;
  for (int i = 0; i < 4; ++i) {
    const Xyz p = ViewAt(f.p[i]);
    if (std::fabs(std::hypot(p.x - cx, p.y - cy) - r) > kSame) return false;
  }
  return true;
}

}  // namespace

void TAGLISSICH(const int32_t& objects, int32_t& error) {
  error = 0;
  int32_t cursor = objects, obj = 0;
  while (LISNEXT(cursor, obj) != 0) {
    int32_t err = 0;
    CADWRITEI(CDATEI.file, obj > 0 ? IDXGETTAG(obj) : 0, err);
    if (err != 0) {
      error = 1;
      return;
    }
  }
}

void REFLIS(const int32_t& figures) {
  int32_t cursor = figures, figure = 0;
  while (LISNEXT(cursor, figure) != 0)
    if (figure > 0) REFOBJ(figure);
}

int32_t BOG4PKETTE(const int32_t& figures, const int32_t& arc) {
  double cx = 0, cy = 0, r = 0;
  if (!CircleOf(Read(arc), cx, cy, r)) return 0;
  const std::vector<int32_t> all = ListValues(figures);
  size_t at = 0;
  while (at < all.size() && all[at] != arc) ++at;
  if (at == all.size()) return 0;
  size_t first = at, last = at;
  while (last + 1 < all.size() && OnCircle(Read(all[last + 1]), cx, cy, r)) ++last;
  while (first > 0 && OnCircle(Read(all[first - 1]), cx, cy, r)) --first;
  int32_t run = 0;
  for (size_t i = last + 1; i-- > first;) run = LISPUSH(run, all[i]);
  return run;
}

void FIGLISFENSTER(const int32_t& mode, const int32_t& figures, int32_t& out) {
  out = 0;
  const double* w = CKONST.window;
  std::vector<int32_t> taken;
  for (const int32_t figure : ListValues(figures)) {
    const Figure f = Read(figure);
    if ((mode == 1 && f.pen == 0) || (mode == 2 && f.pen != 0) || f.count < 2) continue;
    bool shows = false;
    if (f.sub == kLine || f.sub == kFourPointArc) {
      Xyz a = ViewAt(f.p[0]), b = ViewAt(f.p[f.count - 1]);
      int32_t visible = 0;
      CLIPLIN(a.x, a.y, b.x, b.y, w[0], w[1], w[2], w[3], visible);
      shows = visible != 0;
    } else if ((f.sub == kArcLeft || f.sub == kArcRight || f.sub == kCircle) && f.count >= 3) {
      const Xyz s = ViewAt(f.p[0]), m = ViewAt(f.p[1]), e = ViewAt(f.p[2]);
      const double sp[2] = {s.x, s.y}, mp[2] = {m.x, m.y}, ep[2] = {e.x, e.y};
      double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
      BOGENBOX(f.sub, sp, ep, mp, xmin, ymin, xmax, ymax);
      shows = xmin <= w[2] && xmax >= w[0] && ymin <= w[3] && ymax >= w[1];
    }
    if (!shows) continue;
    REFOBJ(figure);
    taken.push_back(figure);
  }
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) out = LISPUSH(out, *it);
}
