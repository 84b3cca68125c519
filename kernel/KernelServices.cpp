#include "kernel/KernelServices.h"

#include "app/ErrorReport.h"
#include "app/InstalledService.h"
#include "app/InstanceSlot.h"
#include "app/PathTable.h"
#include "kernel/area_measure.h"
#include "kernel/debug_file.h"
#include "kernel/element_records.h"
#include "kernel/hatch_patterns.h"
#include "kernel/kernel_state.h"
#include "kernel/line_types.h"
#include "kernel/marker_lists.h"
#include "kernel/marker_points.h"
#include "kernel/section_list.h"
#include "kernel/style_tables.h"
#include "kernel/view_store.h"

#include <cstdio>
#include <cstring>

namespace {

KernelServices g_default;
KernelServices* g_services = &g_default;

}  // namespace

KernelServices& Services() { return *g_services; }

KernelServices* SetKernelServices(KernelServices* services) {
  return InstallService(g_services, g_default, services);
}

void KernelServices::CheckMenuFileVersion(int32_t programVersion, int32_t& error) {
  error = 10227;
  int32_t value = 0;
  std::string path = MakePfadFileName(kPfadProgram, "TIRK3D.MEN");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    const std::string lower = MakePfadFileName(kPfadProgram, "tirk3d.men");
    f = std::fopen(lower.c_str(), "rb");
    if (f) path = lower;
  }
  if (f) {
    error = 10229;
    unsigned char b[4];
    if (std::fread(b, 1, 4, f) == 4) {
      value = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                   (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
      if (value == programVersion) error = 0;
    }
    std::fclose(f);
  }
  if (error > 0) SetPendingError(error, value, path);
}

void KernelServices::SCHRMUSTLADEN(int32_t& error) {
  // The hatch pattern files. A folder without them still starts: every
  // hatch is then filled solid, and the debug file says which file failed.
  int32_t status = 0;
  OpenHatchPatternFiles(status);
  if (status != 0) {
    std::string text;
    FormatErrorMessage(text, status, GetPendingMessage().value, GetPendingMessage().text);
    W10Line(" %s", text.c_str());
    ClearPendingError();
  }
  error = 0;
}
void KernelServices::INITANSDAT(int32_t& error) { ::INITANSDAT(error); }
int32_t KernelServices::InstanceNumber() { return GetInstanceSlot() > 0 ? GetInstanceSlot() : 0; }
void KernelServices::Reset(KernelModule module) {
  // The style lists and the line-type table are reachable from here
  // (kernel/style_tables.h, kernel/line_types.h).
  switch (module) {
    case KernelModule::TextStyles: StyleTables().ResetStyleList(2); break;
    case KernelModule::DimensionStyles: StyleTables().ResetStyleList(3); break;
    case KernelModule::HeightMarkStyles: StyleTables().ResetStyleList(4); break;
    case KernelModule::AngleStyles: StyleTables().ResetStyleList(5); break;
    default: break;
  }
  if (module == KernelModule::LineTypes) LTYPRELOAD();
  if (module == KernelModule::HatchFilesClose) CloseHatchPatternFiles();
}

void KernelServices::MELDUNG(int32_t n) {
  if (CMAKRO.words[0] > 0) return;
  const int32_t id = n < 10000 ? n + 10000 : n;
  if (id == kMsgSilent) return;
  ShowError(nullptr, id, 0);
}

void KernelServices::CADMESSAGE(int32_t) {}

void KernelServices::CADTEXT(int32_t n, char16_t* buffer, int32_t capacity) {
  const std::u16string_view text = n == 451 ? u"\u00b0g" : u"";
  for (int32_t i = 0; i < capacity; ++i) buffer[i] = i < static_cast<int32_t>(text.size()) ? text[i] : u'\0';
}

double KernelServices::GETPAR(int32_t n) {
  if (CALLG.parameterReport == 1) W10Line(" Fehler bei GETPAR: %d", n);
  return 0.0;
}

int32_t KernelServices::IGTPAR(int32_t n) {
  if (CALLG.parameterReport == 1) W10Line(" Fehler bei IGTPAR: %d", n);
  return 0;
}

void KernelServices::PUTPAR(int32_t, double) {}
void KernelServices::ZEIGELEM(int32_t, int32_t) {}
void KernelServices::ZEIGELEMFL(int32_t obj, int32_t mode) { ZEIGELEM(obj, mode); }
// Headless there is no screen to draw on: the screen services draw the
// helper geometry, the base draws nothing.
void KernelServices::ZEIGHILFSGEO(int32_t) {}
void KernelServices::ZEIGMARKLIS(int32_t slot, int32_t mode) { ::ZEIGMARKLIS(slot, mode); }
void KernelServices::ZEIGMARKPKT(int32_t slot) { ::ZEIGMARKPKT(slot); }
// The two extra element lists of the real-time view side: the program keeps
// none (nothing fills them), so a redraw has nothing of them to show.
void KernelServices::ZEIGZUSATZLIS1() {}
void KernelServices::ZEIGZUSATZLIS2() {}
void KernelServices::ZEIGPKONS() {}
void KernelServices::VisitList(Visitor3D*, int32_t) {}
int32_t KernelServices::SNAPPKT(Visitor3D*, int32_t) { return 0; }
int32_t KernelServices::GETSCHNITTCODE() { return g_CurSectionNo >= 6 ? g_CurSectionNo : 6; }
void KernelServices::SCHNITTSPEICH(int32_t) {}

void KernelServices::GESCH2DBEREICH(double& from, double& to, double& section) { from = to = section = 0.0; }
void KernelServices::GESCHSCHNITT(double& below, double& above) { below = above = 0.0; }
void KernelServices::ANSHGSETZ() {}
void KernelServices::ANSHGLESEN() {}

void KernelServices::ObjListExtentInView(int32_t, int32_t, double box[6]) {
  for (int i = 0; i < 3; ++i) {
    box[i] = 1e20;
    box[i + 3] = -1e20;
  }
}

int32_t KernelServices::ObjListMeetsWindowInView(int32_t list, const double window[4], double box[6]) {
  ObjListExtentInView(1, list, box);
  return ExtentMeetsWindow(box, window) ? 1 : 0;
}

void KernelServices::GETZOOMBOXES(int32_t& number, double windows[10][4]) {
  number = CALLG.view.windowNumber;
  std::memcpy(windows, CALLG.view.windows, sizeof CALLG.view.windows);
}

void KernelServices::SETZOOMBOXES(int32_t number, const double windows[10][4]) {
  CALLG.view.windowNumber = number;
  std::memcpy(CALLG.view.windows, windows, sizeof CALLG.view.windows);
}

void KernelServices::ANSFENSTPRUEF(double[10][4]) {}
void KernelServices::PUTPARTXT(int32_t, std::u16string_view) {}
std::u16string KernelServices::GETPARTXT(int32_t) { return {}; }
void KernelServices::ANSFENSTALLE() {}
// No filled-area polygons are cached: every drawing builds them afresh, so
// there is nothing to drop.
void KernelServices::RESFLBILD() {}
void KernelServices::VERDBERECH(double, int32_t& error, int32_t&) { error = 0; }

// The symbol definitions are the model's, which the kernel cannot reach: the
// screen services release the use; a kernel without the model has none.
void KernelServices::ReleaseSymbolUse(int32_t) {}
double KernelServices::VOLFLLIS(int32_t faceList) { return faceList > 0 ? KOERPERVOL1(faceList) : 0.0; }
double KernelServices::VOLFLLISA(const int32_t* faceLists, int32_t count) {
  return count > 0 ? KOERPERVOLN(faceLists, count) : 0.0;
}

void KernelServices::WallLists(int32_t record, int32_t kind, int32_t lists[9]) {
  for (int i = 0; i < 9; ++i) lists[i] = 0;
  if (record <= 0 || (kind != 11 && kind != 12)) return;
  WallFields f;
  Records().getWall(record, f);
  for (int i = 0; i < 9 && i < kWallLists; ++i) lists[i] = kind == 12 ? f.faces[i] : f.edges[i];
}

void KernelServices::WriteFaces(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t& error) { error = 0; }
// The figure kinds are the model's: the screen services make the figure; a
// kernel without the model makes none.
int32_t KernelServices::PUTFIG(int32_t, int32_t, int32_t, const int32_t*, int32_t) { return 0; }

void KernelServices::KindRoutineMissing(const char* operation, const char* kind) {
  W10Line(" kind routine missing: %s %s", operation, kind);
}

int32_t TESTABBRUCH() { return 0; }
