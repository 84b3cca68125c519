#pragma once

#include <cstdint>

#include "graphics/VisitorBodyFaces.h"

// The 3D pick: the body whose face lies front-most under the cursor in the
// current view. The visitor draws nothing: each body hands its face lists
// to the kernel's face pick (FLPICK), which keeps the best depth and calls
// PickHit for every face in front of the best one so far. Containers let
// their members be picked and then decide whether they or the member count
// as the picked object. Objects on hidden layers or outside the view's
// codes are not picked (the walk's own tests).
class VisitorPick : public VisitorBodyFaces {
 public:
  void VisitLeer(Ao::Leer& object) override;
  void VisitProfil(Ao::Profil& object) override;
  void VisitVBlock(Ao::OTyp& object) override;
  void VisitBibQuad(Ao::OTyp& object) override;
  void VisitBibSym(Ao::OTyp& object) override;

 protected:
  void Faces(const Ao::OTyp& body, const int32_t* faceLists, int32_t count, int32_t subObjects) override;
};

// The process-wide pick state (one pick at a time, on the interface
// thread): the object picked so far and the hit value of its face (0 for a
// container taken as a whole), -1 both before the first hit; the candidate
// whose faces are being tested.
struct PickState3D {
  int32_t picked = -1;
  int32_t hitValue = -1;
  int32_t candidate = 0;
};
PickState3D& CurrentPick3D();

// Called by the kernel's face pick for each face it accepts.
void PickHit(const int32_t& hit);
// Runs the pick visitor over the model in the kernel's current view; -1
// and -1 when nothing was hit. The kernel's pick entry sets the pick point
// and the best depth first.
void KernelPick3D(int32_t& picked, int32_t& hitValue);
// Makes KernelPick3D the kernel's 3D pick.
void InstallKernelPick3D();
