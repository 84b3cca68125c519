#include "platform/vmem.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tirk::platform {

uint32_t PageSize() {
  static const uint32_t size = [] {
    long s = sysconf(_SC_PAGESIZE);
    return s > 0 ? static_cast<uint32_t>(s) : 4096u;
  }();
  return size;
}

std::size_t LargePageSize() {
  static const std::size_t size = [] {
    std::size_t s = 0;
    if (std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size", "re")) {
      unsigned long long v = 0;
      if (std::fscanf(f, "%llu", &v) == 1) s = static_cast<std::size_t>(v);
      std::fclose(f);
    }
    // Anything but a power of two of at least a page means none.
    const std::size_t page = PageSize();
    return s >= page && (s & (s - 1)) == 0 ? s : page;
  }();
  return size;
}

void* ReserveAddressSpace(std::size_t bytes, std::size_t boundaryAt) {
  if (bytes == 0) return nullptr;
  const std::size_t page = PageSize();
  const std::size_t large = LargePageSize();
  if (bytes > std::numeric_limits<std::size_t>::max() - large - page) return nullptr;
  bytes = (bytes + page - 1) / page * page;
  // Over-reserve by a large page and give back what lies before the
  // placement and after the range.
  const std::size_t span = bytes + large;
  void* p = mmap(nullptr, span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const auto raw = reinterpret_cast<uintptr_t>(p);
  const std::size_t shift = (large - boundaryAt % large) % large / page * page;
  uintptr_t start = raw / large * large + shift;
  if (start < raw) start += large;
  if (start > raw) munmap(p, start - raw);
  if (raw + span > start + bytes) munmap(reinterpret_cast<void*>(start + bytes), raw + span - (start + bytes));
  auto* base = reinterpret_cast<void*>(start);
  // Only advice: without large pages the range works as well.
  madvise(base, bytes, MADV_HUGEPAGE);
  return base;
}

bool CommitPages(void* addr, std::size_t bytes) {
  if (!OpenPages(addr, bytes)) return false;
  // Only a speed-up: where the system cannot do it here, the pages come
  // when they are first touched.
  PrefaultPages(addr, bytes);
  return true;
}

bool OpenPages(void* addr, std::size_t bytes) {
  return bytes == 0 || mprotect(addr, bytes, PROT_READ | PROT_WRITE) == 0;
}

bool PrefaultPages(void* addr, std::size_t bytes) {
  return bytes == 0 || madvise(addr, bytes, MADV_POPULATE_WRITE) == 0;
}

void ReleaseAddressSpace(void* base, std::size_t bytes) {
  if (base && bytes) munmap(base, bytes);
}

namespace {

// The file grows by its own size, from 1 MiB up to steps of 64 MiB: few
// remappings for a large file, little unused room for a small one.
constexpr uint64_t kMinChunk = uint64_t{1} << 20;
constexpr uint64_t kMaxChunk = uint64_t{64} << 20;

}  // namespace

SwapFile::~SwapFile() { CloseAndDelete(); }

int SwapFile::Open(const std::string& path) {
  CloseAndDelete();
  if (path.empty()) return EINVAL;
  // Never through a link, and only a plain file of this user: the folder of
  // temporary files may be one that others can write to.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
      ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return EPERM;
  }
  ::unlink(path.c_str());
  fd_ = fd;
  return 0;
}

int SwapFile::Extend(uint64_t bytes) {
  const uint64_t page = PageSize();
  const uint64_t chunk = std::clamp(mapped_, kMinChunk, kMaxChunk);
  uint64_t want = std::max(bytes, mapped_ + chunk);
  want = (want + page - 1) / page * page;
  if (want > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return EFBIG;
  // The disk space first: a store into a mapped page that has none would
  // end the process with a bus error.
  if (const int r = ::posix_fallocate(fd_, static_cast<off_t>(mapped_), static_cast<off_t>(want - mapped_))) return r;
  void* p = map_ ? ::mremap(map_, mapped_, want, MREMAP_MAYMOVE)
                 : ::mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) return errno;
  map_ = static_cast<uint8_t*>(p);
  mapped_ = want;
  return 0;
}

int64_t SwapFile::ReadAt(uint64_t offset, void* data, std::size_t n, int* /*error*/) {
  if (fd_ < 0 || offset >= end_) return 0;
  const std::size_t count = static_cast<std::size_t>(std::min<uint64_t>(n, end_ - offset));
  std::memcpy(data, map_ + offset, count);
  return static_cast<int64_t>(count);
}

int SwapFile::WriteAt(uint64_t offset, const void* data, std::size_t n) {
  if (fd_ < 0) return EBADF;
  if (n == 0) return 0;
  if (offset > std::numeric_limits<uint64_t>::max() - n) return EFBIG;
  const uint64_t end = offset + n;
  if (end > mapped_)
    if (const int r = Extend(end)) return r;
  std::memcpy(map_ + offset, data, n);
  end_ = std::max(end_, end);
  return 0;
}

void SwapFile::CloseAndDelete() {
  if (map_) ::munmap(map_, mapped_);
  map_ = nullptr;
  mapped_ = 0;
  end_ = 0;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace tirk::platform
