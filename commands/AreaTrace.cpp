#include "commands/AreaTrace.h"

#include "graphics/KernelGraphics.h"
#include "kernel/arc_pieces.h"
#include "kernel/attributes.h"
#include "kernel/dimension_input.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/AoMZug.h"
#include "model/AoWand.h"
#include "store/PktMem.h"
#include "kernel/KernelServices.h"
#include "model/AFigur.h"
#include "store/MemMem.h"

#include <algorithm>
#include <cmath>

namespace {

// Boxes are widened by the coordinate tolerance on every side.
constexpr double kBoxTol = 1e-6;
// The kernel's arrays: 800 places, of which the tracing may use 400.
constexpr int32_t kPlaces = 800;
constexpr int32_t kCapacity = 400;

struct Box {
  double x0, y0, x1, y1;
  bool Meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

Box BoxOf(double ax, double ay, double bx, double by) {
  return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

}  // namespace

void FigurenQuelle::Element(int32_t& cursor, int32_t& kind, double& x1, double& y1, double& x2, double& y2,
                            double& x3, double& y3, double& x4, double& y4) {
  if (cursor == 0) {
    cell_ = figures_;
    delivered_ = 0;
  }
  const bool withBox = kind == 1 || kind == 10;
  Box search = BoxOf(x1, y1, x2, y2);
  search = {search.x0 - kBoxTol, search.y0 - kBoxTol, search.x1 + kBoxTol, search.y1 + kBoxTol};
  if (!withBox) kind = 0;
  int32_t obj = 0;
  while (MemListNext(cell_, obj) != 0) {
    const AFigur f(obj, 1);
    Box box;
    if (f.subtype == AFigur::kArcCcw || f.subtype == AFigur::kArcCw || f.subtype == AFigur::kCircle) {
      // The arc's circle holds the arc.
      const double r = std::hypot(f.pt[0].x - f.pt[2].x, f.pt[0].y - f.pt[2].y);
      box = {f.pt[2].x - r, f.pt[2].y - r, f.pt[2].x + r, f.pt[2].y + r};
    } else {
      box = BoxOf(f.pt[0].x, f.pt[0].y, f.pt[1].x, f.pt[1].y);
    }
    if (withBox && !box.Meets(search)) continue;
    kind = f.subtype;
    x1 = f.pt[0].x;
    y1 = f.pt[0].y;
    x2 = f.pt[1].x;
    y2 = f.pt[1].y;
    x3 = f.subtype == AFigur::kBogen4P ? f.pt[3].x : 0.0;
    y3 = f.subtype == AFigur::kBogen4P ? f.pt[3].y : 0.0;
    x4 = f.subtype == AFigur::kBogen4P ? f.pt[4].x : 0.0;
    y4 = f.subtype == AFigur::kBogen4P ? f.pt[4].y : 0.0;
    cursor = ++delivered_;
    return;
  }
  cursor = -1;
}

void FigurenQuelle::XorLinie(double x1, double y1, double x2, double y2, int32_t colour, int32_t) {
  int32_t err = 0;
  GRLINIEFARBE(x1, y1, x2, y2, colour, 0, 1, err);
}

int32_t FLCHUMRISS(const double& qx, const double& qy, const int32_t& figures, const int32_t& mode,
                   std::vector<UmrissEintrag>& outline) {
  outline.clear();
  std::vector<double> x(kPlaces), y(kPlaces);
  std::vector<int32_t> code(kPlaces, -1);
  FigurenQuelle source(figures);
  const int32_t rc = UmrissSuchen(source, qx, qy, x.data(), y.data(), code.data(), kCapacity, mode == 0 ? 1 : 0);
  if (rc != 0) {
    Services().MELDUNG(rc + 10000);
    return rc;
  }
  for (int32_t i = 0; i < kCapacity && code[i] != -1; ++i) outline.push_back({x[i], y[i], code[i]});
  return 0;
}

namespace {

constexpr int32_t kFigureClass = 1;

bool PlanFigure(const ObjEntry& e) {
  return e.cls == kFigureClass && (e.type == AFigur::kLine || e.type == AFigur::kArcCcw || e.type == AFigur::kArcCw ||
                                   e.type == AFigur::kCircle || e.type == AFigur::kBogen4P);
}

// Copies of the figures of a list into the candidates.
void AddCopies(int32_t list, int32_t& candidates) {
  for (int32_t cursor = list, fig = 0; MemListNext(cursor, fig) != 0;) {
    if (fig <= 0 || OBJAKTIV(fig) == 0 || !PlanFigure(ReadObj(fig))) continue;
    int32_t copy = 0;
    DUPFIG(fig, copy);
    if (copy > 0) candidates = LISPUSH(candidates, copy);
  }
}

// The bottom edges of a wall: its outline in the plan.
void AddWall(int32_t wall, int32_t& candidates) {
  const ObjEntry e = ReadObj(wall);
  if (e.act <= 0 || e.cls != Ao::Wand::kObjClass || e.type != Ao::Wand::kTypeCode) return;
  ObjRef ref(wall, 0);
  const Ao::Wand w(&ref);
  for (int32_t side : {Ao::Wand::BottomLeft, Ao::Wand::BottomRight, Ao::Wand::BottomFront, Ao::Wand::BottomBack})
    AddCopies(w.edges[side], candidates);
}

// The candidates of the drawing: walls (also inside wall chains), and for the
// wider search modes the plan figures too.
int32_t Candidates(int32_t searchMode, int32_t layer) {
  int32_t candidates = 0;
  const bool figures = searchMode >= 6;
  for (int32_t cursor = GETOBJLIS(), obj = 0; MemListNext(cursor, obj) != 0;) {
    const ObjEntry e = ReadObj(obj);
    if (e.act <= 0) continue;
    if (layer >= 0 && GETATT(obj, 1) != layer && !(e.cls == Ao::MZug::kObjClass && e.type == Ao::MZug::kTypeCode))
      continue;
    if (e.cls == Ao::MZug::kObjClass && e.type == Ao::MZug::kTypeCode) {
      for (int32_t c = GETATT(obj, 17), wall = 0; MemListNext(c, wall) != 0;)
        if (layer < 0 || GETATT(wall, 1) == layer) AddWall(wall, candidates);
    } else if (e.cls == Ao::Wand::kObjClass && e.type == Ao::Wand::kTypeCode) {
      AddWall(obj, candidates);
    } else if (figures && PlanFigure(e)) {
      AddCopies(LISPUSH(0, obj), candidates);
    }
  }
  // The tracing takes arcs by their chords.
  FIGLISBOGZERL(candidates);
  return candidates;
}

int32_t Point(double x, double y, double z) {
  int32_t p = 0;
  PKTNEU(x, y, z, p);
  return p;
}

}  // namespace

void FLCHKONTUR(const int32_t& mode, const double& x, const double& y, int32_t& outline) {
  KernelServices& k = Services();
  const int32_t searchMode = mode == 1 ? k.IGTPAR(863) : k.IGTPAR(508);
  const int32_t heightParam = mode == 1 ? 29 : 484;
  outline = 0;
  const double z = k.GETPAR(heightParam);
  const int32_t layer = k.IGTPAR(81) == 2 ? k.IGTPAR(7) : -1;
  int32_t error = 0;
  ZKOORDTEST(heightParam, error);
  if (error != 0) return;
  int32_t candidates = Candidates(searchMode, layer);
  std::vector<UmrissEintrag> entries;
  // Even modes connect where figures cross or touch (tracing mode 0).
  const int32_t rc = FLCHUMRISS(x, y, candidates, searchMode % 2 == 0 ? 0 : 1, entries);
  DELOBJLIS(candidates);
  if (rc != 0 || entries.empty()) return;
  // Figures end to end, each starting where the one before ends, the last
  // ending at the first point.
  const int32_t first = Point(entries[0].x, entries[0].y, z);
  int32_t start = first;
  int32_t figureCount = 0;
  bool onlyLines = true;
  for (std::size_t i = 0; i < entries.size();) {
    const UmrissEintrag& e = entries[i];
    const bool curve = e.code == 10 && i + 2 < entries.size();
    const std::size_t next = curve ? i + 3 : i + 1;
    const int32_t end = next < entries.size() ? Point(entries[next].x, entries[next].y, z) : first;
    int32_t fig = 0;
    if (curve) {
      Ao::Bogen4P arc;
      arc.pen = static_cast<int16_t>(k.IGTPAR(8));
      arc.lineType = static_cast<int16_t>(k.IGTPAR(9));
      arc.first = start;
      arc.second = Point(entries[i + 1].x, entries[i + 1].y, z);
      arc.third = Point(entries[i + 2].x, entries[i + 2].y, z);
      arc.fourth = end;
      fig = arc.Insert();
      onlyLines = false;
    } else {
      Ao::Line line;
      line.pen = static_cast<int16_t>(k.IGTPAR(8));
      line.lineType = static_cast<int16_t>(k.IGTPAR(9));
      line.points[0] = start;
      line.points[1] = end;
      fig = line.Insert();
    }
    if (fig > 0) {
      LISAPPEND(outline, fig);
      ++figureCount;
    }
    start = end;
    i = next;
  }
  // A contour of one figure bounds nothing unless it is a curve.
  if (figureCount == 1 && onlyLines) DELOBJLIS(outline);
}
