#pragma once

// Header only: the rendering engine starts POV-Ray the same way as the
// program and links none of the program's libraries.

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace tirk::platform {

// The argument vector of exec and posix_spawn for args: pointers to its
// strings, then a null pointer (valid as long as args is, unchanged).
inline std::vector<char*> ArgumentVector(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Starts the program args[0] (a path, not looked up) with the arguments args
// and this process's environment, the file actions and attributes given
// (either may be null): 0 with its pid, or posix_spawn's error number.
inline int SpawnProgram(pid_t& pid, const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions,
                        const posix_spawnattr_t* attributes) {
  const std::vector<char*> argv = ArgumentVector(args);
  return posix_spawn(&pid, argv[0], actions, attributes, argv.data(), environ);
}

// Starts the program args[0] with the arguments args in folder, in a process
// group of its own (so that a signal to the group reaches its children too),
// standard input and output on /dev/null and standard error into a pipe.
// The pid, and the pipe's reading end in errorPipe; 0 when it could not be
// started (errorPipe unchanged).
inline pid_t SpawnWithErrorPipe(const std::vector<std::string>& args, const std::string& folder, int& errorPipe) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  const int r = SpawnProgram(pid, args, &actions, &attributes);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(fds[1]);
  if (r != 0) {
    ::close(fds[0]);
    return 0;
  }
  errorPipe = fds[0];
  return pid;
}

}  // namespace tirk::platform
