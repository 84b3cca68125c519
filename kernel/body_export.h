#pragma once

#include <cstdint>

// Exports of bodies and faces outside the 2D drawing: the void's record in
// the point-file export. Every argument by reference.

// Status 0, or 90 on a write error (and for a block without a void). Mode 1
// writes only the faces of area type 7 that face downwards; other modes
// every face, the first one the other way round.
void PKTLEER(const int32_t& obj, const int32_t& file, const int32_t& mode, int32_t& status);
