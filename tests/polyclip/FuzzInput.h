#pragma once

// Turns fuzzer bytes into a ClipPoly_ call and checks what it promises:
// a known return code; on success a well-formed result inside the arrays;
// on failure edgeCount -1 and both arrays and pointCount as they were.
//
// Layout: entry count, point count, spare entries, spare points, a flag byte
// (bit 0: raw doubles for coordinates, bit 1: counts off by some amount),
// then the points (two int8 on a 1/4 grid, or two raw doubles), then the
// entries (int8 code, uint8 point index). Missing bytes read as zero.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ResultDigest.h"
#include "polyclip/vovu2d01a.h"

namespace cliptest {

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
  double F64() {
    uint8_t b[8];
    for (uint8_t& x : b) x = U8();
    double d;
    std::memcpy(&d, b, sizeof d);
    return d;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// The routine called: ClipPoly_, or the same steps reached directly.
using ClipRoutine = int32_t (*)(ClipEntry*, const int32_t*, int32_t*, ClipPoint*, const int32_t*, int32_t*);

// Returns false when a promise is broken. With digest given, it receives
// the fingerprint of the call's result.
inline bool FuzzOne(const uint8_t* data, size_t size, uint64_t* digest = nullptr, ClipRoutine clip = ClipPoly_) {
  ByteReader in(data, size);
  const int32_t nEntries = in.U8(), nPoints = in.U8();
  const int32_t spareEntries = in.U8(), sparePoints = in.U8();
  const uint8_t flags = in.U8();
  std::vector<ClipPoint> points(static_cast<size_t>(nPoints + sparePoints), ClipPoint{-9, -9});
  for (int32_t i = 0; i < nPoints; ++i) {
    if (flags & 1) {
      points[i] = {in.F64(), in.F64()};
    } else {
      points[i] = {static_cast<int8_t>(in.U8()) / 4.0, static_cast<int8_t>(in.U8()) / 4.0};
    }
  }
  std::vector<ClipEntry> entries(static_cast<size_t>(nEntries + spareEntries), ClipEntry{99, 99});
  for (int32_t i = 0; i < nEntries; ++i) {
    entries[i].code = static_cast<int8_t>(in.U8());
    entries[i].point = in.U8();
  }
  int32_t ecap = static_cast<int32_t>(entries.size()), pcap = static_cast<int32_t>(points.size());
  int32_t ecount = nEntries, pcount = nPoints;
  if (flags & 2) {
    // Counts that disagree with the arrays.
    const int8_t skew = static_cast<int8_t>(in.U8());
    ecount += skew;
    pcount -= skew;
  }
  const std::vector<ClipEntry> entriesBefore = entries;
  const std::vector<ClipPoint> pointsBefore = points;
  const int32_t pcountBefore = pcount;
  const int32_t code = clip(entries.data(), &ecap, &ecount, points.data(), &pcap, &pcount);
  if (digest) *digest = ResultDigest(code, ecount, pcount, entries.data(), points.data());
  if (code < -1 || code > 4) return false;
  if (code != 0) {
    if (ecount != -1 || pcount != pcountBefore) return false;
    if (!entries.empty() && std::memcmp(entries.data(), entriesBefore.data(), entries.size() * sizeof(ClipEntry)) != 0)
      return false;
    return points.empty() || std::memcmp(points.data(), pointsBefore.data(), points.size() * sizeof(ClipPoint)) == 0;
  }
  if (ecount < 0 || ecount >= ecap || pcount < 0 || pcount > pcap) return false;
  bool open = false;
  for (int32_t i = 0; i < ecount; ++i) {
    const ClipEntry& e = entries[i];
    if (e.code == -1) {
      if (open) return false;  // a group ends after a closed contour
      continue;
    }
    if (e.code != 0 && e.code != 1 && e.code != 3 && e.code != 4 && e.code != 5) return false;
    if (e.point < 0 || e.point >= pcount) return false;
    open = e.code != 0;
  }
  return !open && (ecount == 0 || entries[ecount - 1].code == -1);
}

}  // namespace cliptest
