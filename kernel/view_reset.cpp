#include "kernel/view_reset.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/startup.h"
#include "kernel/view_store.h"
#include "kernel/views.h"

void EULERMAT(double* worldToView, double* viewToWorld, const double& a, const double& b, const double& c) {
  DREHMATRIX(worldToView, viewToWorld, a, b, c);
}

namespace {

bool MakeStandardViewMatrices(int32_t kind, double* worldToView, double* viewToWorld) {
  const double pi = kKernelPi;
  // Rotations about x and y of the elevations: each looks from outside
  // towards the drawing, view y up the world's z.
  switch (kind) {
    case 0:
    case 8:
      KernelIdentity(worldToView);
      KernelIdentity(viewToWorld);
      if (kind == 8) {
        const double from[3] = {0, 0, 1}, to[3] = {0, 0, 0};
        MATVERSCH(worldToView, viewToWorld, from, to);
      }
      return true;
    case 1: EULERMAT(worldToView, viewToWorld, 1.5 * pi, 0.5 * pi, 0.0); return true;
    case 2: EULERMAT(worldToView, viewToWorld, 1.5 * pi, 1.5 * pi, 0.0); return true;
    case 3: EULERMAT(worldToView, viewToWorld, 1.5 * pi, pi, 0.0); return true;
    case 4: EULERMAT(worldToView, viewToWorld, 1.5 * pi, 0.0, 0.0); return true;
    default: return false;
  }
}

}  // namespace

bool StandardViewMatrices(int32_t kind, double* worldToView, double* viewToWorld) {
  // Every new drawing asks for the same few matrices: made once.
  struct Matrices {
    double worldToView[16];
    double viewToWorld[16];
    bool made;
  };
  constexpr int32_t kKinds = 9;
  static const std::array<Matrices, kKinds> standard = [] {
    std::array<Matrices, kKinds> m{};
    for (int32_t k = 0; k < kKinds; ++k)
      m[static_cast<size_t>(k)].made = MakeStandardViewMatrices(k, m[static_cast<size_t>(k)].worldToView,
                                                                m[static_cast<size_t>(k)].viewToWorld);
    return m;
  }();
  if (kind < 0 || kind >= kKinds || !standard[static_cast<size_t>(kind)].made) return false;
  const Matrices& m = standard[static_cast<size_t>(kind)];
  std::copy(std::begin(m.worldToView), std::end(m.worldToView), worldToView);
  std::copy(std::begin(m.viewToWorld), std::end(m.viewToWorld), viewToWorld);
  return true;
}

void NewDrawingWindows(KernelView& v) {
  const double lo = Services().GETPAR(40);
  const double hi = Services().GETPAR(41);
  v.windowNumber = 1;
  const double whole[4] = {lo, lo, hi, hi};
  const double empty[4] = {lo, lo, lo - 1, lo};
  for (int i = 0; i < 10; ++i)
    for (int k = 0; k < 4; ++k) v.windows[i][k] = i == 0 ? whole[k] : empty[k];
}

void ANSICHTRESET(const int32_t&, int32_t& result) {
  result = 0;
  KernelView& v = CALLG.view;
  RESANSDAT();
  NewDrawingWindows(v);

  for (const int32_t kind : {0, 3, 4, 2, 1, 8}) {
    v.kind = kind;
    StandardViewMatrices(kind, v.worldToView, v.viewToWorld);
    ZNGFENSTAKT();
    SICHANSDAT();
  }
  int32_t error = 0;
  LESANSDAT(0, error);
  ANSFENSTSICH();
}
