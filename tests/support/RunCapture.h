#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/spawn.h"

// Runs an outside program of a test from an argument vector (no shell reads
// the arguments) and gives its standard output; the exit status goes to
// status (-1 when it could not be started or did not end normally).
inline std::string RunCapture(const std::vector<std::string>& argv, int& status, const std::string& input = {}) {
  status = -1;
  int out[2], in[2];
  if (pipe(out) != 0) return {};
  if (pipe(in) != 0) {
    close(out[0]);
    close(out[1]);
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  pid_t pid = 0;
  const int started = tirk::platform::SpawnProgram(pid, argv, &actions, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(in[0]);
  if (started == 0 && !input.empty()) {
    const char* p = input.data();
    for (size_t left = input.size(); left > 0;) {
      const ssize_t n = write(in[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
  }
  close(in[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  if (started != 0) return {};
  int raw = 0;
  if (waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) status = WEXITSTATUS(raw);
  return text;
}
