#include "model/ProfilEdit.h"

#include "kernel/KernelServices.h"
#include "kernel/arc_drawing.h"
#include "kernel/element_records.h"
#include "kernel/list_walkers.h"
#include "kernel/points.h"
#include "kernel/element_list.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/profile_file.h"
#include "kernel/undo_journal.h"
#include "model/AoProfil.h"
#include "model/ProfilModule.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

#include <vector>

namespace {

constexpr int32_t kSelectionSlot = 4;

std::vector<int32_t> Profiles(int32_t selection) {
  std::vector<int32_t> out;
  for (int32_t cursor = selection, obj = 0; LISNEXT(cursor, obj) != 0;) {
    if (obj <= 0) continue;
    const ObjEntry e = ReadObj(obj);
    if (e.cls == Ao::Profil::kObjClass && e.type == Ao::Profil::kTypeCode && e.act > 0) out.push_back(obj);
  }
  return out;
}

// Takes the selection out of its marker slot; false (and the list freed)
// when it holds no profile.
bool TakeSelection(int32_t& selection, std::vector<int32_t>& profiles) {
  int32_t slotList = 0;
  NIMMMARKLIS(slotList, kSelectionSlot);
  if (slotList > 0 && slotList != selection) DELLIS(slotList);
  profiles = Profiles(selection);
  if (selection > 0) DELLIS(selection);
  selection = 0;
  return !profiles.empty();
}

// The old objects out of the drawing, the new ones in; one undo step.
void Replace(const std::vector<int32_t>& old, int32_t made) {
  int32_t oldList = 0;
  for (auto it = old.rbegin(); it != old.rend(); ++it) oldList = LISPUSH(oldList, *it);
  UNDOANF();
  UNDOPUSH(kUndoReplaced, made, oldList);
  UNDOENDE();
}

}  // namespace

void PROFNEUWAHL(int32_t& selection) {
  std::vector<int32_t> profiles;
  if (!TakeSelection(selection, profiles)) return;
  int32_t error = 0;
  PROFLESEN(error);
  if (error != 0) {
    Services().MELDUNG(error < 10000 ? error + 10000 : error);
    return;
  }
  int32_t made = 0;
  for (const int32_t obj : profiles) {
    const ObjEntry e = ReadObj(obj);
    PROFLESEN(error);
    int32_t zero = 0;
    PKTSETTAG(zero, zero);
    int32_t record = 0;
    PROFNEUDEF(e.rec, record);
    Services().ZEIGELEM(obj, 0);
    AUSOBJ(obj);
    if (record <= 0) continue;
    int32_t fresh = 0;
    NEWOBJ(fresh, Ao::Profil::kObjClass, Ao::Profil::kTypeCode, 1, record);
    ADDOBJ(fresh);
    Services().ZEIGELEM(fresh, 1);
    made = LISPUSH(made, fresh);
  }
  REVLIS(made);
  Replace(profiles, made);
}

void PROFLOESEN(int32_t& selection) {
  std::vector<int32_t> profiles;
  if (!TakeSelection(selection, profiles)) return;
  int32_t zero = 0;
  PKTSETTAG(zero, zero);
  int32_t made = 0;
  for (const int32_t obj : profiles) {
    const ObjEntry e = ReadObj(obj);
    int32_t parts = 0;
    PROFLOES(e.rec, parts);
    Services().ZEIGELEM(obj, 0);
    AUSOBJ(obj);
    for (int32_t cursor = parts, part = 0; LISNEXT(cursor, part) != 0;) {
      ADDOBJ(part);
      Services().ZEIGELEM(part, 1);
      made = LISPUSH(made, part);
    }
    DELLIS(parts);
  }
  REVLIS(made);
  Replace(profiles, made);
}

std::vector<int32_t> PathVertices(int32_t path) {
  std::vector<int32_t> vertices;
  int32_t last = 0;
  for (int32_t cursor = path, figure = 0; LISNEXT(cursor, figure) != 0;) {
    int32_t sub = 0, pen = 0, lineType = 0, pts[5] = {};
    const int32_t n = Records().getFig(figure, sub, pen, lineType, pts, 5);
    if (n < 1) continue;
    vertices.push_back(pts[0]);
    last = pts[n - 1];
  }
  if (last > 0) vertices.push_back(last);
  return vertices;
}

namespace {

void MarkPoint(int32_t point, int32_t kind) {
  double x = 0, y = 0, z = 0;
  PKTGET(point, x, y, z);
  MARKPKT(x, y, z, kind);
}

constexpr int32_t kMarkRemoved = 3;

}  // namespace

void PROFPDELZURUECK(int32_t& profile, int32_t& points, int32_t& count) {
  if (count > 0 && points > 0) {
    int32_t p = 0;
    points = LISPOP(points, p);
    MarkPoint(p, kMarkRemoved);
    --count;
  }
  if (count <= 0) {
    count = 0;
    profile = 0;
  }
}

void PROFPDELRESET(int32_t& points) {
  while (points > 0) {
    int32_t p = 0;
    points = LISPOP(points, p);
    MarkPoint(p, kMarkRemoved);
  }
}

void PROFPDELENDE(int32_t& profile, int32_t& points, int32_t& count) {
  if (profile > 0 && points > 0) {
    const ObjEntry e = ReadObj(profile);
    int32_t layer = 0, material = 0, path = 0, rings = 0, bodies = 0, section = 0, shape = 0, number = 0,
            type = 0, name = 0;
    GETPROFIL(e.rec, layer, material, path, rings, bodies, section, shape, number, type, name);
    std::vector<int32_t> kept;
    for (const int32_t v : PathVertices(path))
      if (FINDLIS(points, v) == 0) kept.push_back(v);
    int32_t sub = 0, pen = 1, lineType = 1, pts[5] = {};
    int32_t first = 0, cursor = path;
    if (LISNEXT(cursor, first) != 0) Records().getFig(first, sub, pen, lineType, pts, 5);
    int32_t made = 0;
    if (kept.size() >= 2) {
      int32_t newPath = 0;
      for (size_t i = kept.size() - 1; i > 0; --i) {
        PKTREF(kept[i - 1]);
        PKTREF(kept[i]);
        const int32_t ends[2] = {kept[i - 1], kept[i]};
        newPath = LISPUSH(newPath, Records().putLine(pen, lineType, ends));
      }
      int32_t record = 0;
      PROFUPD(e.rec, newPath, record);
      if (record > 0) {
        int32_t fresh = 0;
        NEWOBJ(fresh, Ao::Profil::kObjClass, Ao::Profil::kTypeCode, 1, record);
        made = LISPUSH(made, fresh);
      }
    }
    Services().ZEIGELEM(profile, 0);
    AUSOBJ(profile);
    for (int32_t c = made, obj = 0; LISNEXT(c, obj) != 0;) {
      ADDOBJ(obj);
      Services().ZEIGELEM(obj, 1);
    }
    Replace({profile}, made);
  }
  PROFPDELRESET(points);
  profile = 0;
  count = 0;
}

