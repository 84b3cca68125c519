#pragma once

#include <cstdint>
#include <vector>

#include "kernel/face_polygons.h"

// The polygons of an element's faces for the surface list of the real-time
// view: every face outline goes through the section buffer (entries downwards
// from the top) to the surface output (FLAUSGABE), which collects them for the
// element until HDLAUSGABE hands the collection to the caller's output.
// Faces cut by the element's openings go out as an outer polygon and its holes.
// Every argument by reference.

// One polygon of the surface output: its vertices in polygon order (vertex 1
// first) with the pen and line type of the edge that starts there, the value
// and the two orientation values it was handed, the kind and flag constants
// and the drawing layer current when it was handed over.
struct SurfacePolygon {
  struct Vertex {
    double x = 0, y = 0, z = 0;
    int16_t pen = 0, lineType = 0;
  };
  std::vector<Vertex> vertices;
  double value = 0;
  int32_t orientation[2] = {};
  int32_t kind = 0, flag = 0;
  int32_t layer = 0;
};

// What the surface output wrote for the elements handed to it.
struct SurfaceOutput {
  std::vector<SurfacePolygon> polygons;
};

// Hands the polygon of the section buffer's entries first..last (vertex 1 at
// last, the polygon running downwards) to the surface output with the value,
// the two orientation values and the kind and flag constants; the current
// drawing layer goes with it. Nothing for fewer than three entries or a range
// outside the buffer.
void FLAUSGABE(const double& value, const int32_t& orientationA, const int32_t& orientationB, const int32_t& first,
               const int32_t& last, const int32_t& kind, const int32_t& flag);
// Writes what the surface output collected since the last call into the
// output and empties the collection.
void HDLAUSGABE(SurfaceOutput& output);

// Every face of the list as a group of its own (the current drawing layer,
// the face, no holes yet) with the plane it lies in.
void FLOEFFSCHN(FaceGroups& groups, const int32_t& faces);
// The faces of an opening (an object inserted in the element; a group object
// stands for its first member): a face of subtype 7 becomes a hole of the
// first group whose face lies in the same plane with the same normal, taking
// the opening's layer; a hole face in no group's plane is dropped. With kind
// 0 the opening's other faces are emitted as they are (FLSURFACE1), any
// other kind only collects the holes. Nothing for an object that is not
// present or whose layer is off.
void FLOEFFSCHN1(const int32_t& kind, const int32_t& object, FaceGroups& groups);

// The face polygons of an element of count face lists: without openings
// (subObjects 0) each face goes out as it is (FLSURFACE1); with openings
// (the element's list of inserted objects) the faces are cut into outer
// polygons with the orientation values of the section line colour and line
// type (5079, 5080) and holes with the same colour and the line type negated,
// each in its own layer and clipped at the storey's height limits. At the
// end what was collected goes to the output (HDLAUSGABE).
void FLSURFACE(const int32_t* faceLists, const int32_t& count, const int32_t& subObjects, SurfaceOutput& output);
// One face: nothing for subtype 3, the orientation values 1 and -1 for the
// reveal and opening faces (subtypes 6 and 7), 1 and 1 for the others. The
// element whose face list holds the face is not needed.
void FLSURFACE1(const int32_t& element, const int32_t& face);
