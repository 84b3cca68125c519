#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreFrame.h"

// A store fault raised by the test hook in place of ending the process.
struct StoreFault {
  std::string text;
};

namespace storetest {

inline void ThrowFault(std::string_view text) { throw StoreFault{std::string(text)}; }

// Swap files of the tests go to a folder of their own.
// made at first use, removed with what is left in it when the test ends.
struct SwapFolderHolder {
  SwapFolderHolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tirk_store_XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~SwapFolderHolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

inline std::filesystem::path& SwapFolder() {
  static SwapFolderHolder holder;
  return holder.path;
}

inline int& SwapFileCounter() {
  static int n = 0;
  return n;
}

inline bool MakeSwapFile(std::string_view prefix, std::string& path) {
  const auto p = SwapFolder() / (std::string(prefix) + std::to_string(++SwapFileCounter()) + ".TMP");
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) return false;
  std::fclose(f);
  path = p.string();
  return true;
}

inline bool RefuseSwapFile(std::string_view, std::string&) { return false; }

inline constexpr uint32_t kMiB = 1048576;

// The default budget, the smallest one the settings allow, and one so small
// that a few hundred records already spill.
inline tirk::store::StoreBudget Budget(uint32_t initial, uint32_t max) {
  return {initial, max, tirk::platform::PageSize()};
}
inline tirk::store::StoreBudget DefaultBudget() { return Budget(4 * kMiB, 256 * kMiB); }
inline tirk::store::StoreBudget SmallBudget() { return Budget(4 * kMiB, 8 * kMiB); }
inline tirk::store::StoreBudget TinyBudget() { return Budget(64 * 1024, 64 * 1024); }

inline void EndStores() {
  IdxMemExit();
  MemMemExit();
  PktMemExit();
}

// Ends the stores and starts them again with the budget, so that they
// reserve afresh.
inline void RestartStores(const tirk::store::StoreBudget& budget) {
  EndStores();
  tirk::store::SetStoreBudgetOverride(&budget);
  PktMemInit();
  MemMemInit();
  IdxMemInit();
}

inline std::size_t SwapFileCount() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(SwapFolder())) ++n;
  return n;
}

// Fresh stores of the default budget, fatal errors raised as StoreFault and
// swap files in the test folder; ended again in reverse order.
inline void StartHookedStores() {
  tirk::store::SetStoreFatalHook(ThrowFault);
  tirk::store::SetStoreTempFileHook(MakeSwapFile);
  RestartStores(DefaultBudget());
}

inline void EndHookedStores() {
  EndStores();
  tirk::store::SetStoreTempFileHook(nullptr);
  tirk::store::SetStoreFatalHook(nullptr);
  tirk::store::SetStoreBudgetOverride(nullptr);
}

// The same for the life of an object.
struct HookedStores {
  HookedStores() { StartHookedStores(); }
  ~HookedStores() { EndHookedStores(); }
  HookedStores(const HookedStores&) = delete;
  HookedStores& operator=(const HookedStores&) = delete;
};

}  // namespace storetest

// Each test starts with empty stores of the given budget, fatal errors
// raised as StoreFault and swap files in the test folder.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { storetest::StartHookedStores(); }
  void TearDown() override { storetest::EndHookedStores(); }
};

// The text of the fault that the statement raises ("" when none).
#define STORE_FAULT_TEXT(statement)   \
  [&]() -> std::string {              \
    try {                             \
      statement;                      \
    } catch (const StoreFault& f) {   \
      return f.text;                  \
    }                                 \
    return std::string();             \
  }()
