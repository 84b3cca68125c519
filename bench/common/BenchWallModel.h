#pragma once
// The model of the wall benchmarks: fresh stores and kernel state, the
// model's kinds and the wall parameters (thickness 0.3, heights 0 to 3,
// left guide, square joins).
#include <cstdint>

#include "bench/common/BenchStores.h"
#include "kernel/KernelServices.h"
#include "kernel/kernel_state.h"
#include "kernel/startup.h"
#include "model/ModelStartup.h"

namespace tirk::bench {

class BenchWallParameters : public KernelServices {
 public:
  double GETPAR(int32_t n) override { return n == 62 ? 0.3 : n == 13 ? 3.0 : 0.0; }
  int32_t IGTPAR(int32_t n) override { return n == 63 || n == 857 ? 1 : 0; }
};

inline void StartWallModel(uint32_t storeBytes) {
  RestartBenchStores(storeBytes, 1u << 30);
  CALLG = KernelGeneral{};
  CBEFEHL = KernelCommand{};
  CALLG.tolerance = kKernelTolerance;
  KernelIdentity(CALLG.view.worldToView);
  KernelIdentity(CALLG.view.viewToWorld);
  static BenchWallParameters services;
  SetKernelServices(&services);
  SATZARTINIT();
  InitModelKinds();
}

}  // namespace tirk::bench
