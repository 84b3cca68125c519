#pragma once

#include <cstdint>

// Record-only routines of two dimension kinds that the model base provides
// for the kernel: they store a new record and leave the object-table entry
// to the caller. Every argument by reference; the handle is also returned.

// Height mark (44 bytes): two 16-bit attributes at 8 and 10, seven int32 at
// 12 to 36 in argument order, 0 at 40.
int32_t PUTHK(int32_t& handle, const int32_t& att1, const int32_t& att2, const int32_t& v1, const int32_t& v2,
              const int32_t& v3, const int32_t& v4, const int32_t& v5, const int32_t& v6, const int32_t& v7);
// Dimension chain (40 bytes): two 16-bit values at 8 and 10, six int32 at 12
// to 32 in argument order, every other field 0.
int32_t PUTMK(int32_t& handle, const int32_t& att1, const int32_t& att2, const int32_t& v1, const int32_t& v2,
              const int32_t& v3, const int32_t& v4, const int32_t& v5, const int32_t& v6);
