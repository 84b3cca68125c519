#include "kernel/module_line.h"

#include "app/Settings.h"
#include "kernel/KernelServices.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/views.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/PktMem.h"

namespace {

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

void LESLIN(int32_t& file, int32_t& obj) {
  obj = -1;
  int32_t number = 0, err = 0;
  CADREADI(file, number, err);
  if (err != 0) return;
  if (number <= CELEM.recordCounter) {
    // A line shared by several outlines is stored once.
    const int32_t known = MappedObject(number);
    if (known < 1) return;
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(known, cls, type, act, rec);
    if (cls != 1 || type != 1) return;
    REFOBJ(known);
    obj = known;
    return;
  }
  if (!IdxMemTagNumberOk(number)) return;
  CELEM.recordCounter = number;
  int32_t pen = 0, lineType = 0, error = 0;
  CADREADI(file, pen, err);
  if (err != 0) return;
  LESLTYP(file, lineType, error);
  if (error != 0) return;
  int32_t points[2] = {0, 0};
  if (PKTLESEN(points[0]) < 1) return;
  if (PKTLESEN(points[1]) < 1) {
    PKTLOES(points[0]);
    return;
  }
  obj = Records().putLine(pen, lineType, points);
  MapRecordNumber(number, obj);
}

void SetElementPlacement(const double* matrix, const int32_t& depth) {
  for (int i = 0; i < 16; ++i) g_placement[i] = matrix ? matrix[i] : (i % 5 == 0 ? 1.0 : 0.0);
  g_placementDepth = depth;
}

void GETPKTM(const int32_t& point, double& x, double& y, double& z) {
  if (g_placementDepth > 0) {
    double px = 0, py = 0, pz = 0;
    PKTGET(point, px, py, pz);
    TRAFPKT(g_placement, px, py, pz, x, y, z);
    return;
  }
  GETPKT(point, x, y, z);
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
