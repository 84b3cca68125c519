#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// The roof-face solver's result as the roof computation keeps it, and the
// tables that make the faces share their points and edges.
struct RoofFaceArrays {
  // Entry i (from 1) is the solver's result index i - 1.
  std::vector<double> x, y, z;
  std::vector<int32_t> number;
  // Point-store number of each solver point number, -1 while not created.
  std::vector<int32_t> pointMap;
  // The edge line made between two point-store numbers, by the pair with
  // the smaller number in the high half.
  std::unordered_map<uint64_t, int32_t> edges;

  // Sized for n written entries (plus the closing -1), tables emptied.
  void Reset(std::size_t n);
};

extern RoofFaceArrays DACHFELDER;

// One face of DACHFELDER from entry index on as an area element (class 5,
// type 3) whose outline holds the face's edge lines; index is left on the
// entry after the face. face receives the area's object number.
void DACHFLNEU(int32_t& index, int32_t& face);

// Every face of a solve (points x, y, z and the solver's point numbers, a
// negative number ending a face and -1 the result) as an area through
// DACHFELDER and DACHFLNEU; the list of the areas, the last one at its head.
int32_t RoofFaceList(const double* x, const double* y, const double* z, const int32_t* numbers);
