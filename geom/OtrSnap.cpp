#include "geom/OtrSnap.h"

#include <cmath>
#include <cstring>

int32_t OtrSnapAxis::FindOrAddSlot(int64_t c) {
  uint32_t h = SlotOf(c);
  for (; slots_[h].gen == gen_; h = (h + 1) & (kSlots - 1))
    if (slots_[h].cell == c) return static_cast<int32_t>(h);
  slots_[h] = {c, -1, gen_};
  ++slotsUsed_;
  return static_cast<int32_t>(h);
}

int32_t OtrSnapAxis::Near(double v, int32_t* found) const {
  int32_t count = 0;
  const int64_t c = Cell(v);
  const int64_t span = Banded(v) ? 1 : 0;
  for (int64_t d = -span; d <= span; ++d) {
    const int32_t s = FindSlot(c + d);
    if (s < 0) continue;
    for (int32_t e = slots_[s].head; e >= 0; e = distinct_[e].next) {
      if (!(std::fabs(v - distinct_[e].value) < kTol)) continue;
      if (count++ == 0) *found = e;
      if (count > 1) return count;
    }
  }
  return count;
}

void OtrSnapAxis::Link(int32_t e) {
  const int32_t s = FindOrAddSlot(Cell(distinct_[e].value));
  distinct_[e].next = static_cast<int16_t>(slots_[s].head);
  slots_[s].head = e;
}

void OtrSnapAxis::Rebuild() {
  // Cells emptied by dropped values keep their slots until the table is
  // built again from the values in use.
  ++gen_;
  slotsUsed_ = 0;
  for (int32_t e = 0; e < distinctUsed_; ++e)
    if (distinct_[e].uses > 0) Link(e);
}

void OtrSnapAxis::Clear() {
  size_ = 0;
  lastZero_ = -1;
  distinctUsed_ = 0;
  freeHead_ = -1;
  last_ = -1;
  ++gen_;
  slotsUsed_ = 0;
}

int32_t OtrSnapAxis::Insert(double v, int near) {
  if (slotsUsed_ >= kSlots / 2) Rebuild();
  int32_t n;
  if (freeHead_ >= 0) {
    n = freeHead_;
    freeHead_ = distinct_[n].next;
  } else {
    n = distinctUsed_++;
  }
  distinct_[n] = {v, 1, -1, false};
  if (near != 0 && Banded(v)) {
    // Mark every value within the tolerance, and the new one with them.
    const int64_t c = Cell(v);
    for (int64_t d = -1; d <= 1; ++d) {
      const int32_t s = FindSlot(c + d);
      if (s < 0) continue;
      for (int32_t e = slots_[s].head; e >= 0; e = distinct_[e].next)
        if (std::fabs(v - distinct_[e].value) < kTol)
          distinct_[e].hasNear = distinct_[n].hasNear = true;
    }
  }
  Link(n);
  return n;
}

void OtrSnapAxis::Push(double v) {
  if (size_ >= kCapacity) return;
  const int32_t at = size_;
  if (v == 0.0) NoteZero(at);
  values_[size_++] = v;
  entry_[at] = -1;
  if (!std::isfinite(v)) return;  // matches nothing; kept out of the table
  int32_t e = FindValue(v);
  if (e >= 0)
    ++distinct_[e].uses;
  else
    e = Insert(v, -1);
  entry_[at] = static_cast<int16_t>(e);
}

double OtrSnapAxis::SnapPushNew(double v, int32_t e) {
  int32_t found = -1;
  const int32_t count = e >= 0 ? 2 : Near(v, &found);  // (2: not alone)
  if (count == 0) {
    const int32_t at = size_;
    if (v == 0.0) NoteZero(at);
    values_[size_++] = v;
    entry_[at] = static_cast<int16_t>(Insert(v, 0));
    return v;
  }
  if (count == 1 && !distinct_[found].hasNear) {
    // Once v has become u, only a different value near u could move it on.
    return Append(found, distinct_[found].value);
  }
  const double r = SnapLiteral(v);  // the order of the earlier values decides
  Push(r);
  return r;
}

void OtrSnapAxis::PopTo(int32_t n) {
  if (n < 0) n = 0;
  while (size_ > n) {
    const double v = values_[--size_];
    if (size_ == lastZero_) lastZero_ = zeroBefore_[size_];
    if (!std::isfinite(v)) continue;
    const int32_t s = FindSlot(Cell(v));
    if (s < 0) continue;
    // The link that leads to v's record: the slot's head or a record's next.
    int32_t prev = -1;
    int32_t e = slots_[s].head;
    while (e >= 0 && distinct_[e].value != v) {
      prev = e;
      e = distinct_[e].next;
    }
    if (e < 0 || --distinct_[e].uses > 0) continue;
    if (prev < 0)
      slots_[s].head = distinct_[e].next;
    else
      distinct_[prev].next = distinct_[e].next;
    distinct_[e].next = static_cast<int16_t>(freeHead_);
    freeHead_ = e;
  }
}

double OtrSnapAxis::SnapLiteral(double v) const {
  for (int32_t j = 0; j < size_; ++j)
    if (std::fabs(v - values_[j]) < kTol) v = values_[j];
  return v;
}

double OtrSnapAxis::Snap(double v) const {
  // A value that is not finite is within the tolerance of nothing.
  if (!std::isfinite(v)) return v;
  int32_t found = -1;
  const int32_t count = Near(v, &found);
  if (count == 0) return v;
  if (count > 1 || distinct_[found].hasNear) return SnapLiteral(v);  // order decides
  // Once v has become u, only a different value near u could move it on
  // (for a zero, the zero stored last: the scan keeps its sign).
  const double u = distinct_[found].value;
  return u == 0.0 ? values_[lastZero_] : u;
}
