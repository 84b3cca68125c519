#include "commands/VisitorPick.h"

#include "graphics/DrawServices.h"
#include "graphics/library/PlacedSymbolDraw.h"
#include "kernel/element_list.h"
#include "kernel/face_pick.h"
#include "kernel/pick_context.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoLeer.h"
#include "model/AoProfil.h"
#include "model/library/PlacedSymbolExport.h"
#include "params/ParamIds.h"

namespace {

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

void VisitorPick::Faces(const Ao::OTyp& body, const int32_t* faceLists, int32_t count, int32_t subObjects) {
  CurrentPick3D().candidate = Own(body);
  PICKZUSTAND.element = CurrentPick3D().candidate;
  FLPICK(faceLists, count, subObjects);
}

void VisitorPick::VisitLeer(Ao::Leer& o) { Faces(o, &o.areaList, 1, 0); }

void VisitorPick::VisitProfil(Ao::Profil& o) {
  if (MemberHit([&] { VisitProfileMembers(o); })) CurrentPick3D().picked = Own(o);
}

void VisitorPick::VisitVBlock(Ao::OTyp& o) {
  const int32_t own = Own(o);
  if (own == 0) return;
  if (MemberHit([&] { VisitBlockMembers(o); }) && DrawParInt(kParWithBlock) == 1) {
    CurrentPick3D().hitValue = 0;
    CurrentPick3D().picked = own;
  }
}

// The face pick reads the members' points through the kernel's element
// placement, which therefore follows the visitor's.
void VisitorPick::VisitBibQuad(Ao::OTyp& o) {
  auto& placed = static_cast<Ao::BibQuad&>(o);
  const int32_t own = Own(o);
  if (own == 0 || placed.symbol <= 0) return;
  const bool hit = MemberHit([&] {
    INSTBEGIN(placed.symbol, placed.corners, 1);
    VisitSymbolInstance(*this, placed);
    INSTEND();
  });
  if (hit) {
    CurrentPick3D().hitValue = 0;
    CurrentPick3D().picked = own;
  }
}

void VisitorPick::VisitBibSym(Ao::OTyp& o) { VisitList(static_cast<Ao::BibSym&>(o).members, 0); }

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
