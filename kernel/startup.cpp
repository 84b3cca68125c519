#include "kernel/startup.h"

#include "app/ErrorReport.h"
#include "app/PathHelpers.h"
#include "app/PathTable.h"
#include "kernel/KernelServices.h"
#include "kernel/debug_file.h"
#include "kernel/dispatch.h"
#include "kernel/export2d_writers.h"
#include "kernel/kernel_state.h"
#include "kernel/light/sun.h"
#include "kernel/line_types.h"
#include "kernel/view_reset.h"
#include "store/FontNumbers.h"
#include "store/ZusatzTextNames.h"
#include "kernel/object_table.h"
#include "kernel/section_list.h"
#include "kernel/element_list.h"
#include "kernel/geom_services.h"
#include "kernel/type_filter.h"
#include "kernel/views.h"
#include "kernel/undo_journal.h"
#include "kernel/view_store.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/ZngDescriptor.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kMsgInitError = 226;
// Instance numbers beyond the instance slots (0 to 9), for debug files.
constexpr int32_t kFirstSpareDebugFile = 10;

void ClearAuxAndCounters() {
  for (int32_t& w : CALLG.auxGeo) w = 0;
  CALLG.runningElement = 0;
  CALLG.runningFace = 0;
}

// The drawing's stores emptied (points, words, objects, the undo journal)
// with the counters that number what goes into them.
void EmptyStores() {
  PktMemInit();
  MemMemInit();
  IdxMemInit();
  UNDOINIT();
  ClearAuxAndCounters();
}

void ResetViewMatrices() {
  KernelIdentity(CALLG.view.worldToView);
  KernelIdentity(CALLG.view.viewToWorld);
  KernelIdentity(CALLG.view.gridIn);
  KernelIdentity(CALLG.view.gridOut);
  KernelIdentity(CALLG.manip.matrix);
}

}  // namespace

void KernelIdentity(double m[16]) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

void SATZARTINIT() {
  static constexpr int32_t kCodes[kRecordKinds] = {
      20, 22, 23, 28, 29, 30, 31, 32, 35, 36, 40, 41, 42, 43, 44, 45,
      47, 48, 51, 53, 54, 55, 58, 59, 60, 61, 62, 63, 64, 69};
  std::memcpy(CDATEI.recordKindCode, kCodes, sizeof kCodes);
}

void RESANSFLAGS() {
  for (int i = 1; i <= kViewCodes; ++i) CBEFEHL.viewFlags[i] = -1;
  CBEFEHL.showAllViews = 0;
}

void RESMARKZUST() {
  CALLG.markerCount = 0;
  for (int32_t& s : CALLG.markerLists) s = 0;
  CALLG.markerListTop = kMarkerListSlots;
}

void RESMAKRO() {
  for (int32_t& w : CMAKRO.words) w = 0;
  Services().Reset(KernelModule::MacroState);
}

void INITPROGDATEN(int32_t& error) {
  error = 1;
  CALLG.tolerance = kKernelTolerance;
  CKONST.pi = kKernelPi;
  InitPfade();
  Services().Reset(KernelModule::FileMagics);
  ResetFontNrTable();

  error = kMsgInitError;
  // Open, delete (what a crashed run left) and open again as a new file.
  int stage = 0;
  const auto openFresh = [&stage](const std::string& file) {
    stage = 0;
    bool ok = W10Open(file);
    if (ok) {
      stage = 1;
      W10Close(true);
      ok = !FileExists(file);
    }
    if (ok) {
      stage = 2;
      ok = W10Open(file);
    }
    return ok;
  };
  const std::string name = KernelDebugFileName(Services().InstanceNumber());
  bool ok = openFresh(name);
  const int failedStage = stage;
  // A copy of the program with settings of its own may share the temporary
  // folder and hold that name: the names of numbers no copy takes, then.
  for (int32_t spare = kFirstSpareDebugFile; !ok && failedStage == 0 && spare < kFirstSpareDebugFile + 10; ++spare)
    ok = openFresh(KernelDebugFileName(spare));
  stage = failedStage;
  if (!ok) {
    // The debug file only serves diagnosis: without it the program still
    // starts, and says why there is none.
    std::string text;
    FormatErrorMessage(text, 10000 + kMsgInitError, stage, name);
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  error = 0;

  CALLG.fileVersion = kDrawingFileVersion;
  CALLG.programVersion = kProgramVersion;
  W10Line(" initprogdaten");
  W10Line(" iver3d, iverprg:  %d %d", CALLG.fileVersion, CALLG.programVersion);

  error = 1;
  CALLG.parameterReport = 1;  // PARFEHLERLOG
  Services().CheckMenuFileVersion(CALLG.programVersion, error);
  if (error != 0) return;
  Services().SCHRMUSTLADEN(error);
  if (error != 0) return;
  // The line-type table: its built-in patterns and the line-type file.
  LTypTableInit();

  Services().Reset(KernelModule::Export2D);
  SATZARTINIT();
  Services().Reset(KernelModule::PointGridReset);

  EmptyStores();
  ResetViewMatrices();
  RESMAKRO();
  PKTNRINIT();
  Services().Reset(KernelModule::MaterialTable);
  Services().Reset(KernelModule::SaveBackEnd);
  // The point-coincidence grid lays its work area out itself.
  Services().Reset(KernelModule::PointGridLayout);

  // The geometry engine reads points, lists and objects through the kernel.
  InstallKernelGeomServices();

  Services().INITANSDAT(error);
  if (error > 0) return;
  error = 0;
}

void INITSTILDATEN(const int32_t& keep) {
  Services().Reset(KernelModule::MaterialTable);
  Services().Reset(KernelModule::FontNumbers);
  Services().Reset(KernelModule::TextStyles);
  Services().Reset(KernelModule::DimensionStyles);
  Services().Reset(KernelModule::HeightMarkStyles);
  Services().Reset(KernelModule::AngleStyles);
  if (keep == 0) {
    Services().Reset(KernelModule::LineTypes);
    Services().Reset(KernelModule::ExtraFonts);
  }
}

void INITZNGDATEN(const int32_t& keep) {
  Services().Reset(KernelModule::Export2D);
  EmptyStores();
  OBJLISRESET();
  SONNINIT();
  Services().Reset(KernelModule::SunPosition);
  Services().Reset(KernelModule::SymbolInstances);
  // The stored 2D drawings' descriptors lived in the word store just
  // emptied: a handle kept would name whatever the next drawing stores.
  RESZNGLIS();
  Services().Reset(KernelModule::NamedViews);
  SCHNITTINIT();
  Services().Reset(KernelModule::Storeys);
  RESANSFLAGS();
  RESMARKZUST();
  Services().Reset(KernelModule::Drawing2D);
  INITSTILDATEN(keep);
  if (keep == 0) ResetZusatzTextNames();
  ResetViewMatrices();
  CALLG.manip.journal = 0;
  Services().Reset(KernelModule::Model);
  int32_t viewResult = 0;
  ANSICHTRESET(0, viewResult);
}

void INITEINSTELL() {
  CBEFEHL.export2DFile = 0;
  Services().Reset(KernelModule::AngleUnit);
  // The projection toggle shows the current projection (SETPROJSCHALTER).
  Services().PUTPAR(32, CALLG.view.projection == 1 ? 3.0 : CALLG.view.projection == 2 ? 2.0 : 1.0);
  SETTYPGRP(0);
  RESTYPMOD();
  SETSCHRPAR();
  Services().Reset(KernelModule::LightInput);
  Services().Reset(KernelModule::PointConstruction);
  CBEFEHL.polylineAux[0] = 0;
  CBEFEHL.polylineAux[1] = 0;
}

void ENDEPROGDATEN(const int32_t& deleteFile) {
  Services().Reset(KernelModule::ViewStoreClose);
  ENDEANSDAT();
  IdxMemExit();
  MemMemExit();
  PktMemExit();
  Services().Reset(KernelModule::HatchFilesClose);
  W10Close(deleteFile == 1);
}

void GETVERSION(int32_t& fileVersion, int32_t& programVersion) {
  fileVersion = CALLG.fileVersion;
  programVersion = CALLG.programVersion;
}

void SETZNGVERS(const int32_t& version) {
  CALLG.readVersion = version;
  if (version < 1501) CDATEI.oldFile = 1;
}

void SETHILFSGEO(const int32_t& obj, const int32_t& show) {
  // The old list is the input command's; it frees it.
  CALLG.auxGeo[0] = LISPUSH(0, obj);
  if (show == 1) Services().ZEIGHILFSGEO(1);
}

void RESHILFSGEO() {
  for (int32_t& w : CALLG.auxGeo) w = 0;
}

void RESZAEHLER() {
  CALLG.runningElement = 0;
  CALLG.runningFace = 0;
}

void VISHILFSGEO(Visitor3D* visitor) {
  KernelServices& s = Services();
  int32_t value = 0;
  for (int k : {3, 4}) {
    int32_t cursor = CALLG.auxGeo[k];
    while (LISNEXT(cursor, value) != 0) s.VisitList(visitor, value);
  }
  s.VisitList(visitor, CALLG.auxGeo[1]);
  s.VisitList(visitor, CALLG.auxGeo[0]);
  s.VisitList(visitor, CBEFEHL.polylineAux[0]);
  const int32_t n = CALLG.markerCount < kMarkerPointSlots ? CALLG.markerCount : kMarkerPointSlots;
  for (int i = 1; i <= n; ++i)
    if (CALLG.markerPoints[i] > 0) s.SNAPPKT(visitor, CALLG.markerPoints[i]);
  int32_t cursor = CALLG.auxGeo[6];
  while (LISNEXT(cursor, value) != 0) s.SNAPPKT(visitor, value);
}

void NEUZEIGHILFS() {
  KernelServices& s = Services();
  s.ZEIGHILFSGEO(1);
  s.ZEIGMARKLIS(999, 1);
  s.ZEIGZUSATZLIS1();
  s.ZEIGZUSATZLIS2();
  s.ZEIGMARKPKT(999);
  s.ZEIGPKONS();
}

int32_t GETZEIGSPERRE() { return CMAKRO.words[0]; }
int32_t GETMAKROSTAT() { return CMAKRO.words[4]; }

void BILDNEUOBJ(const int32_t& obj, const int32_t& mode) { Services().ZEIGELEM(obj, mode); }
void ZEIGOBJ(const int32_t& obj, const int32_t& mode) { Services().ZEIGELEM(obj, mode); }

void DELRECOBJ(const int32_t& obj) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  DELREC(cls, type, rec);
}

void REFOBJ(const int32_t& obj) {
  int32_t cls = 0, type = 0, act = 0, rec = 0;
  GETOBJ(obj, cls, type, act, rec);
  REFFIG(cls, type, rec);
}
