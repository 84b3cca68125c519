#pragma once

// What the readers and writers of drawing files (2D and 3D) share: the
// messages they fail with and the bands of their failure values.

#include <cstdint>

#include "store/BinFile.h"

namespace zng {

inline constexpr int32_t kMsgRead = BinFile::kDamaged;
inline constexpr int32_t kMsgWrite = -10090;
inline constexpr int32_t kMsgTooNew = -10229;
inline constexpr int32_t kMsgNamesNeedVersion = 10446;
inline constexpr int32_t kMsgNoBundles = 10448;

// Failure values: band + number of the header field, tag or sub-tag.
inline constexpr int32_t kValueHeader = 11000;
inline constexpr int32_t kValueTag = 14000;
inline constexpr int32_t kValueSubTag = 16000;

inline int32_t Band(int32_t base, int32_t n) { return BinFile::Band(base, n); }

}  // namespace zng
