#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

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
  // Snap(v), appended as by Push. The common case of shared corners (v
  // itself is there, alone in its neighbourhood, and stays as it is) is
  // answered inline: a vertex takes two of these.
  double SnapPush(double v) {
    if (size_ < kCapacity && std::isfinite(v)) {
      const int32_t e = FindValue(v);
      if (e >= 0 && !distinct_[e].hasNear) return Append(e, v);
      return SnapPushNew(v, e);
    }
    const double r = Snap(v);
    Push(r);
    return r;
  }
  // The distinct entry of v when SnapPush(v) would keep v as it is in the
  // inline case (v there, alone in its neighbourhood, with room; a zero
  // becomes the zero stored last), else -1;
  // nothing changes. PushShared(e, v) then appends it as SnapPush would,
  // and gives what SnapPush would.
  int32_t SharedEntry(double v) const {
    if (size_ >= kCapacity || !std::isfinite(v)) return -1;
    const int32_t e = FindValue(v);
    return e >= 0 && !distinct_[e].hasNear ? e : -1;
  }
  // SharedEntry(v) when entry i (any number) holds v, which names v's
  // distinct value without a search; -1 otherwise.
  int32_t SharedEntryAt(double v, int32_t i) const {
    if (static_cast<uint32_t>(i) < static_cast<uint32_t>(size_) && values_[i] == v && size_ < kCapacity) {
      const int32_t e = entry_[i];
      return e >= 0 && !distinct_[e].hasNear ? e : -1;
    }
    return -1;
  }
  double PushShared(int32_t e, double v) { return Append(e, v); }
  // The same by the literal scan.
  double SnapLiteral(double v) const;

 private:
  static constexpr int32_t kSlots = 32768;  // a power of two, well above kCapacity
  // Below this magnitude values are put in cells of 4e-9: whatever lies
  // within the tolerance of v is in v's cell or a neighbouring one (the cell
  // number is exact to far less than a cell there). At and above 2^23
  // neighbouring doubles are more than the tolerance apart, so only an equal
  // value can match; such values get a cell of their own, from their bits.
  // The bound sits above 2^23 so that no pair across it is within the
  // tolerance.
  static constexpr double kBand = 8388609.0;
  static constexpr double kCellsPerUnit = 2.5e8;
  static bool Banded(double v) { return std::fabs(v) < kBand; }
  static int64_t Cell(double v) {
    if (Banded(v)) {
      // floor, without a library call: the product is far inside int64.
      const double t = v * kCellsPerUnit;
      const auto c = static_cast<int64_t>(t);
      return static_cast<double>(c) > t ? c - 1 : c;
    }
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return static_cast<int64_t>(bits | (1ULL << 63));  // far below every banded cell
  }
  static uint32_t SlotOf(int64_t cell) {
    return static_cast<uint32_t>((static_cast<uint64_t>(cell) * 0x9E3779B97F4A7C15ULL) >> 49);
  }
  // The slot of cell c, or -1 when the table has none.
  int32_t FindSlot(int64_t c) const {
    for (uint32_t h = SlotOf(c);; h = (h + 1) & (kSlots - 1)) {
      const Slot& slot = slots_[h];
      if (slot.gen != gen_) return -1;
      if (slot.cell == c) return static_cast<int32_t>(h);
    }
  }
  int32_t FindOrAddSlot(int64_t c);
  // The distinct value equal to v, or -1. The one found last is tried
  // first: runs of vertices often share a coordinate. (Values in use are
  // distinct, so an entry in use holding v is the one.)
  int32_t FindValue(double v) const {
    if (last_ >= 0 && distinct_[last_].value == v && distinct_[last_].uses > 0) return last_;
    const int32_t s = FindSlot(Cell(v));
    if (s < 0) return -1;
    for (int32_t e = slots_[s].head; e >= 0; e = distinct_[e].next)
      if (distinct_[e].value == v) return last_ = e;
    return -1;
  }
  // Appends the snapped value of v, e being the distinct value equal to v
  // (in use) with no other near it: v itself, but for a zero the zero
  // stored last, whose sign the literal scan keeps. The value appended.
  double Append(int32_t e, double v) {
    ++distinct_[e].uses;
    entry_[size_] = static_cast<int16_t>(e);
    if (v == 0.0) [[unlikely]] {
      v = values_[lastZero_];
      NoteZero(size_);
    }
    return values_[size_++] = v;
  }
  // Entry at, about to hold a zero, becomes the zero stored last.
  void NoteZero(int32_t at) {
    zeroBefore_[at] = lastZero_;
    lastZero_ = at;
  }
  // SnapPush for a finite v, with room, not answered inline; e is
  // FindValue(v).
  double SnapPushNew(double v, int32_t e);
  // Distinct values within the tolerance of v: their count, capped at 2, and
  // the first one in *found.
  int32_t Near(double v, int32_t* found) const;
  void Link(int32_t e);
  // Adds a new distinct value; near: whether some other lies within the
  // tolerance (unknown: -1). Its entry.
  int32_t Insert(double v, int near);
  void Rebuild();

  double values_[kCapacity];
  // The last entry holding a zero of either sign (-1: none), and for each
  // entry holding one the one before.
  int32_t lastZero_ = -1;
  int32_t zeroBefore_[kCapacity];
  // The distinct entry holding each value (-1 for a value not finite).
  int16_t entry_[kCapacity];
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
  mutable int32_t last_ = -1;  // the distinct value FindValue found last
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
