#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/formattedtext/TirkTextObjekt.h"

// A formatted text's blobs kept in memory, each as a Bytes (a string or a
// vector of bytes), to build and read records by hand: handle n is blob
// n - 1.
template <class Bytes>
class MemoryTextObjektOf : public TirkTextObjekt {
 public:
  int32_t ReadBlob(int32_t handle, uint8_t* buffer, int32_t capacity) override {
    if (handle <= 0 || handle > static_cast<int32_t>(blobs.size())) return 0;
    const Bytes& b = blobs[static_cast<std::size_t>(handle - 1)];
    const int32_t n = std::min<int32_t>(capacity, static_cast<int32_t>(b.size()));
    std::copy_n(b.begin(), n, buffer);
    return n;
  }
  int32_t WriteBlob(const uint8_t* buffer, int32_t length) override {
    if (length <= 0) return 0;
    blobs.emplace_back(buffer, buffer + length);
    return static_cast<int32_t>(blobs.size());
  }
  Bytes Blob(int32_t handle) const { return handle > 0 ? blobs[static_cast<std::size_t>(handle - 1)] : Bytes{}; }
  std::vector<Bytes> blobs;
};

using MemoryTextObjekt = MemoryTextObjektOf<std::string>;
