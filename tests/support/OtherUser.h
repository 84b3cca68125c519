#pragma once

#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Permissions in tests: the superuser may read and write every file, so what
// a folder's or a file's permissions refuse is tried as another user. A user
// id no account has stands for that user.
inline constexpr uid_t kOtherUserId = 54321;

// Runs the function where permissions hold and hands back what it returned:
// as the superuser in a child process that has become kOtherUserId (files it
// must reach need permissions for that user), else in this process as it is.
// No value when the child could not change its user or did not finish.
inline std::optional<std::string> RunWithoutPrivileges(const std::function<std::string()>& run) {
  if (::geteuid() != 0) return run();
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(fds[0]);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kOtherUserId, kOtherUserId, kOtherUserId) != 0 ||
        ::setresuid(kOtherUserId, kOtherUserId, kOtherUserId) != 0)
      ::_exit(2);
    const std::string out = run();
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) ::_exit(3);
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;) {
    if (n < 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}
