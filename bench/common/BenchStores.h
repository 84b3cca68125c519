#pragma once
// Store set-up shared by the benchmarks: a fixed budget, so a run does not
// depend on the start-up settings, and swap files in $TMPDIR (else /tmp).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreFrame.h"

namespace tirk::bench {

// $TMPDIR when it is an absolute path, else /tmp.
inline std::string BenchTempDir() {
  const char* dir = std::getenv("TMPDIR");
  return dir && dir[0] == '/' ? dir : "/tmp";
}

inline bool BenchSwapFile(std::string_view prefix, std::string& path) {
  std::string name = BenchTempDir() + "/" + std::string(prefix) + "XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  close(fd);
  path = name;
  return true;
}

// The budget (bytes at the start, bytes at most) and the swap-file hook the
// stores take at their next start.
inline void UseBenchStoreBudget(uint32_t initialBytes, uint32_t maxBytes) {
  static tirk::store::StoreBudget budget;
  budget = {initialBytes, maxBytes, static_cast<uint32_t>(sysconf(_SC_PAGESIZE))};
  tirk::store::SetStoreTempFileHook(BenchSwapFile);
  tirk::store::SetStoreBudgetOverride(&budget);
}

// Shuts the three stores down and starts them empty under the budget.
inline void RestartBenchStores(uint32_t initialBytes, uint32_t maxBytes) {
  IdxMemExit();
  MemMemExit();
  PktMemExit();
  UseBenchStoreBudget(initialBytes, maxBytes);
  PktMemInit();
  MemMemInit();
  IdxMemInit();
}

}  // namespace tirk::bench
