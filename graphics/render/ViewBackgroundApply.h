#pragma once

#include <cstdint>

// The current view's background block and the program's background: the
// kind (parameter 5217), the picture name (5218, a file of path slot HGV)
// and the background painter's placement (BG). Every argument by reference.

// The painter's placement: corners in mode 1 (result 1), else corner 1 and
// the scales (result 0).
int32_t BGPLACEGET(double& a, double& b, double& c, double& d, int32_t& fitted);
void BGPLACESET(double a, double b, double c, double d, const int32_t& fitted);
// The block takes the kind, the name and the placement now in force.
void ANSIPARFROMVIEW();
// ANSIPARFROMVIEW, then the block as a new stored record.
void ANSIPARSTORE(int32_t& handle);
// The block into the parameters and the painter (its picture loaded when
// the kind is 3; a load failure is dropped).
void ANSIPARAPPLY();
// A stored block freed with its path text.
void ANSIPARDEL(int32_t& handle);
