#pragma once

#include <cstdint>

// The in-plan snapping of the triangulation engine for one coordinate: a new
// vertex's x (or y) is compared with every earlier vertex in order, and each
// earlier value within 1e-9 of the current one replaces it, a later match
// overriding an earlier one. Done literally that costs a scan of all earlier
// vertices per vertex; this keeps the distinct earlier values sorted, so that
// the usual cases (no match, or one value with no other value near it) are
// answered by a binary search. Any other case takes the literal scan, so the
// result is always the literal one. Fixed storage, no allocation.
class OtrSnapAxis {
 public:
  static constexpr int32_t kCapacity = 10000;
  static constexpr double kTol = 1e-9;

  int32_t Size() const { return size_; }
  // Appends the value of the next vertex (as registered, after snapping).
  void Push(double v);
  // Drops the entries from n on.
  void PopTo(int32_t n);
  // Drops all entries.
  void Clear() { size_ = distinctCount_ = 0; }
  // The snapped value of v against entries 0 .. Size()-1.
  double Snap(double v) const;
  // The same by the literal scan.
  double SnapLiteral(double v) const;

 private:
  int32_t LowerBound(double v) const;

  double values_[kCapacity];
  double distinct_[kCapacity];
  int32_t uses_[kCapacity];
  int32_t distinctCount_ = 0;
  int32_t size_ = 0;
};
