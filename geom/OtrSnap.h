#pragma once

#include <cstdint>

// The in-plan snapping of the triangulation engine for one coordinate: a new
// vertex's x (or y) is compared with every earlier vertex in order, and each
// earlier value within 1e-9 of the current one replaces it, a later match
// overriding an earlier one. Done literally that costs a scan of all earlier
// vertices per vertex; this keeps the distinct earlier values in a hash table
// of 4e-9 wide cells, so that the usual cases (no match, or one value with no
// other value near it) are answered by looking at three cells. Any other case
// takes the literal scan, so the result is always the literal one. Fixed
// storage, no allocation; adding and dropping a value costs the same at any
// size.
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
  void Clear();
  // The snapped value of v against entries 0 .. Size()-1.
  double Snap(double v) const;
  // Snap(v), appended as by Push.
  double SnapPush(double v);
  // The same by the literal scan.
  double SnapLiteral(double v) const;

 private:
  static constexpr int32_t kSlots = 32768;  // a power of two, well above kCapacity
  static int64_t Cell(double v);
  static bool Banded(double v);
  // The slot of cell c, or -1 when the table has none.
  int32_t FindSlot(int64_t c) const;
  int32_t FindOrAddSlot(int64_t c);
  // The distinct value equal to v, or -1.
  int32_t FindValue(double v) const;
  // Distinct values within the tolerance of v: their count, capped at 2, and
  // the first one in *found.
  int32_t Near(double v, int32_t* found) const;
  void Link(int32_t e);
  // Adds a new distinct value; near: whether some other lies within the
  // tolerance (unknown: -1).
  void Insert(double v, int near);
  void Rebuild();

  double values_[kCapacity];
  // Distinct values: value, number of entries holding it (0 = free), next in
  // the cell's chain (-1 = end), and whether another distinct value came
  // within the tolerance of this one (it may since have gone: then the
  // literal scan answers, as it must). One record each, so that a look-up
  // touches one cache line per value.
  struct Distinct {
    double value;
    int32_t uses;
    int16_t next;
    bool hasNear;
  };
  static_assert(kCapacity <= 32767, "chain links are 16-bit");
  Distinct distinct_[kCapacity];
  int32_t distinctUsed_ = 0;  // distinct slots handed out
  int32_t freeHead_ = -1;     // freed distinct slots, chained through next
  // Cells: key, first distinct value, and the generation that makes the slot
  // valid (so that clearing is a counter step); one record per slot.
  struct Slot {
    int64_t cell;
    int32_t head;
    uint32_t gen;
  };
  Slot slots_[kSlots] = {};
  uint32_t gen_ = 1;
  int32_t slotsUsed_ = 0;
  int32_t size_ = 0;
};
