#include "commands/VisitorPick.h"

#include "graphics/DrawServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/face_pick.h"
#include "kernel/pick_context.h"
#include "model/AoDach.h"
#include "model/AoLeer.h"
#include "model/AoMZug.h"
#include "model/AoProfil.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand3.h"
#include "params/ParamIds.h"
#include "store/MemMem.h"

namespace {

int32_t Own(const Ao::OTyp& object) { return object.ref ? object.ref->objectNumber : 0; }

void PickFaces(const Ao::OTyp& body, const int32_t* faceLists, int32_t count, int32_t subObjects) {
  CurrentPick3D().candidate = Own(body);
  PICKZUSTAND.element = CurrentPick3D().candidate;
  FLPICK(faceLists, count, subObjects);
}

// Lets the members be picked with the hit value cleared; true when one of
// them was hit, else the hit value from before stands again.
template <class Members>
bool MemberHit(Members visitMembers) {
  PickState3D& s = CurrentPick3D();
  const int32_t saved = s.hitValue;
  s.hitValue = -1;
  visitMembers();
  if (s.hitValue != -1) return true;
  s.hitValue = saved;
  return false;
}

}  // namespace

PickState3D& CurrentPick3D() {
  static PickState3D state;
  return state;
}

void PickHit(const int32_t& hit) {
  PickState3D& s = CurrentPick3D();
  s.hitValue = hit;
  s.picked = s.candidate;
}

void VisitorPick::VisitVoll(Ao::Voll& o) { PickFaces(o, &o.faceList, 1, o.attachedList); }
void VisitorPick::VisitDach(Ao::Dach& o) { PickFaces(o, &o.faceList, 1, o.attachedList); }
void VisitorPick::VisitWand3(Ao::Wand3& o) { PickFaces(o, &o.faceList, 1, o.attachedList); }
void VisitorPick::VisitEFl(Ao::EFl& o) { PickFaces(o, &o.faceList, 1, o.attachedList); }
void VisitorPick::VisitNetz(Ao::Netz& o) { PickFaces(o, &o.areaList, 1, o.voidList); }
void VisitorPick::VisitWand(Ao::Wand& o) { PickFaces(o, o.faces, Ao::Wand::kLists, o.attachedList); }
void VisitorPick::VisitLeer(Ao::Leer& o) { PickFaces(o, &o.areaList, 1, 0); }

void VisitorPick::VisitProfil(Ao::Profil& o) {
  const int32_t own = Own(o);
  if (MemberHit([&] {
        for (int32_t cursor = o.bodyLists, bodies = 0; LISNEXT(cursor, bodies) != 0;) VisitList(bodies, own);
      }))
    CurrentPick3D().picked = own;
}

void VisitorPick::VisitVBlock(Ao::OTyp& o) {
  const int32_t own = Own(o);
  if (own == 0) return;
  if (MemberHit([&] { VisitList(GETATT(own, 17), own); }) && DrawParInt(kParWithBlock) == 1) {
    CurrentPick3D().hitValue = 0;
    CurrentPick3D().picked = own;
  }
}

void VisitorPick::VisitMZug(Ao::OTyp& o) { VisitList(static_cast<Ao::MZug&>(o).wallList, Own(o)); }

void KernelPick3D(int32_t& picked, int32_t& hitValue) {
  PickState3D& s = CurrentPick3D();
  s = PickState3D{};
  const PickHitFn previous = SetPickHit(PickHit);
  {
    VisitorPick visitor;
    visitor.View().SyncFromKernel();
    visitor.VisitList(GETOBJLIS(), 0);
  }
  SetPickHit(previous);
  picked = s.picked;
  hitValue = s.hitValue;
}

void InstallKernelPick3D() { SetPick3D(KernelPick3D); }
