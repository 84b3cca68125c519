#pragma once

#include <cstdint>

// What both directions of the DXF exchange share in the kernel: the swap of
// the drawing's element list with the parked import list, and the object
// coordinate system of an extrusion direction (the arbitrary-axis rule of
// the DXF format). Every argument by reference.

// The parked list becomes the drawing's element list and the previous
// element list is parked. Called in pairs: the first parks the drawing and
// makes the import list current, the second puts the drawing back and parks
// what was appended.
void DXFINTAUSCH();
// The parked list's head (0 when empty), and setting it (the import command
// takes the list over or hands back an empty one).
int32_t DxfParkedList();
void SetDxfParkedList(int32_t list);

// The row-major 4x4 matrix with the rows (Ax, 0), (Ay, 0), (N, 0), (0, 0, 0,
// 1): the object coordinate axes of the direction in world coordinates. A
// direction of no length is taken as (0, 0, 1).
void OCSMAT(const double& nx, const double& ny, const double& nz, double* matrix);

// 4 when the upper-left 3x3 part of the row-major 4x4 matrix has a negative
// determinant (the transformation mirrors), else 0.
int32_t TrafoMirrorFlag(const double* matrix);

// The drawing limits (xmin, ymin, xmax, ymax: the kernel's first window) and
// the extent of the whole element list in world coordinates, in the order
// xmin, ymin, xmax, ymax, zmin, zmax. An empty list leaves the extent at the
// limits in x and y and 0 in z. 1 when the list had an extent, else 0.
int32_t DXFGRENZEN(double* limits, double* extent);
