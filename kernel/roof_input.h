#pragma once

#include <cstdint>
#include <vector>

// The kernel back-end of the roof input: the outline becomes an area; with
// input mode 2 (parameter 443) the roof-face solver turns it and one slope
// per edge into roof faces; picked edges get new slopes; finishing makes the
// roof element. Every argument by reference.

// The roof work arrays: the outline's figures (array order), the slope of
// each edge (radians) and the first point of each figure.
struct RoofInputArrays {
  std::vector<int32_t> figures;
  std::vector<double> slopes;
  std::vector<int32_t> points;
};
RoofInputArrays& RoofInput();

void DACHVORB(int32_t& figures, int32_t& faces);
void DACHLOESER();
void DACHKANTEWAHL(int32_t& edges, const double& x, const double& y);
void DACHERZEUG(int32_t& faces, int32_t& edges);
// Takes the newest area off the list, erases and deletes it.
void FLAECHEZURUECK(int32_t& faces);
