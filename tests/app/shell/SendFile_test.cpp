#include "app/shell/SendFile.h"

#include "app/ErrorReport.h"
#include "app/MessageRecorder.h"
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

  Choose(kSendZip);
  std::ofstream(file + ".zip") << "an old archive";
  SendFileByMail(file, 0);
  args = Arguments();
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[3], file + ".zip");
  const auto [names, bytes] = Unzipped(file + ".zip");
  EXPECT_EQ(names, "Haus Ü.3d\n");
  EXPECT_EQ(bytes, content);
  EXPECT_TRUE(fs::exists(file));  // mode 0 keeps both
  EXPECT_TRUE(boxes.boxes.empty());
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
    bool zipKept;
  };
  const Case cases[] = {
      {2, kSendZip | kSendDelete, 0, true, false},   // the saved drawing stays
      {1, kSendZip | kSendDelete, 0, false, false},  // a written export goes too
      {1, kSendDelete, 0, false, false},
      {1, kSendZip, 0, true, true},                   // nothing chosen
      {0, kSendZip | kSendDelete, 0, true, true},     // mode 0 never deletes
      {1, kSendZip | kSendDelete, 4, true, true},     // the mail program failed
      {1, kSendZip | kSendDelete, 3, true, true},     // the desktop has none set up
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary) << content;
    boxes.boxes.clear();
    FakeMail(c.mailCode);
    Choose(c.choice);
    SendFileByMail(file, c.mode);
    EXPECT_EQ(fs::exists(file), c.fileKept) << c.mode << " " << c.choice;
    EXPECT_EQ(fs::exists(file + ".zip"), c.zipKept && (c.choice & kSendZip)) << c.mode << " " << c.choice;
    if (c.mailCode != 0) {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, c.mailCode == 3 ? tirk::res::Text(10314) : "Fehler MAPI 001:\nFehler 4 !");
    } else {
      EXPECT_TRUE(boxes.boxes.empty());
    }
    fs::remove(file + ".zip");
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
