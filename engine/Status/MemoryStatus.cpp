#include "Status/MemoryStatus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/time.h>

namespace dadozur {

namespace {

struct MemoryStatus {
    int64_t totalPhys;
    int64_t availPhys;
    int64_t totalPageFile;
    int64_t availPageFile;
    int64_t totalVirtual;
    int64_t availVirtual;
    int64_t availExtendedVirtual;
};

// kB figure of one /proc line such as "MemTotal:  16318480 kB".
bool readProcField(const char* path, const char* key, int64_t& bytes)
{
    std::FILE* f = std::fopen(path, "r");
    if (!f)
        return false;
    char line[256];
    const size_t keyLength = std::strlen(key);
    bool found = false;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            long long kb = 0;
            if (std::sscanf(line + keyLength + 1, "%lld", &kb) == 1) {
                bytes = static_cast<int64_t>(kb) * 1024;
                found = true;
            }
            break;
        }
    }
    std::fclose(f);
    return found;
}

bool queryStatus(MemoryStatus& s)
{
    int64_t memTotal = 0, memAvailable = 0, swapTotal = 0, swapFree = 0, vmSize = 0;
    if (!readProcField("/proc/meminfo", "MemTotal", memTotal) ||
        !readProcField("/proc/meminfo", "MemAvailable", memAvailable))
        return false;
    readProcField("/proc/meminfo", "SwapTotal", swapTotal);
    readProcField("/proc/meminfo", "SwapFree", swapFree);
    readProcField("/proc/self/status", "VmSize", vmSize);

    // The user address space of x86-64 (128 TiB), or a tighter limit when one is set.
    int64_t addressSpace = int64_t(1) << 47;
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        addressSpace = std::min<int64_t>(addressSpace, static_cast<int64_t>(limit.rlim_cur));

    s.totalPhys = memTotal;
    s.availPhys = memAvailable;
    s.totalPageFile = memTotal + swapTotal;
    s.availPageFile = memAvailable + swapFree;
    s.totalVirtual = addressSpace;
    s.availVirtual = std::max<int64_t>(addressSpace - vmSize, 0);
    s.availExtendedVirtual = 0;
    return true;
}

template <class Field> int64_t figure(Field field)
{
    MemoryStatus s;
    return queryStatus(s) ? field(s) : -1;
}

} // namespace

int64_t getAvailableMemory()
{
    MemoryStatus s;
    if (!queryStatus(s))
        return -1;
    return s.availVirtual < s.availPageFile ? s.availVirtual : s.availPageFile;
}

int64_t getTotalPhysicalMemory() { return figure([](const MemoryStatus& s) { return s.totalPhys; }); }
int64_t getAvailablePhysicalMemory() { return figure([](const MemoryStatus& s) { return s.availPhys; }); }
int64_t getTotalPageFile() { return figure([](const MemoryStatus& s) { return s.totalPageFile; }); }
int64_t getAvailablePageFile() { return figure([](const MemoryStatus& s) { return s.availPageFile; }); }
int64_t getTotalVirtualMemory() { return figure([](const MemoryStatus& s) { return s.totalVirtual; }); }
int64_t getAvailableVirtualMemory() { return figure([](const MemoryStatus& s) { return s.availVirtual; }); }
int64_t getAvailableExtendedVirtualMemory()
{
    return figure([](const MemoryStatus& s) { return s.availExtendedVirtual; });
}

void writeMemoryStatusHeader(std::ostream& out)
{
    out << "TotalPhys\tAvailPhys\tTotalPageFile\tAvailPageFile\tTotalVirtual\tAvailVirtual\tAvailExtendedVirtual";
}

bool writeMemoryStatus(std::ostream& out)
{
    MemoryStatus s;
    if (!queryStatus(s))
        return false;
    out << s.totalPhys << '\t' << s.availPhys << '\t' << s.totalPageFile << '\t' << s.availPageFile << '\t'
        << s.totalVirtual << '\t' << s.availVirtual << '\t' << s.availExtendedVirtual;
    return true;
}

uint64_t getProcessCpuTime()
{
    struct rusage usage;
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    auto hundredNs = [](const timeval& t) {
        return static_cast<uint64_t>(t.tv_sec) * 10000000ull + static_cast<uint64_t>(t.tv_usec) * 10ull;
    };
    return hundredNs(usage.ru_utime) + hundredNs(usage.ru_stime);
}

} // namespace dadozur
