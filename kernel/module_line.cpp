#include "kernel/module_line.h"

#include "app/Settings.h"
#include "kernel/KernelServices.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/body_export.h"
#include "kernel/dispatch.h"
#include "kernel/export2d_polygons.h"
#include "kernel/file_points.h"
#include "kernel/module_foreground.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/views.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"
#include "store/ReaderMaps.h"

#include <algorithm>
#include <cmath>

KernelLineClip CLINE{};
KernelPolyline CPOLYLIN{};

namespace {

CurrentStoreyFn g_storey = nullptr;
double g_placement[16];
int32_t g_placementDepth = 0;

constexpr int32_t kMappedLineTypesFrom = 1500;

}  // namespace

int32_t KOPLIN(int32_t& obj, int32_t& record, int32_t&) {
  int32_t pen = 0, lineType = 0, points[2];
  Records().getLine(record, pen, lineType, points);
  const int32_t copied[2] = {KOPPKTTRAF(points[0]), KOPPKTTRAF(points[1])};
  const int32_t copy = Records().putLine(pen, lineType, copied);
  IDXSETTAG(obj, copy);
  return copy;
}

void TRAFLIN(int32_t& record) {
  int32_t pen = 0, lineType = 0, points[2];
  Records().getLine(record, pen, lineType, points);
  MANPPKTTRAF(points[0]);
  MANPPKTTRAF(points[1]);
}

void ERSLIN(int32_t&, int32_t& record) {
  int32_t pen = 0, lineType = 0, points[2];
  Records().getLine(record, pen, lineType, points);
  ERSPKT(points[0]);
  ERSPKT(points[1]);
  Records().updLine(record, pen, lineType, points);
}

int32_t TESTERSLIN(int32_t& record) {
  int32_t pen = 0, lineType = 0, points[2];
  Records().getLine(record, pen, lineType, points);
  for (int32_t p : points)
    if (p >= 1 && PKTGETTAG(p) > 0) return 1;
  return 0;
}

int32_t GETATTLIN(int32_t& record, int32_t& code) {
  int32_t pen = 0, lineType = 0, points[2];
  Records().getLine(record, pen, lineType, points);
  if (code == 2) return pen;
  if (code == 3) return lineType;
  return -1;
}

void PUTATTLIN(int32_t& record, int32_t& code, int32_t& value) {
  int32_t pen = 0, lineType = 0, points[2];
  Records().getLine(record, pen, lineType, points);
  if (code == 2) pen = value;
  if (code == 3) lineType = value;
  Records().updLine(record, pen, lineType, points);
}

void REVLIN(int32_t& record) {
  int32_t pen = 0, lineType = 0, points[2];
  Records().getLine(record, pen, lineType, points);
  const int32_t swapped[2] = {points[1], points[0]};
  Records().updLine(record, pen, lineType, swapped);
}

void LESLTYP(int32_t& file, int32_t& lineType, int32_t& error) {
  error = -1;
  int32_t err = 0;
  CADREADI(file, lineType, err);
  if (err != 0) return;
  if (CALLG.readVersion >= kMappedLineTypesFrom) lineType = Records().mapLineType(lineType);
  error = 0;
}

namespace {

// A figure shared by several holders is stored once: a number read before
// names the figure already made, which gains one more holder. A figure of
// an element read before is no figure of this one: the element that holds
// it frees it on its own.
void TakeKnownFigure(int32_t number, int32_t typeCode, int32_t& obj) {
  if (FigureOfEarlierElement(number)) return;
  ObjEntry e;
  int32_t word = 0;
  const int32_t known = IdxMemMappedEntry(number, e.rec, word);
  if (known < 1) return;
  UnpackObjType(word, e.cls, e.type, e.act);
  if (e.cls != 1 || e.type != typeCode) return;
  REFFIG(e.cls, e.type, e.rec);
  obj = known;
}

// ReadFigureRecordFrom's new figure, whose number was read: out of the
// line of the figures met again, which then save no registers.
[[gnu::noinline]] void ReadNewFigureFrom(CadReadRun& run, int32_t number, int32_t count,
                                         void (*make)(int32_t& obj, int32_t pen, int32_t lineType,
                                                      const int32_t* points),
                                         int32_t& obj) {
  if (!IdxMemTagNumberOk(number)) return;
  CELEM.recordCounter = number;
  const int32_t pen = run.Int();
  int32_t lineType = run.Int();
  if (CALLG.readVersion >= kMappedLineTypesFrom) lineType = Records().mapLineType(lineType);
  int32_t points[4] = {};
  for (int32_t i = 0; i < count; ++i) {
    points[i] = ReadFilePoint(run);
    if (points[i] < 1) {
      for (int32_t k = 0; k < i; ++k) PKTLOES(points[k]);
      return;
    }
  }
  make(obj, pen, lineType, points);
  MapRecordNumber(number, obj);
}

// ReadFigureRecord with the record's values taken from a run that holds
// its largest size: the same values, checks and store steps in the same
// order.
void ReadFigureRecordFrom(CadReadRun& run, int32_t typeCode, int32_t count,
                          void (*make)(int32_t& obj, int32_t pen, int32_t lineType, const int32_t* points),
                          int32_t& obj) {
  const int32_t number = run.Int();
  if (number <= CELEM.recordCounter) {
    TakeKnownFigure(number, typeCode, obj);
    return;
  }
  ReadNewFigureFrom(run, number, count, make, obj);
}

}  // namespace

void ReadFigureRecord(int32_t file, int32_t typeCode, int32_t count,
                      void (*make)(int32_t& obj, int32_t pen, int32_t lineType, const int32_t* points), int32_t& obj) {
  obj = -1;
  // The number, pen and line type, then each point's number and coordinates.
  if (count >= 0 && count <= 4 && file == CDATEI.file) {
    CadReadRun run(file, 12 + static_cast<std::size_t>(count) * kFilePointMostBytes);
    if (run) {
      ReadFigureRecordFrom(run, typeCode, count, make, obj);
      return;
    }
  }
  int32_t number = 0, err = 0;
  CADREADI(file, number, err);
  if (err != 0) return;
  if (number <= CELEM.recordCounter) {
    TakeKnownFigure(number, typeCode, obj);
    return;
  }
  if (!IdxMemTagNumberOk(number)) return;
  CELEM.recordCounter = number;
  int32_t pen = 0, lineType = 0, error = 0;
  CADREADI(file, pen, err);
  if (err != 0) return;
  LESLTYP(file, lineType, error);
  if (error != 0) return;
  int32_t points[4] = {};
  for (int32_t i = 0; i < count; ++i) {
    if (PKTLESEN(points[i]) < 1) {
      for (int32_t k = 0; k < i; ++k) PKTLOES(points[k]);
      return;
    }
  }
  make(obj, pen, lineType, points);
  MapRecordNumber(number, obj);
}

namespace {
void MakeLine(int32_t& obj, int32_t pen, int32_t lineType, const int32_t* points) {
  obj = Records().putLine(pen, lineType, points);
}
}  // namespace

void LESLIN(int32_t& file, int32_t& obj) { ReadFigureRecord(file, 1, 2, MakeLine, obj); }

void ReadLineFrom(CadReadRun& run, int32_t& obj) {
  obj = -1;
  ReadFigureRecordFrom(run, 1, 2, MakeLine, obj);
}

void SetElementPlacement(const double* matrix, const int32_t& depth) {
  for (int i = 0; i < 16; ++i) g_placement[i] = matrix ? matrix[i] : (i % 5 == 0 ? 1.0 : 0.0);
  g_placementDepth = depth;
}

void GetElementPlacement(double matrix[16], int32_t& depth) {
  for (int i = 0; i < 16; ++i) matrix[i] = g_placementDepth > 0 ? g_placement[i] : (i % 5 == 0 ? 1.0 : 0.0);
  depth = g_placementDepth;
}

void NEWPKTM(const double& x, const double& y, const double& z, int32_t& point) {
  if (g_placementDepth > 0) {
    double wx = 0, wy = 0, wz = 0;
    TRAFPKT(g_placement, x, y, z, wx, wy, wz);
    PKTNEU(wx, wy, wz, point);
    return;
  }
  NEWPKT(x, y, z, point);
}

namespace {

// GETPKTM in line, for the two points of every line.
[[gnu::always_inline]] inline void PointM(int32_t point, double& x, double& y, double& z) {
  // Seen from above the view's coordinates are the world's.
  if (g_placementDepth <= 0 && CALLG.view.kind == 0) [[likely]] {
    if (!PktMemGetIfPoint(point, x, y, z)) PKTGET(point, x, y, z);
    return;
  }
  GETPKTM(point, x, y, z);
}

}  // namespace

void GETPKTM(const int32_t& point, double& x, double& y, double& z) {
  if (g_placementDepth > 0) {
    double px = 0, py = 0, pz = 0;
    PKTGET(point, px, py, pz);
    TRAFPKT(g_placement, px, py, pz, x, y, z);
    return;
  }
  // Seen from above the view's coordinates are the world's.
  if (CALLG.view.kind == 0) {
    if (!PktMemGetIfPoint(point, x, y, z)) PKTGET(point, x, y, z);
    return;
  }
  GETPKT(point, x, y, z);
}

void GETKOORDM(const double& wx, const double& wy, const double& wz, double& x, double& y, double& z) {
  if (g_placementDepth > 0) {
    TRAFPKT(g_placement, wx, wy, wz, x, y, z);
  } else if (CALLG.view.kind == 0) {
    x = wx, y = wy, z = wz;
  } else {
    WELTANS(wx, wy, wz, x, y, z);
  }
}

void FARBMODUS(const int32_t& mode, int32_t& colour, int32_t& lineType) {
  auto par = [](int32_t n) { return Services().IGTPAR(n); };
  auto take = [&](int32_t colourPar, int32_t typePar) {
    if (par(colourPar) >= 1) colour = par(colourPar);
    if (par(typePar) >= 1) lineType = par(typePar);
  };
  switch (mode) {
    case 0:
      colour = 0;
      break;
    case 2:
      colour = IniReadMarkierFarbe();
      break;
    case 4:
      colour = 7;
      break;
    case 5:
      if (colour != 0) take(95, 96);
      break;
    case 6:
      take(97, 98);
      break;
    case 7:
      take(99, 100);
      break;
    default:
      break;
  }
}

void SetCurrentStorey(CurrentStoreyFn fn) { g_storey = fn; }

void GESCHAKTUELL(int32_t& storey, double& lower, double& upper) {
  storey = 0;
  lower = upper = 0;
  if (g_storey) g_storey(storey, lower, upper);
}

namespace {

// Window or depth clipping, then the projection (LINPKTP steps 2 and 3).
void ClipAndProject(double& x1, double& y1, double& z1, double& x2, double& y2, double& z2, int32_t& visible) {
  int32_t result = 0;
  if (CLINE.windowClip == 1) {
    CLIPLINFENST(x1, y1, z1, x2, y2, z2, result);
  } else if (CLINE.depthClip > 0) {
    CLIPLIN3D(x1, y1, z1, x2, y2, z2, CALLG.view.lowerLimit, CALLG.view.upperLimit, result);
  }
  if (result < 0) {
    visible = 0;
    return;
  }
  // The parallel projection leaves the points as they are.
  if (CALLG.view.projection != 1 && CALLG.view.projection != 2) return;
  PROJPKT(x1, y1, z1);
  PROJPKT(x2, y2, z2);
}

}  // namespace

void LINPKTP(const int32_t& p1, const int32_t& p2, double& x1, double& y1, double& z1, double& x2, double& y2,
             double& z2, int32_t& visible) {
  visible = 1;
  PointM(p1, x1, y1, z1);
  PointM(p2, x2, y2, z2);
  // Without clipping a parallel projection leaves the points as they are.
  if (CLINE.windowClip != 1 && CLINE.depthClip <= 0 && CALLG.view.projection != 1 && CALLG.view.projection != 2)
    return;
  ClipAndProject(x1, y1, z1, x2, y2, z2, visible);
}

void LINPKTGESCH(const int32_t& p1, const int32_t& p2, double& x1, double& y1, double& z1, double& x2, double& y2,
                 double& z2, int32_t& visible) {
  visible = 1;
  GETPKTM(p1, x1, y1, z1);
  GETPKTM(p2, x2, y2, z2);
  int32_t storey = 0;
  double lower = 0, upper = 0;
  if (g_storey) g_storey(storey, lower, upper);
  if (storey != 0) {
    const bool topView = CALLG.view.kind == 0;
    if (!topView) {
      double wx, wy, wz;
      TRAFPKT(CALLG.view.viewToWorld, x1, y1, z1, wx, wy, wz);
      x1 = wx, y1 = wy, z1 = wz;
      TRAFPKT(CALLG.view.viewToWorld, x2, y2, z2, wx, wy, wz);
      x2 = wx, y2 = wy, z2 = wz;
    }
    for (double* z : {&z1, &z2}) {
      if (std::fabs(*z - lower) < kKernelTolerance)
        *z = lower;
      else if (std::fabs(*z - upper) < kKernelTolerance)
        *z = upper;
    }
    int32_t result = 0;
    visible = 0;
    CLIPLIN3D(x1, y1, z1, x2, y2, z2, lower, upper, result);
    if (result < 0) return;
    visible = 1;
    if (!topView) {
      double vx, vy, vz;
      TRAFPKT(CALLG.view.worldToView, x1, y1, z1, vx, vy, vz);
      x1 = vx, y1 = vy, z1 = std::fabs(vz) <= kKernelTolerance ? 0.0 : vz;
      TRAFPKT(CALLG.view.worldToView, x2, y2, z2, vx, vy, vz);
      x2 = vx, y2 = vy, z2 = std::fabs(vz) <= kKernelTolerance ? 0.0 : vz;
    }
  }
  ClipAndProject(x1, y1, z1, x2, y2, z2, visible);
}

void LINKOORDCLIP(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                  const double& z2, double& ox1, double& oy1, double& oz1, double& ox2, double& oy2, double& oz2,
                  int32_t& visible) {
  ox1 = x1, oy1 = y1, oz1 = z1, ox2 = x2, oy2 = y2, oz2 = z2;
  visible = 1;
  int32_t result = 0;
  if (CLINE.windowClip == 1) {
    CLIPLINFENST(ox1, oy1, oz1, ox2, oy2, oz2, result);
  } else if (CLINE.depthClip > 0) {
    const double lower = CALLG.view.lowerLimit;
    if (std::fabs(oz1 - lower) <= kKernelTolerance) oz1 = lower;
    if (std::fabs(oz2 - lower) <= kKernelTolerance) oz2 = lower;
    CLIPLIN3D(ox1, oy1, oz1, ox2, oy2, oz2, lower, CALLG.view.upperLimit, result);
  }
  if (result < 0) visible = 0;
}

void AppendPolylineFigure(const int32_t& start, const int32_t& end, int32_t pen, int32_t lineType, int32_t& lastPoint,
                          int32_t& count) {
  if (count >= kPolylineMax - 1) return;
  if (start != lastPoint) CPOLYLIN.points[++count] = start;
  CPOLYLIN.points[++count] = end;
  lastPoint = end;
  EBFARBLT(pen, lineType);
  CPOLYLIN.pens[count] = static_cast<int16_t>(pen);
  CPOLYLIN.lineTypes[count] = static_cast<int16_t>(lineType);
  CPOLYLIN.pens[count + 1] = 0;
  CPOLYLIN.lineTypes[count + 1] = 1;
}

void LINPOLY(const int32_t& record, int32_t& lastPoint, int32_t& count) {
  if (count >= kPolylineMax - 1) return;
  int32_t pen = 0, lineType = 0, points[2];
  Records().getLine(record, pen, lineType, points);
  AppendPolylineFigure(points[0], points[1], pen, lineType, lastPoint, count);
}

void SectionPenIfCut(int32_t cut, int32_t& pen, int32_t& lineType) {
  if (cut == 0) return;
  pen = Services().IGTPAR(79);
  lineType = Services().IGTPAR(80);
}

void EXPLIN(const int32_t& record, const int32_t& attributes, const int32_t& sectionStyle) {
  int32_t pen = 0, lineType = 0, points[2];
  Records().getLine(record, pen, lineType, points);
  SectionPenIfCut(sectionStyle, pen, lineType);
  if (pen == 0) return;
  double x1, y1, z1, x2, y2, z2;
  int32_t visible = 0;
  LINPKTGESCH(points[0], points[1], x1, y1, z1, x2, y2, z2, visible);
  if (visible == 0) return;
  if (GETANSKD() == 5) {
    // The clipped copy only decides whether the segment shows.
    double cx1 = x1, cy1 = y1, cz1 = z1, cx2 = x2, cy2 = y2, cz2 = z2;
    int32_t result = 0;
    CLIPLINFENST(cx1, cy1, cz1, cx2, cy2, cz2, result);
    if (result < 0) return;
    if (PKTGETTAG(points[0]) == 0) PKTSETTAG(points[0], CEXP2D.pointCounter + 1);
    if (PKTGETTAG(points[1]) == 0) PKTSETTAG(points[1], CEXP2D.pointCounter + 2);
  }
  Export2D().ZNGLINIE(x1, y1, x2, y2, attributes, pen, lineType);
}
