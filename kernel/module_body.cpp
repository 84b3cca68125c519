#include "kernel/module_body.h"

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/debug_file.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/pick_context.h"
#include "kernel/points.h"
#include "kernel/roof_body.h"
#include "kernel/startup.h"
#include "kernel/undo_journal.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <algorithm>
#include <unordered_set>

using K = ElementKind;

namespace {

constexpr int32_t kAttSub = 6;
constexpr int32_t kAttOwner = 8;
constexpr int32_t kAttRefPoint = 13;
constexpr int32_t kAttSelf = 18;
// Faces of area type 3 in solids of this version and older are type 1.
constexpr int32_t kLastFaceType3Version = 1600;

struct Kind {
  K kind;
  int32_t type;
  int32_t code;
};

constexpr Kind Of(K k) {
  switch (k) {
    case K::Voll:
      return {k, 1, 23};
    case K::Dach:
      return {k, 2, 29};
    case K::Wand3:
      return {k, 3, 30};
    case K::Leer:
      return {k, 4, 28};
    case K::EFl:
      return {k, 7, 32};
    default:
      return {K::Netz, 19, 48};
  }
}

constexpr bool IsVoid(K k) { return k == K::Leer; }
// Solids, roofs and Ao::Wand3 nest any element and set their tag back.
constexpr bool Closed(K k) { return k == K::Voll || k == K::Dach || k == K::Wand3; }
constexpr bool FaceGroup(K k) { return k == K::EFl || k == K::Netz; }

BodyFields Get(K k, int32_t rec) {
  BodyFields f;
  Records().getBody(k, rec, f);
  return f;
}

// The entry of an object number in the table, else all 0.
ObjEntry Obj(int32_t obj) { return obj >= 1 && obj <= IdxMemCount() ? ReadObj(obj) : ObjEntry{}; }

int32_t WriteI(int32_t v) {
  int32_t err = 0;
  CADWRITEI(CDATEI.file, v, err);
  return err != 0 ? -1 : 0;
}

int32_t SichVoid(int32_t rec);

int32_t Sich(K k, int32_t obj, int32_t rec) {
  const Kind d = Of(k);
  const BodyFields f = Get(k, rec);
  if (IsVoid(k)) return SichVoid(rec);
  if (WriteI(d.code) != 0) return -1;
  const int32_t number = WriteRecordNumber();
  if (number < 0) return -1;
  IDXSETTAG(obj, number);
  if (Records().writeLayer(f.layer) != 0 || WriteI(f.number) != 0) return -1;
  if (Records().writeMaterial(f.material) != 0) return -1;
  int32_t cursor = f.faces, face = 0;
  while (LISNEXT(cursor, face) != 0)
    if (face >= 1 && SICHFL(face) != 0) return -1;
  if (SICHFIGLIS(f.figures) != 0) return -1;
  cursor = f.sub;
  int32_t sub = 0;
  while (LISNEXT(cursor, sub) != 0) {
    const ObjEntry e = Obj(sub);
    if (sub < 1 || e.act < 0) continue;
    if (FaceGroup(k)) {
      // Face groups hold only voids.
      if (e.cls == 2 && e.type == 4 && SichVoid(e.rec) != 0) return -1;
    } else if (SICHELE(sub, e.cls, e.type, e.rec) != 0) {
      return -1;
    }
  }
  if (Closed(k)) IDXSETTAG(obj, 0);
  return WriteI(kEndTag);
}

// A void is written only inside its owner's record, whose number it names.
int32_t SichVoid(int32_t rec) {
  const BodyFields f = Get(K::Leer, rec);
  const int32_t owner = f.sub >= 1 && f.sub <= IdxMemCount() ? IDXGETTAG(f.sub) : 0;
  if (owner <= 0) return 0;
  if (WriteI(28) != 0 || WriteRecordNumber() < 0) return -1;
  if (Records().writeLayer(f.layer) != 0 || WriteI(f.number) != 0 || WriteI(owner) != 0) return -1;
  int32_t cursor = f.faces, face = 0;
  while (LISNEXT(cursor, face) != 0)
    if (face >= 1 && SICHFL(face) != 0) return -1;
  if (SICHFIGLIS(f.figures) != 0) return -1;
  return WriteI(kEndTag);
}

void Les(K k, int32_t& obj) {
  const Kind d = Of(k);
  obj = -1;
  int32_t number = 0, err = 0;
  BodyFields f;
  if (ReadRecordNumber(number) != 0) return;
  if (Records().readLayer(f.layer) != 0) return;
  CADREADENR(CDATEI.file, f.number, err);
  if (err != 0) return;
  if (IsVoid(k)) {
    int32_t ownerNumber = 0;
    CADREADI(CDATEI.file, ownerNumber, err);
    if (err != 0) return;
    f.sub = MappedObject(ownerNumber);
    if (f.sub < 1) return;
  } else if (LESMAT(f.material) != 0) {
    return;
  }
  int32_t faces = 0, subs = 0, created = 0;
  int32_t file = CDATEI.file;
  for (;;) {
    int32_t code = 0;
    CADREADI(CDATEI.file, code, err);
    if (err != 0) return;
    if (code == kCodeArea) {
      int32_t face = -1;
      LESFL(file, face);
      if (face <= 0) return;
      if (k == K::Voll && CALLG.readVersion <= kLastFaceType3Version) {
        AreaFields a;
        Records().getArea(face, a);
        if (a.type == 3) Records().updArea(face, 1, a.outline, a.material);
      }
      faces = LISPUSH(faces, face);
    } else if (code == kCodeFigureList) {
      if (created > 0) return;
      if (LESFIGLIS(f.figures) < 0) return;
      REVLIS(faces);
      REVLIS(subs);
      f.faces = faces;
      if (!IsVoid(k)) f.sub = subs;
      faces = 0;
      subs = 0;
      if (k == K::Wand3) {
        created = Records().wallConvert(f);
        if (created <= 0) return;
      } else {
        const int32_t rec = Records().putBody(k, f);
        NEWOBJ(created, 2, d.type, 1, rec);
      }
      MapRecordNumber(number, created);
    } else if (code == kEndTag) {
      if (created <= 0) return;
      if (!IsVoid(k)) {
        REVLIS(subs);
        PUTATT(created, kAttSub, subs);
      }
      obj = created;
      return;
    } else if (IsVoid(k) || created <= 0) {
      // Sub-objects follow the figure list; a void holds none.
      return;
    } else {
      int32_t sub = -1, error = 0;
      if (FaceGroup(k)) {
        if (code != 28) return;
        Les(K::Leer, sub);
      } else {
        LESELE(code, sub, error);
        if (error != 0) return;
      }
      if (sub <= 0) return;
      subs = LISPUSH(subs, sub);
    }
  }
}

int32_t CopiedFigures(int32_t figures) {
  int32_t copies = 0, cursor = figures, fig = 0;
  while (LISNEXT(cursor, fig) != 0) {
    const int32_t tag = fig >= 1 ? IDXGETTAG(fig) : 0;
    if (tag > 0) copies = LISPUSH(copies, tag);
  }
  REVLIS(copies);
  return copies;
}

int32_t Kop(K k, int32_t obj, int32_t rec) {
  const Kind d = Of(k);
  const BodyFields f = Get(k, rec);
  BodyFields c;
  c.layer = f.layer;
  c.material = f.material;
  c.faces = FLKOP(f.faces, 0);
  c.figures = CopiedFigures(f.figures);
  int32_t owner = 0;
  bool ownerCopied = false;
  if (IsVoid(k)) {
    owner = f.sub;
    int32_t copy = owner >= 1 ? IDXGETTAG(owner) : 0;
    if (copy <= 0) {
      const ObjEntry e = Obj(owner);
      if (e.cls == 6 && e.type == 23) {
        owner = GETATT(owner, kAttOwner);
        copy = owner >= 1 ? IDXGETTAG(owner) : 0;
      }
    }
    if (copy > 0) {
      owner = copy;
      ownerCopied = true;
    }
    c.sub = owner;
  }
  const int32_t newRec = Records().putBody(k, c);
  int32_t copy = 0;
  NEWOBJ(copy, 2, d.type, 1, newRec);
  if (IsVoid(k)) {
    if (!ownerCopied) Records().voidFaceClass(c.faces, owner);
    if (owner >= 1) {
      int32_t subs = GETATT(owner, kAttSub);
      subs = LISPUSH(subs > 0 ? subs : 0, copy);
      PUTATT(owner, kAttSub, subs);
    }
  }
  IDXSETTAG(obj, copy);
  return copy;
}

void Ers(K k, int32_t rec, bool remap) {
  const BodyFields f = Get(k, rec);
  if (remap) {
    ERSOBJLIS(f.figures);
    FLERS(f.faces, 0);
  } else {
    ERSOBJLIS2(f.figures);
    FLERS2(f.faces, 0);
  }
  if (IsVoid(k)) {
    const int32_t ownerOwner = f.sub >= 1 ? GETATT(f.sub, kAttOwner) : 0;
    Records().voidFaceClass(f.faces, ownerOwner > 0 ? ownerOwner : f.sub);
  } else if (k != K::Netz) {
    FLATTOBJLIS(f.sub);
  }
}

void Dup(K k, int32_t& rec) {
  const BodyFields f = Get(k, rec);
  BodyFields c;
  c.layer = f.layer;
  c.material = IsVoid(k) ? 0 : f.material;
  rec = Records().putBody(k, c);
}

void SubLis(K k, int32_t rec, int32_t& list) { PushActiveSubObjects(Get(k, rec).sub, list); }

// The smallest and largest corner of the figures' points (world coordinates).
bool FigureBox(int32_t figures, double lo[3], double hi[3]) {
  bool any = false;
  ForEachFigurePoint(figures, [&](const double* p) {
    for (int j = 0; j < 3; ++j) {
      lo[j] = any ? std::min(lo[j], p[j]) : p[j];
      hi[j] = any ? std::max(hi[j], p[j]) : p[j];
    }
    any = true;
  });
  return any;
}

void RefPkt(K k, int32_t rec, int32_t mode) {
  const Kind d = Of(k);
  const BodyFields f = Get(k, rec);
  if (mode != 1) {
    if (f.refPoint >= 1) {
      PKTLOES(f.refPoint);
      PUTATTK(2, d.type, rec, kAttRefPoint, 0);
    }
  } else if (IsVoid(k) || f.material >= 1) {
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    FigureBox(f.figures, lo, hi);
    PUTATTK(2, d.type, rec, kAttRefPoint, NewReferencePoint(lo, hi));
  }
  if (IsVoid(k) || k == K::Dach) return;
  VoidReferencePoints(f.sub, mode);
}

void EinAus(K k, int32_t rec, int32_t change) { ChangeFaceListActivity(Get(k, rec).faces, change); }

void WahlTst(K k, int32_t rec, int32_t& probes) {
  const BodyFields f = Get(k, rec);
  if (EBENWAHL(f.layer) == 0) return;
  FLWAHLTST(f.faces, probes);
}

}  // namespace

void PushActiveSubObjects(int32_t subObjects, int32_t& list) {
  int32_t cursor = subObjects, sub = 0;
  while (LISNEXT(cursor, sub) != 0)
    if (sub >= 1 && OBJAKTIV(sub) != 0) list = LISPUSH(list, sub);
}

void VoidReferencePoints(int32_t subObjects, int32_t mode) {
  int32_t cursor = subObjects, sub = 0;
  while (LISNEXT(cursor, sub) != 0) {
    if (sub < 1 || OBJAKTIV(sub) == 0) continue;
    const ObjEntry e = Obj(GETATT(sub, kAttSelf));
    if (e.cls == 2 && e.type == 4 && e.act >= 1) {
      int32_t r = e.rec, m = mode;
      REFPKTLEER(r, m);
    }
  }
}

void ChangeFaceListActivity(int32_t faces, int32_t change) {
  int32_t cursor = faces, face = 0;
  while (LISNEXT(cursor, face) != 0)
    if (face >= 1) Records().einAusArea(face, change);
}

int32_t NewReferencePoint(const double lo[3], const double hi[3]) {
  int32_t p = 0;
  PKTNEU(lo[0] + (hi[0] - lo[0]) * 0.125, lo[1] + (hi[1] - lo[1]) * 0.125, lo[2] + (hi[2] - lo[2]) * 0.125, p);
  return p;
}

#define TIRK_BODY_DEFINE(NAME, KIND)                                                                       \
  int32_t SICH##NAME(int32_t& obj, int32_t& record, int32_t&) { return Sich(KIND, obj, record); }          \
  void LES##NAME(int32_t&, int32_t& obj) { Les(KIND, obj); }                                               \
  int32_t KOP##NAME(int32_t& obj, int32_t& record, int32_t&) { return Kop(KIND, obj, record); }            \
  void TRAF##NAME(int32_t& record) { TRAFOBJLIS(Get(KIND, record).figures); }                              \
  void ERS##NAME(int32_t&, int32_t& record) { Ers(KIND, record, true); }                                   \
  int32_t TESTERS##NAME(int32_t& record) { return TESTERSLIS(Get(KIND, record).figures); }                 \
  void ERS2##NAME(int32_t&, int32_t& record) { Ers(KIND, record, false); }                                 \
  void SUBLIS##NAME(int32_t& record, int32_t& list) { SubLis(KIND, record, list); }                        \
  void REFPKT##NAME(int32_t& record, int32_t& mode) { RefPkt(KIND, record, mode); }                        \
  void EINAUS##NAME(int32_t& record, int32_t& change) { EinAus(KIND, record, change); }                    \
  int32_t FINDFL##NAME(int32_t& record, int32_t& probe) { return FLFIND(Get(KIND, record).faces, probe); } \
  void WAHLTST##NAME(int32_t& record, int32_t& probes) { WahlTst(KIND, record, probes); }                  \
  void FLLISOP##NAME(int32_t& record) { Records().areaListMaterials(Get(KIND, record).faces); }

TIRK_BODY_DEFINE(VOLL, K::Voll)
TIRK_BODY_DEFINE(DACH, K::Dach)
TIRK_BODY_DEFINE(WAND3, K::Wand3)
TIRK_BODY_DEFINE(LEER, K::Leer)
TIRK_BODY_DEFINE(EFL, K::EFl)
TIRK_BODY_DEFINE(NETZ, K::Netz)
#undef TIRK_BODY_DEFINE

void DUPVOLL(int32_t& record) { Dup(K::Voll, record); }
void DUPDACH(int32_t& record) { Dup(K::Dach, record); }
void DUPLEER(int32_t& record) { Dup(K::Leer, record); }
void DUPEFL(int32_t& record) { Dup(K::EFl, record); }
void DUPNETZ(int32_t& record) { Dup(K::Netz, record); }
void DuplicateBodyRecord(ElementKind kind, int32_t& record) { Dup(kind, record); }

void NEUNRWAND3(int32_t& record) {
  const BodyFields f = Get(K::Wand3, record);
  int32_t cursor = f.faces, face = 0;
  while (LISNEXT(cursor, face) != 0)
    if (face >= 1) FLNEUNR(face);
  int32_t renumbered = 0, old = f.figures, fig = 0;
  while (old >= 1) {
    old = LISPOP(old, fig);
    const int32_t tag = fig >= 1 ? IDXGETTAG(fig) : 0;
    renumbered = LISPUSH(renumbered, tag != 0 ? tag : fig);
  }
  REVLIS(renumbered);
  PUTATTK(2, 3, record, 11, renumbered);
}

bool TagFiguresToSplit(int32_t figures) {
  bool any = false;
  int32_t cursor = figures, fig = 0;
  while (LISNEXT(cursor, fig) != 0) {
    if (fig < 1 || IDXGETTAG(fig) > 0 || Records().figureUses(fig) <= 2) continue;
    const int32_t dup = Records().duplicateFigure(fig);
    if (dup < 1) continue;
    IDXSETTAG(fig, dup);
    any = true;
  }
  return any;
}

int32_t TakeSplitFigures(int32_t figures, int32_t& pairs, bool once) {
  int32_t rebuilt = 0, fig = 0;
  while (figures >= 1) {
    figures = LISPOP(figures, fig);
    const int32_t dup = fig >= 1 ? IDXGETTAG(fig) : 0;
    if (dup >= 1) {
      if (once) IDXSETTAG(fig, 0);
      DELRECOBJ(dup);
      pairs = LISPUSH(pairs, fig);
      pairs = LISPUSH(pairs, dup);
      fig = dup;
    }
    rebuilt = LISPUSH(rebuilt, fig);
  }
  REVLIS(rebuilt);
  return rebuilt;
}

void WAND3FIGTEIL(int32_t& record) {
  IDXSETTAG(0, 0);
  const BodyFields f = Get(K::Wand3, record);
  if (!TagFiguresToSplit(f.figures)) return;
  int32_t cursor = f.faces, face = 0;
  while (LISNEXT(cursor, face) != 0)
    if (face >= 1) FLNEUNR(face);
  int32_t pairs = 0;
  PUTATTK(2, 3, record, 11, TakeSplitFigures(f.figures, pairs, false));
  UNDOPUSH(1920, pairs, 0);
}

int32_t FLCHFIGLIS(const int32_t& areas) {
  std::unordered_set<int32_t> seen;
  int32_t figures = 0, cursor = areas, area = 0;
  while (LISNEXT(cursor, area) != 0) {
    if (area < 1) continue;
    AreaFields a;
    Records().getArea(area, a);
    int32_t c2 = a.outline, fig = 0;
    while (LISNEXT(c2, fig) != 0)
      if (fig >= 1 && seen.insert(fig).second) figures = LISPUSH(figures, fig);
  }
  REVLIS(figures);
  return figures;
}

namespace {
int32_t NewBody(K k, BodyFields f) {
  int32_t obj = 0;
  NEWOBJ(obj, 2, Of(k).type, 1, Records().putBody(k, f));
  return obj;
}
}  // namespace

void VOLLNEU(const int32_t& areas, int32_t& obj) {
  BodyFields f;
  f.layer = Services().IGTPAR(7);
  f.material = Services().IGTPAR(16);
  f.figures = FLCHFIGLIS(areas);
  f.faces = areas;
  obj = NewBody(K::Voll, f);
}

void DACHOBJNEU(const int32_t& areas, int32_t& obj) {
  BodyFields f;
  f.layer = Services().IGTPAR(7);
  f.material = Services().IGTPAR(16);
  int32_t faces = areas;
  DACHKOERPER(faces);
  f.figures = FLCHFIGLIS(faces);
  f.faces = faces;
  obj = NewBody(K::Dach, f);
  if (Services().GETPAR(441) < 0.01) {
    int32_t cursor = faces, area = 0;
    while (LISNEXT(cursor, area) != 0) {
      if (area < 1) continue;
      AreaFields a;
      Records().getArea(area, a);
      Records().updArea(area, 3, a.outline, a.material);
    }
  }
}

void LEERNEU(const int32_t& areas, const int32_t& owner, int32_t& record) {
  BodyFields f;
  f.layer = Services().IGTPAR(7);
  f.figures = FLCHFIGLIS(areas);
  f.faces = areas;
  f.sub = owner;
  record = Records().putBody(K::Leer, f);
}

void SEITENFL(const int32_t& bottom, const int32_t& top, const int32_t& closed, const int32_t& pen,
              const int32_t& lineType, int32_t& faces) {
  faces = 0;
  AreaFields u, o;
  Records().getArea(bottom, u);
  Records().getArea(top, o);
  auto edge = [&](int32_t from, int32_t to) {
    const int32_t pts[2] = {from, to};
    return PUTFIGPKT(1, pen, lineType, pts, 2);
  };
  int32_t firstEnd = 0, previousStart = 0;
  int32_t cu = u.outline, co = o.outline, fu = 0, fo = 0;
  bool first = true;
  while (LISNEXT(cu, fu) != 0) {
    if (LISNEXT(co, fo) == 0) break;
    int32_t sub = 0, pn = 0, lt = 0, pu[5] = {}, po[5] = {};
    const int32_t nu = Records().getFig(fu, sub, pn, lt, pu, 5);
    const int32_t no = Records().getFig(fo, sub, pn, lt, po, 5);
    if (nu < 1 || no < 1) continue;
    REFOBJ(fu);
    int32_t endEdge = 0;
    if (first) {
      endEdge = edge(po[no - 1], pu[nu - 1]);
      firstEnd = endEdge;
    } else {
      endEdge = previousStart;
      REFOBJ(endEdge);
    }
    REFOBJ(fo);
    int32_t startEdge = 0;
    if (cu < 1 && closed != 0) {
      startEdge = firstEnd;
      REFOBJ(startEdge);
    } else {
      startEdge = edge(po[0], pu[0]);
    }
    previousStart = startEdge;
    first = false;
    const int32_t figs[4] = {fu, endEdge, fo, startEdge};
    int32_t count = 0, face = 0, error = 0;
    FLFGLIS(u.type, figs, 4, count, face, error);
    if (face > 0) faces = LISPUSH(faces, face);
  }
  REVLIS(faces);
}

void W10MAU(const int32_t& record) {
  const BodyFields f = Get(K::Wand3, record);
  W10Line("W10MAU: %d", record);
  W10Line("IEB,MAT,IFGLIS,IFLLIS: %d %d %d %d", f.layer, f.material, f.figures, f.faces);
  if (f.layer < 0) return;
  int32_t cursor = f.figures, fig = 0;
  while (LISNEXT(cursor, fig) != 0) DUMPOBJ(fig);
  cursor = f.faces;
  int32_t face = 0;
  while (LISNEXT(cursor, face) != 0) {
    AreaFields a;
    Records().getArea(face, a);
    W10Line("FLAECHE: %d", face);
    W10Line("IFGLIS1: %d", a.outline);
    int32_t c2 = a.outline, g = 0;
    while (LISNEXT(c2, g) != 0) W10Line("INDFIG: %d", g);
  }
}

KindRoutines BodyModuleRoutines(ElementKind kind) {
  KindRoutines r;
#define TIRK_BODY_TABLE(NAME) \
  r.sich = SICH##NAME;        \
  r.les = LES##NAME;          \
  r.kop = KOP##NAME;          \
  r.traf = TRAF##NAME;        \
  r.ers = ERS##NAME;          \
  r.testErs = TESTERS##NAME;  \
  r.ers2 = ERS2##NAME;        \
  r.subObjLis = SUBLIS##NAME; \
  r.refPkt = REFPKT##NAME;    \
  r.einAus = EINAUS##NAME;    \
  r.findFl = FINDFL##NAME;    \
  r.wahlTst = WAHLTST##NAME;  \
  r.flLisOp = FLLISOP##NAME;
  switch (kind) {
    case K::Voll:
      TIRK_BODY_TABLE(VOLL) r.dupRec = DUPVOLL;
      break;
    case K::Dach:
      TIRK_BODY_TABLE(DACH) r.dupRec = DUPDACH;
      break;
    case K::Wand3:
      TIRK_BODY_TABLE(WAND3)
      r.neuNr = NEUNRWAND3;  // its duplicate is the model layer's
      break;
    case K::Leer:
      TIRK_BODY_TABLE(LEER) r.dupRec = DUPLEER;
      break;
    case K::EFl:
      TIRK_BODY_TABLE(EFL) r.dupRec = DUPEFL;
      break;
    case K::Netz:
      TIRK_BODY_TABLE(NETZ) r.dupRec = DUPNETZ;
      break;
    default:
      break;
  }
#undef TIRK_BODY_TABLE
  return r;
}
