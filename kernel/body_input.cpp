// The back-ends of the solid, void and roof inputs: outlines closed into
// areas, areas copied upwards, bodies made of their faces.
#include "kernel/body_input.h"

#include <algorithm>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/face_work.h"
#include "kernel/list_walkers.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/marker_points.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/roof_body.h"
#include "kernel/area_outline.h"
#include "kernel/startup.h"
#include "kernel/undo_journal.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

using namespace facework;

namespace {

// At most this many entered figures make an outline; one more slot is kept
// for the closing line.
constexpr int32_t kMaxEntered = 397;
constexpr int32_t kUndoNew = 1000;

void Draw(int32_t obj, int32_t mode) {
  if (obj > 0) Services().ZEIGELEM(obj, mode);
}

// A new element shown, appended to the drawing and recorded for undo.
void Publish(int32_t obj) {
  Draw(obj, 1);
  ADDOBJ(obj);
  UNDOPUSH(kUndoNew, LISPUSH(0, obj), 0);
}

// Pops the newest area, and the one below it.
void PopTwo(int32_t& faces, int32_t& top, int32_t& base) {
  top = base = 0;
  if (faces > 0) faces = LISPOP(faces, top);
  if (faces > 0) faces = LISPOP(faces, base);
  DELLIS(faces);
  faces = 0;
}

}  // namespace

void FIGFLAECHE(int32_t* figures, int32_t& count, int32_t& area, int32_t& error) {
  area = 0;
  error = 0;
  const int32_t n = count;
  if (n <= 0) return;
  const Fig first = ReadFig(figures[0]);
  int32_t mode = 2;
  int32_t total = n;
  if (first.sub != 2) {
    mode = 1;
    const Fig last = ReadFig(figures[n - 1]);
    const int32_t s = first.First(), e = last.Last();
    if (PKTGLEICH(e, s) == 0) {
      figures[n] = NewLine(Services().IGTPAR(8), Services().IGTPAR(9), e, s);
      total = n + 1;
    } else if (e != s) {
      // One point at the seam.
      MovePointRef(e, s);
      SetEnds(figures[n - 1], last, last.First(), s);
    }
  }
  FLFGLIS(mode, figures, total, count, area, error);
}

namespace {

// A copy of the area dz higher as an area of the type: each figure copied
// on new points, consecutive copies sharing their common corner and the
// last one closing on the first copy's start.
void LiftedCopy(double dz, int32_t areaType, int32_t area, int32_t& copy, int32_t& error) {
  copy = 0;
  error = 1;
  const std::vector<int32_t> figures = Outline(ReadArea(area).outline);
  if (figures.empty() || static_cast<int32_t>(figures.size()) > kMaxOutline) return;
  const auto lifted = [dz](int32_t point) {
    double x = 0, y = 0, z = 0;
    GETPKT(point, x, y, z);
    int32_t n = 0;
    NEWPKT(x, y, z + dz, n);
    return n;
  };
  const int32_t start = lifted(ReadFig(figures.front()).First());
  int32_t previous = start;
  std::vector<int32_t> copies;
  for (size_t k = 0; k < figures.size(); ++k) {
    const Fig f = ReadFig(figures[k]);
    int32_t pts[4] = {0, 0, 0, 0};
    if (f.count == 1) {
      pts[0] = previous;
      PKTREF(previous);
    } else {
      pts[0] = previous;
      PKTREF(previous);
      for (int32_t i = 1; i + 1 < f.count; ++i) pts[i] = lifted(f.p[i]);
      if (k + 1 == figures.size()) {
        pts[f.count - 1] = start;
        PKTREF(start);
      } else {
        pts[f.count - 1] = lifted(f.Last());
      }
      previous = pts[f.count - 1];
    }
    copies.push_back(Records().putFig(f.sub, f.pen, f.lineType, pts, std::max(f.count, 1)));
  }
  // The copy of the start holds no reference of its own beyond its figures'.
  PKTLOES(start);
  int32_t count = 0;
  FLFGLIS(areaType, copies.data(), static_cast<int32_t>(copies.size()), count, copy, error);
}

}  // namespace

void FLVERSETZ(const int32_t& topParam, const int32_t& bottomParam, const int32_t& area, int32_t& copy,
               int32_t& error) {
  LiftedCopy(Services().GETPAR(topParam) - Services().GETPAR(bottomParam), 1, area, copy, error);
}

void FLEXTRUD(const int32_t& area, const double& height, const int32_t& type, const int32_t& layer,
              const int32_t& material, int32_t& obj, int32_t& error) {
  obj = 0;
  error = 1;
  if (area <= 0 || (type != 3 && type != 4)) return;
  int32_t top = 0, copyError = 0;
  LiftedCopy(height, ReadArea(area).type, area, top, copyError);
  if (top <= 0) return;
  // Side faces between the two (turned upwards first), the bottom's order
  // reversed; the faces come bottom, top, then the sides in order.
  int32_t base = area, faces = 0;
  VOLLFLAECHEN(base, top, 1, faces);
  if (faces <= 0) return;
  REVLIS(faces);
  BodyFields f;
  f.layer = layer;
  f.material = type == 3 ? material : 0;
  f.figures = FLCHFIGLIS(faces);
  f.faces = faces;
  const int32_t record = Records().putBody(type == 3 ? ElementKind::Wand3 : ElementKind::Leer, f);
  if (record <= 0) return;
  NEWOBJ(obj, 2, type, 1, record);
  error = obj > 0 ? 0 : 1;
}

void FLSCHLIESS(int32_t& figures, int32_t& faces) {
  Services().ZEIGMARKPKT(kEveryMarkerSlot);
  if (figures > 0) {
    std::vector<int32_t> entered;
    while (figures > 0) {
      int32_t fig = 0;
      figures = LISPOP(figures, fig);
      Draw(fig, 0);
      entered.push_back(fig);
    }
    std::reverse(entered.begin(), entered.end());
    if (static_cast<int32_t>(entered.size()) > kMaxEntered) {
      for (size_t k = kMaxEntered; k < entered.size(); ++k) DELOBJ(entered[k]);
      entered.resize(kMaxEntered);
    }
    int32_t count = static_cast<int32_t>(entered.size()), area = 0, error = 0;
    entered.push_back(0);
    FIGFLAECHE(entered.data(), count, area, error);
    if (area > 0) {
      Draw(area, 1);
      faces = LISPUSH(faces, area);
    }
  } else if (faces > 0) {
    int32_t copy = 0, error = 0;
    FLVERSETZ(13, 12, LISVAL(faces), copy, error);
    if (copy > 0) faces = LISPUSH(faces, copy);
  }
  InputPending() = 0;
  figures = 0;
  InputFaces() = faces;
  Services().ZEIGMARKPKT(kEveryMarkerSlot);
}

void FLLETZTLOES(int32_t& faces) {
  if (faces <= 0) return;
  int32_t area = 0;
  faces = LISPOP(faces, area);
  Draw(area, 0);
  Records().delArea(area);
  InputFaces() = faces;
}

namespace {

// Pops the top and the base area and builds the body's faces between them
// (in list order); a base that cannot be joined goes, and so does a top
// without a base. The input's words are cleared.
int32_t JoinTopAndBase(int32_t& faces, int32_t mode, int32_t& base, int32_t& top) {
  PopTwo(faces, top, base);
  InputPending() = 0;
  InputFaces() = 0;
  Draw(top, 0);
  if (base <= 0) {
    if (top > 0) Records().delArea(top);
    return 0;
  }
  Draw(base, 0);
  int32_t body = 0;
  VOLLFLAECHEN(base, top, mode, body);
  if (body <= 0) {
    if (mode == 1) Services().MELDUNG(7);
    Records().delArea(base);
    return 0;
  }
  REVLIS(body);
  return body;
}

}  // namespace

void VOLL2FL(int32_t& faces) {
  int32_t top = 0, base = 0;
  const int32_t body = JoinTopAndBase(faces, 1, base, top);
  if (body > 0) {
    FLATTSETZ(body);
    int32_t obj = 0;
    VOLLNEU(body, obj);
    Publish(obj);
  }
  Services().ZEIGMARKPKT(kEveryMarkerSlot);
}

void LEER2FL(int32_t& faces, const int32_t& host) {
  int32_t top = 0, base = 0;
  const int32_t body = JoinTopAndBase(faces, 4, base, top);
  if (body <= 0) return;
  // A void drawn in an elevation runs through the host from face to face.
  const int32_t kind = CALLG.view.kind;
  if (host > 0 && kind != 0 && kind != 5 && CALLG.view.projection != 2) {
    int32_t status = 0;
    LEERPROJ(base, top, host, status);
  }
  FLATTSETZ(body);
  int32_t record = 0;
  LEERNEU(body, host, record);
  if (record <= 0) return;
  int32_t obj = 0;
  NEWOBJ(obj, 2, 4, 1, record);
  if (host > 0) {
    const int32_t voids = GETATT(host, att::kDependents);
    PUTATT(host, att::kDependents, LISPUSH(voids > 0 ? voids : 0, obj));
    // The void's faces take their types from the host's (FLATTLIS).
    Records().voidFaceClass(GETATT(obj, 12), host);
  }
  Publish(obj);
}

void VOLLUMKEHR(const int32_t& obj) {
  for (int32_t cursor = GETATT(obj, 12), face = 0; LISNEXT(cursor, face) != 0;)
    if (face > 0) REVFLA(face, 0);
}

void VOLLERZEUG(const int32_t& host, int32_t& faces, int32_t& obj) {
  obj = 0;
  if (faces <= 0) return;
  if (LENLIS(faces) == 1) {
    BodyFields f;
    f.layer = Services().IGTPAR(7);
    f.material = Services().IGTPAR(16);
    f.figures = FLCHFIGLIS(faces);
    f.faces = faces;
    NEWOBJ(obj, 2, 7, 1, Records().putBody(ElementKind::EFl, f));
  } else {
    FLATTSETZ(faces);
    if (host > 0) {
      int32_t record = 0;
      LEERNEU(faces, host, record);
      if (record > 0) NEWOBJ(obj, 2, 4, 1, record);
    } else {
      VOLLNEU(faces, obj);
    }
    if (obj > 0 && Services().VOLFLLIS(GETATT(obj, 12)) < 0) VOLLUMKEHR(obj);
    if (obj > 0 && host > 0) {
      PUTATT(obj, att::kOwner, host);
      const int32_t voids = GETATT(host, att::kDependents);
      PUTATT(host, att::kDependents, LISPUSH(voids > 0 ? voids : 0, obj));
    }
  }
  if (obj > 0) Publish(obj);
  InputPending() = 0;
  InputFaces() = 0;
  faces = 0;
}

void DELRECLIS(int32_t& list, const int32_t& erase) {
  int32_t obj = 0;
  while (list > 0) {
    list = LISPOP(list, obj);
    if (obj <= 0) continue;
    if (erase == 1) Draw(obj, 0);
    DELRECOBJ(obj);
  }
}

void DELFLLIS(int32_t& list, const int32_t& erase) {
  int32_t area = 0;
  while (list > 0) {
    list = LISPOP(list, area);
    if (area <= 0) continue;
    if (erase == 1) Draw(area, 0);
    Records().delArea(area);
  }
}

namespace {

constexpr int32_t kHostSlot = 4;

}  // namespace

void WIRTWAHL(const double& x, const double& y, int32_t& host) {
  host = 0;
  int32_t found = -1;
  LEERWAHL(x, y, found);
  if (found <= 0) return;
  host = found;
  CALLG.markerLists[kHostSlot] = LISPUSH(0, host);
  Services().ZEIGMARKLIS(kHostSlot, 1);
}

void WIRTFREI(int32_t& host) {
  if (CALLG.markerLists[kHostSlot] > 0) {
    Services().ZEIGMARKLIS(kHostSlot, 0);
    DELLIS(CALLG.markerLists[kHostSlot]);
  }
  CALLG.markerLists[kHostSlot] = 0;
  if (host > 0) Draw(host, 1);
  host = 0;
}
