#include "graphics/PatternStroke.h"

#include "geom/PlaneIntersect.h"

class GraphikOutput::LinienMuster {
 public:
  int32_t elementCount = 0;
};

int PatternElementCount(const GraphikOutput::LinienMuster* pattern) { return pattern ? pattern->elementCount : 0; }

void PatternBegin(GraphikOutput*, const double*, int) {}

void PatternSegment(GraphikOutput* out, double segment[4][2], int) {
  const double* c = out->DeviceClipBox();
  double x1 = segment[1][0], y1 = segment[1][1], x2 = segment[2][0], y2 = segment[2][1];
  if (ClipSegmentToBoxXY(x1, y1, x2, y2, Box(c[0], c[1], c[2], c[3]))) out->DrawDeviceLine(x1, y1, x2, y2);
}

void PatternLine(GraphikOutput* out, double x1, double y1, double x2, double y2, int) {
  out->ToDevice(x1, y1);
  out->ToDevice(x2, y2);
  GraphikOutput::CoordModeGuard guard(*out, 2);
  double segment[4][2] = {{x1, y1}, {x1, y1}, {x2, y2}, {x2, y2}};
  PatternSegment(out, segment, 3);
}
