#pragma once

// Fingerprints of ClipPoly_ results, bit for bit (FNV-1a).

#include <cstddef>
#include <cstdint>

#include "polyclip/vovu2d01a.h"

namespace cliptest {

class Digest {
 public:
  void Add(const void* data, size_t size) {
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ull;
  }
  void Add(int32_t v) { Add(&v, sizeof v); }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// The return code, both counts and, on success, what the call wrote: the
// entries (the point of a group end is not written) and the points.
inline uint64_t ResultDigest(int32_t code, int32_t edgeCount, int32_t pointCount, const ClipEntry* entries,
                             const ClipPoint* points) {
  Digest d;
  d.Add(code);
  d.Add(edgeCount);
  d.Add(pointCount);
  if (code != 0) return d.Value();
  for (int32_t i = 0; i < edgeCount; ++i) {
    d.Add(entries[i].code);
    if (entries[i].code != -1) d.Add(entries[i].point);
  }
  for (int32_t i = 0; i < pointCount; ++i) {
    d.Add(&points[i].x, sizeof(double));
    d.Add(&points[i].y, sizeof(double));
  }
  return d.Value();
}

}  // namespace cliptest
