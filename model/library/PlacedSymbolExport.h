#pragma once

#include <cstdint>

// The placed symbol's exports (every argument by reference): the 2D
// drawing export of its cuboid and the hidden-line output of one of its
// faces, and the construction line of the light commands. Corners are
// numbered 1 to 8 as the record holds them (5 to 8 above 1 to 4).

// The cuboid's faces (bottom, the four sides, top) and edges.
inline constexpr int32_t kCuboidFaces[6][4] = {{4, 3, 2, 1}, {1, 2, 6, 5}, {2, 3, 7, 6},
                                               {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}};
inline constexpr int32_t kCuboidEdges[12][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                                                {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};

namespace Ao {
class BibQuad;
}

// The instance stack of the kernel's element placement (GETPKTM, the
// section buffer): INSTBEGIN begins one symbol instance (the symbol and
// the corners c1 to c5 of its placement, c3 not read), inside the one in
// force (mode 1 starts an outermost one from the world-to-view matrix
// outside the top view, any other mode from the identity); INSTEND ends
// it; INSTPUSH and INSTPOP keep and take back the matrix in force;
// INSTRESET ends every instance (a new drawing).
void INSTBEGIN(const int32_t& symbol, const int32_t* corners, const int32_t& mode);
void INSTEND();
void INSTPUSH();
void INSTPOP();
void INSTRESET();
int32_t InstanceDepth();

// The kernel's element placement (GETPKTM, the section buffer) set to the
// placement of the symbol's definition, inside the one in force, for the
// lifetime: the kernel's exports then write the definition's members where
// the placement puts them.
class KernelSymbolPlacement {
 public:
  explicit KernelSymbolPlacement(const Ao::BibQuad& placed);
  ~KernelSymbolPlacement();
  KernelSymbolPlacement(const KernelSymbolPlacement&) = delete;
  KernelSymbolPlacement& operator=(const KernelSymbolPlacement&) = delete;
};
// Whether the exports write a placement's members ("mit Bibliotheken",
// integer parameter 59 on, and a definition) rather than its cuboid.
bool ExportsSymbolMembers(const Ao::BibQuad& placed);

// The 2D export of a placement (record handle): nothing on a layer that is
// switched off; with "mit Bibliotheken" (integer parameter 59 on) and a
// definition the members are the export visitor's to write, else the
// cuboid: faces cut at the view's depth (views 1 to 3, pen and line type of
// parameters 79 and 80), edges clipped to the storey (views 0 and 1, pen 5,
// line type 6), the faces at the far depth too in view 1; then the
// reference-point marker.
void ZNGBIBQ(const int32_t& record);
// One face (corner indices) as a closed polygon cut at the height.
void ZNGBIBQFL(const int32_t* corners, const int32_t* face, const double& height, const int32_t& pen,
               const int32_t& lineType, const int32_t& mode, const int32_t& layer);
// One face as a face of the hidden-line source (pen 5, line type -6).
void HDLBIBQFL(const int32_t* corners, const int32_t* face);
// A construction line at height 0, pen 7, line type 1, shown as the
// kernel's display list.
void HILFSLINIE(const double& x1, const double& y1, const double& x2, const double& y2);
