#pragma once

#include <cstdint>

// Building terrain meshes: one triangular face per triangle, the edge lines
// shared by the two triangles that meet at them. The table of edges still
// waiting for their second triangle lives from one triangulation to the
// next; MeshEdgesReset starts a new one.

// The pen, line type and surface material new triangles get.
struct MeshAttributes {
  int32_t pen = 0;
  int32_t lineType = 0;
  int32_t material = 0;
};
MeshAttributes& CurrentMeshAttributes();

// The next triangle clears the edge table.
void MeshEdgesReset();
// Edges waiting for their second triangle.
int32_t MeshEdgesOpen();

// A triangle face on three point numbers (its edges P1-P2, P2-P3, P3-P1);
// face = its object number. The points are left as they are.
void NETZDREIECK(int32_t& p1, int32_t& p2, int32_t& p3, int32_t& face);
