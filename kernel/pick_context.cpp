#include "kernel/pick_context.h"

#include "kernel/face_pick.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"

#include <algorithm>

KernelPick CPICK{};

namespace {
PickSearchFn g_search = nullptr;
Pick3DFn g_pick3d = nullptr;
}  // namespace

void WAHLBOX(const double& x, const double& y, const double& radius) {
  CPICK.box[0] = std::max(x - radius, CKONST.window[0]);
  CPICK.box[1] = std::max(y - radius, CKONST.window[1]);
  CPICK.box[2] = std::min(x + radius, CKONST.window[2]);
  CPICK.box[3] = std::min(y + radius, CKONST.window[3]);
}

void WAHLPKT(const double& x, const double& y, const double& radius, const int32_t& layer) {
  for (int32_t& r : CPICK.results) r = -1;
  CPICK.searchResult = -1;
  CPICK.flag = 0;
  CPICK.point[0] = x;
  CPICK.point[1] = y;
  CPICK.point[2] = 0.0;
  CPICK.radius = radius;
  WAHLBOX(x, y, radius);
  CDATEI.selectionValue = layer;
  CPICK.kind = 2;
}

void SetPickSearch(PickSearchFn search) { g_search = search; }

void WAHLSUCH(const double& x, const double& y, const int32_t& acceptSymbols, int32_t& obj, int32_t& sub,
              int32_t& result) {
  result = 1;
  WAHLPKT(x, y, 0.0, -1);
  CPICK.bestDistance = -1e20;
  obj = 0;
  sub = 0;
  if (g_search) g_search(obj, sub);
  if (obj < 1 || acceptSymbols != 0) return;
  const int32_t type = GETTYP(obj);
  if (type == 6) {
    obj = 0;
    sub = 0;
    result = 8;
  } else if ((type == 22 || type == 23) && sub < 1) {
    result = 8;
  }
}

Pick3DFn SetPick3D(Pick3DFn pick) {
  const Pick3DFn previous = g_pick3d;
  g_pick3d = pick;
  return previous;
}

void PICK3D(const int32_t& flag, const double& x, const double& y, int32_t& obj, int32_t& hit, int32_t& status) {
  status = 1;
  obj = -1;
  hit = -1;
  PICKZUSTAND = KernelPickState{};
  PICKZUSTAND.x = x;
  PICKZUSTAND.y = y;
  PICKZUSTAND.best = -1e20;
  if (g_pick3d) g_pick3d(obj, hit);
  if (obj < 1) return;
  const int32_t type = GETTYP(obj);
  if (flag == 0 && type == 6) {
    obj = 0;
    hit = 0;
    status = 8;
  } else if ((type == 22 || type == 23) && hit == 0) {
    status = 8;
  }
}

int32_t EBENWAHL(const int32_t& layer) {
  if (EBENAUS(layer)) return 0;
  if (CDATEI.selectionValue >= 0 && layer != CDATEI.selectionValue) return 0;
  return 1;
}

void SETWAHLFLAG(const int32_t& value) { CPICK.flag = value; }
