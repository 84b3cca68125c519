#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/formattedtext/TirkTextObjekt.h"

// A formatted text whose blobs are kept in memory: handle h is the h-th blob
// written; an unknown handle reads nothing.
class MemoryTextObjekt : public TirkTextObjekt {
 public:
  int32_t ReadBlob(int32_t h, uint8_t* buffer, int32_t capacity) override {
    if (h <= 0 || h > static_cast<int32_t>(blobs.size())) return 0;
    const std::string& b = blobs[static_cast<std::size_t>(h - 1)];
    const int32_t n = std::min<int32_t>(capacity, static_cast<int32_t>(b.size()));
    std::copy_n(b.begin(), n, buffer);
    return n;
  }
  int32_t WriteBlob(const uint8_t* buffer, int32_t length) override {
    if (length <= 0) return 0;
    blobs.emplace_back(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
    return static_cast<int32_t>(blobs.size());
  }
  std::string Blob(int32_t h) const { return h > 0 ? blobs[static_cast<std::size_t>(h - 1)] : std::string(); }

  std::vector<std::string> blobs;
};
