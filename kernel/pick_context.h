#pragma once

#include <cstdint>

// The pick context that the selection test of the element modules compares
// elements against: a pick point with radius, the pick box clipped to the
// visible window, and the layer restriction (the selection value of the
// drawing-file context, -1 for none, reset with the type filter). Every
// argument by reference.

struct KernelPick {
  double point[3];  // z = 0
  double radius;
  double box[4];  // xmin, ymin, xmax, ymax
  int32_t kind;   // 2: point with radius
  int32_t results[7];
  int32_t searchResult;
  int32_t flag;
  double bestDistance;
  double sectionHeight;  // height of the section test of faces
};
extern KernelPick CPICK;

void WAHLPKT(const double& x, const double& y, const double& radius, const int32_t& layer);
void WAHLBOX(const double& x, const double& y, const double& radius);
// result 1; a placed library symbol found without accepting symbols is
// dropped (result 8); a block found without sub-object gives result 8.
void WAHLSUCH(const double& x, const double& y, const int32_t& acceptSymbols, int32_t& obj, int32_t& sub,
              int32_t& result);
// The pick search of the selection subsystem (PICKSUCH) that WAHLSUCH runs;
// without one nothing is found.
using PickSearchFn = void (*)(int32_t& obj, int32_t& sub);
void SetPickSearch(PickSearchFn search);
// The 3D pick entry: the body front-most at the view point (x, y) through
// the installed 3D pick (the pick visitor's). Status 1; with flag 0 a
// library cuboid is refused (both outs 0, status 8), and a block taken as a
// whole (hit value 0) gives status 8. Without a 3D pick nothing is found.
void PICK3D(const int32_t& flag, const double& x, const double& y, int32_t& obj, int32_t& hit, int32_t& status);
using Pick3DFn = void (*)(int32_t& obj, int32_t& hit);
Pick3DFn SetPick3D(Pick3DFn pick);
// 1 when an element on the layer passes the layer restriction.
int32_t EBENWAHL(const int32_t& layer);
void SETWAHLFLAG(const int32_t& value);
// A switched-off layer is stored complemented (negative).
inline bool EBENAUS(int32_t layer) { return layer < 0; }
