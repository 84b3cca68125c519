#include "model/AreaExport2d.h"

#include "kernel/arc_export.h"
#include "kernel/area_measure.h"
#include "kernel/body_export.h"
#include "kernel/export2d_writers.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/polyline_export.h"
#include "kernel/views.h"
#include "model/AFigur.h"
#include "model/AoAtm.h"
#include "model/AoFBVoll.h"
#include "model/AoScrPar.h"
#include "model/Export2dCallbacks.h"
#include "model/FigureKernel.h"
#include "model/KernelAccess.h"
#include "store/CadFile.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kHatchEntry = 10;
constexpr int32_t kFilledBody[2] = {3, 8};
constexpr int32_t kAttributeEntry[3] = {11, 0, 1};
constexpr int32_t kOutlineGroup = 8;
constexpr int32_t kMaxAttributeValues = 512;
// The role code written with the label text of each position.
constexpr int32_t kLabelRole[Ao::FBVoll::kLabelSlots] = {14, 15, 16, 12, 13, 110, 100, 101,
                                                         102, 103, 104, 105, 106, 107, 108, 109};

// The point collector suspended while the record is written.
class CollectorPause {
 public:
  CollectorPause() : m_previous(PKTSAMSETZ(0)) {}
  ~CollectorPause() { PKTSAMSETZ(m_previous); }
  CollectorPause(const CollectorPause&) = delete;
  CollectorPause& operator=(const CollectorPause&) = delete;

 private:
  int32_t m_previous;
};

bool Active(int32_t obj, int32_t* record = nullptr) {
  if (obj <= 0) return false;
  int32_t cls = 0, type = 0, activity = 0, rec = 0;
  GETOBJ(obj, cls, type, activity, rec);
  if (record) *record = rec;
  return activity > 0;
}

}  // namespace

void FIGLISPOLYEXP(const int32_t& figures, const int32_t& layer, const int32_t& mode, const int32_t& penZero,
                   int32_t& error) {
  error = 0;
  std::vector<PolylineEntry> run;
  const auto flush = [&] {
    if (run.size() >= 2) {
      int32_t status = 0;
      ZNGPOLYLINIEENTRIES(run, layer, mode, penZero, status);
      error = status;
    }
    run.clear();
    return error == 0;
  };
  const auto at = [](int32_t point) {
    PolylineEntry e;
    double z = 0;
    GETPKTM(point, e.x, e.y, z);
    return e;
  };
  for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) {
    if (!Active(fig)) continue;
    int32_t kind = 0, pen = 0, lineType = 0, flag = 0, count = 0, pts[8] = {};
    GETFIG(kind, pen, lineType, flag, pts, 0, fig, count);
    if (count < 1) continue;
    if (mode == kOutlineGroup) {
      pen = 0;
      lineType = 1;
    }
    if (penZero == 0 && pen == 0) {
      if (!flush()) return;
      continue;
    }
    const bool arc = kind >= AFigur::kArcCcw && kind <= AFigur::kCircle;
    if (run.empty()) run.push_back(at(pts[0]));
    PolylineEntry& start = run.back();
    start.pen = pen;
    start.lineType = lineType;
    if (kind == AFigur::kBogen4P && count >= 4) {
      BOG4PMITTE(pts, start.cx, start.cy, start.r);
    } else if (arc && count >= 3) {
      double z = 0;
      GETPKTM(pts[1], start.cx, start.cy, z);
      start.r = std::hypot(start.x - start.cx, start.y - start.cy);
    }
    if (start.r > 0) start.lineType += 512;
    run.push_back(at(pts[arc ? 2 : count - 1]));
    run.back().pen = pen;
    run.back().lineType = lineType;
  }
  flush();
}

void SCRPAREXP(const int32_t& hatch, const int32_t& layer, int32_t& error) {
  error = -1;
  int32_t origin = 0, axisX = 0, axisY = 0, type = 0, colour = 0;
  GETSCRPAR(hatch, origin, axisX, axisY, type, colour);
  int32_t status = 0;
  ZNGATTRIB(kHatchEntry, layer, colour, type, status);
  if (status != 0) return;
  double x0 = 0, y0 = 0, z = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GETPKT(origin, x0, y0, z);
  GETPKT(axisX, x1, y1, z);
  GETPKT(axisY, x2, y2, z);
  const double points[3][2] = {{x0, y0}, {x1 - x0, y1 - y0}, {x2 - x0, y2 - y0}};
  for (int i = 0; i < 3; ++i) {
    ZNGPKT(points[i][0], points[i][1], ++CEXP2D.pointCounter, i == 0 ? 1 : 0, status);
    if (status != 0) return;
  }
  error = 0;
}

void ZNGFBVOLL(const int32_t& record) {
  if (GETPROJ() != 0) return;
  const CollectorPause pause;
  const Ao::ByHandle<Ao::FBVoll> room(record);
  const Ao::FBVoll& b = room.object;
  const int32_t layer = b.layer;
  if (layer < 0 || ANSVERGL(b.viewCode) <= 0) return;
  double nx = 0, ny = 0, nz = 0;
  int32_t error = 0;
  FLNORMAL(b.figureList, nx, ny, nz, 0, error);
  if (std::fabs(std::fabs(nz) - 1.0) > 1e-6) return;
  int32_t labels[Ao::FBVoll::kLabelSlots] = {};
  int32_t labelCount = 0;
  if (b.labels > 0) MEMGETI(b.labels, labels, Ao::FBVoll::kLabelSlots, labelCount);
  bool anyLabel = false;
  for (int32_t i = 0; i < labelCount; ++i) anyLabel = anyLabel || Active(labels[i]);
  if (!anyLabel) return;

  const int32_t file = CBEFEHL.export2DFile;
  int32_t err = 0;
  CADWRITEIA(file, kFilledBody, 2, err);
  if (err != 0) return;
  SCRPAREXP(b.hatch, layer, error);
  if (error != 0) return;

  std::vector<int32_t> values(kMaxAttributeValues);
  int32_t count = 0;
  if (b.attributes > 0) MEMGETI(b.attributes, values.data(), kMaxAttributeValues, count);
  CADWRITEIA(file, kAttributeEntry, 3, err);
  if (err == 0) err = Export2dWriteLayer(file, layer);
  if (err == 0) CADWRITEI(file, count, err);
  if (err == 0 && count > 0) CADWRITEIA(file, values.data(), count, err);
  if (err != 0) return;

  const int32_t shift = ExportIsFloorPlan() || ExportMode() <= 2 ? 1 : 0;
  for (int32_t i = 0; i < labelCount; ++i) {
    int32_t text = 0;
    if (!Active(labels[i], &text)) continue;
    if (TEXTWRITE2D(file, text, kLabelRole[i], layer, CEXP2D.pointCounter, shift) != 0) return;
  }
  CADWRITEI(file, 0, err);
  if (err != 0) return;

  for (int32_t cursor = b.deductionList, hole = 0; LISNEXT(cursor, hole) != 0;) {
    int32_t holeRecord = 0;
    if (!Active(hole, &holeRecord)) continue;
    FIGLISPOLYEXP(GETFBLEERPAR(holeRecord, 11), layer, kOutlineGroup, 1, error);
    if (error != 0) return;
  }
  FIGLISPOLYEXP(b.figureList, layer, kOutlineGroup, 1, error);
  if (error != 0) return;
  CADWRITEI(file, 0, err);
}

namespace {

// The number of the first numbered point of the figures at the place.
int32_t FigurePointNumberAt(int32_t figures, double x, double y, double z) {
  for (int32_t cursor = figures, fig = 0; LISNEXT(cursor, fig) != 0;) {
    if (fig <= 0) continue;
    int32_t kind = 0, pen = 0, lineType = 0, flag = 0, count = 0, pts[8] = {};
    GETFIG(kind, pen, lineType, flag, pts, 0, fig, count);
    for (int32_t i = 0; i < count && i < 8; ++i) {
      const int32_t number = PKTGETTAG(pts[i]);
      if (number <= 0) continue;
      double px = 0, py = 0, pz = 0;
      GETPKTM(pts[i], px, py, pz);
      if (std::fabs(px - x) <= 1e-6 && std::fabs(py - y) <= 1e-6 && std::fabs(pz - z) <= 1e-6) return number;
    }
  }
  return 0;
}

}  // namespace

int32_t ZNGATM(const int32_t& handle, const int32_t& figures) {
  const int32_t file = CBEFEHL.export2DFile;
  int32_t err = 0;
  if (handle <= 0) {
    CADWRITEI(file, 0, err);
    return err != 0 ? kExportWriteError : 0;
  }
  int32_t number = 0, name = 0, points = 0, values = 0, texts = 0;
  GETATM(handle, number, name, points, values, texts);
  const int32_t head[2] = {AoPar::Atm::kFileTag, number};
  CADWRITEIA(file, head, 2, err);
  if (err == 0 && CADWRITETEXT(file, name) != 0) err = 1;
  std::vector<int32_t> list(AoPar::Atm::kMaxEntries);
  int32_t count = 0;
  if (points > 0) MEMGETI(points, list.data(), AoPar::Atm::kMaxEntries, count);
  if (err == 0) CADWRITEI(file, count, err);
  for (int32_t i = 0; i < count && err == 0; ++i) {
    const int32_t point = list[static_cast<std::size_t>(i)];
    double x = 0, y = 0, z = 0;
    GETPKTM(point, x, y, z);
    int32_t n = PKTGETTAG(point);
    if (n <= 0) n = FigurePointNumberAt(figures, x, y, z);
    if (n <= 0) {
      n = ++CEXP2D.pointCounter;
      PKTSETTAG(point, n);
    }
    const int32_t previous = PKTSAMSETZ(0);
    int32_t status = 0;
    ZNGPKTEXT(x, y, n, 1, status);
    PKTSAMSETZ(previous);
    err = status;
  }
  count = 0;
  if (values > 0) MEMGETI(values, list.data(), AoPar::Atm::kMaxEntries, count);
  if (err == 0) CADWRITEI(file, count, err);
  if (err == 0 && count > 0) CADWRITEIA(file, list.data(), count, err);
  for (int32_t cursor = texts, text = 0; err == 0 && LISNEXT(cursor, text) != 0;)
    if (CADWRITETEXT(file, text) != 0) err = 1;
  if (err == 0) CADWRITEI(file, -1, err);
  return err != 0 ? kExportWriteError : 0;
}
