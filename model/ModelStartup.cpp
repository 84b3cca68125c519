#include "model/ModelStartup.h"

#include "model/AoBemassung.h"

#include "kernel/element_modules.h"
#include "kernel/element_records.h"
#include "kernel/undo_journal.h"
#include "model/AoMZug.h"
#include "model/AreaCut.h"
#include "model/ProfilModule.h"
#include "model/ModelElementRecords.h"
#include "model/ModelGeomServices.h"
#include "model/ModelKinds.h"
#include "model/figure_geometry.h"

void InitModelKinds() {
  // Every registration merges its own routines into the kind's entry and
  // leaves the others, so a second run writes the same routines again.
  RegisterElementModules();
  RegisterModelKinds();
  InstallModelElementRecords();
  InstallModelGeomServices();
  InstallFigureDump();
  InstallModelDimensionServices();
  InstallAreaCut();
  InstallProfileCut();
  WallChainRoutines chains;
  chains.give = [](int32_t chain, int32_t members) { MZUGEIN(chain, members); };
  chains.take = [](int32_t chain) {
    int32_t members = 0;
    MZUGAUS(chain, members);
    return members;
  };
  SetWallChainRoutines(chains);
}
