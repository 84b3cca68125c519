#include "kernel/input_points.h"

#include "kernel/element_records.h"
#include "kernel/points.h"
#include "store/PktMem.h"

FreshPoints::~FreshPoints() {
  for (int32_t p : made_) PKTLOES(p);
}

int32_t FreshPoints::New(double x, double y, double z) {
  int32_t n = 0;
  NEWPKT(x, y, z, n);
  made_.push_back(n);
  return n;
}

int32_t MakeFig(int32_t kind, int32_t pen, int32_t lineType, const int32_t* points, int32_t n) {
  for (int32_t i = 0; i < n; ++i) PKTREF(points[i]);
  return Records().putFig(kind, pen, lineType, points, n);
}

int32_t MakeLine(int32_t pen, int32_t lineType, int32_t a, int32_t b) {
  const int32_t pts[2] = {a, b};
  return MakeFig(1, pen, lineType, pts, 2);
}
