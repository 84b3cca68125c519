#include "app/shell/DesktopLaunch.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/spawn.h"

namespace {

// In a child: reports errno through the pipe and ends.
[[noreturn]] void Fail(int pipe) {
  const int e = errno;
  [[maybe_unused]] const ssize_t n = write(pipe, &e, sizeof e);
  _exit(127);
}

// Forks a child that is to exec, with a pipe that closes on the exec and
// through which the child reports an error number otherwise (Fail): -1 with
// errno when there is no program, or the pipe or the fork fails.
pid_t ForkForExec(const std::vector<std::string>& argv, int fds[2]) {
  if (argv.empty()) {
    errno = EINVAL;
    return -1;
  }
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) {
    const int e = errno;
    close(fds[0]);
    close(fds[1]);
    errno = e;
  }
  return child;
}

// In the parent, its write end closed: reads the pipe to its end and closes
// it. True, with the child's error number in errno, when the child reported
// one.
bool ExecFailed(int readEnd) {
  int error = 0;
  ssize_t n;
  while ((n = read(readEnd, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(readEnd);
  if (n != static_cast<ssize_t>(sizeof error)) return false;
  errno = error;
  return true;
}

}  // namespace

std::string FindOnPath(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0 ? program : std::string();
  const char* path = std::getenv("PATH");
  const std::string_view dirs = path ? path : "/usr/bin:/bin";
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = dirs.find(':', from);
    const std::string_view dir = dirs.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    std::string full(dir.empty() ? std::string_view(".") : dir);
    full.push_back('/');
    full.append(program);
    struct stat st {};
    if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(full.c_str(), X_OK) == 0) return full;
    if (at == std::string_view::npos) return {};
    from = at + 1;
  }
}

bool StartDetached(const std::vector<std::string>& argv, const std::string& folder) {
  const std::vector<char*> args = tirk::platform::ArgumentVector(argv);
  int fds[2];
  const pid_t child = ForkForExec(argv, fds);
  if (child < 0) return false;
  if (child == 0) {
    // The child starts the program as its own child and ends at once, so the
    // program belongs to init and never stays behind as a zombie of ours.
    close(fds[0]);
    if (setsid() < 0) Fail(fds[1]);
    const pid_t grandchild = fork();
    if (grandchild < 0) Fail(fds[1]);
    if (grandchild > 0) _exit(0);
    if (!folder.empty() && chdir(folder.c_str()) != 0) Fail(fds[1]);
    execvp(args[0], args.data());
    Fail(fds[1]);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return !ExecFailed(fds[0]);
}

int RunAndWait(const std::vector<std::string>& argv) {
  const std::vector<char*> args = tirk::platform::ArgumentVector(argv);
  int fds[2];
  const pid_t child = ForkForExec(argv, fds);
  if (child < 0) return -1;
  if (child == 0) {
    close(fds[0]);
    execvp(args[0], args.data());
    Fail(fds[1]);
  }
  close(fds[1]);
  const bool failed = ExecFailed(fds[0]);
  const int error = errno;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (failed) {
    errno = error;
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
