// Walls of 2D drawings (class 2, kind 10): the two side lines, the two end
// lines and the openings become a 3D wall extruded between its layer's
// heights, each opening a void cut into it (or the window or door block
// the opening belongs to).
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "app/DebugLog.h"
#include "io/Zng2d.h"
#include "io/Zng2dCodes.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/attributes.h"
#include "kernel/body_input.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/face_work.h"
#include "kernel/figure_cuts.h"
#include "kernel/line_types.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/startup.h"
#include "model/ALayerTabelle.h"
#include "model/AoFlaeche.h"
#include "model/AoVBlock.h"
#include "model/AoWand.h"
#include "model/figure_geometry.h"
#include "store/CadFile.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

using namespace zng2d;

constexpr int32_t kAttColour = 2;
constexpr int32_t kAttLineType = 3;
constexpr int32_t kAttOpenings = 6;
constexpr int32_t kAttOwner = 8;
constexpr int32_t kAttBlockList = 17;
constexpr double kTwoPi = 6.283185307179586;
constexpr int32_t kLine = 1;
constexpr int32_t kArcCcw = 3;
constexpr int32_t kArcCw = 4;
constexpr int32_t kCircle = 5;
constexpr int32_t kFourPointArc = 10;
// From these versions a wall carries the count of its figure lists, and
// every opening the list of its objects.
constexpr int32_t kListCountVersion = 13;
constexpr int32_t kOpeningObjectsVersion = 14;

// The kernel parameters a wall changes while it is built, put back on
// every way out.
class SavedParameters {
 public:
  SavedParameters()
      : m_zLow(Services().GETPAR(12)),
        m_zHigh(Services().GETPAR(13)),
        m_layer(Services().IGTPAR(7)),
        m_colour(Services().IGTPAR(8)),
        m_lineType(Services().IGTPAR(9)) {}
  ~SavedParameters() {
    Services().PUTPAR(12, m_zLow);
    Services().PUTPAR(13, m_zHigh);
    Services().PUTPAR(7, m_layer);
    Services().PUTPAR(8, m_colour);
    Services().PUTPAR(9, m_lineType);
  }
  SavedParameters(const SavedParameters&) = delete;
  SavedParameters& operator=(const SavedParameters&) = delete;

 private:
  double m_zLow, m_zHigh;
  int32_t m_layer, m_colour, m_lineType;
};

void SetHeights(int32_t layer, double zLow, double zHigh) {
  Services().PUTPAR(12, zLow);
  Services().PUTPAR(13, zHigh);
  Services().PUTPAR(7, layer);
}

double Radius(const double* p, const double* c) { return std::hypot(p[0] - c[0], p[1] - c[1]); }

// The figures of a list from its head on.
std::vector<int32_t> Values(int32_t list) {
  std::vector<int32_t> v;
  for (int32_t c = list, x = 0; LISNEXT(c, x) != 0;) v.push_back(x);
  return v;
}

// Point numbers of a figure: up to five.
struct FigurePoints {
  int32_t sub = 0, pen = 0, lineType = 0, count = 0;
  int32_t p[5] = {};
};
FigurePoints GetFigure(int32_t fig) {
  FigurePoints f;
  f.count = Records().getFig(fig, f.sub, f.pen, f.lineType, f.p, 5);
  return f;
}

// The arc cut into lines whose inner vertices lie on whole multiples of
// 2 pi / parameter 73 about its centre, pushed onto the list; the arc goes.
void BOGSEHNEN(int32_t arc, int32_t& list, int32_t& count) {
  const FigurePoints f = GetFigure(arc);
  if (f.count < 3) return;
  double s[3], c[3], e[3];
  PktMemGet(f.p[0], s[0], s[1], s[2]);
  PktMemGet(f.p[1], c[0], c[1], c[2]);
  PktMemGet(f.p[2], e[0], e[1], e[2]);
  const int32_t parts = Services().IGTPAR(73);
  const double step = kTwoPi / (parts > 0 ? parts : 36);
  const double r = Radius(s, c);
  double a0 = std::atan2(s[1] - c[1], s[0] - c[0]), a1 = std::atan2(e[1] - c[1], e[0] - c[0]);
  const bool ccw = f.sub != kArcCw;
  const bool full = f.p[0] == f.p[2] || (std::fabs(a1 - a0) < 1e-12 && std::fabs(r - Radius(e, c)) < 1e-9);
  if (ccw) {
    while (a1 <= a0 + 1e-12) a1 += kTwoPi;
    if (full) a1 = a0 + kTwoPi;
  } else {
    while (a1 >= a0 - 1e-12) a1 -= kTwoPi;
    if (full) a1 = a0 - kTwoPi;
  }
  std::vector<int32_t> vertices{f.p[0]};
  PktMemAddRef(f.p[0], 1, 0);
  // The grid angles strictly between start and end.
  const double first = ccw ? (std::floor(a0 / step + 1e-9) + 1) * step : (std::ceil(a0 / step - 1e-9) - 1) * step;
  for (double a = first; ccw ? a < a1 - 1e-9 : a > a1 + 1e-9; a += ccw ? step : -step)
    vertices.push_back(PktMemNew(c[0] + r * std::cos(a), c[1] + r * std::sin(a), c[2]));
  vertices.push_back(f.p[2]);
  PktMemAddRef(f.p[2], 1, 0);
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    if (i > 0) PktMemAddRef(vertices[i], 1, 0);
    const int32_t pts[2] = {vertices[i], vertices[i + 1]};
    list = LISPUSH(list, Records().putFig(kLine, f.pen, f.lineType, pts, 2));
    ++count;
  }
  DELRECOBJ(arc);
}

}  // namespace

void Zng2d::ReadWallFigure(bool endMarkAllowed, WallFigureData& out) {
  out = WallFigureData{};
  out.kind = m_file->ReadInt();
  if (out.kind == 0) {
    if (endMarkAllowed) return;
    DebugLog("Fehler bei R2dWand10)\n");
    Fail(kValueRecord + 10);
  }
  // Lines and arcs only: any other kind has a layout of its own.
  if (out.kind != kLine && (out.kind < kArcCcw || out.kind > kCircle)) {
    DebugLog("Fehler bei R2dWand10)\n");
    Fail(kValueRecord + 10);
  }
  out.pen = m_file->ReadInt();
  out.lineType = LTYPMAP(m_file->ReadInt());
  // The figure's own layer is not used.
  m_file->ReadInt();
  double z = 0;
  out.aNumber = m_file->ReadPunktXYZ(out.a[0], out.a[1], z);
  if (out.kind != kLine) m_file->ReadPunktXYZ(out.m[0], out.m[1], z);
  out.bNumber = m_file->ReadPunktXYZ(out.b[0], out.b[1], z);
}

void Zng2d::WallLayerHeights(int32_t layer, bool ordered, double& zLow, double& zHigh) const {
  zLow = zHigh = 0;
  Z2DEBENEZ(layer, zLow, zHigh);
  if (std::fabs(zLow - zHigh) <= 1e-6)
    zHigh = zLow + 1.0;
  else if (ordered && zLow > zHigh)
    std::swap(zLow, zHigh);
}

int32_t Zng2d::ReadR2dWand() {
  const SavedParameters saved;
  // What this wall has made so far: dropped again when its record is damaged.
  int32_t bottom = 0, openings = 0;
  try {
    return ReadR2dWandRecord(bottom, openings);
  } catch (const BinFile::Error&) {
    if (openings > 0) DELOBJLIS(openings);
    if (bottom > 0) Records().delArea(bottom);
    DebugLog("Fehler bei R2dWand10)\n");
    Fail(kValueRecord + 10);
  }
}

int32_t Zng2d::ReadR2dWandRecord(int32_t& bottom, int32_t& openings) {
  const int32_t version = m_file->Version();
  const int32_t wallLayer = ReadLayer();
  double zLow = 0, zHigh = 0;
  WallLayerHeights(wallLayer, true, zLow, zHigh);
  SetHeights(wallLayer, zLow, zHigh);
  const int32_t material = ReadMaterialRef("Fehler bei R2dWand10)\n");
  const int32_t lists = version >= kListCountVersion ? m_file->ReadInt() : 4;
  if (lists < 2) {
    DebugLog("Fehler bei R2dWand10)\n");
    Fail(kValueRecord + 10);
  }

  // The side lines: the first figure gives kind, colour, line type, start
  // and centre; the last one the end.
  WallFigureData side[2];
  double centre[2] = {};
  for (int s = 0; s < 2; ++s) {
    WallFigureData& f = side[s];
    ReadWallFigure(false, f);
    if (f.kind != kLine) std::copy(f.m, f.m + 2, centre);
    bool firstFurther = true;
    for (WallFigureData g;;) {
      ReadWallFigure(true, g);
      if (g.kind == 0) break;
      std::copy(g.b, g.b + 2, f.b);
      f.bNumber = g.bNumber;
      if (firstFurther) {
        if (f.pen == 0) f.pen = g.pen;
        if (f.lineType == 0) f.lineType = g.lineType;
        firstFurther = false;
      }
    }
  }
  // The end lines: the first figure of lists 3 and 4 gives colour and line
  // type; the rest and any further lists are read past.
  int32_t endPen[2] = {0, 0}, endType[2] = {1, 1};
  for (int32_t l = 2; l < lists; ++l) {
    bool first = true;
    for (WallFigureData g;;) {
      ReadWallFigure(true, g);
      if (g.kind == 0) break;
      if (first && l < 4) {
        endPen[l - 2] = g.pen;
        endType[l - 2] = g.lineType;
      }
      first = false;
    }
  }

  // The kind of the wall and its side order: side 2 to the right of side 1.
  int32_t kind = std::max(side[0].kind, side[1].kind);
  WallFigureData& s1 = side[0];
  WallFigureData& s2 = side[1];
  if (kind == kCircle) {
    const double r1 = Radius(s1.a, centre), r2 = Radius(s2.a, centre);
    s1.a[0] = s1.b[0] = centre[0] + r1;
    s1.a[1] = s1.b[1] = centre[1];
    s2.a[0] = s2.b[0] = centre[0] + r2;
    s2.a[1] = s2.b[1] = centre[1];
  }
  bool exchange = false;
  if (kind == kLine) {
    exchange = PKTSEITE(s2.a[0], s2.a[1], s1.a[0], s1.a[1], s1.b[0], s1.b[1]) == -1;
  } else {
    int s = Radius(s2.a, centre) < Radius(s1.a, centre) ? -1 : 1;
    if (kind == kArcCw) s = -s;
    exchange = s == -1;
  }
  if (exchange) {
    std::swap(s1.a, s2.a);
    std::swap(s1.b, s2.b);
    std::swap(s1.aNumber, s2.aNumber);
    std::swap(s1.bNumber, s2.bNumber);
  }
  if (kind == kArcCcw)
    kind = kArcCw;
  else if (kind == kArcCw)
    kind = kArcCcw;

  // The corners at the bottom height, named by the file's numbers.
  const int32_t p1 = PktMemNew(s1.a[0], s1.a[1], zLow);
  const int32_t p2 = PktMemNew(s1.b[0], s1.b[1], zLow);
  const int32_t p3 = PktMemNew(s2.a[0], s2.a[1], zLow);
  const int32_t p4 = PktMemNew(s2.b[0], s2.b[1], zLow);
  const std::pair<int32_t, int32_t> tags[4] = {{s1.aNumber, p1}, {s1.bNumber, p2}, {s2.aNumber, p3}, {s2.bNumber, p4}};
  for (const auto& [number, point] : tags)
    if (number > 0) PktMemSetTag(number, point);
  const bool curved = kind != kLine;
  const int32_t pm = curved ? PktMemNew(centre[0], centre[1], zLow) : 0;

  // The outline B1, A1, A2, B2: side 1 backwards, the start line, side 2,
  // the far end line. Each corner and the centre serve two figures.
  for (int32_t p : {p1, p2, p3, p4}) PKTREF(p);
  if (pm > 0) PKTREF(pm);
  const int32_t kind1 = kind == kCircle ? kArcCw : kind;
  const int32_t kind3 = kind1 == kArcCw ? kArcCcw : kArcCw;
  const int32_t side1[3] = {p2, pm, p1}, side2[3] = {p3, pm, p4};
  const int32_t startLine[2] = {p1, p3}, endLine[2] = {p4, p2};
  const int32_t line1[2] = {p2, p1}, line2[2] = {p3, p4};
  int32_t outline[4] = {
      curved ? Records().putFig(kind1, s1.pen, s1.lineType, side1, 3) : Records().putFig(kLine, s1.pen, s1.lineType, line1, 2),
      Records().putFig(kLine, endPen[0], endType[0], startLine, 2),
      curved ? Records().putFig(kind3, s2.pen, s2.lineType, side2, 3) : Records().putFig(kLine, s2.pen, s2.lineType, line2, 2),
      Records().putFig(kLine, endPen[1], endType[1], endLine, 2),
  };
  // The bottom face, its arcs as four-point arc pieces.
  std::vector<int32_t> figures;
  for (int32_t fig : outline) {
    if (GETTYP(fig) == kLine) {
      figures.push_back(fig);
      continue;
    }
    int32_t pieces = 0, count = 0;
    BOGZERLEG(fig, pieces, count);
    std::vector<int32_t> run = Values(pieces);
    DELLIS(pieces);
    figures.insert(figures.end(), run.rbegin(), run.rend());
  }
  int32_t count = 0, error = 0;
  FLFGLIS(1, figures.data(), static_cast<int32_t>(figures.size()), count, bottom, error);
  std::vector<std::pair<double, double>> chords[2];
  bool pieced = false;
  if (bottom > 0) {
    for (int32_t fig : figures) {
      const FigurePoints f = GetFigure(fig);
      if (f.sub != kFourPointArc || f.count < 4) continue;
      pieced = true;
      double x = 0, y = 0, z = 0;
      PktMemGet(f.p[0], x, y, z);
      chords[0].emplace_back(x, y);
      PktMemGet(f.p[3], x, y, z);
      chords[1].emplace_back(x, y);
    }
  }

  // The openings, each ended by a zero word.
  int32_t layer = wallLayer;
  for (;;) {
    int32_t area = 0;
    if (!ReadR2dOeffnung(area, layer)) break;
    int32_t hole = 0;
    if (area > 0) {
      const std::vector<int32_t> sides = Values(facework::ReadArea(area).outline);
      // In a curved wall the jambs of an opening drawn without colour and
      // line type are drawn onto the chords of the wall's arc pieces.
      if (pieced) {
        for (int32_t fig : sides) {
          if (GETATT(fig, kAttColour) != 0 || GETATT(fig, kAttLineType) != 0) continue;
          const FigurePoints f = GetFigure(fig);
          for (int32_t end : {f.p[0], f.p[f.count - 1]}) {
            double q[3];
            PktMemGet(end, q[0], q[1], q[2]);
            double best = 1e6, at[2] = {q[0], q[1]};
            for (std::size_t k = 0; k < chords[0].size(); ++k) {
              const double c0[2] = {centre[0], centre[1]};
              const double e0[2] = {q[0], q[1]};
              const double a[2] = {chords[0][k].first, chords[0][k].second};
              const double b[2] = {chords[1][k].first, chords[1][k].second};
              double hit[4] = {};
              int32_t status = 0;
              SCHNSTRSTR(c0, e0, a, b, hit, status);
              if (status < 1) continue;
              const double d = std::hypot(hit[0] - q[0], hit[1] - q[1]);
              if (d < best) {
                best = d;
                at[0] = hit[0];
                at[1] = hit[1];
              }
            }
            PktMemSet(end, at[0], at[1], q[2]);
          }
        }
      }
      // The opening's colour and line type: the first non-zero of its figures.
      int32_t colour = 0, lineType = 0;
      for (int32_t fig : sides) {
        if (colour == 0) colour = GETATT(fig, kAttColour);
        if (lineType == 0) lineType = GETATT(fig, kAttLineType);
      }
      if (colour == 0) colour = 1;
      if (lineType == 0) lineType = 1;
      for (int32_t fig : sides) {
        PUTATT(fig, kAttColour, colour);
        PUTATT(fig, kAttLineType, lineType);
      }
      Services().PUTPAR(8, colour);
      Services().PUTPAR(9, lineType);
      double oLow = 0, oHigh = 0;
      WallLayerHeights(layer, false, oLow, oHigh);
      SetHeights(layer, oLow, oHigh);
      int32_t extrudeError = 0;
      FLEXTRUD(area, oHigh - oLow, 4, layer, 0, hole, extrudeError);
      if (hole > 0) {
        openings = LISPUSH(openings, hole);
      } else {
        Records().delArea(area);
      }
    }
    if (version >= kOpeningObjectsVersion) TakeOpeningObjects(hole, openings);
  }

  // The wall between its layer's heights.
  if (bottom <= 0) {
    // No bottom face (an outline of more than 400 entries): no wall, and
    // its voids go too.
    if (openings > 0) DELOBJLIS(openings);
    return 0;
  }
  WallLayerHeights(wallLayer, true, zLow, zHigh);
  Services().PUTPAR(8, s1.pen);
  Services().PUTPAR(9, s1.lineType);
  SetHeights(wallLayer, zLow, zHigh);
  int32_t wall = 0, extrudeError = 0;
  FLEXTRUD(bottom, zHigh - zLow, 3, wallLayer, material, wall, extrudeError);
  if (wall <= 0) {
    Records().delArea(bottom);
    bottom = 0;
    if (openings > 0) DELOBJLIS(openings);
    return 0;
  }
  bottom = 0;
  WAND3WAND(wall);
  PUTATT(wall, kAttOpenings, openings);
  for (int32_t o : Values(openings)) {
    PUTATT(o, kAttOwner, wall);
    FLATTLIS(o, wall);
  }
  openings = 0;
  return wall;
}

bool Zng2d::ReadR2dOeffnung(int32_t& area, int32_t& layer) {
  area = 0;
  if (m_file->ReadInt() == 0) return false;
  layer = ReadLayer();
  int32_t list = ReadR2dFigurListe();
  std::vector<int32_t> figures = Values(list);
  DELLIS(list);
  if (figures.empty()) return true;
  // Texts and other non-outline figures have no place in an opening's outline.
  for (int32_t fig : figures) {
    const ObjEntry e = ReadObj(fig);
    if (e.cls != 1 || (e.type != kLine && (e.type < kArcCcw || e.type > kCircle))) {
      for (int32_t f : figures) DELOBJ(f);
      DebugLog("Fehler bei R2dWand10)\n");
      Fail(kValueRecord + 10);
    }
  }
  // The outline closes on its first point.
  {
    FigurePoints last = GetFigure(figures.back());
    const int32_t start = GetFigure(figures.front()).p[0];
    const int32_t old = last.p[last.count - 1];
    if (old != start && last.sub != kCircle) {
      PKTREF(start);
      last.p[last.count - 1] = start;
      Records().setFigPoints(figures.back(), last.p, last.count);
      PKTLOES(old);
    }
  }
  OEFFPKTTRENN(figures, layer);
  int32_t outline = 0, count = 0;
  for (int32_t fig : figures) {
    if (GETTYP(fig) == kLine) {
      outline = LISPUSH(outline, fig);
      ++count;
    } else if (GETATT(fig, kAttColour) > 0 || GETATT(fig, kAttLineType) > 0) {
      BOGZERLEG(fig, outline, count);
    } else {
      BOGSEHNEN(fig, outline, count);
    }
  }
  if (count > kMaxOutline) {
    for (int32_t fig = 0; outline > 0;) {
      outline = LISPOP(outline, fig);
      Services().ZEIGELEM(fig, 0);
      DELRECOBJ(fig);
    }
    return true;
  }
  PUTFLCH(1, outline, 0, area);
  return true;
}

void Zng2d::OEFFPKTTRENN(const std::vector<int32_t>& figures, int32_t layer) {
  double zLow = 0, zHigh = 0;
  Z2DEBENEZ(layer, zLow, zHigh);
  for (int32_t fig : figures) {
    for (int end = 0; end < 2; ++end) {
      FigurePoints f = GetFigure(fig);
      if (f.count < 1) break;
      const int32_t slot = end == 0 ? 0 : f.count - 1;
      const int32_t old = f.p[slot];
      if (PKTGETREF(old) <= 2) continue;
      double x = 0, y = 0, z = 0;
      PktMemGet(old, x, y, z);
      const int32_t fresh = PktMemNew(x, y, zLow);
      // Every figure of the opening that uses the old point takes the new one.
      for (int32_t other : figures) {
        FigurePoints g = GetFigure(other);
        bool changed = false;
        for (int32_t i = 0; i < g.count; ++i) {
          if (g.p[i] != old) continue;
          g.p[i] = fresh;
          changed = true;
          PKTREF(fresh);
          PKTLOES(old);
        }
        if (changed) Records().setFigPoints(other, g.p, g.count);
      }
      // The new point's own creation reference stands for none of them.
      PKTLOES(fresh);
    }
  }
}

void Zng2d::TakeOpeningObjects(int32_t hole, int32_t& openings) {
  int32_t objects = ReadObjectList();
  const std::vector<int32_t> read = Values(objects);
  DELLIS(objects);
  // The list holds every object with its dependents: each one is kept once.
  std::unordered_set<int32_t> dependents;
  auto withDependents = [&](int32_t obj) {
    int32_t subs = 0;
    SUBOBJ(obj, subs);
    for (int32_t s : Values(subs)) dependents.insert(s);
    DELLIS(subs);
  };
  std::size_t next = 0;
  if (!read.empty() && hole > 0) {
    const int32_t block = read.front();
    const ObjEntry e = ReadObj(block);
    if (e.cls == Ao::VBlock::kObjClass && (e.type == Ao::VBlock::kTypeCode || e.type == Ao::VBlock::kTypeOwned)) {
      // The window or door the opening belongs to: it holds the void and
      // stands for it in the wall.
      withDependents(block);
      const int32_t members = GETATT(block, kAttBlockList);
      PUTATT(block, kAttBlockList, LISPUSH(members > 0 ? members : 0, hole));
      PUTOBJ(block, e.cls, Ao::VBlock::kTypeOwned, e.act, e.rec);
      PUTATT(hole, kAttOwner, block);
      REMLIS(openings, hole);
      openings = LISPUSH(openings, block);
      next = 1;
    }
  }
  for (; next < read.size(); ++next) {
    const int32_t obj = read[next];
    if (dependents.count(obj) > 0) continue;
    withDependents(obj);
    pendingObjects = LISPUSH(pendingObjects, obj);
  }
}
