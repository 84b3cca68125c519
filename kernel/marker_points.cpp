#include "kernel/marker_points.h"

#include "kernel/KernelServices.h"
#include "kernel/arc_drawing.h"
#include "kernel/kernel_state.h"
#include "kernel/points.h"
#include "store/PktMem.h"

namespace {

constexpr int32_t kMarkerKind = 1;  // drawn exclusive-or: drawing twice erases

bool ValidSlot(int32_t slot) { return slot >= 1 && slot <= kMarkerPointLimit && slot <= kMarkerPointSlots; }

void DrawMarker(int32_t point) {
  double x = 0, y = 0, z = 0;
  GETPKT(point, x, y, z);
  MARKPKT(x, y, z, kMarkerKind);
}

}  // namespace

void MARKPKTSETZ(const double& x, const double& y, const double& z, int32_t& slot) {
  int32_t& count = CALLG.markerCount;
  slot = 0;
  for (int32_t i = 1; i <= count && i <= kMarkerPointLimit; ++i) {
    if (CALLG.markerPoints[i] <= 0) {
      slot = i;
      break;
    }
  }
  if (slot == 0) {
    if (count >= kMarkerPointLimit) return;
    slot = ++count;
  }
  MARKPKT(x, y, z, kMarkerKind);
  int32_t point = 0;
  NEWPKT(x, y, z, point);
  CALLG.markerPoints[slot] = point;
}

int32_t MARKPKTLOES(int32_t& slot) {
  int32_t& count = CALLG.markerCount;
  if (slot <= 0) return count;
  if (ValidSlot(slot)) {
    const int32_t point = CALLG.markerPoints[slot];
    if (point > 0) {
      DrawMarker(point);
      PKTLOES(point);
    }
    CALLG.markerPoints[slot] = 0;
    if (slot == count) --count;
  }
  slot = 0;
  return count;
}

void GETMARKPKT(const int32_t& slot, int32_t& point) { point = ValidSlot(slot) ? CALLG.markerPoints[slot] : 0; }

void PUTMARKPKT(const int32_t& slot, const int32_t& point) {
  if (!ValidSlot(slot)) return;
  if (CALLG.markerPoints[slot] > 0) PKTLOES(CALLG.markerPoints[slot]);
  if (point > 0) PKTREF(point);
  CALLG.markerPoints[slot] = point;
}

void ZEIGMARKPKT(const int32_t& n) {
  const int32_t count = CALLG.markerCount;
  const int32_t first = n > count ? 1 : n, last = n > count ? count : n;
  for (int32_t slot = first; slot <= last; ++slot)
    if (ValidSlot(slot) && CALLG.markerPoints[slot] > 0) DrawMarker(CALLG.markerPoints[slot]);
}

int32_t ZEIGMARKELEM(const int32_t& n, const int32_t& slot, const int32_t& flag) {
  const int32_t mode = flag != 0 ? 2 : 3;
  if (slot == 1) {
    double x = 0, y = 0, z = 0;
    GETPKT(n, x, y, z);
    MARKPKT(x, y, z, mode);
  } else if ((slot >= 2 && slot <= 6) || slot == 9 || slot == 10) {
    Services().ZEIGELEM(n, mode);
  }
  return slot;
}
