#include "platform/vmem.h"

#include <cerrno>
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

void* ReserveAddressSpace(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

bool CommitPages(void* addr, std::size_t bytes) {
  if (bytes == 0) return true;
  return mprotect(addr, bytes, PROT_READ | PROT_WRITE) == 0;
}

void ReleaseAddressSpace(void* base, std::size_t bytes) {
  if (base && bytes) munmap(base, bytes);
}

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

int64_t SwapFile::ReadAt(uint64_t offset, void* data, std::size_t n, int* error) {
  auto* p = static_cast<char*>(data);
  std::size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      if (error) *error = errno;
      return -1;
    }
    if (r == 0) break;  // end of file
    done += static_cast<std::size_t>(r);
  }
  return static_cast<int64_t>(done);
}

int SwapFile::WriteAt(uint64_t offset, const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < n) {
    ssize_t r = ::pwrite(fd_, p + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (r == 0) return EIO;
    done += static_cast<std::size_t>(r);
  }
  return 0;
}

uint64_t SwapFile::Size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

void SwapFile::CloseAndDelete() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace tirk::platform
