#include "kernel/hidden_line_contours.h"

#include "kernel/contour_faces.h"

#include "kernel/section_buffer.h"
#include "kernel/section_cut_lines.h"
#include "kernel/view_state.h"

void FLHDLANF(int32_t& first) {
  CDBUF.DBUFANZ = 1;
  first = CDBUF.DBUFOFS + 1;
}

void FLHDLPKT(int32_t& count, const double& x, const double& y, const double& z, const int32_t& colour,
              const int32_t& lineType) {
  if (count < 0 || count > kSectionBufferEntries - 1) return;
  const int32_t e = kSectionBufferEntries - count;
  double* p = CDBUF.DBUF[e];
  p[0] = x;
  p[1] = y;
  p[2] = z;
  p[3] = p[4] = p[5] = 0.0;
  CDBUF.DBUFATT[e][0] = static_cast<int16_t>(colour);
  CDBUF.DBUFATT[e][1] = static_cast<int16_t>(lineType);
  ++count;
}

void FLHDLAUSS(const int32_t& subtype, const int32_t& n, int32_t& kept, int32_t& last, double& nx, double& ny,
               double& nz) {
  kept = 0;
  nx = ny = nz = 0;
  SCHNLINHDL(3, n);
  if (GETTIEFAKT() > 1) return;
  int32_t m = n;
  ZCLIPPOLY(m);
  if (m < 3) return;
  FLVORB(subtype == 3 ? 1 : 0, m, kept, nx, ny, nz);
  if (kept != 0) last = CDBUF.DBUFOFS + CDBUF.DBUFANZ - 1;
}

void FLHDLLOCH(const int32_t& n, const int32_t& outerKept, int32_t& last) {
  SCHNLINHDL(3, n);
  if (outerKept != 0 && GETTIEFAKT() <= 1) {
    int32_t m = n;
    ZCLIPPOLY(m);
    if (m >= 3) FLVORB2(m);
  }
  last = CDBUF.DBUFANZ;
}
