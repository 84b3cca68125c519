#include "app/shell/SendFile.h"

#include "app/ErrorReport.h"
#include "app/MessageRecorder.h"
#include "platform/folders.h"
#include "resources/StringTable.h"
#include "support/ScopedEnv.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>

// A written file goes to the desktop's mail program, packed into a ZIP file
// when the user chose it; what the user chose to delete goes only once the
// file went out.

namespace {

namespace fs = std::filesystem;

class SendFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.Path() / "bin");
    fs::create_directories(dir.Path() / "tmp");
    file = (dir.Path() / "Haus Ü.3d").string();
    std::ofstream(file, std::ios::binary) << content;
    SetLastSendOptions(0);
    ClearPendingError();
  }
  void TearDown() override { SetSendOptionsDialog({}); }

  // The mail program: records its arguments and keeps a copy of the
  // attachment (the caller may delete it afterwards), then ends with code.
  void FakeMail(int code) {
    const fs::path program = dir.Path() / "bin" / "xdg-email";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$RECORD\"\ncp \"$4\" \"$RECORD.att\"\nexit "
                           << code << "\n";
    chmod(program.c_str(), 0755);
  }
  // Answers the dialog with the choice, recording what it was offered.
  void Choose(int32_t choice, bool ok = true) {
    SetSendOptionsDialog([this, choice, ok](const std::string& path, int32_t& flags) {
      offeredPath = path;
      offered = flags;
      if (ok) flags = choice;
      return ok;
    });
  }
  std::string Attachment() const {
    std::ifstream in(record + ".att", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> Arguments() const {
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TempDir dir{"sendfile"};
  std::string file;
  std::string record = (dir.Path() / "record").string();
  const std::string content = std::string("3D drawing\0\x01\x02 bytes", 19);
  ScopedEnv path{"PATH", (dir.Path() / "bin").string() + ":/usr/bin:/bin"};
  ScopedEnv recordEnv{"RECORD", record};
  // The program's own per-user folder lies in here.
  ScopedEnv tmp{"TMPDIR", (dir.Path() / "tmp").string()};
  MessageRecorder boxes;
  std::string offeredPath;
  int32_t offered = -1;
};

// What an outside reader finds in the archive: one entry, its name and bytes.
std::pair<std::string, std::string> Unzipped(const std::string& zip) {
  auto run = [](const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer{};
    for (size_t n; pipe && (n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) out.append(buffer.data(), n);
    return out;
  };
  const std::string quoted = "'" + zip + "'";
  return {run("zipinfo -1 " + quoted), run("unzip -p " + quoted)};
}

TEST_F(SendFileTest, TheDialogIsOfferedWhatTheModeAllowsAndTheLastChoice) {
  FakeMail(0);
  struct Case {
    int32_t mode;
    int32_t offered;
  };
  for (const Case c : {Case{0, kSendZipAvailable}, Case{1, kSendZipAvailable | kSendOfferDelete},
                       Case{2, kSendZipAvailable | kSendOfferDelete | kSendDeleteWithZip}}) {
    SetLastSendOptions(0);
    Choose(0);
    SendFileByMail(file, c.mode);
    EXPECT_EQ(offered, c.offered) << c.mode;
    EXPECT_EQ(offeredPath, file);
  }
  Choose(kSendZip);
  SendFileByMail(file, 0);
  Choose(0);
  SendFileByMail(file, 0);
  EXPECT_EQ(offered, kSendZipAvailable | kSendZip);  // proposed again
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SendFileTest, PlainAndPackedFilesReachTheMailProgram) {
  FakeMail(0);
  Choose(0);
  SendFileByMail(file, 0);
  std::vector<std::string> args = Arguments();
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[1], "Haus Ü.3d");  // the subject: the file's name
  EXPECT_EQ(args[3], file);
  EXPECT_EQ(Attachment(), content);

  // Packed: the archive is made in the program's own folder, not beside the
  // file, where a file of its name is the user's and stays as it is; the
  // attachment keeps the name "<file>.zip", and its folder goes afterwards.
  Choose(kSendZip);
  std::ofstream(file + ".zip") << "an old archive";
  SendFileByMail(file, 0);
  args = Arguments();
  ASSERT_EQ(args.size(), 4u);
  const fs::path own = fs::path(tirk::platform::PrivateTempFolder());
  EXPECT_EQ(fs::path(args[3]).filename(), "Haus Ü.3d.zip");
  EXPECT_EQ(fs::path(args[3]).parent_path().parent_path(), own) << args[3];
  const auto [names, bytes] = Unzipped(record + ".att");
  EXPECT_EQ(names, "Haus Ü.3d\n");
  EXPECT_EQ(bytes, content);
  EXPECT_TRUE(fs::exists(file));
  std::ifstream old(file + ".zip");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "an old archive");
  EXPECT_FALSE(fs::exists(args[3]));
  EXPECT_TRUE(fs::is_empty(own));
  EXPECT_TRUE(boxes.boxes.empty());
}

// A file named by a relative path, even one that looks like an option, goes
// to the mail program as the file it names.
TEST_F(SendFileTest, ARelativePathIsAttachedAsTheFileItNames) {
  FakeMail(0);
  Choose(0);
  const fs::path was = fs::current_path();
  fs::current_path(dir.Path());
  std::ofstream("--utf8", std::ios::binary) << content;
  SendFileByMail("--utf8", 0);
  fs::current_path(was);
  const std::vector<std::string> args = Arguments();
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[3], (dir.Path() / "--utf8").string());
  EXPECT_EQ(Attachment(), content);
}

// A path longer than the old 259-character limit reaches the mail program
// whole, and so does its file.
TEST_F(SendFileTest, ALongPathIsAttachedWhole) {
  FakeMail(0);
  Choose(0);
  fs::path folder = dir.Path();
  while (folder.string().size() < 300) folder /= "Ordner mit einem langen Namen";
  fs::create_directories(folder);
  const std::string longFile = (folder / "Haus.3d").string();
  std::ofstream(longFile, std::ios::binary) << content;
  // What a cut path would name, so that a cut one would attach the wrong file.
  std::ofstream(longFile.substr(0, 259), std::ios::binary) << "falsch";
  SendFileByMail(longFile, 0);
  const std::vector<std::string> args = Arguments();
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[3], longFile);
  EXPECT_EQ(Attachment(), content);
}

TEST_F(SendFileTest, DeletingFollowsModeAndChoiceOnlyAfterTheFileWentOut) {
  struct Case {
    int32_t mode;
    int32_t choice;
    int mailCode;
    bool fileKept;
  };
  const Case cases[] = {
      {2, kSendZip | kSendDelete, 0, true},   // the saved drawing stays
      {1, kSendZip | kSendDelete, 0, false},  // a written export goes too
      {1, kSendDelete, 0, false},
      {1, kSendZip, 0, true},                   // nothing chosen
      {0, kSendZip | kSendDelete, 0, true},     // mode 0 never deletes
      {1, kSendZip | kSendDelete, 4, true},     // the mail program failed
      {1, kSendZip | kSendDelete, 3, true},     // the desktop has none set up
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary) << content;
    std::ofstream(file + ".zip") << "the user's";
    boxes.boxes.clear();
    FakeMail(c.mailCode);
    Choose(c.choice);
    SendFileByMail(file, c.mode);
    EXPECT_EQ(fs::exists(file), c.fileKept) << c.mode << " " << c.choice;
    // A file of the archive's name beside it is never touched, and what
    // was packed is gone.
    EXPECT_TRUE(fs::exists(file + ".zip")) << c.mode << " " << c.choice;
    EXPECT_TRUE(fs::is_empty(tirk::platform::PrivateTempFolder())) << c.mode << " " << c.choice;
    if (c.mailCode != 0) {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, c.mailCode == 3 ? tirk::res::Text(10314) : "Fehler MAPI 001:\nFehler 4 !");
    } else {
      EXPECT_TRUE(boxes.boxes.empty());
    }
  }
}

TEST_F(SendFileTest, CancelSendsNothingAndAFileThatCannotBePackedIsNotSent) {
  FakeMail(0);
  Choose(kSendZip, false);
  SendFileByMail(file, 1);
  EXPECT_FALSE(fs::exists(record));
  EXPECT_EQ(LastSendOptions(), 0);

  // The written file vanished before it could be packed.
  fs::remove(file);
  Choose(kSendZip | kSendDelete);
  SendFileByMail(file, 1);
  EXPECT_FALSE(fs::exists(record));
  EXPECT_FALSE(fs::exists(file + ".zip"));
  EXPECT_TRUE(fs::is_empty(tirk::platform::PrivateTempFolder()));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("Fehler ZIP 001"), std::string::npos) << boxes.boxes[0].text;

  // No mail program: its own message, nothing deleted.
  std::ofstream(file, std::ios::binary) << content;
  fs::remove(dir.Path() / "bin" / "xdg-email");
  path.Set((dir.Path() / "bin").string().c_str());
  boxes.boxes.clear();
  SendFileByMail(file, 1);
  EXPECT_TRUE(fs::exists(file));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, tirk::res::Text(10314));
}

}  // namespace
