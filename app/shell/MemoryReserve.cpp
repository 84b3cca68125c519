#include "app/shell/MemoryReserve.h"

#include "app/ErrorReport.h"

#include <new>

namespace {
char* g_reserve = nullptr;
}  // namespace

void InstallMemoryReserve(std::size_t bytes) {
  if (!g_reserve) g_reserve = new (std::nothrow) char[bytes];
  std::set_new_handler(&MemoryReserveNewHandler);
}

void ReleaseMemoryReserve() {
  std::set_new_handler(nullptr);
  delete[] g_reserve;
  g_reserve = nullptr;
}

bool MemoryReserveHeld() { return g_reserve != nullptr; }

void MemoryReserveNewHandler() {
  if (g_reserve) {
    delete[] g_reserve;
    g_reserve = nullptr;
    ShowWarningF("Low memory!");
    return;
  }
  ShowWarningF("Not enough memory!");
  throw std::bad_alloc();
}
