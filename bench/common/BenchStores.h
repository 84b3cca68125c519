#pragma once
// Store set-up shared by the benchmarks: a fixed budget, so a run does not
// depend on the start-up settings, and swap files in $TMPDIR (else /tmp).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// A folder of the run's own under BenchTempDir(), made by mkdtemp at its
// first use and removed with all it holds when the run ends: the
// benchmarks' files go there, so that no name in the shared folder is
// taken on trust.
class BenchRunFolder {
 public:
  BenchRunFolder() {
    std::string name = BenchTempDir() + "/tirk_bench.XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
      std::perror("tirk_bench: no folder of the run's own");
      std::abort();
    }
    m_path = name;
  }
  BenchRunFolder(const BenchRunFolder&) = delete;
  BenchRunFolder& operator=(const BenchRunFolder&) = delete;
  ~BenchRunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

inline const std::string& BenchRunDir() {
  static const BenchRunFolder folder;
  return folder.path();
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
