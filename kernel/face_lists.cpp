#include "kernel/face_lists.h"

#include "kernel/arc_pieces.h"
#include "kernel/area_outline.h"
#include "kernel/copy_move.h"
#include "kernel/debug_file.h"
#include "kernel/dispatch.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/material_record.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/pick_context.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/ReaderMaps.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

double g_box[6] = {1e10, 1e10, 1e10, -1e10, -1e10, -1e10};
int32_t g_remap = 0;

void Widen(double x, double y, double z) {
  g_box[0] = std::min(g_box[0], x);
  g_box[1] = std::min(g_box[1], y);
  g_box[2] = std::min(g_box[2], z);
  g_box[3] = std::max(g_box[3], x);
  g_box[4] = std::max(g_box[4], y);
  g_box[5] = std::max(g_box[5], z);
}

void Relink(const int32_t& faces, const int32_t& reverse, bool remap) {
  int32_t cursor = faces, face = 0;
  while (LISNEXT(cursor, face) != 0) {
    if (face < 1) continue;
    if (MirroringManipulation()) REVFLA(face, reverse);
    if (!remap || g_remap == 0) continue;
    AreaFields f;
    Records().getArea(face, f);
    const int32_t changed = Records().transformSurfaceMaterial(f.material);
    if (changed <= 0) continue;
    // The previous record stays for the move's undo step.
    RecordAreaMaterial(face, f.material);
    Records().updArea(face, f.type, f.outline, changed);
    Records().fitSurfaceMaterial(changed, f.outline);
  }
}

// A file point number of this read as the point read under it; 0 when bad.
int32_t MappedPoint(int32_t number) {
  if (number > CDATEI.pointCounter) return 0;
  return PktMemMappedPoint(number);
}

}  // namespace

double* GlobalBox() { return g_box; }

void ResetGlobalBox() {
  for (int i = 0; i < 3; ++i) {
    g_box[i] = 1e10;
    g_box[i + 3] = -1e10;
  }
}

void SetMaterialRemap(const int32_t& on) { g_remap = on; }

int32_t UndoServices::SwapAreaMaterial(int32_t area, int32_t record) {
  if (area < 1) return record;
  AreaFields f;
  Records().getArea(area, f);
  Records().updArea(area, f.type, f.outline, record);
  return f.material;
}

void UndoServices::FlMatFree(int32_t record) {
  int32_t r = record;
  DELFLMAT(r);
}

void FLFGLIS(const int32_t& areaType, const int32_t* figures, const int32_t& n, int32_t& count, int32_t& area,
             int32_t& error) {
  error = 1;
  count = 0;
  area = 0;
  int32_t list = 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
    Records().getFig(figures[i], sub, pen, lineType, pts, 5);
    // An arc becomes its pieces on the angular grid; a text figure (type 11)
    // stays whole.
    if (sub >= 3 && sub <= 5) {
      BOGZERLEG(figures[i], list, count);
    } else {
      list = LISPUSH(list, figures[i]);
      ++count;
    }
  }
  if (count > kMaxOutline) {
    int32_t fig = 0;
    while (list >= 1) {
      list = LISPOP(list, fig);
      BILDNEUOBJ(fig, 1);
      DELRECOBJ(fig);
    }
    return;
  }
  AreaFields f;
  f.type = areaType;
  f.outline = list;
  area = Records().putArea(f);
  error = 0;
}

int32_t FLKOP(const int32_t& faces, const int32_t& reverse) {
  int32_t copies = 0;
  int32_t cursor = faces, face = 0;
  while (LISNEXT(cursor, face) != 0) {
    if (face < 1) continue;
    AreaFields f;
    Records().getArea(face, f);
    AreaFields c = f;
    c.outline = KOPOBJLIS(f.outline);
    c.material = Records().copySurfaceMaterial(f.material);
    c.number = 0;
    const int32_t copy = Records().putArea(c);
    if (MirroringManipulation()) REVFLA(copy, reverse);
    if (c.material > 0) {
      AreaFields now;
      Records().getArea(copy, now);
      Records().fitSurfaceMaterial(now.material, now.outline);
    }
    copies = LISPUSH(copies, copy);
  }
  REVLIS(copies);
  return copies;
}

void FLERS(const int32_t& faces, const int32_t& reverse) { Relink(faces, reverse, true); }
void FLERS2(const int32_t& faces, const int32_t& reverse) { Relink(faces, reverse, false); }

int32_t SICHFL(const int32_t& face) {
  AreaFields f;
  Records().getArea(face, f);
  int32_t err = 0;
  CADWRITEI(CDATEI.file, kCodeArea, err);
  if (err != 0 || WriteRecordNumber() < 0) return -1;
  const int32_t packed =
      static_cast<int32_t>((static_cast<uint32_t>(f.normalFlag) << 16) | (static_cast<uint32_t>(f.type) & 0xFFFF));
  CADWRITEI(CDATEI.file, packed, err);
  if (err == 0) CADWRITEI(CDATEI.file, f.number, err);
  if (err != 0) return -1;
  if (Records().writeSurfaceMaterial(f.material) != 0) return -1;
  if (SICHFIGREC(f.outline) != 0) return -1;
  int32_t points[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(f.outline, 0, points, nullptr, nullptr, kMaxOutline, n);
  for (int32_t i = n; i >= 1; --i) {
    const int32_t number = PKTGETTAG(points[i]);
    // A vertex of a figure not written here has no number; 0 ends the list.
    if (number < 1) continue;
    CADWRITEI(CDATEI.file, number, err);
    if (err != 0) return -1;
  }
  CADWRITEI(CDATEI.file, kEndTag, err);
  return err != 0 ? -1 : 0;
}

void LESFL(int32_t&, int32_t& face) {
  face = -1;
  int32_t number = 0, packed = 0, err = 0;
  AreaFields f;
  const bool numbered = CALLG.readVersion > 1001;
  if (CadReadRun run(CDATEI.file, 12); run) {
    // The record number, the packed type and the running number at once,
    // checked as ReadRecordNumber and CADREADENR check them.
    number = run.Int();
    if (number < 1 || !IdxMemTagNumberOk(number)) return;
    packed = run.Int();
    if (numbered) {
      f.number = run.Int();
      if (CDATEI.oldFile != 0) f.number = 0;
    }
  } else {
    if (ReadRecordNumber(number) != 0) return;
    CADREADI(CDATEI.file, packed, err);
    if (err != 0) return;
    if (numbered && CADREADENR(CDATEI.file, f.number, err) < 0 && err != 0) return;
  }
  // Type and normal flag as the area record keeps them, a byte each: a
  // type whose low byte is 0 is the type 1 as well (kept as 0, it was
  // written as 0 and read as 1 the next time).
  f.type = static_cast<int8_t>(packed & 0xFF);
  f.normalFlag = static_cast<int8_t>((static_cast<uint32_t>(packed) >> 16) & 0xFF);
  if (f.type == 0) f.type = 1;
  if (Records().readSurfaceMaterial(f.material) < 0) return;
  if (LESFIGREC(f.outline) <= 0) return;
  // The vertices, until 0, into the kernel polygon arrays (the texture fit
  // of the surface material reads them).
  [[maybe_unused]] int32_t vertices[kMaxOutline + 1];
  int32_t n = 0;
  // One vertex: false at the end of the list or at a bad vertex (err set).
  const auto vertex = [&](int32_t v) {
    if (v == kEndTag) return false;
    const int32_t point = n < kMaxOutline ? MappedPoint(v) : 0;
    if (point < 1) {
      err = 1;
      return false;
    }
    vertices[++n] = point;
    return true;
  };
  bool more = true;
  if (CadReadRun run(CDATEI.file, 4); run)
    while (more && run.Left() >= 4) more = vertex(run.Int());
  while (more) {
    int32_t v = 0;
    CADREADI(CDATEI.file, v, err);
    if (err != 0) break;
    more = vertex(v);
  }
  if (err != 0) {
    DELLIS(f.outline);
    return;
  }
  face = Records().putArea(f);
  if (f.material > 0) Records().fitSurfaceMaterial(f.material, f.outline);
  MapRecordNumber(number, face);
}

void FLNEUNR(const int32_t& face) {
  AreaFields f;
  Records().getArea(face, f);
  int32_t renumbered = 0, fig = 0;
  int32_t old = f.outline;
  while (old >= 1) {
    old = LISPOP(old, fig);
    const int32_t tag = fig >= 1 ? IDXGETTAG(fig) : 0;
    if (tag >= 1) {
      DELRECOBJ(fig);
      REFOBJ(tag);
      fig = tag;
    }
    renumbered = LISPUSH(renumbered, fig);
  }
  REVLIS(renumbered);
  Records().updArea(face, f.type, renumbered, f.material);
}

int32_t FLFIND(const int32_t& faces, const int32_t& probe) {
  int32_t cursor = faces, face = 0;
  while (LISNEXT(cursor, face) != 0) {
    if (face < 1) continue;
    AreaFields f;
    Records().getArea(face, f);
    const int32_t found = Records().arcGroup(f.outline, probe);
    if (found > 0) return found;
  }
  return 0;
}

namespace {

// A clipped piece of a segment becomes a temporary line in front of the probes.
void PickSegment(double x1, double y1, double x2, double y2, int32_t& probes) {
  int32_t visible = 0;
  CLIPLIN(x1, y1, x2, y2, CPICK.box[0], CPICK.box[1], CPICK.box[2], CPICK.box[3], visible);
  if (visible == 0) return;
  int32_t p[2];
  NEWPKT(x1, y1, 0.0, p[0]);
  NEWPKT(x2, y2, 0.0, p[1]);
  probes = LISPUSH(probes, Records().putLine(1, 1, p));
}

// The outline pick (FLAUSWAHL): every line of the outline clipped to the
// pick box becomes a temporary line in front of the probe list.
void OutlinePick(int32_t outline, int32_t& probes) {
  int32_t cursor = outline, fig = 0;
  while (LISNEXT(cursor, fig) != 0) {
    int32_t sub = 0, pen = 0, lt = 0, pts[5] = {};
    if (fig < 1 || Records().getFig(fig, sub, pen, lt, pts, 5) < 2) continue;
    double x1, y1, z1, x2, y2, z2;
    GETPKTM(pts[0], x1, y1, z1);
    GETPKTM(pts[1], x2, y2, z2);
    PickSegment(x1, y1, x2, y2, probes);
  }
}

// The section of the faces with the plane z = section height (FLSCHNITT):
// the crossings of each face's outline, paired along the cut.
void SectionPick(const int32_t* faceLists, int32_t count, int32_t& probes) {
  const double h = CPICK.sectionHeight;
  for (int32_t l = 0; l < count; ++l) {
    int32_t cursor = faceLists[l], face = 0;
    while (LISNEXT(cursor, face) != 0) {
      if (face < 1) continue;
      AreaFields f;
      Records().getArea(face, f);
      int32_t pts[kMaxOutline + 1], n = 0;
      FIGLISPKT(f.outline, 0, pts, nullptr, nullptr, kMaxOutline, n);
      std::vector<std::pair<double, double>> cuts;
      for (int32_t i = 1; i <= n; ++i) {
        double x1, y1, z1, x2, y2, z2;
        GETPKTM(pts[i], x1, y1, z1);
        GETPKTM(pts[i == n ? 1 : i + 1], x2, y2, z2);
        if ((z1 <= h) == (z2 <= h)) continue;
        const double t = (h - z1) / (z2 - z1);
        cuts.emplace_back(x1 + t * (x2 - x1), y1 + t * (y2 - y1));
      }
      std::sort(cuts.begin(), cuts.end());
      for (size_t i = 0; i + 1 < cuts.size(); i += 2)
        PickSegment(cuts[i].first, cuts[i].second, cuts[i + 1].first, cuts[i + 1].second, probes);
    }
  }
}

}  // namespace

void FLWAHLTSTN(const int32_t* faceLists, const int32_t& count, int32_t& probes) {
  ResetGlobalBox();
  bool cut = false;
  double slope = 0.0;
  int32_t first = 0, index = 0;
  for (int32_t l = 0; l < count; ++l) {
    int32_t cursor = faceLists[l], face = 0;
    while (LISNEXT(cursor, face) != 0) {
      if (face < 1) continue;
      if (first == 0) first = face;
      g_box[2] = 1e10;
      g_box[5] = -1e10;
      double nx = 0, ny = 0, nz = 0;
      int32_t error = 0;
      FLNORMALF(face, 0, nx, ny, nz, error);
      if (CPICK.sectionHeight >= g_box[2] && CPICK.sectionHeight <= g_box[5]) cut = true;
      if (++index >= 3) slope += std::fabs(nz);
    }
  }
  if (!cut) return;
  if (g_box[0] > CPICK.box[2] || g_box[1] > CPICK.box[3] || CPICK.box[0] > g_box[3] || CPICK.box[1] > g_box[4]) return;
  AreaFields f;
  if (first >= 1) Records().getArea(first, f);
  const int32_t type = first >= 1 ? f.type : 3;
  // Bodies with vertical sides are picked by their first face's outline.
  if (slope <= 1e-6 && type != 3) {
    OutlinePick(f.outline, probes);
    return;
  }
  SectionPick(faceLists, count, probes);
}

void FLWAHLTST(const int32_t& faces, int32_t& probes) { FLWAHLTSTN(&faces, 1, probes); }

int32_t FIGLISPKT(const int32_t& outline, const int32_t& mode, int32_t* points, int32_t* a1, int32_t* a2,
                  const int32_t& max, int32_t& count) {
  count = 0;
  int32_t result = 0;
  int32_t end = 0, firstQ1 = 0, firstPen = 0, firstType = 0;
  int32_t cursor = outline, fig = 0;
  const bool attrs = (mode == 1 || mode == 2) && a1 && a2;
  while (count < max && LISNEXT(cursor, fig) != 0) {
    int32_t sub = 0, pen = 0, lt = 0, q[5] = {};
    const int32_t m = fig >= 1 ? Records().getFig(fig, sub, pen, lt, q, 5) : 0;
    if (m < 1) continue;
    const int32_t qFirst = q[0], qLast = q[m - 1];
    if (mode == 2 && sub == 10) lt += 512;
    ++count;
    if (count == 1) {
      points[1] = qFirst;
      end = qLast;
      firstQ1 = qFirst;
      firstPen = pen;
      firstType = lt;
      result = lt;
      continue;
    }
    if (count == 2) {
      if (PKTGLEICH(firstQ1, qFirst) || PKTGLEICH(firstQ1, qLast)) {
        end = firstQ1;
      } else {
        points[1] = end;
      }
    }
    int32_t farEnd = 0;
    if (PKTGLEICH(end, qLast)) {
      farEnd = qFirst;
    } else if (PKTGLEICH(end, qFirst)) {
      farEnd = qLast;
    } else {
      if (count >= 3) {
        for (int32_t i = 1; i + 1 <= count - 1; i += 2) {
          const int32_t t = points[i];
          points[i] = points[i + 1];
          points[i + 1] = t;
        }
        end = points[count - 1];
      }
      farEnd = PKTGLEICH(end, qLast) ? qFirst : qLast;
    }
    points[count] = farEnd;
    if (attrs) {
      a1[count] = pen;
      a2[count] = lt;
    }
    end = farEnd;
  }
  if (attrs && count >= 1) {
    a1[1] = firstPen;
    a2[1] = firstType;
  }
  return result;
}

void PKTNORMAL(const int32_t* points, const int32_t& n, double& nx, double& ny, double& nz, const int32_t& project,
               int32_t& error) {
  error = 1;
  nx = ny = nz = 0.0;
  if (n < 1) return;
  double px = 0, py = 0, pz = 0;
  GETPKTM(points[n], px, py, pz);
  if (project == 1) PROJPKT(px, py, pz);
  // The last point closes the loop as it opened it.
  const double lx = px, ly = py, lz = pz;
  NewellSum sum;
  for (int32_t i = 1; i <= n; ++i) {
    double x = lx, y = ly, z = lz;
    if (i < n) {
      GETPKTM(points[i], x, y, z);
      if (project == 1) PROJPKT(x, y, z);
    }
    sum.Add(px, py, pz, x, y, z);
    Widen(x, y, z);
    px = x;
    py = y;
    pz = z;
  }
  if (sum.Unit(nx, ny, nz)) error = 0;
}

bool PlaneViewOfPoints(const int32_t* points, int32_t n, double m[16], double mi[16]) {
  double nx = 0, ny = 0, nz = 0;
  int32_t error = 0;
  PKTNORMAL(points, n, nx, ny, nz, 0, error);
  if (error != 0) return false;
  ANSMATRIX(nx, ny, nz, 0.0, m, mi);
  return true;
}

bool AngleDirectionInPlane(const int32_t* points, int32_t n, double angle, double direction[3]) {
  double m[16], mi[16];
  if (!PlaneViewOfPoints(points, n, m, mi)) return false;
  double ox, oy, oz, ex, ey, ez;
  TRAFPKT(mi, 0.0, 0.0, 0.0, ox, oy, oz);
  TRAFPKT(mi, std::cos(angle), std::sin(angle), 0.0, ex, ey, ez);
  direction[0] = ex - ox;
  direction[1] = ey - oy;
  direction[2] = ez - oz;
  return true;
}

void FLDUMP(const int32_t& face, const int32_t& mode) {
  AreaFields f;
  Records().getArea(face, f);
  W10Line(" ");
  W10Line(" Flaeche: %d", face);
  W10Line(" ifltyp,iflnor,iflpm,ifglis: %d %d %d %d", f.type, f.normalFlag, f.material, f.outline);
  int32_t cursor = f.outline, fig = 0;
  while (LISNEXT(cursor, fig) != 0) {
    if (mode == 1)
      DUMPOBJ(fig);
    else
      W10Line(" Figur: %d", fig);
  }
}
