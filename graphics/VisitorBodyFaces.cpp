#include "graphics/VisitorBodyFaces.h"

#include "kernel/attributes.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoProfil.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "store/MemMem.h"

int32_t VisitorBodyFaces::Own(const Ao::OTyp& object) { return object.ref ? object.ref->objectNumber : 0; }

void VisitorBodyFaces::VisitVoll(Ao::Voll& o) { Faces(o, &o.faceList, 1, o.attachedList); }
void VisitorBodyFaces::VisitDach(Ao::Dach& o) { Faces(o, &o.faceList, 1, o.attachedList); }
void VisitorBodyFaces::VisitWand3(Ao::Wand3& o) { Faces(o, &o.faceList, 1, o.attachedList); }
void VisitorBodyFaces::VisitEFl(Ao::EFl& o) { Faces(o, &o.faceList, 1, o.attachedList); }
void VisitorBodyFaces::VisitNetz(Ao::Netz& o) { Faces(o, &o.faceList, 1, o.attachedList); }
void VisitorBodyFaces::VisitWand(Ao::Wand& o) { Faces(o, o.faces, Ao::Wand::kLists, o.attachedList); }

void VisitorBodyFaces::VisitMZug(Ao::OTyp& o) { VisitList(static_cast<Ao::MZug&>(o).wallList, Own(o)); }

void VisitorBodyFaces::VisitProfileMembers(const Ao::Profil& o) {
  for (int32_t cursor = o.bodyLists, bodies = 0; LISNEXT(cursor, bodies) != 0;) VisitList(bodies, Own(o));
}

void VisitorBodyFaces::VisitBlockMembers(const Ao::OTyp& o) {
  if (const int32_t own = Own(o); own != 0) VisitList(GETATT(own, 17), own);
}
