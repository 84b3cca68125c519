// What the toolkit reports in a test program opens no message box: a second
// copy of this program, started on the same display, tells what was
// reported and ends with exit code 1, in a test or after all tests have
// passed, instead of waiting for a click on a box nobody sees.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/log.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "params/gui/WxTestSupport.h"
#include "support/TempFile.h"

extern char** environ;

namespace {

constexpr const char* kChildVariable = "TIRK_TOOLKIT_REPORT";

bool IsChild(const char* what) {
  const char* v = std::getenv(kChildVariable);
  return v && std::string(v) == what;
}

// The copies' tests: each runs only in the copy started for it.
TEST(ToolkitReportsCopy, AnErrorInATest) {
  if (!IsChild("error")) GTEST_SKIP() << "started by the test below";
  StartWxApp();
  wxLogError("Die Datei %s fehlt", "Haus.3d");
  wxYield();  // where the toolkit would show its box
}

TEST(ToolkitReportsCopy, AFailedAssertionInATest) {
  if (!IsChild("assertion")) GTEST_SKIP() << "started by the test below";
  StartWxApp();
  wxFAIL_MSG("a call the toolkit refuses");
}

TEST(ToolkitReportsCopy, AnErrorAfterTheTests) {
  if (!IsChild("at the end")) GTEST_SKIP() << "started by the test below";
  StartWxApp();
  // Told when the program ends, after the tests passed, and kept by the
  // toolkit until it shuts down.
  std::atexit([] { wxLogError("Die Sicherung %s fehlt", "Haus.bak"); });
}

struct Ended {
  bool ended = false;
  int status = -1;
  std::string output;
};

// Runs one of the copies' tests in a second copy of this program, its
// output into a file, for at most the bound.
Ended RunCopy(const std::string& what, const std::string& test, std::chrono::seconds bound) {
  Ended e;
  std::string self(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (n <= 0) return e;
  self.resize(static_cast<std::size_t>(n));
  const TempFile out("toolkit_reports", ".txt");
  std::string filter = "--gtest_filter=ToolkitReportsCopy." + test;
  std::vector<char*> argv = {self.data(), filter.data(), nullptr};
  std::vector<std::string> env;
  for (char** v = environ; *v; ++v) env.emplace_back(*v);
  env.push_back(std::string(kChildVariable) + "=" + what);
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.Path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return e;
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!(e.ended = ::waitpid(child, &e.status, WNOHANG) == child) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!e.ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &e.status, 0);
  }
  e.output = out.Get();
  return e;
}

TEST(ToolkitReports, AReportFailsTheProgramAndOpensNoBox) {
  if (std::getenv(kChildVariable)) GTEST_SKIP() << "the copy runs its own test only";
  struct Case {
    const char* what;
    const char* test;
    const char* told;
  };
  const Case cases[] = {
      {"error", "AnErrorInATest", "the toolkit reported: Die Datei Haus.3d fehlt"},
      {"assertion", "AFailedAssertionInATest", "a call the toolkit refuses"},
      {"at the end", "AnErrorAfterTheTests", "the toolkit reported: Die Sicherung Haus.bak fehlt"},
  };
  for (const Case& c : cases) {
    // The copy starts the whole toolkit: two minutes on a busy machine.
    const Ended e = RunCopy(c.what, c.test, std::chrono::seconds(120));
    ASSERT_TRUE(e.ended) << c.what << ": the copy did not end within two minutes\n" << e.output;
    ASSERT_TRUE(WIFEXITED(e.status)) << c.what << "\n" << e.output;
    EXPECT_EQ(WEXITSTATUS(e.status), 1) << c.what << "\n" << e.output;
    EXPECT_NE(e.output.find(c.told), std::string::npos) << c.what << "\n" << e.output;
  }
}

}  // namespace
