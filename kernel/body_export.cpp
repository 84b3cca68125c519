#include "kernel/body_export.h"
#include "kernel/section_buffer.h"

#include "kernel/area_outline.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/cut_wall.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/export2d_polygons.h"
#include "kernel/export2d_writers.h"
#include "kernel/geometry.h"
#include "kernel/module_line.h"
#include "kernel/pick_context.h"
#include "kernel/plan_figures.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/section_outlines.h"
#include "kernel/views.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

#include <algorithm>
#include <cmath>

#include <string>

KernelExport2D CEXP2D{};

int32_t ZNGREFPKT(const int32_t& point, const int32_t& number, const int32_t& layer) {
  double x = 0, y = 0, z = 0;
  GETPKT(point, x, y, z);
  if (CALLG.view.projection == 1 && z < 0.0) return 0;
  PROJPKT(x, y, z);
  const double d = Services().GETPAR(82) * 0.05;
  const double s = Services().GETPAR(83) * d;
  const int32_t file = CBEFEHL.export2DFile;
  int32_t err = 0;
  CADWRITEI(file, 1, err);
  if (err != 0) return -1;
  ZNGATTRIB(7, layer, Services().IGTPAR(8), 1, err);
  if (err != 0) return -1;
  const double corners[3][2] = {{x, y}, {x + s, y}, {x, y + d}};
  for (const auto& c : corners) {
    CADWRITEDA(file, c, 2, err);
    if (err == 0) CADWRITEI(file, ++CEXP2D.pointCounter, err);
    if (err != 0) return -1;
  }
  CADWRITED(file, 0.0, err);
  if (err == 0) CADWRITEI(file, 1, err);
  if (err == 0) CADWRITEI(file, 0, err);
  const std::string text = std::to_string(number);
  if (err == 0) CADWRITEI(file, static_cast<int32_t>(text.size()), err);
  for (char c : text)
    if (err == 0) CADWRITES(file, static_cast<int16_t>(c), err);
  return err != 0 ? -1 : 0;
}

int32_t HDLPOLYANF() {
  CDBUF.DBUFANZ = 1;
  return CDBUF.DBUFOFS + 1;
}

void HDLPKT(int32_t& count, const double& x, const double& y, const double& z, const int32_t& a1, const int32_t& a2) {
  const int32_t row = kExportRows - count;
  if (row > 0 && row <= kExportRows) {
    CDBUF.DBUF[row][0] = x;
    CDBUF.DBUF[row][1] = y;
    CDBUF.DBUF[row][2] = z;
    CDBUF.DBUFATT[row][0] = static_cast<int16_t>(a1);
    CDBUF.DBUFATT[row][1] = static_cast<int16_t>(a2);
  }
  ++count;
}

void PKTLEER(const int32_t& obj, const int32_t& file, const int32_t& mode, int32_t& status) {
  status = 90;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  if (act <= 0) {
    status = 0;
    return;
  }
  int32_t v = obj;
  if (cls == 6 && type == 23) {
    const int32_t members = GETATT(obj, 17);
    if (members < 1) return;
    v = LISVAL(members);
  }
  int32_t err = 0;
  CADWRITEI(file, GETTYP(v), err);
  if (err == 0) CADWRITEI(file, GETATT(v, 9), err);
  if (err == 0) Records().pointFileMaterial(file, 0, err);
  if (err != 0) return;
  bool first = true;
  int32_t cursor = GETATT(v, 12), face = 0;
  while (LISNEXT(cursor, face) != 0) {
    if (face < 1) continue;
    if (mode == 1) {
      AreaFields a;
      Records().getArea(face, a);
      double nx = 0, ny = 0, nz = 0;
      int32_t error = 0;
      FLNORMALF(face, 0, nx, ny, nz, error);
      if (a.type != 7 || nz >= -CALLG.tolerance) continue;
      Records().pointFileArea(face, file, err);
    } else {
      PointFileFaceInTurn(face, file, first, err);
    }
    if (err != 0) return;
  }
  CADWRITEI(file, kEndTag, err);
  if (err == 0) status = 0;
}

void PointFileFaceInTurn(int32_t face, int32_t file, bool& first, int32_t& err) {
  if (first) REVFLA(face, 0);
  Records().pointFileArea(face, file, err);
  if (first) REVFLA(face, 0);
  first = false;
}

namespace {

constexpr double kFar = 1e10;
// The type code of the temporary 2D wall (Ao::Wand10).
constexpr int32_t kWall2dType = 24;

int32_t OutlineOf(int32_t face) {
  AreaFields a;
  Records().getArea(face, a);
  return a.outline;
}

void UnmarkFigures(int32_t figures) {
  int32_t cursor = figures, fig = 0;
  while (LISNEXT(cursor, fig) != 0)
    if (fig >= 1) IDXUNMARK(fig);
}

// Entries of the cut outline in the export rows.
int32_t CutEntries() { return CDBUF.DBUFUNT - 1; }

void SetDescriptor(int32_t result) {
  CEXPPOLY.first = 1;
  CEXPPOLY.last = CutEntries();
  CEXPPOLY.result = result;
}

// Steps shared by the plan cuts: the view id lowered by 2, the depth range
// set to the storey's section range, the faces classified and their cut
// built (closed outline or open section lines), the parts below and above
// drawn when the body is not cut or sloped; view and depth restored.
// Returns the sloped flag.
int32_t PlanCut(int32_t layer, const int32_t* figureLists, int32_t figureCount, const int32_t* lists, int32_t count,
                int32_t write, int32_t kind, bool closed) {
  const int32_t faces = count == 1 ? lists[0] : 0;
  const int32_t viewId = CEXPPOLY.viewId;
  const double lower = CALLG.view.lowerLimit, upper = CALLG.view.upperLimit;
  const double h = CEXPPOLY.referenceHeight;
  SCHNPOLYRESET();
  CEXPPOLY.viewId -= 2;
  Export2D().GESCHSCHNITT(CALLG.view.lowerLimit, CALLG.view.upperLimit);
  int32_t cut = 0, below = 0, above = 0, sloped = 0;
  if (count == 1)
    Export2D().FLSCHNKLASS(faces, cut, below, above, sloped);
  else
    SCHNLAGEN(lists, count, cut, below, above, sloped);
  CDBUF.DBUFUNT = 1;
  CDBUF.DBUFANZ = kExportRows;
  if (cut != 0) {
    if (closed) {
      int32_t cutFlag = 0, result = 0;
      if (count == 1)
        Export2D().KOERPERSCHNITT(faces, cutFlag, result);
      else
        Export2D().KOERPERSCHNITTN(lists, count, cutFlag, result);
    } else {
      Export2D().FLSCHNITTLIN(faces);
    }
  }
  SetDescriptor(CEXPPOLY.result);
  if (cut == 0 || sloped != 0) {
    FIGANSICHTANF();
    if (below != 0) {
      CALLG.view.lowerLimit = h - kFar;
      CALLG.view.upperLimit = h;
      for (int32_t k = 0; k < figureCount; ++k)
        Export2D().FIGANSICHT(figureLists[k], kind == 1 || kind == 3 ? 6 : kind, write, layer);
    }
    if (above != 0) {
      CALLG.view.lowerLimit = h;
      CALLG.view.upperLimit = h + kFar;
      for (int32_t k = 0; k < figureCount; ++k)
        Export2D().FIGANSICHT(figureLists[k], kind == 1 || kind == 3 ? 7 : kind, write, layer);
    }
  }
  CALLG.view.lowerLimit = lower;
  CALLG.view.upperLimit = upper;
  CEXPPOLY.viewId = viewId;
  return sloped;
}

// The voids among the sub-objects cut out of the owner's outline; status
// 1 or above ends the cut. The rings of voids spliced into a wall outline's
// sides stay in the top region, one below the other, for the 2D wall's
// openings.
void CutVoids(int32_t subs, int32_t write, int32_t kind, int32_t& status) {
  int32_t top = kExportRows;
  int32_t cursor = subs, sub = 0;
  while (LISNEXT(cursor, sub) != 0) {
    if (sub < 1 || OBJAKTIV(sub) == 0) continue;
    const int32_t v = GETATT(sub, 18);
    if (v < 1) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(v, cls, type, act, rec);
    if (cls != 2 || type != 4 || act < 1) continue;
    CDBUF.DBUFANZ = top;
    ZNGLEERGRUND(v, rec, write, kind, status);
    if (status >= 1) return;
    if (CSCHNWAND.found != 0 && CEXPPOLY.result == 0) top = CDBUF.DBUFANZ;
  }
}

void WriteCutAsPolylines(int32_t layer, int32_t& status) {
  // A body the cut misses leaves no outline: no empty polyline element.
  if (CutEntries() < 1) return;
  Export2D().ZNGPOLYLINIE(1, CutEntries(), layer, status);
}

void BodyEntry(ElementKind kind, int32_t record) {
  BodyFields f;
  Records().getBody(kind, record, f);
  if (EBENAUS(f.layer)) return;
  const bool faceKind = kind == ElementKind::EFl || kind == ElementKind::Netz;
  if (kind != ElementKind::Wand3 && kind != ElementKind::Leer) SETEBENE(f.layer);
  if (CEXPPOLY.viewId == 3) {
    int32_t status = 0;
    if (kind == ElementKind::Voll || kind == ElementKind::Dach)
      ZNGKOERPERGRUND(f.layer, f.material, f.figures, f.faces, f.sub, 1, 1, status);
    else if (kind == ElementKind::Wand3)
      ZNGWAND3GRUND(record, 1, 1, status);
    else if (faceKind)
      ZNGFLGRUND(f.figures, f.faces, f.layer, 1, 1, status);
    return;
  }
  FLEXP2D(f.figures, f.faces, f.layer);
  if (!faceKind && f.refPoint >= 1) ZNGREFPKT(f.refPoint, f.number, f.layer);
}

}  // namespace

void ZNGVOLL(const int32_t& record) { BodyEntry(ElementKind::Voll, record); }
void ZNGDACH(const int32_t& record) { BodyEntry(ElementKind::Dach, record); }
void ZNGWAND3(const int32_t& record) { BodyEntry(ElementKind::Wand3, record); }
void ZNGLEER(const int32_t& record) { BodyEntry(ElementKind::Leer, record); }
void ZNGEFL(const int32_t& record) { BodyEntry(ElementKind::EFl, record); }
void ZNGNETZ(const int32_t& record) { BodyEntry(ElementKind::Netz, record); }

void FIGLISZBEREICH(const int32_t* lists, const int32_t& count, double& lo, double& hi) {
  lo = 1e20;
  hi = -1e20;
  for (int32_t k = 0; k < count; ++k)
    for (int32_t cursor = lists[k], fig = 0; LISNEXT(cursor, fig) != 0;) {
      int32_t sub = 0, pen = 0, lt = 0, q[5] = {};
      const int32_t m = fig >= 1 ? Records().getFig(fig, sub, pen, lt, q, 5) : 0;
      if (m < 1) continue;
      for (int32_t p : {q[0], q[m - 1]}) {
        double x, y, z;
        GETPKTM(p, x, y, z);
        lo = std::min(lo, z);
        hi = std::max(hi, z);
      }
    }
}

void FLEXP2D(const int32_t& figures, const int32_t& faces, const int32_t& layer) {
  int32_t faceCount = 0, firstFace = 0;
  {
    int32_t cursor = faces, face = 0;
    while (LISNEXT(cursor, face) != 0) {
      if (faceCount == 0) firstFace = face;
      ++faceCount;
    }
  }
  if (CALLG.view.projection == 0 && faceCount >= 2) {
    int32_t cutFlag = 0;
    if (CEXPPOLY.viewId > 0) {
      double lo = 0, hi = 0;
      FIGLISZBEREICH(&figures, 1, lo, hi);
      if (hi < CALLG.view.lowerLimit || lo > CALLG.view.upperLimit) return;
      cutFlag = lo > CALLG.view.lowerLimit && hi < CALLG.view.upperLimit ? 0 : 1;
    }
    bool upright = true;
    int32_t cursor = faces, face = 0;
    while (upright && LISNEXT(cursor, face) != 0) {
      double nx = 0, ny = 0, nz = 0;
      int32_t error = 0;
      FLNORMALF(face, 0, nx, ny, nz, error);
      if (std::fabs(nz) > CALLG.tolerance) upright = false;
    }
    if (upright) {
      Export2D().FLUMRISS2D(firstFace, layer, cutFlag);
      UnmarkFigures(figures);
      return;
    }
  }
  if (CEXPPOLY.viewId == 0) {
    Export2D().FIGLISEXP2D(figures, 0, layer);
    FLGESCHKANTEN(faces, layer);
  } else {
    const int32_t pen = Services().IGTPAR(79), lineType = Services().IGTPAR(80);
    int32_t cursor = faces, face = 0;
    while (LISNEXT(cursor, face) != 0) {
      if (face < 1) continue;
      int32_t n = FaceOutlineToRows(face);
      Export2D().ZCLIPPOLY(n);
      Export2D().ZSCHNPOLY(CALLG.view.lowerLimit, pen, lineType, kExportRows + 1 - n, kExportRows, 2, layer);
      if (CEXPPOLY.viewId == 1) {
        Export2D().FIGLISEXP2D(OutlineOf(face), 0, layer);
        Export2D().ZSCHNPOLY(CALLG.view.upperLimit, pen, lineType, kExportRows + 1 - n, kExportRows, 2, layer);
      }
    }
  }
  UnmarkFigures(figures);
}

void FLGESCHKANTEN(const int32_t& faces, const int32_t& layer) {
  int32_t storey = 0;
  double from = 0, to = 0;
  GESCHAKTUELL(storey, from, to);
  if (storey == 0) return;
  int32_t cursor = faces, face = 0;
  while (LISNEXT(cursor, face) != 0) {
    if (face < 1) continue;
    int32_t n = FaceOutlineToRows(face);
    for (int32_t r = kExportRows + 1 - n; r <= kExportRows; ++r) CDBUF.DBUFATT[r][0] = CDBUF.DBUFATT[r][1] = 0;
    Export2D().ZCLIPPOLY(n);
    if (n < 2 || n >= kExportRows) continue;
    const int32_t close = kExportRows - n;
    CDBUF.DBUF[close][0] = CDBUF.DBUF[kExportRows][0];
    CDBUF.DBUF[close][1] = CDBUF.DBUF[kExportRows][1];
    CDBUF.DBUF[close][2] = CDBUF.DBUF[kExportRows][2];
    // Only the edges the storey clip made carry attributes.
    for (int32_t r = kExportRows; r > close; --r) {
      if (CDBUF.DBUFATT[r][0] < 1 || CDBUF.DBUFATT[r][1] < 1) continue;
      double x1, y1, z1, x2, y2, z2;
      int32_t visible = 0;
      LINKOORDCLIP(CDBUF.DBUF[r][0], CDBUF.DBUF[r][1], CDBUF.DBUF[r][2], CDBUF.DBUF[r - 1][0], CDBUF.DBUF[r - 1][1], CDBUF.DBUF[r - 1][2], x1, y1, z1,
                   x2, y2, z2, visible);
      if (visible == 0) continue;
      PROJPKT(x1, y1, z1);
      PROJPKT(x2, y2, z2);
      Export2D().ZNGLINIE(x1, y1, x2, y2, layer, CDBUF.DBUFATT[r][0], CDBUF.DBUFATT[r][1]);
    }
  }
}

void ZNGKOERPERGRUND(const int32_t& layer, const int32_t&, const int32_t& figures, const int32_t& faces,
                     const int32_t& subs, const int32_t& write, const int32_t& kind, int32_t& status) {
  status = 0;
  // Not a wall's outline: each void's cut goes out on its own, once.
  CEXPPOLY.result = 1;
  PlanCut(layer, &figures, 1, &faces, 1, write, kind, true);
  if (CutEntries() == 0 && write != 1) return;
  CutVoids(subs, write, kind, status);
  if (status >= 1) return;
  if (write != 0) {
    WriteCutAsPolylines(layer, status);
  } else {
    SETEBENE(layer);
    int32_t record = 0;
    Export2D().SCHNPOLYFL(kind, record);
  }
}

void ZNGFLGRUND(const int32_t& figures, const int32_t& faces, const int32_t& layer, const int32_t& write,
                const int32_t& kind, int32_t& status) {
  status = 0;
  PlanCut(layer, &figures, 1, &faces, 1, write, kind, false);
  if (CutEntries() == 0) return;
  if (write != 0) {
    WriteCutAsPolylines(layer, status);
  } else {
    int32_t record = 0;
    Export2D().SCHNPOLYFL(kind, record);
  }
}

void ZNGWAND3GRUND(const int32_t& record, const int32_t& write, const int32_t& kind, int32_t& status) {
  status = 0;
  BodyFields f;
  Records().getBody(ElementKind::Wand3, record, f);
  if (EBENAUS(f.layer)) return;
  SETEBENE(f.layer);
  CEXPPOLY.result = 1;
  const int32_t sloped = PlanCut(f.layer, &f.figures, 1, &f.faces, 1, write, kind, true);
  if (CutEntries() == 0 && write != 1) return;
  if (sloped == 0) Export2D().SCHNPOLYTEST();
  CutVoids(f.sub, write, kind, status);
  if (status >= 1) return;
  int32_t temporary = 0;
  if (write == 0) {
    Export2D().SCHNPOLYFL(kind, temporary);
    return;
  }
  if (CEXPPOLY.result < 1) Wand10FromCut(f.layer, f.material, temporary);
  if (temporary < 1) {
    WriteCutAsPolylines(f.layer, status);
    return;
  }
  // The temporary wall goes with its entry in the object table (and its
  // openings with theirs), so that no entry is left on a freed record.
  const ObjEntry made = ReadObj(temporary);
  if (write == 1 && made.cls == 2 && made.type == kWall2dType && Records().writeWall2d != nullptr)
    Records().writeWall2d(made.rec);
  DELOBJ(temporary);
}

void WANDKOERPERGRUND(const int32_t& record, const int32_t& write, int32_t& status) {
  status = 0;
  WallFields f;
  Records().getWall(record, f);
  if (EBENAUS(f.layer)) return;
  SETEBENE(f.layer);
  CEXPPOLY.result = 1;
  PlanCut(f.layer, f.edges, kWallLists, f.faces, kWallLists, write, 1, true);
  if (CutEntries() == 0 && write != 1) return;
  CutVoids(f.openings, write, 1, status);
  if (status >= 1) return;
  WriteCutAsPolylines(f.layer, status);
}

void LEERGRUND(const int32_t& record, const int32_t& kind) {
  BodyFields v;
  Records().getBody(ElementKind::Leer, record, v);
  int32_t owner = v.sub;
  if (owner < 1) return;
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(owner, cls, type, act, rec);
  if (cls == 6) {
    owner = GETATT(owner, 8);
    if (owner < 1) return;
    GETOBJ(owner, cls, type, act, rec);
  }
  if (cls != 2) return;
  int32_t lists[kWallLists] = {};
  int32_t count = 0, layer = 0;
  bool closingTest = false;
  if (type == 1 || type == 2 || type == 3) {
    BodyFields o;
    Records().getBody(KindOf(cls, type), rec, o);
    lists[0] = o.faces;
    count = 1;
    layer = o.layer;
    closingTest = type == 3;
  } else if (type == 61) {
    WallFields w;
    Records().getWall(rec, w);
    int32_t last = 0;
    GETFLLIS(owner, lists, kWallLists, last);
    count = kWallLists;
    layer = w.layer;
    closingTest = true;
  } else {
    return;
  }
  if (EBENAUS(layer)) return;
  SETEBENE(layer);
  CDBUF.DBUFUNT = 1;
  CDBUF.DBUFANZ = kExportRows;
  int32_t cut = 0, result = 0;
  Export2D().KOERPERSCHNITTN(lists, count, cut, result);
  if (closingTest) Export2D().SCHNPOLYTEST();
  CDBUF.DBUFANZ = kExportRows;
  SetDescriptor(1);
  int32_t status = 0;
  int32_t voidObj = 0;
  // The void's object: the owner's sub-object with this record.
  int32_t cursor = GETATT(owner, 6), sub = 0;
  while (voidObj == 0 && LISNEXT(cursor, sub) != 0) {
    int32_t c = 0, t = 0, a = 0, r = 0;
    if (sub >= 1) GETOBJ(sub, c, t, a, r);
    if (r == record && c == 2 && t == 4) voidObj = sub;
  }
  ZNGLEERGRUND(voidObj, record, 2, kind, status);
}

void ZNGLEERGRUND(const int32_t& obj, const int32_t& record, const int32_t& write, const int32_t& kind,
                  int32_t& status) {
  status = 0;
  BodyFields v;
  Records().getBody(ElementKind::Leer, record, v);
  if (EBENAUS(v.layer)) return;
  SETEBENE(v.layer);
  const int32_t viewId = CEXPPOLY.viewId;
  const double lower = CALLG.view.lowerLimit, upper = CALLG.view.upperLimit;
  const double reference = CEXPPOLY.referenceHeight;
  auto restore = [&] {
    CEXPPOLY.referenceHeight = reference;
    CALLG.view.lowerLimit = lower;
    CALLG.view.upperLimit = upper;
    CEXPPOLY.viewId = viewId;
  };
  double box[6] = {1e20, 0, 0, 0, 0, 0};
  Services().ObjListExtentInView(1, v.figures, box);
  if (box[0] < 1e20) {
    const double lo = box[2], hi = box[5];
    // A void wholly above or below the reference height is cut at its middle.
    if (lo < upper && hi >= lower && !(lo < reference && reference < hi)) CEXPPOLY.referenceHeight = (lo + hi) / 2;
  }
  const double h = CEXPPOLY.referenceHeight;
  int32_t below = 0, above = 0;
  if (write >= 1) {
    if (CEXPPOLY.viewId == 3) CEXPPOLY.viewId -= 2;
    Export2D().GESCHSCHNITT(CALLG.view.lowerLimit, CALLG.view.upperLimit);
    int32_t cut = 0, sloped = 0;
    Export2D().FLSCHNKLASS(v.faces, cut, below, above, sloped);
  }
  const int32_t before = CDBUF.DBUFUNT;
  int32_t cutFlag = 0, result = 0;
  Export2D().KOERPERSCHNITT(v.faces, cutFlag, result);
  int32_t flag = 0;
  if (CDBUF.DBUFUNT > before) {
    Export2D().POLYABZUG(obj, flag);
    if (write == 1) {
      if (CEXPPOLY.result >= 1 || flag >= 1) {
        Export2D().ZNGPOLYLINIE(before, CDBUF.DBUFUNT - 1, v.layer, status);
        if (status >= 1) {
          restore();
          return;
        }
      }
    } else if (write == 2) {
      int32_t temporary = 0;
      Export2D().SCHNPOLYFL(kind, temporary);
    }
  }
  if (write >= 1) {
    int32_t cursor = v.figures, fig = 0;
    while (LISNEXT(cursor, fig) != 0)
      if (fig >= 1) IDXMARK(fig);
    // Only the outline figures of the void's faces of area type 6 are drawn.
    cursor = v.faces;
    int32_t face = 0;
    while (LISNEXT(cursor, face) != 0) {
      if (face < 1) continue;
      AreaFields a;
      Records().getArea(face, a);
      if (a.type != 6) continue;
      int32_t c2 = a.outline;
      while (LISNEXT(c2, fig) != 0)
        if (fig >= 1) IDXUNMARK(fig);
    }
    // The run stays the owner's outline (grown by the points a splice put
    // into its sides), so that the void's own entries, written above, are
    // dropped below and not written again with the owner's.
    CEXPPOLY.first = 1;
    FIGANSICHTANF();
    const int32_t shown = kind == 1 || kind == 3 ? 0 : kind;
    if (below != 0) {
      CALLG.view.lowerLimit = h - kFar;
      CALLG.view.upperLimit = h;
      Export2D().FIGANSICHT(v.figures, shown == 0 ? 6 : shown, write, v.layer);
    }
    if (above != 0) {
      CALLG.view.lowerLimit = h;
      CALLG.view.upperLimit = h + kFar;
      Export2D().FIGANSICHT(v.figures, shown == 0 ? 7 : shown, write, v.layer);
    }
    UnmarkFigures(v.figures);
  }
  if (CDBUF.DBUFANZ < CDBUF.DBUFOFS) {
    if (CEXPPOLY.result != 0)
      CDBUF.DBUFUNT = CEXPPOLY.last + 1;
    else if (flag != 0)
      CDBUF.DBUFANZ = CDBUF.DBUFOFS;
    else {
      CDBUF.DBUFOFS = CDBUF.DBUFANZ;
      CDBUF.DBUFUNT = CEXPPOLY.last + 1;
    }
  }
  restore();
}

void HDLPOLYFL(const int32_t& areaType, const int32_t& count, int32_t& result, int32_t& last, double& nx, double& ny,
               double& nz) {
  result = 0;
  const int32_t n = count;
  if (CEXPPOLY.viewId >= 1) {
    const int32_t pen = Services().IGTPAR(79);
    int32_t lineType = Services().IGTPAR(80);
    if (areaType == 3) {
      Export2D().POLYEBENE(n, nx, ny, nz);
      if (std::fabs(nz) <= CALLG.tolerance) {
        Export2D().ZSCHNPOLY(0.0, pen, lineType, kExportRows + 1 - n, kExportRows, 3, 0);
        return;
      }
    } else {
      if (areaType == 6 || areaType == 7) lineType = -lineType;
      Export2D().ZSCHNPOLY(0.0, pen, lineType, kExportRows + 1 - n, kExportRows, 3, 0);
    }
    if (CEXPPOLY.viewId >= 2) return;
  }
  int32_t rows = n;
  Export2D().ZCLIPPOLY(rows);
  Export2D().HDLEBENE(rows, areaType == 3 ? 1 : 0, CDBUF.DBUFOFS + 1, result, nx, ny, nz);
  if (result >= 1) last = CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1;
}

void HDLFL(const int32_t& face) {
  const int32_t first = HDLPOLYANF();
  AreaFields a;
  Records().getArea(face, a);
  const int32_t n = FaceOutlineToRows(face);
  CDBUF.DBUFANZ = n + 1;
  int32_t result = 0, last = 0;
  double nx = 0, ny = 0, nz = 0;
  HDLPOLYFL(a.type, n, result, last, nx, ny, nz);
  if (result >= 1 && last - first > 2) Export2D().HDLPOLYSICH(first, last, nx, ny, nz);
}

void HDLPOLYLIN(const int32_t& count, const int32_t& flag, int32_t& last) {
  if (CEXPPOLY.viewId >= 1)
    Export2D().ZSCHNPOLY(0.0, Services().IGTPAR(79), -Services().IGTPAR(80), kExportRows + 1 - count, kExportRows, 3,
                         0);
  if (CEXPPOLY.viewId < 2 && flag >= 1) {
    int32_t rows = count;
    Export2D().ZCLIPPOLY(rows);
    Export2D().HDLLINIE(rows);
  }
  last = CDBUF.DBUFANZ;
}
