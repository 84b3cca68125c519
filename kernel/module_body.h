#pragma once

#include <cstdint>

#include "kernel/dispatch.h"
#include "kernel/element_records.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

// The body modules: solid (2/1, record 23), roof (2/2, 29), Ao::Wand3 (2/3,
// 30), void (2/4, 28), Ao::EFl (2/7, 32) and mesh (2/19, 48). One record
// layout and one set of routines; the kinds differ in the details their
// routines name. Every argument by reference.

#define TIRK_BODY_ROUTINES(K)                                       \
  int32_t SICH##K(int32_t& obj, int32_t& record, int32_t& file);    \
  void LES##K(int32_t& file, int32_t& obj);                         \
  int32_t KOP##K(int32_t& obj, int32_t& record, int32_t& typeCode); \
  void TRAF##K(int32_t& record);                                    \
  void ERS##K(int32_t& obj, int32_t& record);                       \
  int32_t TESTERS##K(int32_t& record);                              \
  void ERS2##K(int32_t& obj, int32_t& record);                      \
  void SUBLIS##K(int32_t& record, int32_t& list);                   \
  void REFPKT##K(int32_t& record, int32_t& mode);                   \
  void EINAUS##K(int32_t& record, int32_t& change);                 \
  int32_t FINDFL##K(int32_t& record, int32_t& probe);               \
  void WAHLTST##K(int32_t& record, int32_t& probes);                \
  void FLLISOP##K(int32_t& record);

TIRK_BODY_ROUTINES(VOLL)
TIRK_BODY_ROUTINES(DACH)
TIRK_BODY_ROUTINES(WAND3)
TIRK_BODY_ROUTINES(LEER)
TIRK_BODY_ROUTINES(EFL)
TIRK_BODY_ROUTINES(NETZ)
#undef TIRK_BODY_ROUTINES

// Duplicates: same layer and material, empty lists, a fresh number (the
// Ao::Wand3's is the model layer's).
void DUPVOLL(int32_t& record);
void DUPDACH(int32_t& record);
void DUPLEER(int32_t& record);
void DUPEFL(int32_t& record);
void DUPNETZ(int32_t& record);
// The same for the record of any body kind.
void DuplicateBodyRecord(ElementKind kind, int32_t& record);

// Renumbers the figures of an Ao::Wand3's faces and its figure list after undo.
void NEUNRWAND3(int32_t& record);

// Gives an Ao::Wand3 its own duplicates of figures used more than twice
// (one undo step 1920 with the pairs (duplicate, old figure)).
void WAND3FIGTEIL(int32_t& record);
// Tags each figure of the list used more than twice, and not tagged yet,
// with a duplicate of its own; true when any got one.
bool TagFiguresToSplit(int32_t figures);
// The figure list rebuilt in its order with each tagged figure replaced by
// its duplicate (the faces hold their own references to it), the pair
// (figure, duplicate) pushed onto pairs for undo; the old list is used up.
// With once, a figure's tag is cleared when it is replaced, so that a figure
// met again in a later list stays as it is.
int32_t TakeSplitFigures(int32_t figures, int32_t& pairs, bool once);

// Creators of the input back-ends: a solid (layer from integer parameter 7,
// the solid material parameter's material) and a roof (material from
// integer parameter 16; its faces made into the roof body first, and every
// face of type 3 when real parameter 441 is below 0.01) from an area list,
// with their objects; a void's record for an owner.
void VOLLNEU(const int32_t& areas, int32_t& obj);
void DACHOBJNEU(const int32_t& areas, int32_t& obj);
void LEERNEU(const int32_t& areas, const int32_t& owner, int32_t& record);
// The side faces between a bottom and a top face of the same number of
// figures (closed: the last side closes on the first), each built from the
// bottom figure, two edge lines and the top figure.
void SEITENFL(const int32_t& bottom, const int32_t& top, const int32_t& closed, const int32_t& pen,
              const int32_t& lineType, int32_t& faces);
// The outline figures of an area list, each once (FLCHFIGLIS).
int32_t FLCHFIGLIS(const int32_t& areas);

// Debug dump of an Ao::Wand3 on the kernel's debug file.
void W10MAU(const int32_t& record);

// The steps the bodies' and the walls' routines share over a list of
// sub-objects (a body's blocks and voids, a wall's openings): the active
// ones pushed onto list (SUBLIS); REFPKT handed on to the active voids
// among them (mode 1 gives each its reference point, any other takes it).
void PushActiveSubObjects(int32_t subObjects, int32_t& list);
void VoidReferencePoints(int32_t subObjects, int32_t mode);
// The activity change handed on to every area of a face list (EINAUS of a
// body's faces and of each of a wall's face lists).
void ChangeFaceListActivity(int32_t faces, int32_t change);
// A new point an eighth of the way from lo to hi, where REFPKT places an
// element's reference point in the box of its figures.
int32_t NewReferencePoint(const double lo[3], const double hi[3]);
// Every point of the figures of a list, figure by figure, handed to point
// as its world coordinates (const double*): the walk over which REFPKT
// finds an element's box.
template <class PointFn>
void ForEachFigurePoint(int32_t figures, PointFn&& point) {
  int32_t cursor = figures, fig = 0;
  while (LISNEXT(cursor, fig) != 0) {
    int32_t sub = 0, pen = 0, lt = 0, pts[5] = {};
    const int32_t n = fig >= 1 ? Records().getFig(fig, sub, pen, lt, pts, 5) : 0;
    for (int32_t i = 0; i < n; ++i) {
      double p[3];
      PKTGET(pts[i], p[0], p[1], p[2]);
      point(static_cast<const double*>(p));
    }
  }
}

// The routines of a body kind as the dispatchers take them (the kinds'
// table decides which of them a dispatcher calls).
KindRoutines BodyModuleRoutines(ElementKind kind);
