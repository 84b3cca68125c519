#include "commands/KernelSnapServices.h"

#include <algorithm>
#include <memory>

#include "commands/SnapServices.h"
#include "commands/VisFilter.h"
#include "commands/VisFilter1.h"
#include "commands/VisFilterAttr.h"
#include "commands/VisFilterEdit.h"
#include "commands/VisitorPick.h"
#include "commands/VisitorSnap.h"
#include "commands/VisitorSnapFenster.h"
#include "commands/VisitorSnapPoint.h"
#include "graphics/DrawServices.h"
#include "app/Settings.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/attributes.h"
#include "kernel/marker_lists.h"
#include "kernel/pick_context.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/views.h"
#include "macro/MacroRuntime.h"
#include "params/ParamRegistry.h"
#include "params/Parameter.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

int32_t g_filterKind = 0;

VSnapInfo& SnapResult() {
  static VSnapInfo result;
  return result;
}

// The search area: the visible window of the active view.
Box ActiveClipBox() { return Box(CKONST.window[0], CKONST.window[1], CKONST.window[2], CKONST.window[3]); }

// The visitor over the drawing and the kernel's temporary lists.
void RunOverDrawing(VisitorSnap& visitor) {
  visitor.VisitDrawing(GETOBJLIS());
  VISHILFSGEO(&visitor);
}

void RunSnap(VisitorSnap& visitor, VisFilter& filter, double x, double y, const Box& clip) {
  filter.Attach(&visitor);
  visitor.ResetPath();
  visitor.SnapAt(x, y, clip);
  RunOverDrawing(visitor);
}

double CoordinateAngle() { return ParDouble(kParCoordinateAngle); }

}  // namespace

void SetKernelSnapFilter(const int32_t& kind) { g_filterKind = kind; }
void ClearKernelSnapFilter() { g_filterKind = 0; }
int32_t KernelSnapFilter() { return g_filterKind; }
const VSnapInfo& KernelSnapResult() { return SnapResult(); }

VisFilter* CreateKernelFilter(int32_t kind, const int32_t* extra) {
  using namespace VisFilter1;
  VisFilter* f = nullptr;
  switch (kind) {
    case 1: f = new LSCH_LGF(nullptr); break;
    case 2: f = new MANP_VER(nullptr); break;
    case 3: f = new ATTR_EBNR(nullptr); break;
    case 4: f = new ATTR_MATR(nullptr); break;
    case 5: f = new ATTR_FLT(extra ? *extra : 0, nullptr); break;
    case 6: f = new BIBL_INB(nullptr); break;
    case 7: f = new TRAF_ANEU(nullptr); break;
    case 8: f = new BIBL_LOES(nullptr); break;
    case 9: f = new TEXT_NEUP(nullptr); break;
    case 10: f = new TEXT_LOES(nullptr); break;
    case 11: f = new BEMA_MK(1, nullptr); break;
    case 12: f = new BEMA_HK(1, nullptr); break;
    case 13: f = new BEMA_WK(1, nullptr); break;
    case 14: f = new BEMA_MKBKFK(1, nullptr); break;
    case 15: f = new FLCH_NEUP(nullptr); break;
    case 16: f = new LQU(1, nullptr); break;
    case 17: f = new Netz(nullptr); break;
    case 18: f = new Poly(0, nullptr); break;
    case 19: f = new Profil(nullptr); break;
    case 20: f = new ATTR_VDEF(nullptr); break;
    case 21: f = new ATTR_LOES(nullptr); break;
    case 23: f = new BEMA_BK(1, nullptr); break;
    case 24: f = new BEMA_FK(1, nullptr); break;
    case 25: f = new Poly(1, nullptr); break;
    case 26: f = new ProfilUebernahme(nullptr); break;
    case 27: f = new LSCH_SCHN(nullptr); break;
    case 32: f = new BEMA_MKHKBK(0, nullptr); break;
    case 33: f = new BEMA_All(1, nullptr); break;
    case 34: f = new BEMA_MKBK(0, nullptr); break;
    case 36: f = new VOLL(nullptr); break;
    case 39: f = new BEMA_MK(0, nullptr); break;
    case 41: f = new BIBL_INB_ATTR(nullptr); break;
    case 42: f = new ATTR_VEDT(nullptr); break;
    case 43: f = new ATTR_MNEU(nullptr); break;
    case 44: f = new SICH_STK(nullptr); break;
    case 45: f = new SICH_PKT(nullptr); break;
    case 46: f = new ATTR_FCOL(nullptr); break;
    case 47: f = new VGrd(nullptr); break;
    case 50: f = new LQU_Spot(nullptr); break;
    case 51: f = new LQU_Punkt(nullptr); break;
    case 52: f = new LQU_Flach(nullptr); break;
    case 54: f = new FPfad(nullptr); break;
    case 56: f = new TEXT_Uebernahme(nullptr); break;
    case 57: f = new ClipBrd(nullptr); break;
    case 58: f = new LSCH_LTF(nullptr); break;
    case 59: f = new VPORT_NEUP(nullptr); break;
    case 60: f = new WAND_LOES(nullptr); break;
    case 61: f = new WAND_MNEU(nullptr); break;
    case 62: f = new SCHR_NEUP(nullptr); break;
    case 63: f = new GRAF_LTYP(nullptr); break;
    case 64: f = new TRIM_WEND_FLT(nullptr); break;
    case 66: f = new HOEHE_NEU(nullptr); break;
    default: break;
  }
  if (f != nullptr && (kind == 25 || kind == 32 || kind == 34 || kind == 39)) f->currentLayerOnly = 0;
  return f;
}

void KernelSnapAt(const double& x, const double& y, double& outX, double& outY, double& outZ, int32_t& element) {
  element = -1;
  outX = x;
  outY = y;
  outZ = 0.0;
  const std::unique_ptr<VisFilter> filter(CreateKernelFilter(g_filterKind, nullptr));
  if (!filter) return;
  VisitorSnap visitor;
  RunSnap(visitor, *filter, x, y, ActiveClipBox());
  SnapResult() = visitor.snapInfo;
  if (visitor.foundFlag != 1) return;
  SnapResult().GetPoint(&outX, &outY, &outZ);
  element = filter->ChooseElement(&SnapResult());
}

int32_t KernelSnapElementOfKind(int32_t kind, double x, double y) {
  SetKernelSnapFilter(kind);
  double ox = 0, oy = 0, oz = 0;
  int32_t element = -1;
  KernelSnapAt(x, y, ox, oy, oz, element);
  ClearKernelSnapFilter();
  return element;
}

void KernelSnapObjectPoint(const int32_t& object, const double& x, const double& y, double& outX, double& outY,
                           double& outZ, int32_t& point) {
  point = -1;
  const std::unique_ptr<VisFilter> filter(CreateKernelFilter(g_filterKind, nullptr));
  if (object <= 0 || !filter) return;
  VisitorSnapPoint visitor;
  filter->Attach(&visitor);
  visitor.SnapAtTol(x, y, ActiveWindowBox(), GETFENST10());
  visitor.ResetPath();
  // The drawing's walk over a list of the object alone.
  int32_t only = LISPUSH(0, object);
  visitor.VisitDrawing(only);
  DELLIS(only);
  if (visitor.foundFlag != 1) return;
  visitor.snapInfo.GetPoint(&outX, &outY, &outZ);
  point = visitor.snapInfo.GetPointNumber();
}

void KernelSnapText(const double& x, const double& y, double& outX, double& outY, double& outZ,
                    int32_t& element, int32_t& figure) {
  element = -1;
  figure = -1;
  outX = x;
  outY = y;
  outZ = 0.0;
  const std::unique_ptr<VisFilter> filter(CreateKernelFilter(g_filterKind, nullptr));
  if (!filter) return;
  filter->snapLines = 0;
  filter->snapTexts = 1;
  VisitorSnap visitor;
  if (MacroIsRunning()) visitor.viewTest = 0;
  RunSnap(visitor, *filter, x, y, ActiveClipBox());
  SnapResult() = visitor.snapInfo;
  if (visitor.foundFlag != 1) return;
  SnapResult().GetPoint(&outX, &outY, &outZ);
  element = filter->ChooseElement(&SnapResult());
  const int32_t picked = filter->GetPicked2DFigure();
  figure = picked > 0 ? picked : SnapResult().partNumber;
}

void KernelSelectWindow(const double& x1, const double& y1, const double& x2, const double& y2, const int32_t& mode,
                        int32_t& list) {
  list = 0;
  const std::unique_ptr<VisFilter> filter(CreateKernelFilter(g_filterKind, &mode));
  if (!filter) return;
  filter->windowMode = mode;
  const double angle = CoordinateAngle();
  VisitorSnapFenster visitor;
  filter->Attach(&visitor);
  visitor.SetWindow(x1, y1, x2, y2, angle, ActiveClipBox());
  RunOverDrawing(visitor);
  list = visitor.collected;
}

int32_t SnapElementOfKind(double x, double y, int32_t kind) {
  DrawServices& d = GetDrawServices();
  const int32_t withBlock = d.GetParInt(kParWithBlock);
  const int32_t currentLayerOnly = d.GetParInt(kParCurrentLayerOnly);
  d.SetParInt(kParWithBlock, 2);
  d.SetParInt(kParCurrentLayerOnly, 1);
  int32_t result = -1;
  if (const std::unique_ptr<VisFilter> filter(CreateKernelFilter(kind, nullptr)); filter) {
    filter->ignoreLock = 1;
    VisitorSnap visitor;
    RunSnap(visitor, *filter, x, y, ActiveClipBox());
    if (visitor.foundFlag == 1) result = filter->ChooseElement(&visitor.snapInfo);
  }
  d.SetParInt(kParWithBlock, withBlock);
  d.SetParInt(kParCurrentLayerOnly, currentLayerOnly);
  return result;
}

void KernelDimTextBoxes(const double& x0, const double& y0, const int32_t& element, const int32_t& part,
                        double* corners, const int32_t& capacity, int32_t& count) {
  VisitorSnapBemtext collector(part);
  collector.VisitObject(element, 0);
  const int32_t n = std::min({capacity, collector.frameCount, int32_t{3}});
  count = n > 0 ? n : 0;
  for (int32_t i = 0; i < count; ++i)
    for (int k = 0; k < 4; ++k) {
      const Punkt3D& p = collector.frames[static_cast<size_t>(6 * i + k)];
      corners[8 * i + 2 * k] = p.x - x0;
      corners[8 * i + 2 * k + 1] = p.y - y0;
    }
}

void KernelDimTextOutlines(const int32_t& element, const int32_t& part, int32_t& list) {
  VisitorSnapBemtext collector(part);
  if (MacroIsRunning()) collector.viewTest = 0;
  collector.VisitObject(element, 0);
  const int32_t pen = IniReadMarkierFarbe();
  for (int32_t i = 0; i < collector.frameCount && i < 3; ++i) {
    int32_t corner[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      Punkt3D p = collector.frames[static_cast<size_t>(6 * i + k)];
      RPROJPKT(p.x, p.y, p.z);
      NEWPKT(p.x, p.y, p.z, corner[k]);
      PKTREF(corner[k]);  // each corner ends two lines
    }
    int32_t lines = 0;
    for (int k = 0; k < 4; ++k) {
      const int32_t points[2] = {corner[k], corner[(k + 1) % 4]};
      lines = LISPUSH(lines, Records().putLine(pen, 1, points));
    }
    REVLIS(lines);
    list = LISPUSH(list, Records().putPoly(0, lines, 0));
  }
}

int32_t PickBodyInView(int32_t kind, double x, double y) {
  const KernelView& v = CALLG.view;
  if ((v.kind == 0 || v.kind == 8) && v.projection == 0) return -1;
  int32_t obj = -1, hit = -1, status = 0;
  PICK3D(1, x, y, obj, hit, status);
  if (obj < 1) return -1;
  const std::unique_ptr<VisFilter> filter(CreateKernelFilter(kind, nullptr));
  if (!filter) return -1;
  ObjRef ref(obj, 0);
  if (filter->AcceptObject(&ref) == 0 || filter->AcceptLayerForEdit(GETATT(obj, 1)) == 0) return -1;
  return obj;
}

void InstallKernelSelectionRuns() {
  SelectionRuns runs;
  runs.pick = [](int32_t kind, double x, double y) {
    // Seen from the side or in depth, a body is picked by its front-most
    // face; what has no faces is still found by its edges.
    if (const int32_t body = PickBodyInView(kind, x, y); body > 0) return body;
    return KernelSnapElementOfKind(kind, x, y);
  };
  runs.window = [](int32_t kind, int32_t mode, double x1, double y1, double x2, double y2) {
    SetKernelSnapFilter(kind);
    int32_t list = 0;
    KernelSelectWindow(x1, y1, x2, y2, mode, list);
    ClearKernelSnapFilter();
    return list;
  };
  runs.edge = [](int32_t element, double x, double y, double& ox, double& oy, double& oz) {
    int32_t figure = -1;
    KernelPickElementEdge(element, x, y, ox, oy, oz, figure);
    return figure;
  };
  SetSelectionRuns(runs);
  InstallKernelPick3D();
}
