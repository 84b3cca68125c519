#pragma once

#include <cstdint>
#include <ostream>

// Memory and CPU-time figures, read afresh on every call. The names follow
// the classic memory status: "page file" is the commit room (RAM plus swap),
// "virtual" the process's address space.
namespace dadozur {

int64_t getAvailableMemory();
int64_t getTotalPhysicalMemory();
int64_t getAvailablePhysicalMemory();
int64_t getTotalPageFile();
int64_t getAvailablePageFile();
int64_t getTotalVirtualMemory();
int64_t getAvailableVirtualMemory();
int64_t getAvailableExtendedVirtualMemory();

void writeMemoryStatusHeader(std::ostream& out);
bool writeMemoryStatus(std::ostream& out);

// Kernel plus user time of the process in 100-nanosecond units.
uint64_t getProcessCpuTime();

} // namespace dadozur
