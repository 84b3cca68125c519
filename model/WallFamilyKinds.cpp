#include "model/WallFamilyKinds.h"

#include "model/AoEMau.h"
#include "model/AoLine.h"
#include "model/AoMZug.h"
#include "model/AoPoint.h"
#include "model/AoPoly.h"
#include "model/AoVoll.h"
#include "model/AoWand.h"
#include "model/AoWand10.h"
#include "model/AoWand3.h"
#include "model/AoWandDB.h"

void RegisterWallFamilyKinds() {
  RegisterLineKindRoutines();
  RegisterPointKindRoutines();
  RegisterPolyKindRoutines();
  RegisterMZugKindRoutines();
  RegisterVollKindRoutines();
  RegisterWand3KindRoutines();
  RegisterWandKindRoutines();
  RegisterEMauKindRoutines();
  RegisterWandDBKindRoutines();
  RegisterWand10KindRoutines();
}
