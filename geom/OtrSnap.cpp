#include "geom/OtrSnap.h"

#include <cfloat>
#include <cmath>
#include <cstring>

int32_t OtrSnapAxis::LowerBound(double v) const {
  int32_t lo = 0, hi = distinctCount_;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (distinct_[mid] < v)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

void OtrSnapAxis::Push(double v) {
  if (size_ >= kCapacity) return;
  values_[size_++] = v;
  if (std::isnan(v)) return;  // matches nothing; kept out of the ordering
  const int32_t p = LowerBound(v);
  if (p < distinctCount_ && distinct_[p] == v) {
    ++uses_[p];
    return;
  }
  std::memmove(distinct_ + p + 1, distinct_ + p, sizeof(double) * (distinctCount_ - p));
  std::memmove(uses_ + p + 1, uses_ + p, sizeof(int32_t) * (distinctCount_ - p));
  distinct_[p] = v;
  uses_[p] = 1;
  ++distinctCount_;
}

void OtrSnapAxis::PopTo(int32_t n) {
  if (n < 0) n = 0;
  while (size_ > n) {
    const double v = values_[--size_];
    if (std::isnan(v)) continue;
    const int32_t p = LowerBound(v);
    if (p >= distinctCount_ || distinct_[p] != v) continue;
    if (--uses_[p] > 0) continue;
    std::memmove(distinct_ + p, distinct_ + p + 1, sizeof(double) * (distinctCount_ - p - 1));
    std::memmove(uses_ + p, uses_ + p + 1, sizeof(int32_t) * (distinctCount_ - p - 1));
    --distinctCount_;
  }
}

double OtrSnapAxis::SnapLiteral(double v) const {
  for (int32_t j = 0; j < size_; ++j)
    if (std::fabs(v - values_[j]) < kTol) v = values_[j];
  return v;
}

double OtrSnapAxis::Snap(double v) const {
  // A value that is not finite is within the tolerance of nothing.
  if (!std::isfinite(v) || distinctCount_ == 0) return v;
  // Search a little wider than the tolerance; the exact test decides.
  const double margin = 2.0 * kTol + 8.0 * DBL_EPSILON * std::fabs(v);
  int32_t found = -1;
  for (int32_t p = LowerBound(v - margin); p < distinctCount_ && distinct_[p] <= v + margin; ++p) {
    if (!(std::fabs(v - distinct_[p]) < kTol)) continue;
    if (found >= 0) return SnapLiteral(v);  // two candidates: order decides
    found = p;
  }
  if (found < 0) return v;
  // Once v has become u, only a different value near u could move it on.
  const double u = distinct_[found];
  if (found > 0 && std::fabs(u - distinct_[found - 1]) < kTol) return SnapLiteral(v);
  if (found + 1 < distinctCount_ && std::fabs(u - distinct_[found + 1]) < kTol)
    return SnapLiteral(v);
  return u;
}
