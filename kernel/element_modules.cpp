#include "kernel/element_modules.h"

#include "kernel/dispatch.h"
#include "kernel/module_body.h"
#include "kernel/module_foreground.h"
#include "kernel/module_line.h"
#include "kernel/module_wall.h"

#include <initializer_list>

namespace {

// Every routine the module has replaces the registered one; the others stay.
void Merge(ElementKind kind, const KindRoutines& module) {
  KindRoutines r = RegisteredKindRoutines(kind);
#define TIRK_MERGE(field) \
  if (module.field) r.field = module.field;
  TIRK_MERGE(delRec)
  TIRK_MERGE(refFig) TIRK_MERGE(getAtt) TIRK_MERGE(putAtt) TIRK_MERGE(sich) TIRK_MERGE(les) TIRK_MERGE(kop)
      TIRK_MERGE(traf) TIRK_MERGE(ers) TIRK_MERGE(testErs) TIRK_MERGE(ers2) TIRK_MERGE(dupRec) TIRK_MERGE(revFig)
          TIRK_MERGE(neuNr) TIRK_MERGE(subObjLis) TIRK_MERGE(refPkt) TIRK_MERGE(einAus) TIRK_MERGE(bemaExp)
              TIRK_MERGE(bemaExpBlock) TIRK_MERGE(findFl) TIRK_MERGE(fbOp) TIRK_MERGE(wahlTst) TIRK_MERGE(ersTestPrf)
                  TIRK_MERGE(flLisOp)
#undef TIRK_MERGE
                      RegisterKindRoutines(kind, r);
}

}  // namespace

void RegisterElementModules() {
  KindRoutines line;
  line.kop = KOPLIN;
  line.traf = TRAFLIN;
  line.ers = ERSLIN;
  line.testErs = TESTERSLIN;
  line.ers2 = ERSLIN;
  line.getAtt = GETATTLIN;
  line.putAtt = PUTATTLIN;
  line.revFig = REVLIN;
  Merge(ElementKind::Line, line);
  for (ElementKind k : {ElementKind::Voll, ElementKind::Dach, ElementKind::Wand3, ElementKind::Leer, ElementKind::EFl,
                        ElementKind::Netz})
    Merge(k, BodyModuleRoutines(k));
  Merge(ElementKind::Wand, WallModuleRoutines());
  Merge(ElementKind::VGrd, ForegroundModuleRoutines());
}
