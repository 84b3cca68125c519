#pragma once

// What the readers of 2D drawings share: the bands of their failure values
// and the depth to which object records may nest.

#include <cstdint>

#include "store/BinFile.h"

namespace zng2d {

// Failure values: 22000 + object class (or code), 23000 + kind of a damaged record.
inline constexpr int32_t kValueObject = 22000;
inline constexpr int32_t kValueRecord = 23000;
// Object records nest (groups, blocks, lists of lists): deeper than this a
// file is taken as damaged rather than followed down the stack.
inline constexpr int32_t kMaxNesting = 64;

inline int32_t Band(int32_t base, int32_t n) { return BinFile::Band(base, n); }

}  // namespace zng2d
