#pragma once

#include <cstdint>

// The polygon input mode word: 0 while no polygon input runs; a running
// polygon input holds 1 or more, and the input-mode parameter 5519 sets it to
// 12 (values up to 2) or 28 (above 2).
int32_t GETPOLYMOD();
void SETPOLYMOD(const int32_t& mode);
void RESPOLYMOD();
// The rule of parameter 5519 being set to value.
void POLYMODPAR(const double& value);
