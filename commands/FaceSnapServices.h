#pragma once

#include <cstdint>

// The colour-attribute picks and the kernel back-ends they use. Every
// argument by reference.

// mode 0: locked layers refuse; x and y become the snapped point.
void KernelPickFaceEdge(const int32_t& mode, double& x, double& y, int32_t& element, int32_t& face1, int32_t& face2);
// face: the one of the two faces whose boundary holds the picked edge; 0
// when both or neither do, or when a face is missing (both are then set 0).
void KernelPickFaceOfTwo(const double& x, const double& y, int32_t& face1, int32_t& face2, int32_t& face);
// The (face, owner) pairs of the window (mode 2 wholly, 3 also partly
// inside), turned by the coordinate angle, merged into the list.
void KernelSelectFacesInWindow(const int32_t& mode, int32_t& list, const double& x1, const double& y1,
                               const double& x2, const double& y2);
// Every face of the element's surface material, merged into the list.
void KernelCollectFaces(int32_t& list, const int32_t& element);

// The faces of the element whose boundary holds the figure: the first into
// face1, the last of the later ones into face2 (0 for none).
void KANTENFLCH(const int32_t& element, const int32_t& figure, int32_t& face1, int32_t& face2);
// Merges collected (face, owner) pairs into the list: selection mode 1
// (kernel parameter 166) adds the pairs not yet present, any other mode
// removes the present ones; the collected list is used up.
void FCOLLISTE(int32_t& list, int32_t& collected);
