#include "kernel/module_wall.h"

#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/body_export.h"
#include "kernel/startup.h"
#include "kernel/debug_file.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/pick_context.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int32_t kCodeWall = 61;
constexpr int32_t kAttRefPoint = 13;

WallFields Get(int32_t rec) {
  WallFields f;
  Records().getWall(rec, f);
  return f;
}

int32_t WriteI(int32_t v) {
  int32_t err = 0;
  CADWRITEI(CDATEI.file, v, err);
  return err != 0 ? -1 : 0;
}

void Mirror(WallFields& f) { WANDSPIEG(f.edges, kWallLists, f.faces, kWallLists); }

void Relink(int32_t rec, bool remap) {
  WallFields f = Get(rec);
  for (int i = 0; i < kWallLists; ++i) remap ? ERSOBJLIS(f.edges[i]) : ERSOBJLIS2(f.edges[i]);
  for (int i = 0; i < kWallLists; ++i) remap ? FLERS(f.faces[i], 1) : FLERS2(f.faces[i], 1);
  if (MirroringManipulation()) Mirror(f);
  Records().updWall(rec, f);
  FLATTOBJLIS(f.openings);
}

// A read list failed: what was read stays in the model, the cells go.
void FreeLists(int32_t* lists, int n) {
  for (int i = 0; i < n; ++i) DELLIS(lists[i]);
}

int32_t SICHWAND(int32_t& obj, int32_t& record, int32_t&) {
  const WallFields f = Get(record);
  if (WriteI(kCodeWall) != 0 || SICHRECNR(CDATEI.file, obj) != 0) return -1;
  if (Records().writeLayer(f.layer) != 0 || WriteI(f.number) != 0) return -1;
  if (SICHMAT(f.material) != 0) return -1;
  if (WriteI(kWallLists) != 0) return -1;
  for (int i = 0; i < kWallLists; ++i) {
    int32_t cursor = f.faces[i], face = 0;
    while (LISNEXT(cursor, face) != 0)
      if (face >= 1 && SICHFL(face) != 0) return -1;
    if (WriteI(kEndTag) != 0) return -1;
  }
  if (WriteI(kWallLists) != 0) return -1;
  for (int i = 0; i < kWallLists; ++i)
    if (SICHFIGLIS(f.edges[i]) != 0) return -1;
  // A join goes into the record of the wall written later.
  int32_t cursor = f.joins, code = 0, partner = 0;
  while (LISNEXT(cursor, code) != 0 && LISNEXT(cursor, partner) != 0) {
    if (code == 0 || partner < 1 || partner > IdxMemCount()) continue;
    const int32_t number = IDXTAGRAW(partner);
    if (number <= 0) continue;
    if (WriteI(code) != 0 || WriteI(number) != 0) return -1;
  }
  if (WriteI(kEndTag) != 0) return -1;
  cursor = f.openings;
  int32_t opening = 0;
  while (LISNEXT(cursor, opening) != 0) {
    if (opening < 1) continue;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(opening, cls, type, act, rec);
    if (act < 0) continue;
    if (SICHELE(opening, cls, type, rec) != 0) return -1;
  }
  return WriteI(kEndTag);
}

}  // namespace

void LESWAND(int32_t& file, int32_t& obj) {
  obj = -1;
  WallFields f;
  int32_t number = 0, err = 0;
  if (ReadRecordNumber(number) != 0) return;
  if (Records().readLayer(f.layer) != 0) return;
  CADREADENR(file, f.number, err);
  if (err != 0) return;
  if (LESMAT(f.material) < 0) return;
  int32_t count = 0;
  CADREADI(file, count, err);
  // The record holds nine face lists.
  if (err != 0 || count < 0 || count > kWallLists) return;
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t tail = 0;;) {
      int32_t code = 0;
      CADREADI(file, code, err);
      if (err == 0 && code == kEndTag) break;
      int32_t face = -1;
      if (err == 0 && code == kCodeArea) LESFL(file, face);
      if (face <= 0) {
        // The list being read goes as if it had been pushed backwards.
        REVLIS(f.faces[i]);
        FreeLists(f.faces, kWallLists);
        return;
      }
      MemListAppendAfter(f.faces[i], tail, face);
    }
  }
  CADREADI(file, count, err);
  if (err != 0 || count < 0 || count > kWallLists) {
    FreeLists(f.faces, kWallLists);
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    int32_t code = 0;
    CADREADI(file, code, err);
    if (err != 0 || code != kCodeFigureList || LESFIGLIS(f.edges[i]) < 0) {
      f.edges[i] = 0;
      FreeLists(f.faces, kWallLists);
      FreeLists(f.edges, kWallLists);
      return;
    }
  }
  for (;;) {
    int32_t code = 0, partnerNumber = 0;
    CADREADI(file, code, err);
    if (err == 0 && code == kEndTag) break;
    if (err == 0) CADREADI(file, partnerNumber, err);
    const int32_t partner = err == 0 ? MappedObject(partnerNumber) : -1;
    if (partner < 1) {
      DELLIS(f.joins);
      FreeLists(f.faces, kWallLists);
      FreeLists(f.edges, kWallLists);
      return;
    }
    f.joins = LISPUSH(f.joins, code);
    f.joins = LISPUSH(f.joins, partner);
  }
  REVLIS(f.joins);
  int32_t faceCount = 0;
  for (int i = 0; i < kWallLists; ++i)
    if (f.faces[i] > 0) faceCount = i + 1;
  Records().wallFaceRepair(f.faces, faceCount, f.edges[8]);
  Records().wallFigureRepair(f.faces, kWallLists, f.edges, kWallLists);
  const int32_t wall = Records().putWall(f);
  MapRecordNumber(number, wall);
  Records().wallJoin(f.joins, wall);
  int32_t openings = 0;
  for (;;) {
    int32_t code = 0;
    CADREADI(file, code, err);
    if (err != 0) {
      DELLIS(openings);
      return;
    }
    if (code == kEndTag) break;
    int32_t opening = -1, error = 0;
    LESELE(code, opening, error);
    if (error != 0 || opening <= 0) {
      DELLIS(openings);
      return;
    }
    openings = LISPUSH(openings, opening);
  }
  REVLIS(openings);
  PUTATT(wall, 6, openings);
  obj = wall;
}

namespace {

int32_t KOPWAND(int32_t& obj, int32_t& record, int32_t&) {
  const WallFields f = Get(record);
  WallFields c;
  c.layer = f.layer;
  c.material = f.material;
  for (int i = 0; i < kWallLists; ++i) c.faces[i] = FLKOP(f.faces[i], 1);
  for (int i = 0; i < kWallLists; ++i) {
    int32_t list = 0, cursor = f.edges[i], edge = 0;
    while (LISNEXT(cursor, edge) != 0) {
      const int32_t tag = edge >= 1 ? IDXGETTAG(edge) : 0;
      if (tag > 0) list = LISPUSH(list, tag);
    }
    REVLIS(list);
    c.edges[i] = list;
  }
  if (MirroringManipulation()) Mirror(c);
  int32_t cursor = f.joins, code = 0, partner = 0;
  while (LISNEXT(cursor, code) != 0 && LISNEXT(cursor, partner) != 0) {
    const int32_t copy = partner >= 1 && partner <= IdxMemCount() ? IDXGETTAG(partner) : 0;
    if (copy <= 0) continue;
    c.joins = LISPUSH(c.joins, copy);
    c.joins = LISPUSH(c.joins, code);
  }
  const int32_t wall = Records().putWall(c);
  IDXSETTAG(obj, wall);
  Records().wallJoin(c.joins, wall);
  return wall;
}

void TRAFWAND(int32_t& record) {
  const WallFields f = Get(record);
  for (int32_t edges : f.edges) TRAFOBJLIS(edges);
}

void ERSWAND(int32_t&, int32_t& record) { Relink(record, true); }
void ERS2WAND(int32_t&, int32_t& record) { Relink(record, false); }

int32_t TESTERSWAND(int32_t& record) {
  const WallFields f = Get(record);
  for (int32_t edges : f.edges)
    if (TESTERSLIS(edges) == 1) return 1;
  return 0;
}

void NEUNRWAND(int32_t& record) {
  WallFields f = Get(record);
  for (int32_t faces : f.faces) {
    int32_t cursor = faces, face = 0;
    while (LISNEXT(cursor, face) != 0)
      if (face >= 1) FLNEUNR(face);
  }
  for (int32_t& edges : f.edges) {
    int32_t renumbered = 0, edge = 0;
    while (edges >= 1) {
      edges = LISPOP(edges, edge);
      const int32_t tag = edge >= 1 ? IDXGETTAG(edge) : 0;
      renumbered = LISPUSH(renumbered, tag != 0 ? tag : edge);
    }
    REVLIS(renumbered);
    edges = renumbered;
  }
  Records().updWall(record, f);
}

void SUBLISWAND(int32_t& record, int32_t& list) { PushActiveSubObjects(Get(record).openings, list); }

void REFPKTWAND(int32_t& record, int32_t& mode) {
  const WallFields f = Get(record);
  if (mode != 1) {
    if (f.refPoint >= 1) {
      PKTLOES(f.refPoint);
      PUTATTK(2, 61, record, kAttRefPoint, 0);
    }
  } else if (f.material >= 1) {
    // FIGLISREFP: the smallest point of the edges in x, then y, then z, and
    // the largest; the point sits an eighth of the way between them.
    bool any = false;
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    const auto less = [](const double* a, const double* b) {
      for (int j = 0; j < 3; ++j)
        if (std::abs(a[j] - b[j]) > 1e-6) return a[j] < b[j];
      return false;
    };
    for (int32_t edges : f.edges)
      ForEachFigurePoint(edges, [&](const double* p) {
        if (!any || less(p, lo)) std::copy(p, p + 3, lo);
        if (!any || less(hi, p)) std::copy(p, p + 3, hi);
        any = true;
      });
    PUTATTK(2, 61, record, kAttRefPoint, NewReferencePoint(lo, hi));
  }
  VoidReferencePoints(f.openings, mode);
}

void EINAUSWAND(int32_t& record, int32_t& change) {
  for (int32_t faces : Get(record).faces) ChangeFaceListActivity(faces, change);
}

int32_t FINDFLWAND(int32_t& record, int32_t& probe) {
  for (int32_t faces : Get(record).faces) {
    const int32_t found = FLFIND(faces, probe);
    if (found > 0) return found;
  }
  return 0;
}

void WAHLTSTWAND(int32_t& record, int32_t& probes) {
  const WallFields f = Get(record);
  if (EBENWAHL(f.layer) == 0) return;
  FLWAHLTSTN(f.faces, kWallLists, probes);
}

void FLLISOPWAND(int32_t& record) {
  for (int32_t faces : Get(record).faces) Records().areaListMaterials(faces);
}

}  // namespace

void WANDFIGTEIL(int32_t& record) {
  IDXSETTAG(0, 0);
  WallFields f = Get(record);
  bool any = false;
  for (int32_t edges : f.edges)
    if (TagFiguresToSplit(edges)) any = true;
  if (!any) return;
  for (int32_t faces : f.faces) {
    int32_t cursor = faces, face = 0;
    while (LISNEXT(cursor, face) != 0)
      if (face >= 1) FLNEUNR(face);
  }
  int32_t pairs = 0;
  for (int32_t& edges : f.edges) edges = TakeSplitFigures(edges, pairs, true);
  Records().updWall(record, f);
  UNDOPUSH(1920, pairs, 0);
}

void PKTWAND(int32_t& record, int32_t& file, int32_t& status) {
  status = 90;
  const WallFields f = Get(record);
  if (f.material == 0) {
    status = 0;
    return;
  }
  int32_t cursor = f.openings, opening = 0;
  while (LISNEXT(cursor, opening) != 0) {
    if (opening < 1) continue;
    int32_t mode = 0, s = 0;
    PKTLEER(opening, file, mode, s);
    if (s != 0) {
      status = 90;
      return;
    }
  }
  int32_t err = 0;
  CADWRITEI(file, 3, err);
  if (err == 0) CADWRITEI(file, f.number, err);
  if (err == 0) Records().pointFileMaterial(file, f.material, err);
  if (err != 0) return;
  bool first = true;
  for (int32_t faces : f.faces) {
    int32_t c2 = faces, face = 0;
    while (LISNEXT(c2, face) != 0) {
      if (face < 1) continue;
      PointFileFaceInTurn(face, file, first, err);
      if (err != 0) return;
    }
  }
  CADWRITEI(file, kEndTag, err);
  if (err == 0) status = 0;
}

void WANDSPIEG(int32_t* edges, const int32_t& edgeCount, int32_t* faces, const int32_t& faceCount) {
  if (edgeCount >= 2) std::swap(edges[0], edges[1]);
  if (edgeCount >= 6) std::swap(edges[4], edges[5]);
  for (int32_t i = 0; i < edgeCount; ++i) REVFGLIS(edges[i]);
  if (faceCount >= 4) std::swap(faces[2], faces[3]);
  for (int32_t i = 0; i < faceCount; ++i) REVLIS(faces[i]);
}

void W10WANDFELD(const int32_t* edges, const int32_t& edgeCount, const int32_t* faces, const int32_t& faceCount) {
  static constexpr const char* kEdgeNames[kWallLists] = {"Unten Links",  "Unten Rechts", "Unten Vorne",
                                                         "Unten Hinten", "Oben Links",   "Oben Rechts",
                                                         "Oben Vorne",   "Oben Hinten",  "RestFiguren"};
  static constexpr const char* kFaceNames[6] = {"Grundflaeche(n)",   "Deckflaeche(n)",   "Linke Flaeche(n)",
                                                "Rechte Flaeche(n)", "Flaeche(n) Vorne", "Flaeche(n) Hinten"};
  W10Line("--> W10WANDFELD %d %d", edgeCount, faceCount);
  W10Line("Figuren:");
  for (int32_t i = 0; i < edgeCount && i < kWallLists; ++i) {
    W10Line("%s", kEdgeNames[i]);
    int32_t cursor = edges[i], edge = 0;
    while (LISNEXT(cursor, edge) != 0) DUMPOBJ(edge);
  }
  W10Line("FigurIndizes:");
  for (int32_t i = 0; i < edgeCount && i < kWallLists; ++i) {
    W10Line("%s", kEdgeNames[i]);
    int32_t cursor = edges[i], edge = 0;
    while (LISNEXT(cursor, edge) != 0) W10Line(" %d", edge);
  }
  for (int32_t i = 0; i < faceCount && i < 6; ++i) {
    W10Line("--- %s", kFaceNames[i]);
    int32_t cursor = faces[i], face = 0;
    while (LISNEXT(cursor, face) != 0) {
      AreaFields a;
      Records().getArea(face, a);
      W10Line("INDFLA: %d %d", face, a.type);
      int32_t c2 = a.outline, fig = 0;
      while (LISNEXT(c2, fig) != 0) W10Line("INDFIG: %d", fig);
    }
  }
  W10Line("<-- W10WANDFELD");
}

void W10WAND(const int32_t& obj) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  W10Line("W10WAND: %d %d %d %d %d", obj, cls, type, act, rec);
  const WallFields f = Get(rec);
  W10Line("IEB,MAT,NR: %d %d %d %d %d", f.layer, f.material, f.number, f.joins, f.refPoint);
  W10WANDFELD(f.edges, kWallLists, f.faces, kWallLists);
}

KindRoutines WallModuleRoutines() {
  KindRoutines r;
  r.sich = SICHWAND;
  r.les = LESWAND;
  r.kop = KOPWAND;
  r.traf = TRAFWAND;
  r.ers = ERSWAND;
  r.testErs = TESTERSWAND;
  r.ers2 = ERS2WAND;
  r.neuNr = NEUNRWAND;
  r.subObjLis = SUBLISWAND;
  r.refPkt = REFPKTWAND;
  r.einAus = EINAUSWAND;
  r.findFl = FINDFLWAND;
  r.wahlTst = WAHLTSTWAND;
  r.flLisOp = FLLISOPWAND;
  return r;
}
