#include "commands/render/FaceSelection.h"

#include "commands/FaceSnapServices.h"
#include "commands/KernelSnapServices.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/face_pick.h"
#include "kernel/list_walkers.h"
#include "kernel/marker_lists.h"
#include "kernel/marker_points.h"
#include "kernel/material_record.h"
#include "kernel/object_table.h"
#include "kernel/pick_context.h"
#include "model/AoFlaeche.h"
#include "model/MatTable.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kCandidateSlot = 4;
constexpr int32_t kFaceListCount = 9;
constexpr int32_t kColourFilter = 46;
constexpr int32_t kProfileType = 20;
constexpr int32_t kAttrFaces = 12;
constexpr int32_t kAttrPartLists = 21;
constexpr int32_t kAttrMaterial = 20;
constexpr int32_t kNothingThere = 11;

int32_t AddMode() { return Services().IGTPAR(166); }
int32_t DefinitionKind() { return Services().IGTPAR(108); }
// 1 single faces, 2 whole elements.
int32_t FacesOrElements() { return Services().IGTPAR(107); }
int32_t DisplayMode() { return Services().IGTPAR(157); }

void Highlight(int32_t face, int32_t flag) {
  if (face > 0) ZEIGMARKELEM(face, kCandidateSlot, flag);
}

// The selection in slot 3, drawn highlighted.
void Keep(int32_t list) {
  PUTMARKLIS(list, kFaceSelectionSlot);
  ZEIGMARKLIS(kFaceSelectionSlot, 1);
}

// Whether the face stands in the selection (the second of a pair).
bool Selected(int32_t list, int32_t face) {
  for (int32_t cursor = list, element = 0, f = 0; LISNEXT(cursor, element) != 0 && LISNEXT(cursor, f) != 0;)
    if (f == face) return true;
  return false;
}

// The pairs of the face taken out, the others kept in their order.
void RemovePairs(int32_t& list, int32_t face) {
  int32_t kept = 0;
  for (int32_t cursor = list, e = 0, f = 0; LISNEXT(cursor, e) != 0 && LISNEXT(cursor, f) != 0;)
    if (f != face) {
      kept = LISPUSH(kept, e);
      kept = LISPUSH(kept, f);
    }
  DELLIS(list);
  // Pushed in reading order above: turned back into it.
  int32_t ordered = 0;
  for (int32_t cursor = kept, f = 0, e = 0; LISNEXT(cursor, f) != 0 && LISNEXT(cursor, e) != 0;) {
    ordered = LISPUSH(ordered, f);
    ordered = LISPUSH(ordered, e);
  }
  DELLIS(kept);
  list = ordered;
}

// The part of a profile whose face list holds the face; the element itself otherwise.
int32_t OwnerOfFace(int32_t element, int32_t face) {
  if (GETTYP(element) != kProfileType) return element;
  for (int32_t lists = GETATT(element, kAttrPartLists), parts = 0; LISNEXT(lists, parts) != 0;)
    for (int32_t cursor = parts, part = 0; LISNEXT(cursor, part) != 0;)
      if (FINDLIS(GETATT(part, kAttrFaces), face) != 0) return part;
  return 0;
}

// All faces of the face's material (the picked face's attribute 20).
void SameMaterial(int32_t& list, int32_t face) {
  ZEIGMARKLIS(kFaceSelectionSlot, 0);
  KernelCollectFaces(list, face);
  Keep(list);
}

}  // namespace

void FLPAARLIS(const int32_t& element, int32_t& list) {
  int32_t lists[kFaceListCount] = {};
  int32_t last = 0;
  GETFLLIS(element, lists, kFaceListCount, last);
  for (int32_t i = 0; i < last; ++i)
    for (int32_t cursor = lists[i], face = 0; LISNEXT(cursor, face) != 0;) {
      list = LISPUSH(list, face);
      list = LISPUSH(list, element);
    }
}

void FCOLUMSCHALT(int32_t& list, const int32_t& element, const int32_t& face, int32_t& status) {
  status = 1;
  const bool selected = list > 0 && Selected(list, face);
  if (AddMode() == 1) {
    if (selected) return;
    list = LISPUSH(list, face);
    list = LISPUSH(list, element);
    PUTMARKLIS(list, kFaceSelectionSlot);
    ZEIGMARKELEM(face, kFaceSelectionSlot, 1);
    status = 0;
    return;
  }
  if (!selected) return;
  ZEIGMARKELEM(face, kFaceSelectionSlot, 0);
  RemovePairs(list, face);
  PUTMARKLIS(list, kFaceSelectionSlot);
  status = 0;
}

void FCOLMISCH(int32_t& list, int32_t& pairs) {
  if (AddMode() == 1 && list <= 0) {
    list = pairs;
    pairs = 0;
    Keep(list);
    return;
  }
  ZEIGMARKLIS(kFaceSelectionSlot, 0);
  FCOLLISTE(list, pairs);
  Keep(list);
}

void FCOLZEIG(const int32_t& face, const int32_t& second, const int32_t& mode) {
  Highlight(face, mode == 1 ? 1 : 0);
  Highlight(second, mode == 1 ? 1 : 0);
  if (mode == 0) ZEIGMARKLIS(999, 1);
}

void FCOLPICK(int32_t& list, const double& x, const double& y, int32_t& element, int32_t& face, int32_t& second) {
  double px = x, py = y;
  KernelPickFaceEdge(0, px, py, element, face, second);
  if (DefinitionKind() == 4 && face > 0 && second > 0 &&
      VERGLFLMAT(GETATT(face, kAttrMaterial), GETATT(second, kAttrMaterial)) != 0)
    second = 0;
  if (face > 0) {
    if (second == 0) {
      int32_t status = 0;
      if (DefinitionKind() == 4)
        SameMaterial(list, face);
      else
        FCOLUMSCHALT(list, element, face, status);
      face = 0;
    } else {
      Highlight(face, 1);
    }
  }
  Highlight(second, 1);
}

void FCOLPKTUMSCHALT(int32_t& list, const double& x, const double& y, int32_t& element, int32_t& face,
                     int32_t& second) {
  FCOLZEIG(face, second, 0);
  int32_t chosen = 0;
  KernelPickFaceOfTwo(x, y, face, second, chosen);
  if (chosen > 0) {
    int32_t status = 0;
    if (DefinitionKind() == 4)
      SameMaterial(list, chosen);
    else
      FCOLUMSCHALT(list, element, chosen, status);
  }
  face = second = 0;
}

void FCOLELEMFL(int32_t& list, const int32_t& element) {
  if (GETTYP(element) != kProfileType) {
    FLPAARLIS(element, list);
    return;
  }
  for (int32_t lists = GETATT(element, kAttrPartLists), parts = 0; LISNEXT(lists, parts) != 0;)
    for (int32_t cursor = parts, part = 0; LISNEXT(cursor, part) != 0;) FLPAARLIS(part, list);
}

void FCOLPKTELEM(int32_t& list, const double& x, const double& y) {
  const int32_t previous = KernelSnapFilter();
  SetKernelSnapFilter(kColourFilter);
  double sx = 0, sy = 0, sz = 0;
  int32_t element = 0;
  KernelSnapAt(x, y, sx, sy, sz, element);
  SetKernelSnapFilter(previous);
  if (element <= 0) return;
  int32_t pairs = 0;
  FCOLELEMFL(pairs, element);
  FCOLMISCH(list, pairs);
}

void FCOLFENSTEND(int32_t& list, const int32_t& mode, const double& x1, const double& y1, const double& x2,
                  const double& y2) {
  if (FacesOrElements() == 1) {
    ZEIGMARKLIS(kFaceSelectionSlot, 0);
    KernelSelectFacesInWindow(mode, list, x1, y1, x2, y2);
    Keep(list);
    return;
  }
  int32_t found = 0;
  WAHLFENSTER(kColourFilter, mode, 0, x1, y1, x2, y2, found);
  int32_t pairs = 0;
  for (int32_t cursor = found, element = 0; LISNEXT(cursor, element) != 0;)
    if (element > 0 && ReadObj(element).cls == 2) FCOLELEMFL(pairs, element);
  DELLIS(found);
  FCOLMISCH(list, pairs);
}

void ELEMPICK(const int32_t& flag, const double& x, const double& y, int32_t& element, int32_t& face,
              int32_t& message) {
  element = face = 0;
  message = 0;
  int32_t obj = 0, hit = 0, status = 0;
  PICKZUSTAND = KernelPickState{};
  PICK3D(flag, x, y, obj, hit, status);
  if (obj > 0 && PICKZUSTAND.face > 0) {
    element = PICKZUSTAND.element > 0 ? PICKZUSTAND.element : obj;
    face = PICKZUSTAND.face;
    return;
  }
  message = kNothingThere;
}

void FCOLPKTFLAECHE(int32_t& list, const double& x, const double& y) {
  int32_t element = 0, face = 0, message = 0;
  ELEMPICK(0, x, y, element, face, message);
  if (face <= 0) {
    Services().MELDUNG(message);
    return;
  }
  if (DefinitionKind() == 4) {
    SameMaterial(list, face);
  } else if (FacesOrElements() != 1) {
    int32_t pairs = 0;
    FCOLELEMFL(pairs, element);
    FCOLMISCH(list, pairs);
  } else {
    const int32_t owner = OwnerOfFace(element, face);
    int32_t status = 0;
    if (owner > 0) FCOLUMSCHALT(list, owner, face, status);
  }
}

void FCOLDLGZEIG(const double& x, const double& y, int32_t& face, int32_t& second) {
  face = second = 0;
  if (DisplayMode() == 4) {
    int32_t element = 0, message = 0;
    ELEMPICK(1, x, y, element, face, message);
  } else {
    double px = x, py = y;
    int32_t element = 0;
    KernelPickFaceEdge(1, px, py, element, face, second);
    if (face > 0 && second > 0 && VERGLFLMAT(GETATT(face, kAttrMaterial), GETATT(second, kAttrMaterial)) != 0)
      second = 0;
  }
  Highlight(face, 1);
  Highlight(second, 1);
}

void FCOLDLGPICK(const double& x, const double& y, int32_t& face, int32_t& second) {
  FCOLZEIG(face, second, 0);
  int32_t chosen = 0;
  KernelPickFaceOfTwo(x, y, face, second, chosen);
  if (chosen > 0) {
    face = chosen;
    second = 0;
  }
  Highlight(face, 1);
  Highlight(second, 1);
}

void FCOLENTFERN(int32_t& list, const int32_t& face) {
  if (list <= 0) return;
  RemovePairs(list, face);
  PUTMARKLIS(list, kFaceSelectionSlot);
}
