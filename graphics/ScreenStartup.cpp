#include "graphics/ScreenStartup.h"
#include "graphics/VisitorView.h"

#include "app/ErrorReport.h"
#include "app/PathTable.h"
#include "graphics/CadFont.h"
#include "graphics/CadFontTable.h"
#include "graphics/Export2DProgram.h"
#include "graphics/KernelGraphics.h"
#include "graphics/LayerKernelServices.h"
#include "graphics/LayerUndoServices.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/VisitorDump.h"
#include "graphics/VisitorHdlWrite.h"
#include "graphics/VisitorLTypMark.h"
#include "graphics/VisitorLayerNeuTest.h"
#include "graphics/LayerSwitching.h"
#include "graphics/VisitorWrite.h"
#include "graphics/ZngDescriptorState.h"
#include "graphics/formattedtext/FormTextDrawing.h"
#include "graphics/formattedtext/TextEngine.h"
#include "graphics/library/LibraryDrawing.h"
#include "graphics/ScreenGeomServices.h"
#include "graphics/ScreenKernelServices.h"
#include "kernel/KernelServices.h"
#include "kernel/debug_file.h"
#include "kernel/startup.h"
#include "model/ModelStartup.h"

namespace {

bool g_started = false;
constexpr int kMsgLoadError = 10227;  // "Fehler beim Laden von %s [%d] !"

}  // namespace

void InitScreenKinds() {
  InitModelKinds();
  // The geometry engine asks the run's visitor which openings it shows.
  InstallScreenGeomServices();
  InstallKernelDrawHooks();
  InstallModelDrawOps();
  InstallFormTextServices();
  InstallModelWriteOps();
  InstallModelDumpOps();
  InstallUsedLayerWalk();
  InstallInsertLayerWalks();
  InstallLayerSwitchWalk();
  InstallLayerUndoServices();
  InstallStoredDrawingList();
  InstallTargetLayerTest();
  InstallHiddenLineWalk();
  InstallHiddenLineExport();
  InstallExportStoreyFilter();
  InstallLibraryDrawing();
  SetObjectTableMarker([](int32_t list) { MarkLineTypesAndFonts(list); });
}

int32_t StartScreenKernel() {
  if (!g_started) {
    // The kernel reports through its services from its first check on.
    static ScreenKernelServices services;
    SetKernelServices(&services);
    int32_t error = 0;
    INITPROGDATEN(error);
    if (error != 0) {
      // The debug file keeps the lines of the failed start for the user.
      W10Close(false);
      return error;
    }
    g_started = true;
  }
  InitScreenKinds();
  return 0;
}

void EndScreenKernel() {
  if (!g_started) return;
  g_started = false;
  ENDEPROGDATEN(1);
}

int32_t StartScreenFonts() {
  const std::string path = MakePfadFileName(kPfadProgram, "Vovu2d.fnt");
  const int32_t code = CadFontLoadAll(path);
  if (code != 0)
    SetPendingError(kMsgLoadError, code, path);
  else
    InstallCadFontTable();
  if (code == 0) {
    // The rich-text engine: the editor's parameters, the default face.
    StartTextEngine(true, 5780, 5181, 5782, 5783, 5175, 5176);
    ReadTextEngineSettings();
  }
  return code;
}

void EndScreenFonts() {
  StopTextEngine();
  RemoveCadFontTable();
  CadFontShutdown();
}
