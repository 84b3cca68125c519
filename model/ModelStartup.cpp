#include "model/ModelStartup.h"

#include "kernel/element_modules.h"
#include "kernel/element_records.h"
#include "model/AoArc.h"
#include "model/AoDach.h"
#include "model/AoFlaeche.h"
#include "model/AoMarker.h"
#include "model/ModelElementRecords.h"
#include "model/ModelGeomServices.h"
#include "model/WallFamilyKinds.h"
#include "model/figure_geometry.h"

void InitModelKinds() {
  // Every registration merges its own routines into the kind's entry and
  // leaves the others, so a second run writes the same routines again.
  RegisterElementModules();
  RegisterWallFamilyKinds();
  RegisterRoofFamilyKinds();
  RegisterArcKindRoutines();
  RegisterFlaecheKindRoutines();
  RegisterMarkerKindRoutines();
  InstallModelElementRecords();
  InstallModelGeomServices();
  InstallFigureDump();
}
