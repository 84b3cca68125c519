#include "platform/sysinfo.h"

#include <cstdio>
#include <sys/utsname.h>
#include <unistd.h>

namespace tirk::platform {

OsVersionInfo QueryOsVersion() {
  OsVersionInfo v;
  v.platformId = 2;
  struct utsname u {};
  if (::uname(&u) == 0) {
    int major = 0, minor = 0;
    if (std::sscanf(u.release, "%d.%d", &major, &minor) >= 1) {
      v.major = major;
      v.minor = minor;
    }
  }
  return v;
}

SystemInfoRecord QuerySystemInfo() {
  SystemInfoRecord s;
  long page = ::sysconf(_SC_PAGESIZE);
  s.pageSize = page > 0 ? static_cast<uint32_t>(page) : 4096u;
  // Reservations are made in whole pages here; there is no coarser granularity.
  s.allocationGranularity = s.pageSize;
  long cpus = ::sysconf(_SC_NPROCESSORS_ONLN);
  s.processorCount = cpus > 0 ? static_cast<uint32_t>(cpus) : 1u;
  return s;
}

}  // namespace tirk::platform
