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

// The attributes of new triangles: pen and line type from parameters 8 and
// 9, no material; for a mesh (object 1 or above) those of its first figure
// and first face.
void NETZATTR(const int32_t& mesh);
// A mesh element from a face list (newest first, as the triangulation
// leaves it): frees `other`, layer from parameter 7; obj = the new object.
void NETZNEU(int32_t& faces, int32_t& other, int32_t& obj);
// Appends the mesh's distinct figure points to points[0..count) while
// count < max.
void NETZPKTE(const int32_t& mesh, int32_t* points, const int32_t& max, int32_t& count);
// A new mesh record with the face list, keeping layer, material and element
// number of the record; frees `other`.
void NETZNEUFL(int32_t& faces, int32_t& other, const int32_t& record, int32_t& result);
// Re-triangulates the mesh's points (at most 10,000) into a new record;
// result 0 after the triangulation's message when it fails.
void NETZNEUTRI(const int32_t& mesh, int32_t& result);
// One face group (2/7) of its own per face of the mesh record, on points
// and edges of its own; each new object is pushed onto list.
void NETZZERLEG(const int32_t& record, int32_t& list);
