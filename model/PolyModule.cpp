#include "model/PolyModule.h"

#include <algorithm>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/geometry.h"
#include "kernel/hidden_line_file.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/pick_context.h"
#include "kernel/startup.h"
#include "kernel/pyramid_clip.h"
#include "kernel/section_buffer.h"
#include "kernel/view_state.h"
#include "kernel/views.h"
#include "model/AoBogen4P.h"
#include "model/AoLine.h"
#include "model/AoPoly.h"
#include "model/KernelAccess.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

namespace {

// The first and the last point of a figure are among its first four.
constexpr int32_t kMaxFigurePoints = 4;
// Files up to this version hold no extra value.
constexpr int32_t kNoExtraVersion = 1400;
// The display mode "Hidden-Line-Berechnung mit 2D-Figuren".
constexpr int32_t kParDisplayMode = 157;
constexpr int32_t kHiddenLineWith2D = 3;
constexpr double kDepthTolerance = 1e-6;
constexpr int32_t kFigureClass = 1;

struct PolyFields {
  int32_t layer = 0, figures = 0, viewCode = 0, extra = 0;
};

PolyFields Get(int32_t record) {
  PolyFields f;
  GETPOLY(record, f.layer, f.figures, f.viewCode, f.extra);
  return f;
}

int32_t Figures(int32_t record) { return Get(record).figures; }

// Record 20: the raised record counter (the polygon is not tagged with it),
// the layer, the view code, the extra value, the figure records, 0. Every
// field is written; 0, or -1 when any write failed.
int32_t SICHPOLY(int32_t&, int32_t& record, int32_t&) {
  const PolyFields f = Get(record);
  bool failed = false;
  int32_t err = 0;
  CADWRITEI(CDATEI.file, kCodePoly, err);
  failed = failed || err != 0;
  failed = WriteRecordNumber() < 0 || failed;
  failed = Records().writeLayer(f.layer) != 0 || failed;
  CADWRITEI(CDATEI.file, f.viewCode, err);
  failed = failed || err != 0;
  CADWRITEI(CDATEI.file, f.extra, err);
  failed = failed || err != 0;
  failed = SICHFIGREC(f.figures) != 0 || failed;
  return failed ? -1 : 0;
}

// obj -1 on a failed read or an unknown figure record, 0 for an empty
// figure list (nothing made), else the new polygon (mapped under its record number).
void LESPOLY(int32_t&, int32_t& obj) {
  obj = -1;
  int32_t number = 0, layer = 0, viewCode = 0, extra = 0, err = 0;
  if (ReadRecordNumber(number) != 0) return;
  if (Records().readLayer(layer) != 0) return;
  CADREADI(CDATEI.file, viewCode, err);
  if (err != 0) return;
  if (CALLG.readVersion > kNoExtraVersion) {
    CADREADI(CDATEI.file, extra, err);
    if (err != 0) return;
  }
  int32_t figures = 0;
  if (LESFIGREC(figures) < 0) return;
  if (figures == 0) {
    obj = 0;
    return;
  }
  int32_t poly = 0;
  PUTPOLY(poly, layer, figures, viewCode, extra);
  MapRecordNumber(number, poly);
  obj = poly;
}

// The copy on the copied figures (same layer, view code and extra); the
// object is tagged with it.
int32_t KOPPOLY(int32_t& obj, int32_t& record, int32_t&) {
  const PolyFields f = Get(record);
  const int32_t figures = KOPOBJLIS(f.figures);
  int32_t copy = 0;
  PUTPOLY(copy, f.layer, figures, f.viewCode, f.extra);
  if (obj >= 1) IDXSETTAG(obj, copy);
  return copy;
}

void TRAFPOLY(int32_t& record) { TRAFOBJLIS(Figures(record)); }
void ERSPOLY(int32_t&, int32_t& record) { ERSOBJLIS(Figures(record)); }
int32_t TESTERSPOLY(int32_t& record) { return TESTERSLIS(Figures(record)); }
void ERS2POLY(int32_t&, int32_t& record) { ERSOBJLIS2(Figures(record)); }

void EINAUSPOLY(int32_t& record, int32_t& change) { ChangeListActivity(Figures(record), change); }

int32_t FINDFLPOLY(int32_t& record, int32_t& probe) { return Records().arcGroup(Figures(record), probe); }

// The figures whose end points' projected segment meets the pick box go,
// each with one more reference, in front of the list; nothing for a
// polygon on a switched-off or excluded layer or of another view.
void WAHLTSTPOLY(int32_t& record, int32_t& list) {
  const PolyFields f = Get(record);
  if (EBENAUS(f.layer) || EBENWAHL(f.layer) == 0 || ANSVERGL(f.viewCode) <= 0) return;
  int32_t cursor = f.figures, fig = 0;
  while (LISNEXT(cursor, fig) != 0) {
    if (fig < 1) continue;
    int32_t subtype = 0, pen = 0, lineType = 0, points[kMaxFigurePoints] = {};
    const int32_t n = Records().getFig(fig, subtype, pen, lineType, points, kMaxFigurePoints);
    if (n < 1) continue;
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    int32_t visible = 0;
    LINPKTP(points[0], points[std::min(n, kMaxFigurePoints) - 1], x1, y1, z1, x2, y2, z2, visible);
    if (visible == 0) continue;
    CLIPLIN(x1, y1, x2, y2, CPICK.box[0], CPICK.box[1], CPICK.box[2], CPICK.box[3], visible);
    if (visible == 0) continue;
    REFOBJ(fig);
    list = LISPUSH(list, fig);
  }
}

}  // namespace

void HDLPOLY(int32_t& record) {
  const PolyFields f = Get(record);
  if (Services().IGTPAR(kParDisplayMode) != kHiddenLineWith2D) return;
  if (EBENAUS(f.layer) || ANSVERGL(f.viewCode) <= 0) return;
  int32_t count = 0, last = 0;
  for (int32_t cursor = f.figures, fig = 0; LISNEXT(cursor, fig) != 0;) {
    if (fig < 1) continue;
    int32_t cls = 0, type = 0, activity = 0, handle = 0;
    GETOBJ(fig, cls, type, activity, handle);
    if (activity <= 0 || cls != kFigureClass) continue;
    if (type == Ao::Line::kTypeCode)
      LINPOLY(handle, last, count);
    else if (type == Ao::Bogen4P::kTypeCode)
      // Written as arcs once the faces are known.
      HiddenLineArcs().push_back({fig, f.layer});
  }
  // Entry k carries the pen of the stretch from entry k - 1 to it; pen 0 is
  // the jump to a start that does not follow on.
  struct Stretch {
    double a[3], b[3];
    int32_t pen, lineType;
  };
  std::vector<Stretch> stretches;
  const int32_t depthMode = GETTIEFAKT();
  const double lower = CALLG.view.lowerLimit - kDepthTolerance;
  const double upper = CALLG.view.upperLimit + kDepthTolerance;
  for (int32_t k = 2; k <= count; ++k) {
    if (CPOLYLIN.pens[k] < 1) continue;
    Stretch p{{}, {}, CPOLYLIN.pens[k], CPOLYLIN.lineTypes[k]};
    GETPKTM(CPOLYLIN.points[k - 1], p.a[0], p.a[1], p.a[2]);
    GETPKTM(CPOLYLIN.points[k], p.b[0], p.b[1], p.b[2]);
    int32_t result = 0;
    if (CLINE.windowClip == 1)
      CLIPLINFENST(p.a[0], p.a[1], p.a[2], p.b[0], p.b[1], p.b[2], result);
    else if (depthMode > 0)
      CLIPLIN3D(p.a[0], p.a[1], p.a[2], p.b[0], p.b[1], p.b[2], lower, upper, result);
    if (result < 0) continue;
    stretches.push_back(p);
  }
  if (stretches.empty()) return;
  // Each stretch is two entries; the second one's pair (0, 1) keeps the join
  // to the next stretch undrawn. A zero normal makes the face hide nothing.
  const int32_t first = CDBUF.DBUFOFS + 1;
  const int32_t entries = 2 * static_cast<int32_t>(stretches.size());
  HDLKOPF(first, entries, 0.0, 0.0, 0.0);
  for (const Stretch& p : stretches) {
    HDLPUNKT(p.a[0], p.a[1], p.a[2], p.pen, p.lineType);
    HDLPUNKT(p.b[0], p.b[1], p.b[2], 0, 1);
  }
  CDBUF.DBUFOFS = first + entries - 1;
  CDBUF.DBUFANZ = 1;
}

void AddPolyModuleRoutines(KindRoutines& r) {
  r.sich = SICHPOLY;
  r.les = LESPOLY;
  r.kop = KOPPOLY;
  r.traf = TRAFPOLY;
  r.ers = ERSPOLY;
  r.testErs = TESTERSPOLY;
  r.ers2 = ERS2POLY;
  r.einAus = EINAUSPOLY;
  r.findFl = FINDFLPOLY;
  r.wahlTst = WAHLTSTPOLY;
}
