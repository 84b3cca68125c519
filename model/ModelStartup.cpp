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
  // The kernel's own records serve the kinds the model has no objects of;
  // the routines of the kinds it has are replaced by the model's just below.
  RegisterStandInRecordKinds();
  RegisterWallFamilyKinds();
  RegisterRoofFamilyKinds();
  RegisterArcKindRoutines();
  RegisterFlaecheKindRoutines();
  RegisterMarkerKindRoutines();
  // The model's table holds the area accessors too (InstallModelAreaRecords
  // is the area-only form for tests without the other records); it does
  // nothing when it is installed already.
  InstallModelElementRecords();
  InstallModelGeomServices();
  InstallFigureDump();
}
