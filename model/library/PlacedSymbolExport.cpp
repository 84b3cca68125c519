#include "model/library/PlacedSymbolExport.h"

#include <array>
#include <vector>

#include "kernel/KernelServices.h"
#include "kernel/symbol_placement.h"
#include "model/AoBibSym.h"
#include "model/Biblist.h"
#include "kernel/body_export.h"
#include "kernel/export2d_polygons.h"
#include "kernel/export2d_writers.h"
#include "kernel/face_polygons.h"
#include "kernel/hidden_line_contours.h"
#include "kernel/hidden_line_file.h"
#include "kernel/kernel_state.h"
#include "kernel/pick_context.h"
#include "kernel/geometry.h"
#include "kernel/list_walkers.h"
#include "kernel/module_line.h"
#include "kernel/points.h"
#include "kernel/section_buffer.h"
#include "kernel/views.h"
#include "model/AoBibQuad.h"
#include "model/AoLine.h"
#include "model/KernelAccess.h"
#include "store/MemMem.h"

namespace {

constexpr int32_t kParWithLibraries = 59, kParCutPen = 79, kParCutLineType = 80;
constexpr int32_t kOn = 2;
constexpr int32_t kEdgePen = 5, kEdgeLineType = 6, kFaceLineType = -6;
constexpr int32_t kSectionMode = 2;

// The four corners of the face into the polygon arrays.
void FacePolygon(const int32_t* corners, const int32_t* face, int32_t lineType) {
  for (int k = 0; k < 4; ++k) {
    CPOLYG.POLYPKT[k + 1] = corners[face[k] - 1];
    CPOLYG.POLYFARB[k + 1] = kEdgePen;
    CPOLYG.POLYLTYP[k + 1] = static_cast<int16_t>(lineType);
  }
}

using Matrix = std::array<double, 16>;

struct InstanceState {
  Matrix matrix{};
  int32_t depth = 0;
  std::vector<Matrix> saved;
};

InstanceState& Instances() {
  static InstanceState state;
  return state;
}

Matrix Identity() {
  Matrix m{};
  for (int i = 0; i < 16; ++i) m[static_cast<std::size_t>(i)] = i % 5 == 0 ? 1.0 : 0.0;
  return m;
}

void ApplyInstance() {
  InstanceState& s = Instances();
  SetElementPlacement(s.depth > 0 ? s.matrix.data() : nullptr, s.depth);
}

}  // namespace

void INSTPUSH() { Instances().saved.push_back(Instances().matrix); }

void INSTPOP() {
  InstanceState& s = Instances();
  if (s.saved.empty()) return;
  s.matrix = s.saved.back();
  s.saved.pop_back();
}

void INSTBEGIN(const int32_t& symbol, const int32_t* corners, const int32_t& mode) {
  InstanceState& s = Instances();
  if (s.depth > 0) {
    INSTPUSH();
  } else {
    s.matrix = Identity();
    if (mode == 1 && GETANSKD() != 0)
      for (int i = 0; i < 16; ++i) s.matrix[static_cast<std::size_t>(i)] = CALLG.view.worldToView[i];
  }
  ++s.depth;
  int32_t lower = 0, upper = 0, base = 0, members = 0;
  GETBSYMB(symbol, lower, upper, base, members);
  BSYMTRAF(corners[0], corners[1], corners[3], corners[4], lower, upper, s.matrix.data());
  ApplyInstance();
}

void INSTEND() {
  InstanceState& s = Instances();
  if (s.depth <= 0) return;
  --s.depth;
  if (s.depth > 0) INSTPOP();
  ApplyInstance();
}

void INSTRESET() {
  InstanceState& s = Instances();
  s.depth = 0;
  s.saved.clear();
  ApplyInstance();
  Biblist::Clear();
}

int32_t InstanceDepth() { return Instances().depth; }

KernelSymbolPlacement::KernelSymbolPlacement(const Ao::BibQuad& placed) { INSTBEGIN(placed.symbol, placed.corners, 0); }

KernelSymbolPlacement::~KernelSymbolPlacement() { INSTEND(); }

bool ExportsSymbolMembers(const Ao::BibQuad& placed) {
  return Services().IGTPAR(kParWithLibraries) == kOn && placed.symbol > 0;
}

void ZNGBIBQFL(const int32_t* corners, const int32_t* face, const double& height, const int32_t& pen,
               const int32_t& lineType, const int32_t& mode, const int32_t& layer) {
  FacePolygon(corners, face, kEdgeLineType);
  POLYDBUF(4, kSectionBufferEntries);
  int32_t n = 4;
  Export2D().ZCLIPPOLY(n);
  if (n < 3) return;
  const int32_t top = kSectionBufferEntries;
  Export2D().ZSCHNPOLY(height, pen, lineType, top + 1 - n, top, mode, layer);
}

void ZNGBIBQ(const int32_t& record) {
  if (record <= 0) return;
  const Ao::ByHandle<Ao::BibQuad> q(record);
  const Ao::BibQuad& placed = q.object;
  if (EBENAUS(placed.layer)) return;
  SETEBENE(placed.layer);
  if (!ExportsSymbolMembers(placed)) {
    const int32_t viewId = CEXPPOLY.viewId;
    int32_t sectionMode = 0;
    double plane = 0, lower = 0, upper = 0;
    GETANSGRENZ(sectionMode, plane, lower, upper);
    const int32_t pen = Services().IGTPAR(kParCutPen), lineType = Services().IGTPAR(kParCutLineType);
    if (viewId > 0) {
      const double height = viewId == 3 ? plane : lower;
      for (const auto& face : kCuboidFaces)
        ZNGBIBQFL(placed.corners, face, height, pen, lineType, kSectionMode, placed.layer);
    }
    if (viewId == 0 || viewId == 1)
      for (const auto& edge : kCuboidEdges) {
        double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
        int32_t visible = 0;
        LINPKTGESCH(placed.corners[edge[0] - 1], placed.corners[edge[1] - 1], x1, y1, z1, x2, y2, z2, visible);
        if (visible != 0) ZNGLINIE(x1, y1, x2, y2, placed.layer, kEdgePen, kEdgeLineType);
      }
    if (viewId == 1)
      for (const auto& face : kCuboidFaces)
        ZNGBIBQFL(placed.corners, face, upper, pen, lineType, kSectionMode, placed.layer);
  }
  if (placed.refPoint > 0) ZNGREFPKT(placed.refPoint, placed.number, placed.layer);
}

void HDLBIBQFL(const int32_t* corners, const int32_t* face) {
  const int32_t viewId = CEXPPOLY.viewId;
  if (viewId > 0) {
    FacePolygon(corners, face, kFaceLineType);
    POLYDBUF(4, kSectionBufferEntries);
    const int32_t top = kSectionBufferEntries;
    Export2D().ZSCHNPOLY(0.0, Services().IGTPAR(kParCutPen), Services().IGTPAR(kParCutLineType), top - 3, top,
                         kSectionMode, 0);
    if (viewId > 1) return;
  }
  // As a face of the hidden-line source, clipped at the storey.
  int32_t first = 0;
  FLHDLANF(first);
  FacePolygon(corners, face, kFaceLineType);
  POLYDBUF(4, kSectionBufferEntries);
  int32_t kept = 0, last = 0;
  double nx = 0, ny = 0, nz = 0;
  FLHDLAUSS(0, 4, kept, last, nx, ny, nz);
  if (kept != 0 && last - first >= 3)
    HDLFLAECHE(first, last, nx, ny, nz);
  else
    CDBUF.DBUFANZ = 1;
}

void HILFSLINIE(const double& x1, const double& y1, const double& x2, const double& y2) {
  int32_t points[2] = {0, 0};
  NEWPKT(x1, y1, 0.0, points[0]);
  NEWPKT(x2, y2, 0.0, points[1]);
  int32_t line = 0;
  PUTLIN(line, 7, 1, points);
  CALLG.auxGeo[0] = LISPUSH(0, line);
  Services().ZEIGELEM(line, 1);
}
