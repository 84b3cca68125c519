#include "graphics/ScreenKernelServices.h"

#include "model/FigureKernel.h"

#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "model/library/PlacedSymbolExport.h"

#include "params/KernelMessageServices.h"

#include "graphics/ScreenDraw.h"
#include "graphics/Visitor3D.h"
#include "graphics/VisitorExtent.h"
#include "graphics/render/ViewBackgroundApply.h"
#include "kernel/arc_drawing.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "store/MemMem.h"
#include "model/MatTable.h"
#include "model/StoreyServices.h"
#include "params/ParamRegistry.h"
#include "params/TextParameters.h"

void ScreenKernelServices::ZEIGELEM(int32_t obj, int32_t mode) { ::ZEIGELEM(obj, mode); }
void ScreenKernelServices::ZEIGELEMFL(int32_t obj, int32_t mode) { ::ZEIGELEMFUELL(obj, mode); }

void ScreenKernelServices::GESCH2DBEREICH(double& from, double& to, double& section) {
  ::GESCH2DBEREICH(from, to, section);
}
void ScreenKernelServices::GESCHSCHNITT(double& below, double& above) { ::GESCHSCHNITT(below, above); }

void ScreenKernelServices::VisitList(Visitor3D* visitor, int32_t list) {
  if (visitor) visitor->VisitList(list, 0);
}

namespace {
KernelPointOffer g_pointOffer = nullptr;
void (*g_pointConstructionRedraw)() = nullptr;
}  // namespace

void SetKernelPointOffer(KernelPointOffer offer) { g_pointOffer = offer; }
void SetPointConstructionRedraw(void (*redraw)()) { g_pointConstructionRedraw = redraw; }

void ScreenKernelServices::ZEIGPKONS() {
  if (g_pointConstructionRedraw) g_pointConstructionRedraw();
}

void ScreenKernelServices::ZEIGHILFSGEO(int32_t mode) {
  int32_t& depthMode = CDATEI.sectionMode;
  const int32_t savedDepthMode = depthMode;
  depthMode = 0;
  SETEBENE(IGTPAR(7));
  int32_t value = 0;
  for (int k : {3, 4}) {
    int32_t cursor = CALLG.auxGeo[k];
    while (LISNEXT(cursor, value) != 0) ZEIGELEMLIS(value, mode);
  }
  for (int32_t list : {CALLG.auxGeo[0], CALLG.auxGeo[1], CBEFEHL.polylineAux[0]}) ZEIGELEMLIS(list, mode);
  // Circle markers in colour 1, or in colour 0 to erase them.
  const int32_t kind = mode != 0 ? 2 : 3;
  int32_t cursor = CALLG.auxGeo[6];
  while (LISNEXT(cursor, value) != 0) {
    double x = 0, y = 0, z = 0;
    GETPKT(value, x, y, z);
    MARKPKT(x, y, z, kind);
  }
  depthMode = savedDepthMode;
}

int32_t ScreenKernelServices::SNAPPKT(Visitor3D* visitor, int32_t point) {
  if (g_pointOffer && visitor) g_pointOffer(visitor, point);
  return 0;
}

double ScreenKernelServices::GETPAR(int32_t n) {
  if (const Parameter* p = FindParameter(kFirstParamId + n)) return p->GetDouble();
  return KernelServices::GETPAR(n);
}

int32_t ScreenKernelServices::IGTPAR(int32_t n) {
  if (n == kMaterialParameter) return MATPARINDEX(n);
  if (const Parameter* p = FindParameter(kFirstParamId + n)) return p->GetInt();
  return KernelServices::IGTPAR(n);
}

void ScreenKernelServices::Reset(KernelModule module) {
  // The style lists, the line types and the hatch files are the kernel's own.
  KernelServices::Reset(module);
  if (module == KernelModule::MaterialTable) MATINIT();
  if (module == KernelModule::AngleUnit) WINKELEINHEIT();
  if (module == KernelModule::SymbolInstances) {
    INSTRESET();
    ResetSymbolNumbers();
  }
}

void ScreenKernelServices::ReleaseSymbolUse(int32_t symbol) { FREEBIBSYM(symbol, 0); }

int32_t ScreenKernelServices::PUTFIG(int32_t typeCode, int32_t pen, int32_t lineType, const int32_t* points,
                                     int32_t count) {
  int32_t obj = 0;
  ::PUTFIG(typeCode, pen, lineType, points, count, obj);
  return obj;
}
void ScreenKernelServices::ANSHGSETZ() { ANSIPARAPPLY(); }
void ScreenKernelServices::ANSHGLESEN() { ANSIPARFROMVIEW(); }

void ScreenKernelServices::PUTPAR(int32_t n, double value) {
  if (Parameter* p = FindParameter(kFirstParamId + n)) p->SetDouble(value);
}

void ScreenKernelServices::ObjListExtentInView(int32_t flag, int32_t list, double box[6]) {
  ::ObjListExtentInView(flag, list, box[0], box[1], box[2], box[3], box[4], box[5]);
}

int32_t ScreenKernelServices::ObjListMeetsWindowInView(int32_t list, const double window[4], double box[6]) {
  // The walk of ObjListExtentInView, one object at a time: what was
  // measured so far lies within the whole extent, so once it meets the
  // window the whole does.
  VisitorExtent v(0);
  v.LoadViewMatrices();
  auto measured = [&] {
    const Box3D& e = v.extent;
    const double b[6] = {e.xmin, e.ymin, e.zmin, e.xmax, e.ymax, e.zmax};
    std::copy(b, b + 6, box);
  };
  int32_t cursor = list, obj = 0;
  while (MemListNext(cursor, obj)) {
    v.VisitObject(obj, 0);
    measured();
    if (ExtentMeetsWindow(box, window)) return 1;
  }
  measured();
  return 0;
}
