#pragma once

#include <cstdint>

// The running identification number of the numbered 3D elements (walls,
// solids, older wall bodies, ...), kept in the kernel's general state: 0
// gives the next number; another number is kept and raises the counter to
// it when higher.
int32_t NEUELEMNR(const int32_t& number);
