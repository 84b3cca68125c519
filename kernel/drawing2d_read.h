#pragma once

#include <cstdint>

// The kernel's part of reading 2D drawings: the check of the file magic and
// the drawing's version for the kernel's readers. Every argument by
// reference; nothing is thrown.

// Version (1 to 21) of the 2D drawing being read.
extern int32_t ZNG2DVERS;

// The 4-byte magic of the stream behind the handle: 0 for "2d  ", 80 for
// "2dqx" (refused), 81 for any other word, 1 when the stream cannot give it.
void ZNG2DKOPF(const int32_t& file, int32_t& result);
void ZNG2DVERSSET(const int32_t& version);
