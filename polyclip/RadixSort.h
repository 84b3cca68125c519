#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vovu {

// A key that orders as the double does, -0 and +0 alike.
inline uint64_t DoubleOrderKey(double v) {
  v += 0.0;  // -0 becomes +0
  uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  return (u >> 63) ? ~u : u | (uint64_t{1} << 63);
}

// Sorts items by key (a 64-bit unsigned number per item), least significant
// digit first; digits all keys share are skipped. Equal keys keep their
// order, so sorting by a minor key first and a major one after sorts by
// both. Scratch is working room. Fewer items take narrower digits (smaller
// counting tables), very few a plain insertion.
inline constexpr size_t kRadixWide = 1024;

template <int kBits, class T, class KeyOf>
void RadixPasses(std::vector<T>& items, std::vector<T>& scratch, KeyOf keyOf) {
  constexpr int kDigits = (64 + kBits - 1) / kBits;
  constexpr uint64_t kMask = (uint64_t{1} << kBits) - 1;
  const size_t n = items.size();
  // The keys are worked out once and travel with their items.
  std::vector<uint64_t> keys(n), keyScratch(n);
  std::vector<uint32_t> count(static_cast<size_t>(kDigits) << kBits, 0);
  for (size_t i = 0; i < n; ++i) {
    const uint64_t k = keyOf(items[i]);
    keys[i] = k;
    for (int d = 0; d < kDigits; ++d) ++count[(static_cast<size_t>(d) << kBits) + ((k >> (d * kBits)) & kMask)];
  }
  scratch.resize(n);
  const uint64_t firstKey = keys[0];
  for (int d = 0; d < kDigits; ++d) {
    uint32_t* c = &count[static_cast<size_t>(d) << kBits];
    if (c[(firstKey >> (d * kBits)) & kMask] == n) continue;
    uint32_t sum = 0;
    for (size_t b = 0; b <= kMask; ++b) {
      const uint32_t here = c[b];
      c[b] = sum;
      sum += here;
    }
    for (size_t i = 0; i < n; ++i) {
      const uint32_t at = c[(keys[i] >> (d * kBits)) & kMask]++;
      scratch[at] = items[i];
      keyScratch[at] = keys[i];
    }
    items.swap(scratch);
    keys.swap(keyScratch);
  }
}

template <class T, class KeyOf>
void RadixSortBy(std::vector<T>& items, std::vector<T>& scratch, KeyOf keyOf) {
  const size_t n = items.size();
  if (n < 2) return;
  if (n <= 32) {
    for (size_t i = 1; i < n; ++i) {
      T v = items[i];
      const uint64_t k = keyOf(v);
      size_t j = i;
      for (; j > 0 && k < keyOf(items[j - 1]); --j) items[j] = items[j - 1];
      items[j] = v;
    }
    return;
  }
  if (n < 256) {
    // Too few for the counting tables to pay.
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return keyOf(a) < keyOf(b); });
  } else if (n < kRadixWide) {
    RadixPasses<8>(items, scratch, keyOf);
  } else {
    RadixPasses<11>(items, scratch, keyOf);
  }
}

}  // namespace vovu
