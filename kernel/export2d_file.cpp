#include "kernel/export2d_file.h"

#include "app/InstalledService.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_export.h"
#include "kernel/body_export.h"
#include "kernel/edge_export.h"
#include "kernel/element_list.h"
#include "kernel/export2d_writers.h"
#include "kernel/figlist_export.h"
#include "kernel/kernel_state.h"
#include "kernel/line_types.h"
#include "kernel/style_tables.h"
#include "kernel/type_filter.h"
#include "store/CadFile.h"
#include "store/FontNumbers.h"
#include "store/PktMem.h"

#include <utility>

namespace {

constexpr int32_t kTagExtents = 1;
constexpr int32_t kTagParameters = 2;
constexpr int32_t kTagWindows = 3;
constexpr int32_t kTagLayers = 4;
constexpr int32_t kTagTables = 8;
constexpr int32_t kTagElements = 6;
constexpr int32_t kTagBundles = 65;
constexpr int32_t kNoObjects = 6;
constexpr int32_t kEmptyDrawing = 6;
constexpr int32_t kTypeModeElements = 37;
constexpr int32_t kTypeModeDimensions = 38;
constexpr int32_t kDisplayModeParam = 157;
constexpr int32_t kExportWith2D = 2;
constexpr int32_t kHiddenWithout2D = 2;
constexpr int32_t kHiddenWith2D = 3;

Export2DHost g_default;
Export2DHost* g_host = &g_default;

// Runs the writes in order while they succeed; status 90 after the first failure.
class Writer {
 public:
  explicit Writer(int32_t file) : m_file(file) {}
  Writer& Int(int32_t v) {
    if (m_err == 0) CADWRITEI(m_file, v, m_err);
    return *this;
  }
  Writer& Double(double v) {
    if (m_err == 0) CADWRITED(m_file, v, m_err);
    return *this;
  }
  Writer& Box(double a, double b, double c, double d) { return Double(a).Double(b).Double(c).Double(d); }
  int32_t Status() const { return m_err != 0 ? kExportWriteError : 0; }

 private:
  int32_t m_file;
  int32_t m_err = 0;
};

bool FullForm() { return ExportMode() >= 3 && !ExportIsFloorPlan(); }

// Writes gather in the stream's buffer: a full disk shows only when it is
// drained, which must happen before the export reports success.
bool Flushed(int32_t file) {
  CadFile* f = CadFileFromHandle(file);
  if (!f) return false;
  try {
    f->Flush();
    return true;
  } catch (const BinFile::Error&) {
    return false;
  }
}

}  // namespace

void Export2DHost::MarkInUse(int32_t) { LineTypes().MarkForWrite(0, 0); }

void Export2DHost::WriteLayerSection(int32_t file, int32_t, bool, int32_t) {
  // No layer table here: an empty section and no bundles.
  Writer w(file);
  w.Int(kTagLayers).Int(-1).Int(kTagBundles).Int(0);
}

void Export2DHost::RunPass(Export2DPass, int32_t) {}
int32_t Export2DHost::RunHiddenLine() { return kEmptyDrawing; }
void Export2DHost::RedrawActiveView() {}
// The saving command records the drawing's descriptor itself once the file is
// written (ZNGNEU, from the same windows): nothing to refresh before.
void Export2DHost::RefreshDescriptor() {}
// Headless there is no status bar; the program's host shows the text.
void Export2DHost::StatusText(int32_t) {}

Export2DHost& Export2DHostInstalled() { return *g_host; }
Export2DHost* SetExport2DHost(Export2DHost* host) {
  return InstallService(g_host, g_default, host);
}

void SICH2DKENN(const int32_t& file, int32_t& status) {
  int32_t err = 0;
  CADWRITEC(file, kDrawing2DMagic, 4, 4, err);
  status = err != 0 ? kExportWriteError : 0;
}

void SICH2DEXT(const int32_t& file, int32_t& status) {
  CadFile* f = CadFileFromHandle(file);
  CZNG2D.extPos = f ? f->Tell() : 0;
  status = Writer(file).Int(kTagExtents).Box(0, 0, 0, 0).Status();
  CZNG2D.extXmin = CZNG2D.extYmin = 1e6;
  CZNG2D.extXmax = CZNG2D.extYmax = -1e6;
}

void SICH2DEXTKORR(const int32_t& file, int32_t& status) {
  status = 0;
  if (!(CZNG2D.extXmax > CZNG2D.extXmin)) return;
  CadFile* f = CadFileFromHandle(file);
  if (!f) {
    status = kExportWriteError;
    return;
  }
  int32_t err = 0;
  const int64_t here = f->Tell();
  CADSEEK(file, static_cast<int32_t>(CZNG2D.extPos), err);
  if (err == 0)
    status = Writer(file).Int(kTagExtents).Box(CZNG2D.extXmin, CZNG2D.extYmin, CZNG2D.extXmax, CZNG2D.extYmax).Status();
  if (err == 0) CADSEEK(file, static_cast<int32_t>(here), err);
  if (err != 0) status = kExportWriteError;
}

void SICH2DFENST(const int32_t& file, int32_t& status) {
  Writer w(file);
  w.Int(kTagWindows);
  if (FullForm()) {
    int32_t current = 0;
    double windows[10][4] = {};
    Services().GETZOOMBOXES(current, windows);
    bool ended = false;
    for (int32_t i = 1; i <= 10; ++i) {
      const double* b = windows[i - 1];
      // The set ends at its first empty window.
      ended = ended || b[0] > b[2];
      w.Int(i);
      if (ended)
        w.Box(0, 0, -1, 0);
      else
        w.Box(b[0], b[1], b[2], b[3]);
    }
    w.Int(0).Int(current);
  } else {
    const double* v = CKONST.window;
    w.Int(1).Box(0, 0, v[2] - v[0], v[3] - v[1]);
    for (int32_t i = 2; i <= 9; ++i) w.Int(i).Box(0, -1, -1, -1);
    w.Int(0).Int(1);
  }
  status = w.Status();
}

void SICH2DTAB(const int32_t& file, int32_t& status) {
  status = Writer(file).Int(kTagTables).Status();
  CadFile* f = CadFileFromHandle(file);
  if (status != 0 || !f) {
    status = kExportWriteError;
    return;
  }
  WriteFontTable(*f);
  for (const int32_t tag : kStyleTableTags) StyleTables().WriteStyleTable(*f, tag);
  int32_t err = 0, mode = 1;
  LTYPWRITE(f, err, mode);
  if (err != 0) {
    status = kExportWriteError;
    return;
  }
  status = Writer(file).Int(0).Status();
}

void SICH2DEBEN(const int32_t& file, int32_t& status) {
  const bool plan = ExportIsFloorPlan();
  const int32_t mode = plan ? 2 : (ExportMode() >= 3 ? 0 : 3);
  g_host->WriteLayerSection(file, GETOBJLIS(), plan, mode);
  status = 0;
}

void SICH2DPAR(const int32_t& file, int32_t& status) {
  const double value = FullForm() ? Services().GETPAR(10) - 1.0 : 0.0;
  status = Writer(file).Int(kTagParameters).Int(10).Double(value).Int(-1).Int(0).Status();
}

namespace {

// Steps 10 and 11 of the run: magic, version, reserved word and the header sections.
void WriteHeader(int32_t file, int32_t& status) {
  SICH2DKENN(file, status);
  if (status == 0) status = Writer(file).Int(kDrawing2DVersion).Int(0).Status();
  using Section = void (*)(const int32_t&, int32_t&);
  for (Section s : {SICH2DEXT, SICH2DFENST, SICH2DTAB, SICH2DEBEN, SICH2DPAR})
    if (status == 0) s(file, status);
}

void ElementPass(Export2DPass pass) {
  PKTSAMMOD(1);
  SETTYPMOD(kTypeModeElements);
  EXPBOGRES();
  // The plan cuts use the section buffer's entries for their outlines: the
  // edge buffer only serves the other views.
  if (ExportIsFloorPlan())
    CKANT = {};
  else
    KANTRESET();
  g_host->RunPass(pass, GETOBJLIS());
  EXPBOGFLUSH();
  CKANT = {};
  RESTYPMOD();
  PKTSAMLADEN();
}

// The hidden-line file takes the polygons (the 2D figures) only under the
// display mode "Mit 2D-Figuren" (157 = 3). Which picture is written is the
// export mode's choice, not the screen's: the run sets the display mode that
// matches it and gives the screen its own back afterwards.
int32_t RunHiddenLineInExportMode() {
  const int32_t shown = Services().IGTPAR(kDisplayModeParam);
  const int32_t wanted = ExportMode() == kExportWith2D ? kHiddenWith2D : kHiddenWithout2D;
  Services().PUTPAR(kDisplayModeParam, wanted);
  const int32_t result = g_host->RunHiddenLine();
  Services().PUTPAR(kDisplayModeParam, shown);
  return result;
}

// The hidden-line export: status 0 (also for an empty result, after the
// warning) or 90.
void HiddenLinePass(int32_t& status) {
  g_host->RedrawActiveView();
  const int32_t result = RunHiddenLineInExportMode();
  status = 0;
  if (result == kEmptyDrawing) {
    Services().MELDUNG(331);
  } else if (result > 0) {
    status = kExportWriteError;
    return;
  }
  PKTSAMLADEN();
}

}  // namespace

void SICH2DKOPF(const int32_t& file, int32_t& status) {
  const int32_t previous = std::exchange(CBEFEHL.export2DFile, file);
  CEXP2D.pointCounter = 0;
  WriteHeader(file, status);
  CBEFEHL.export2DFile = previous;
}

void SICH2DGRUND(int32_t& status) {
  status = Writer(CBEFEHL.export2DFile).Int(kTagElements).Status();
  if (status == 0) ElementPass(Export2DPass::FloorPlan);
}

void SICH2DNORM(int32_t& status) {
  status = Writer(CBEFEHL.export2DFile).Int(kTagElements).Status();
  if (status == 0) ElementPass(Export2DPass::View);
}

void SICH2DHDL(int32_t& status) {
  status = Writer(CBEFEHL.export2DFile).Int(kTagElements).Status();
  if (status == 0) HiddenLinePass(status);
}

void SICH2DZNG(const int32_t& file, const int32_t& quiet, int32_t& status) {
  CBEFEHL.export2DFile = file;
  // A drawing runs to megabytes: the file takes its blocks while the
  // export goes on.
  if (CadFile* f = CadFileFromHandle(file)) f->WriteBehind();
  PKTSAMANF();
  status = kExportWriteError;
  const int32_t objects = GETOBJLIS();
  if (quiet == 0) g_host->StatusText(11114);
  if (objects == 0) {
    status = kNoObjects;
  } else {
    PKTSETTAG(-1, 0);
    g_host->MarkInUse(objects);
    if (quiet == 0) {
      Services().GETZOOMBOXES(CZNG2D.zoomCurrent, CZNG2D.zoomWindows);
      g_host->RefreshDescriptor();
    }
    CEXP2D.pointCounter = 0;
    int32_t s = 0;
    WriteHeader(file, s);
    bool dimensions = false;
    if (s == 0) {
      const int32_t mode = ExportMode();
      if (ExportIsFloorPlan()) {
        SICH2DGRUND(s);
        dimensions = true;
      } else if (mode >= 3) {
        SICH2DNORM(s);
        dimensions = true;
      } else {
        dimensions = mode == 2 && CZNG2D.windowFlag == 0;
        if (dimensions) PKTSAMMOD(1);
        SICH2DHDL(s);
      }
    }
    if (s == 0 && dimensions) {
      SETTYPMOD(kTypeModeDimensions);
      g_host->RunPass(Export2DPass::Dimensions, objects);
      RESTYPMOD();
    }
    if (s == 0) s = Writer(file).Int(0).Int(-1).Status();
    if (s == 0) SICH2DEXTKORR(file, s);
    if (s == 0 && Flushed(file)) status = 0;
  }
  PKTSAMENDE();
  CBEFEHL.export2DFile = 0;
}
