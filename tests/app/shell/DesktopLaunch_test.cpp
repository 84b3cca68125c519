#include "app/shell/DesktopLaunch.h"

#include "app/ErrorReport.h"
#include "app/MessageRecorder.h"
#include "app/PathTable.h"
#include "app/shell/HelpOpen.h"
#include "app/shell/MailSend.h"
#include "resources/StringTable.h"
#include "support/ScopedEnv.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

// The desktop's viewer and mail program get the file names as single
// arguments, never through a shell; a program that is missing is told.

namespace {

class DesktopLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(bin());
    record = (dir.Path() / "record.txt").string();
  }
  std::string bin() const { return (dir.Path() / "bin").string(); }
  // A stand-in for a desktop program that writes its folder and arguments,
  // one a line, and ends with the code.
  void Fake(const std::string& name, int code = 0) {
    const std::string path = bin() + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$RECORD.tmp\"\n"
                        << "/bin/mv \"$RECORD.tmp\" \"$RECORD\"\nexit " << code << "\n";
    chmod(path.c_str(), 0755);
  }
  // Waits for the stand-in's record: a minute, a bound for a machine whose
  // every processor is busy (the wait ends as soon as the record is there).
  std::vector<std::string> Recorded() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(record)) ADD_FAILURE() << "the desktop program wrote no record within a minute";
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  TempDir dir{"desktop"};
  std::string record;
  // A folder that is not there: no program is found.
  ScopedEnv path{"PATH", (dir / "none").string()};
  ScopedEnv recordEnv{"RECORD", nullptr};
};

TEST_F(DesktopLaunchTest, TheMailProgramGetsSubjectAndFileAsSingleArguments) {
  path.Set(bin().c_str());  // the desktop's own programs stay out of reach
  recordEnv.Set(record.c_str());
  MessageRecorder boxes;
  ClearPendingError();
  EXPECT_EQ(IsMailAvailable(), 0);
  EXPECT_EQ(LoadMail(), 10314);
  EXPECT_EQ(GetPendingErrorId(), 10314);
  EXPECT_EQ(SendFileByMailProgram("/x", "s"), 19);  // not loaded
  ClearPendingError();

  Fake("xdg-email");
  EXPECT_EQ(IsMailAvailable(), 1);
  ASSERT_EQ(LoadMail(), 0);
  const std::string file = "/tmp/Haus; rm -rf $HOME `x` \"q\".3d";
  EXPECT_EQ(SendFileByMailProgram(file, "Zeichnung Haus"), 0);
  const std::vector<std::string> args = Recorded();
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(args[1], "--subject");
  EXPECT_EQ(args[2], "Zeichnung Haus");
  EXPECT_EQ(args[3], "--attach");
  EXPECT_EQ(args[4], file);
  // A path of 300 characters reaches the program whole; a subject of 300
  // is cut to 259.
  std::filesystem::remove(record);
  EXPECT_EQ(SendFileByMailProgram("/" + std::string(299, 'a'), std::string(300, 's')), 0);
  const std::vector<std::string> long300 = Recorded();
  ASSERT_EQ(long300.size(), 5u);
  EXPECT_EQ(long300[4], "/" + std::string(299, 'a'));
  EXPECT_EQ(long300[2], std::string(259, 's'));
  EXPECT_EQ(UnloadMail(), 0);

  Fake("xdg-email", 4);  // the mail program failed
  ASSERT_EQ(LoadMail(), 0);
  EXPECT_EQ(SendFileByMailProgram("/x", "s"), 4);
  UnloadMail();
}

TEST_F(DesktopLaunchTest, HelpOpensTheStartPageInTheHelpFolderOrTellsItCannot) {
  path.Set(bin().c_str());  // the desktop's own programs stay out of reach
  recordEnv.Set(record.c_str());
  const std::string program = (dir.Path() / "program").string();
  std::filesystem::create_directories(program + "/help");
  ASSERT_TRUE(SetPfad(1, program));
  MessageRecorder boxes;
  Fake("xdg-open");
  // No page: the message, and nothing started.
  EXPECT_FALSE(ShowHelp(0, kHelpFinder, 0));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, tirk::res::Text(61703));
  EXPECT_FALSE(std::filesystem::exists(record));

  std::ofstream(program + "/help/Tirk3d.html") << "<html></html>";
  EXPECT_TRUE(ShowHelp(0x10000 + 1050, kHelpContext, 0));
  const std::vector<std::string> args = Recorded();
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(std::filesystem::path(args[0]), std::filesystem::canonical(program + "/help"));
  EXPECT_EQ(args[1], program + "/help/Tirk3d.html");
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(OpenHelpPageInBrowser("../Tirk3d.html"), 0);  // only pages of the help folder

  // No viewer on the path.
  std::filesystem::remove(bin() + "/xdg-open");
  EXPECT_FALSE(ShowHelp(0, kHelpFinder, 0));
  EXPECT_EQ(boxes.boxes.size(), 2u);
}

// The help book, where it and a viewer are there, answers every request:
// the topic of the request or of the running command, the start page for
// contents, help on help and requests without a topic; a viewer that fails
// leaves the request to the browser's start page.
TEST_F(DesktopLaunchTest, TheHelpBookShowsTheTopicOfTheRequestOrOfTheRunningCommand) {
  struct Viewer : HelpBookViewer {
    bool DisplayContext(const std::string& book, uint32_t context) override {
      shown.push_back(book + " " + std::to_string(context));
      return works && context != 9999;
    }
    bool DisplayContents(const std::string& book) override {
      shown.push_back(book + " start");
      return works;
    }
    std::vector<std::string> shown;
    bool works = true;
  } viewer;
  path.Set(bin().c_str());
  recordEnv.Set(record.c_str());
  const std::string program = (dir.Path() / "program").string();
  std::filesystem::create_directories(program + "/help");
  ASSERT_TRUE(SetPfad(1, program));
  std::ofstream(program + "/help/Tirk3d.hhp") << "[OPTIONS]\n";
  const std::string book = program + "/help/Tirk3d.hhp";
  MessageRecorder boxes;
  EXPECT_FALSE(ShowCompiledHelp(0, kHelpContext, 1203)) << "no viewer";
  HelpBookViewer* before = SetHelpBookViewer(&viewer);
  const struct {
    uint32_t data, command;
    int32_t running;
    std::vector<std::string> shown;
  } cases[] = {
      {0, kHelpContext, 1203, {book + " 3120"}},           // the running wall input
      {0x10000 + 1050, kHelpContext, 1203, {book + " 2100"}},  // the menu entry's own topic
      {0x10000 + 1054, kHelpContext, 1045, {book + " 2200"}},  // no topic: the running command's
      {0, kHelpFinder, 1203, {book + " 3120"}},
      {0, kHelpContext, 0, {book + " start"}},
      {0, kHelpContents, 1203, {book + " start"}},
      {0, kHelpOnHelp, 1203, {book + " start"}},
  };
  for (const auto& c : cases) {
    viewer.shown.clear();
    EXPECT_TRUE(ShowHelp(c.data, c.command, c.running)) << c.data << " " << c.command;
    EXPECT_EQ(viewer.shown, c.shown) << c.data << " " << c.command;
  }
  EXPECT_TRUE(boxes.boxes.empty());
  // A viewer that fails: the start page in the browser, else the message.
  viewer.works = false;
  Fake("xdg-open");
  std::ofstream(program + "/help/Tirk3d.html") << "<html></html>";
  EXPECT_TRUE(ShowHelp(0, kHelpContext, 1203));
  EXPECT_EQ(Recorded().at(1), program + "/help/Tirk3d.html");
  std::filesystem::remove(program + "/help/Tirk3d.html");
  EXPECT_FALSE(ShowHelp(0, kHelpContext, 1203));
  EXPECT_EQ(boxes.boxes.size(), 1u);
  SetHelpBookViewer(before);
}

TEST(HelpContextTest, RequestsFindTheirTopicOrThatOfTheRunningCommand) {
  EXPECT_EQ(HelpContextOfRequest(0x10000 + 1050, 0), 2100u);
  EXPECT_EQ(HelpContextOfRequest(0x20000 + 1650, 0), 2720u);
  EXPECT_EQ(HelpContextOfRequest(0x10000 + 1054, 1045), 2200u);  // no topic: the running command's
  EXPECT_EQ(HelpContextOfRequest(0x30000, 1045), 2200u);
  EXPECT_EQ(HelpContextOfRequest(5, 0), 0u);
}

TEST(StartDetachedTest, AMissingProgramIsToldAndNoneIsLeftBehind) {
  errno = 0;
  EXPECT_FALSE(StartDetached({"/nonexistent/program"}, ""));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(StartDetached({"/bin/true"}, "/nonexistent/folder"));
  EXPECT_TRUE(StartDetached({"/bin/true"}, "/"));
  EXPECT_EQ(RunAndWait({"/bin/sh", "-c", "exit 3"}), 3);
  errno = 0;
  EXPECT_EQ(RunAndWait({"/nonexistent/program"}), -1);
  EXPECT_EQ(errno, ENOENT) << "the child's error outlives the wait for it";
  EXPECT_EQ(RunAndWait({}), -1);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
