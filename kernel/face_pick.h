#pragma once

#include <cstdint>

// The searches over the faces of 3D elements at a point of the view: which
// face lies nearest to the viewer at the cursor (FLPICK), which face carries
// a walker and which is the next one above (FLGEHTEST). A hit falls through
// where the point lies in an opening face (subtype 7) in the plane of the
// face hit. Face lists are kernel lists of areas; a sub-object list holds
// an element's openings (voids, class 2 type 4) and blocks (class 6 type
// 23). Every argument by reference.

// The pick state, set by the pick visitor before its walk: the pick point
// in view coordinates (picture plane) and the depth of the best hit so far
// (larger is nearer the viewer); the hit found, face and element.
struct KernelPickState {
  double x = 0;
  double y = 0;
  double best = -1e20;
  int32_t face = 0;
  int32_t element = 0;
};
extern KernelPickState PICKZUSTAND;

// The walk state, set by the walk test before its walk: the walker's plan
// position, the floor height found so far, the step limit (faces from it
// upwards are ceilings), the ceiling found so far, and the two faces (0 when
// none was found).
struct KernelWalkState {
  double x = 0;
  double y = 0;
  double floor = -1e20;
  double stepLimit = 0;
  double ceiling = 1e20;
  int32_t floorFace = 0;
  int32_t ceilingFace = 0;
};
extern KernelWalkState GEHZUSTAND;

// Records every face that lies in front of the best hit: best depth and
// face (the element is the caller's to record) and the hit callback.
void FLPICK(const int32_t* faceLists, const int32_t& count, const int32_t& subObjects);
// Updates floor and ceiling of the walk state (world coordinates, plan).
void FLGEHTEST(const int32_t* faceLists, const int32_t& count, const int32_t& subObjects);

// 1 when the pick point lies in the opening face (subtype 7) whose plane is
// the given one (unit normal, offset d of a x + b y + c z + d = 0).
int32_t FLOEFFTEST(const int32_t& face, const double* normal, const double& offset);
// FLOEFFTEST over the faces of every active opening and block of the list.
int32_t FLOEFFLIS(const int32_t& subObjects, const double* normal, const double& offset);
// The outline as the top polygon of the section buffer (view coordinates,
// element placement applied), clipped at the storey's height limits and at
// the view's depth limits; n its vertex count.
void FLPOLYZCLIP(const int32_t& outline, int32_t& n);
// Projects the top polygon and answers FLBOXTEST0.
int32_t FLBOXTEST(const int32_t& n);
// 1 when the pick point lies in the polygon's box and its highest z reaches
// the best depth.
int32_t FLBOXTEST0(const int32_t& n);
// 1 when the pick point lies inside the top polygon or on its boundary.
int32_t FLPKTINPOLY(const int32_t& n);

// The faces of the element (its face lists, openings' faces left out) over
// the point (x, y) of the view: parameter 13 takes the highest face's
// height there, 12 the next lower one's (the highest's when there is no
// other), 444 the highest face's slope in degrees in the direction of the
// coordinate angle (parameter 5, degrees), which turns by 180 degrees when
// the face falls that way. The element's type code, 3 for a wall; -1 when no
// face lies over the point (parameters unchanged).
int32_t FLHOEHEMAKRO(const int32_t& element, const double& x, const double& y);

// Called for each face FLPICK takes as the new best hit, with the face's
// object number; the pick visitor installs it. Returns the previous one.
using PickHitFn = void (*)(const int32_t& hit);
PickHitFn SetPickHit(PickHitFn hit);
