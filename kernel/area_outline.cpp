#include "kernel/area_outline.h"

#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/dispatch.h"
#include "kernel/element_records.h"
#include "kernel/face_lists.h"
#include "kernel/list_walkers.h"
#include "kernel/module_line.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/texture_access.h"
#include "kernel/views.h"
#include "store/MemMem.h"

#include <cmath>
#include <utility>

void FLNORMALF(const int32_t& area, const int32_t& project, double& nx, double& ny, double& nz, int32_t& error) {
  AreaFields f;
  Records().getArea(area, f);
  int32_t points[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(f.outline, 0, points, nullptr, nullptr, kMaxOutline, n);
  PKTNORMAL(points, n, nx, ny, nz, project, error);
}

void REVFLA(const int32_t& area, const int32_t& mode) {
  AreaFields f;
  Records().getArea(area, f);
  int32_t outline = f.outline;
  if (mode == 0 || mode == 1) {
    int32_t reversed = 0, fig = 0;
    while (outline >= 1) {
      outline = LISPOP(outline, fig);
      if (mode == 1 && fig >= 1) {
        int32_t cls = 0, type = 0, act = 0, rec = 0;
        GETOBJ(fig, cls, type, act, rec);
        if (cls == 1 && (type == 1 || type == 9))
          REVLIN(rec);
        else if (cls == 1 && type == 10)
          REVFIGK(cls, type, rec);
      }
      reversed = LISPUSH(reversed, fig);
    }
    outline = reversed;
  } else if (mode == 2) {
    int32_t entries[kMaxOutline + 1];
    int32_t n = 0;
    LIS2ARR(entries + 1, kMaxOutline, outline, n);
    if (n >= 1) {
      // LIS2ARR puts the list's last value first: number the entries in list order.
      for (int32_t i = 1, j = n; i < j; ++i, --j) std::swap(entries[i], entries[j]);
      auto type = [&](int32_t i) { return entries[i] >= 1 ? GETTYP(entries[i]) : 0; };
      auto lastLineBelow = [&](int32_t k) {
        for (int32_t i = k - 1; i >= 1; --i)
          if (type(i) == 1) return i;
        return 0;
      };
      int32_t start = n, stop = n - 1;
      if (type(n) == 10) {
        if (const int32_t k = lastLineBelow(n)) {
          start = k + 1;
          stop = k;
        }
      } else if (type(1) == 10) {
        if (const int32_t k = lastLineBelow(n)) {
          start = k;
          stop = k - 1;
        }
      }
      DELLIS(outline);
      int32_t rotated = 0;
      for (int32_t i = start; i <= n; ++i) rotated = LISPUSH(rotated, entries[i]);
      for (int32_t i = 1; i <= stop; ++i) rotated = LISPUSH(rotated, entries[i]);
      REVLIS(rotated);
      outline = rotated;
    }
    // An outline beyond the polygon arrays (LIS2ARR -1) stays as it is.
  }
  Records().updArea(area, f.type, outline, f.material);
}

void FLMATAUSR(const int32_t& area) {
  // Points are read in world coordinates here: the grid's own system and
  // the view lock are off for the routine and restored on every path.
  struct Saved {
    int32_t grid = CALLG.view.gridFlag, lock = CALLG.view.lock;
    ~Saved() {
      CALLG.view.gridFlag = grid;
      CALLG.view.lock = lock;
    }
  } saved;
  CALLG.view.gridFlag = 0;
  CALLG.view.lock = 0;
  AreaFields f;
  Records().getArea(area, f);
  if (f.outline < 1 || f.material < 1) return;
  SurfaceTexture t;
  if (!Textures().FLMATLES(f.material, t)) return;
  int32_t points[kMaxOutline + 1];
  int32_t n = 0;
  FIGLISPKT(f.outline, 0, points, nullptr, nullptr, kMaxOutline, n);
  if (n < 1 || !AngleDirectionInPlane(points, n, t.angle, t.direction)) return;
  Textures().FLMATSCHREIB(f.material, t);
}

void FLATTSETZ(const int32_t& areas) {
  KernelServices& s = Services();
  const int32_t r = s.IGTPAR(104), g = s.IGTPAR(105), b = s.IGTPAR(106), transparency = s.IGTPAR(126),
                reflection = s.IGTPAR(710);
  if (r == 255 && g == 255 && b == 255 && transparency == 0 && (reflection & 0xFFFF) == 0) return;
  const int16_t description[6] = {static_cast<int16_t>(r),
                                  static_cast<int16_t>(g),
                                  static_cast<int16_t>(b),
                                  static_cast<int16_t>(transparency),
                                  static_cast<int16_t>(reflection),
                                  0};
  int32_t cursor = areas, area = 0;
  while (LISNEXT(cursor, area) != 0) {
    if (area < 1) continue;
    PUTATT(area, 20, Textures().FLMATNEU(description));
  }
}

void FLMATMAKRO(const int32_t&, const int32_t& areas) {
  if (Textures().GETMAKROMOD() == 1) FLATTSETZ(areas);
}
