#include "graphics/VisitorPktMark.h"

#include "kernel/attributes.h"
#include "kernel/marker_lists.h"
#include "kernel/marker_points.h"
#include "model/AoBemassung.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"
#include "store/PktMem.h"

void VisitorPktMark::VisitPointRef(int32_t point) {
  if (point > 0) PktMemSetTag(point, 1);
}

int32_t VisitorBemaTest::Test(int32_t object) {
  result = 1;
  VisitObject(object, 0);
  return result;
}

void VisitorBemaTest::TestPoints(int32_t points) {
  // A dimension measures at most 500 points.
  int32_t numbers[500];
  int32_t n = 0;
  if (points > 0) MEMGETI(points, numbers, 500, n);
  for (int32_t i = 0; i < n && result != 0; ++i)
    if (PktMemGetTag(numbers[i], nullptr, 1) != 1) result = 0;
}

void VisitorBemaTest::VisitMK(Ao::MK& o) { TestPoints(o.fields[Ao::MK::kPoints]); }
void VisitorBemaTest::VisitBK(Ao::BK& o) { TestPoints(o.fields[Ao::BK::kPoints]); }
void VisitorBemaTest::VisitHK(Ao::HK& o) { TestPoints(o.fields[Ao::HK::kPoints]); }
void VisitorBemaTest::VisitWK(Ao::WK& o) { TestPoints(o.fields[Ao::WK::kPoints]); }
void VisitorBemaTest::VisitFK(Ao::FK& o) { TestPoints(o.fields[Ao::FK::kPoints]); }

void VisitorBemaTest::VisitVBlock(Ao::OTyp& o) {
  if (o.ref) VisitList(GETATT(o.ref->objectNumber, 17), 0);
}

void CheckClipSelection(int32_t& list) {
  constexpr int32_t kSlot = 4;
  PktMemNewStamp(0);
  VisitorPktMark mark;
  mark.Run(list, 0);
  VisitorBemaTest test;
  int32_t kept = 0;
  for (int32_t c = list, obj = 0; LISNEXT(c, obj) != 0;) {
    if (obj <= 0) continue;
    if (test.Test(obj) != 0)
      kept = LISPUSH(kept, obj);
    else
      ZEIGMARKELEM(obj, kSlot, 0);
  }
  if (list > 0) DELLIS(list);
  list = kept;
  PUTMARKLIS(list, kSlot);
}
