// The toolkit's clipboard as the copy and the paste use it: the clip file's
// path under the program's own format, read back in the same process and in
// a second process on the same display while the first serves it.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/gui/WxClipboardHost.h"
#include "params/gui/WxTestSupport.h"

extern char** environ;

namespace {

constexpr const char* kExpectVariable = "TIRK_CLIP_EXPECT";
const std::string kPath = "/tmp/Tirk3d-test/_3dclip.___ mit Ümlaut";

TEST(WxClipboard, PathComesBackUnderItsFormatOnly) {
  if (std::getenv(kExpectVariable)) GTEST_SKIP() << "the second process reads only";
  StartWxApp();
  WxClipboardHost host;
  ASSERT_TRUE(host.PutPath(kClipFormat3d, kPath));
  EXPECT_TRUE(host.HasFormat(kClipFormat3d));
  std::string path;
  ASSERT_TRUE(host.GetPath(kClipFormat3d, path));
  EXPECT_EQ(path, kPath);
  EXPECT_FALSE(host.GetPath(kClipFormat2d, path));

  // A second copy of the program on the display finds it while this one
  // serves the clipboard.
  std::string self(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
  ASSERT_GT(n, 0);
  self.resize(static_cast<std::size_t>(n));
  std::string filter = "--gtest_filter=WxClipboard.SecondProcessReadsThePath";
  std::vector<char*> argv = {self.data(), filter.data(), nullptr};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kExpectVariable) + "=" + kPath);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
  int status = -1;
  // The second copy starts the whole toolkit: two minutes on a busy machine.
  const bool ended = PumpUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, std::chrono::seconds(120));
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  ASSERT_TRUE(ended) << "the second process did not end within two minutes";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The paste asks which format the clipboard holds: the 2D sibling's drawing
// is preferred, and a change of the clipboard is seen at once after a put
// although both answers were asked just before.
TEST(WxClipboard, TheFormatOnTheClipboardDecidesThePaste) {
  if (std::getenv(kExpectVariable)) GTEST_SKIP() << "the second process reads only";
  StartWxApp();
  WxClipboardHost host;
  ClipboardHost* previous = SetClipboardHost(&host);
  ASSERT_TRUE(host.PutPath(kClipFormat3d, kPath));
  EXPECT_FALSE(host.HasFormat(kClipFormat2d));
  EXPECT_TRUE(host.HasFormat(kClipFormat3d));
  EXPECT_STREQ(ClipboardDrawingFormat(), kClipFormat3d);
  const std::string path2d = "/tmp/Vovu2D/_2dclip.___";
  ASSERT_TRUE(host.PutPath(kClipFormat2d, path2d));
  EXPECT_TRUE(host.HasFormat(kClipFormat2d));
  EXPECT_FALSE(host.HasFormat(kClipFormat3d));
  EXPECT_STREQ(ClipboardDrawingFormat(), kClipFormat2d);
  std::string path;
  ASSERT_TRUE(host.GetPath(kClipFormat2d, path));
  EXPECT_EQ(path, path2d);
  SetClipboardHost(previous);
}

TEST(WxClipboard, SecondProcessReadsThePath) {
  const char* expected = std::getenv(kExpectVariable);
  if (!expected) GTEST_SKIP() << "started by the test above";
  StartWxApp();
  WxClipboardHost host;
  EXPECT_TRUE(host.HasFormat(kClipFormat3d));
  std::string path;
  ASSERT_TRUE(host.GetPath(kClipFormat3d, path));
  EXPECT_EQ(path, expected);
}

}  // namespace
