// The faces of a body between a base area and a top area: one side face
// per base figure, joined to its neighbours by shared connecting lines.
#include <cmath>
#include <vector>

#include "kernel/element_kinds.h"
#include "kernel/KernelServices.h"
#include "kernel/area_outline.h"
#include "kernel/face_lists.h"
#include "kernel/face_work.h"
#include "kernel/points.h"
#include "kernel/roof_body.h"
#include "kernel/startup.h"
#include "store/ListValues.h"
#include "store/MemMem.h"

using namespace facework;

namespace {

constexpr int32_t kPointFigure = 2;

// FIGGLEICHLAUF: the same kind (a line or a four-point arc) running the
// same way in plan.
bool RunTogether(const Fig& a, const Fig& b) {
  if (a.sub != b.sub || (a.sub != type_code::kLine && a.sub != type_code::kFourPointArc)) return false;
  const Xyz a1 = At(a.First()), a2 = At(a.Last()), b1 = At(b.First()), b2 = At(b.Last());
  const double la = std::hypot(a2.x - a1.x, a2.y - a1.y), lb = std::hypot(b2.x - b1.x, b2.y - b1.y);
  if (la <= 0 || lb <= 0) return false;
  return std::fabs((a2.x - a1.x) / la - (b2.x - b1.x) / lb) < 1e-6 &&
         std::fabs((a2.y - a1.y) / la - (b2.y - b1.y) / lb) < 1e-6;
}

double FirstHeight(int32_t area) {
  const std::vector<int32_t> figs = ListValues(ReadArea(area).outline);
  if (figs.empty()) return 0;
  double x = 0, y = 0, z = 0;
  GETPKT(ReadFig(figs.front()).First(), x, y, z);
  return z;
}

}  // namespace

void BOG4PLINFL(const int32_t& area) {
  for (int32_t fig : ListValues(ReadArea(area).outline))
    if (ReadFig(fig).sub == type_code::kFourPointArc) Records().arcToLine(fig);
}

void VOLLFLAECHEN(int32_t& base, int32_t& top, const int32_t& mode, int32_t& faces) {
  faces = 0;
  KernelServices& s = Services();
  const int32_t pen = s.IGTPAR(8), lineType = s.IGTPAR(9);
  const bool roof = mode == 2;
  std::vector<int32_t> table;
  if (!roof) table.push_back(base);
  table.push_back(top);
  int32_t sideType = ReadArea(base).type;
  if (roof) {
    sideType = 1;
    const AreaFields t = ReadArea(top);
    if (t.type != 2) Records().updArea(top, 1, t.outline, t.material);
  }
  double n[3];
  int32_t error = 0;
  FLNORMALF(base, 1, n[0], n[1], n[2], error);
  if (error != 0 || std::hypot(n[0], n[1]) > 1e-6) {
    Records().delArea(top);
    return;
  }
  if (FirstHeight(base) > FirstHeight(top)) n[2] = -n[2];
  if (n[2] <= 0) {
    REVFLA(base, 1);
    REVFLA(top, 1);
  }
  const std::vector<int32_t> bases = ListValues(ReadArea(base).outline);
  const std::vector<int32_t> tops = ListValues(ReadArea(top).outline);
  if (bases.empty() || tops.empty()) {
    Records().delArea(top);
    return;
  }
  size_t nextTop = 0;
  int32_t t = 0;            // the top figure waiting for its base figure
  Fig ft;
  bool topEnded = false;  // from now on triangles towards the point below
  int32_t towards = 0;
  int32_t firstLine = 0, previousEnd = 0;
  for (size_t i = 0; i < bases.size(); ++i) {
    const int32_t b = bases[i];
    const Fig fb = ReadFig(b);
    REFOBJ(b);
    if (!topEnded && t == 0 && nextTop < tops.size()) {
      t = tops[nextTop++];
      ft = ReadFig(t);
      if (ft.sub == kPointFigure) {
        topEnded = true;
        towards = ft.First();
        t = 0;
      }
    }
    const bool last = i + 1 == bases.size();
    int32_t start = 0;
    if (i == 0) {
      const int32_t from = t != 0 ? ft.Last() : towards;
      start = NewLine(pen, lineType, from, fb.Last());
      firstLine = start;
    } else {
      start = previousEnd;
      REFOBJ(start);
    }
    const auto endLine = [&](int32_t from) {
      if (last) {
        REFOBJ(firstLine);
        return firstLine;
      }
      return NewLine(pen, lineType, from, fb.First());
    };
    std::vector<int32_t> outline;
    if (t != 0 && RunTogether(fb, ft)) {
      REFOBJ(t);
      const int32_t end = endLine(ft.First());
      outline = {b, start, t, end};
      previousEnd = end;
      t = 0;
      if (nextTop >= tops.size()) {
        topEnded = true;
        towards = ft.First();
      }
    } else {
      const int32_t end = endLine(t != 0 ? ft.Last() : towards);
      outline = {b, start, end};
      previousEnd = end;
    }
    const int32_t n = static_cast<int32_t>(outline.size());
    int32_t count = 0, face = 0, err = 0;
    FLFGLIS(sideType, outline.data(), n, count, face, err);
    if (face > 0) table.push_back(face);
  }
  if (t != 0 || (!topEnded && nextTop < tops.size())) {
    for (size_t k = roof ? 0 : 1; k < table.size(); ++k) Records().delArea(table[k]);
    return;
  }
  if (roof)
    Records().delArea(base);
  else
    REVFLA(base, 0);
  for (int32_t f : table) faces = LISPUSH(faces, f);
}
