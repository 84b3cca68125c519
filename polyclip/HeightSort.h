#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "polyclip/RadixSort.h"

namespace vovu {

// Sorts items by a height, equal heights (-0 and +0 alike) keeping their
// order: the order RadixSortBy gives on DoubleOrderKey of the height.
// Finite heights map to buckets over their range in order (the map can only
// keep or raise the bucket as the height grows), so sorting each bucket
// sorts them all; spread over the range, buckets hold one or two items.
// Scratch and buckets are working room.
template <class T, class HeightOf>
void SortByHeight(std::vector<T>& items, std::vector<T>& scratch, std::vector<int32_t>& buckets, HeightOf heightOf) {
  const size_t n = items.size();
  auto key = [&](const T& v) { return DoubleOrderKey(heightOf(v)); };
  if (n <= 32) {
    RadixSortBy(items, scratch, key);
    return;
  }
  double low = heightOf(items[0]), high = low;
  bool finite = true;
  for (const T& v : items) {
    const double y = heightOf(v);
    finite = finite && std::isfinite(y);
    low = std::min(low, y);
    high = std::max(high, y);
  }
  const double range = high - low;
  const double scale = static_cast<double>(n - 1) / range;
  if (!finite || !(range > 0) || !std::isfinite(range) || !std::isfinite(scale)) {
    RadixSortBy(items, scratch, key);
    return;
  }
  auto bucketOf = [&](const T& v) { return std::min(n - 1, static_cast<size_t>((heightOf(v) - low) * scale)); };
  // The counts per bucket, then each item's bucket (worked out once).
  buckets.assign(2 * n + 1, 0);
  int32_t* const count = buckets.data();
  int32_t* const bucketAt = count + n + 1;
  for (size_t i = 0; i < n; ++i) {
    const size_t b = bucketOf(items[i]);
    bucketAt[i] = static_cast<int32_t>(b);
    ++count[b + 1];
  }
  int32_t fullest = 0;
  for (size_t b = 0; b < n; ++b) {
    fullest = std::max(fullest, count[b + 1]);
    count[b + 1] += count[b];
  }
  scratch.resize(n);
  for (size_t i = 0; i < n; ++i) scratch[static_cast<size_t>(count[bucketAt[i]]++)] = items[i];
  items.swap(scratch);
  auto less = [&](const T& a, const T& b) { return heightOf(a) < heightOf(b); };
  if (fullest <= 32) {
    // No height of a later bucket lies below one of an earlier bucket, so
    // one insertion pass over all makes the same moves as a pass per bucket
    // (an item not below the one before stays where it is).
    for (size_t i = 1; i < n; ++i) {
      if (!less(items[i], items[i - 1])) continue;
      const T v = items[i];
      size_t j = i;
      for (; j > 0 && less(v, items[j - 1]); --j) items[j] = items[j - 1];
      items[j] = v;
    }
    return;
  }
  // buckets[b] is now the end of bucket b.
  for (size_t b = 0, from = 0; b < n; from = static_cast<size_t>(buckets[b]), ++b) {
    const size_t to = static_cast<size_t>(buckets[b]);
    if (to - from > 32) {
      std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(from), items.begin() + static_cast<std::ptrdiff_t>(to),
                       less);
      continue;
    }
    for (size_t i = from + 1; i < to; ++i) {
      const T v = items[i];
      size_t j = i;
      for (; j > from && less(v, items[j - 1]); --j) items[j] = items[j - 1];
      items[j] = v;
    }
  }
}

}  // namespace vovu
