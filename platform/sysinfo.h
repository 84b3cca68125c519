#pragma once

#include <cstdint>

// The operating-system version and system information records that start-up
// fills once (the parts of them this program reads).
namespace tirk::platform {

struct OsVersionInfo {
  // 2 stands for the family whose features the settings switch on (the draw
  // cache among them); this platform always reports it.
  int32_t platformId = 0;
  int32_t major = 0;
  int32_t minor = 0;
};

struct SystemInfoRecord {
  uint32_t pageSize = 0;
  uint32_t allocationGranularity = 0;
  uint32_t processorCount = 0;
};

OsVersionInfo QueryOsVersion();
SystemInfoRecord QuerySystemInfo();

}  // namespace tirk::platform
