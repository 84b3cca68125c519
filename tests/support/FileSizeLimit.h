#pragma once

#include <csignal>

#include <sys/resource.h>

// The process's file-size limit lowered to the bytes, SIGXFSZ ignored so
// that a write beyond it fails with EFBIG instead of ending the process:
// for the life of the object or until Lift(), when both come back (also
// when a failed assertion ends the test early). Set() tells whether the
// limit was lowered.
//
//   FileSizeLimit limit(4096);
//   ASSERT_TRUE(limit.Set());
//   const int32_t result = WriteSomething(path);
//   limit.Lift();
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
    if (::getrlimit(RLIMIT_FSIZE, &m_previous) != 0) return;
    rlimit small = m_previous;
    small.rlim_cur = bytes;
    m_set = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() { Lift(); }

  bool Set() const { return m_set; }
  void Lift() {
    if (m_lifted) return;
    m_lifted = true;
    if (m_set) ::setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_signal);
  }

 private:
  rlimit m_previous{};
  void (*m_signal)(int);
  bool m_set = false;
  bool m_lifted = false;
};
