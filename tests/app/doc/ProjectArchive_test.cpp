#include "app/doc/ProjectArchive.h"

#include "DocFixture.h"
#include "platform/profile.h"
#include "support/AnsweredFileDialog.h"
#include "support/FileBytes.h"

#include <fstream>
#include <iterator>
#include <optional>

// The project archive: the saved drawing and its contents file in a folder
// of the chosen name; the contents file is a UTF-16 settings file that the
// missing-file lookup reads; what goes wrong is told and ends it.

namespace {

class ProjectArchiveTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    dialog.emplace("archive", "");
  }
  void TearDown() override {
    dialog.reset();
    SetArchiveCollector(nullptr);
    DocTest::TearDown();
  }
  void SaveAs(const std::string& name) {
    model->content = "Zeichnung";
    ASSERT_TRUE(doc->OnSaveDocument(Path(name)));
    doc->SetPathName(Path(name), false);
    doc->SetModifiedFlag(0);
  }
  static std::string Bytes(const std::string& path) {
    return FileBytes(path);
  }
  std::optional<AnsweredFileDialog> dialog;
};

TEST_F(ProjectArchiveTest, TheDrawingAndItsContentsFileGoIntoAFolderOfTheChosenName) {
  SaveAs("a=b.3d");
  dialog->folder = dir;
  dialog->fileName = "Haus.txt";
  ArchiveProject(*doc);
  const std::string archive = dir + "/Haus";
  EXPECT_EQ(Bytes(archive + "/a_b.3D"), "Zeichnung");
  const std::string contents = Bytes(archive + "/a=b.txt");
  std::string expected = "\xFF\xFE";
  for (char c : "[CONTENTS]\r\n" + Path("a=b.3d") + "=a_b.3D\r\n") {
    expected += c;
    expected += '\0';
  }
  EXPECT_EQ(contents, expected);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Dateien von " + Path("a=b.3d") + " archiviert !");
  EXPECT_EQ(messages.boxes[0].kind, BoxKind::Notice) << "success is no warning";
  // The missing-file lookup reads the contents file as a settings file (a
  // key with "=" in it cannot be found there: the drawing's own entry).
  SaveAs("haus.3d");
  dialog->fileName = "Zwei.txt";
  ArchiveProject(*doc);
  tirk::platform::ProfileDropCache();
  EXPECT_EQ(tirk::platform::ProfileGetString(dir + "/Zwei/haus.txt", "CONTENTS", Path("haus.3d"), ""), "haus.3D");
  messages.boxes.clear();

  // Choosing Haus.txt inside Haus archives into that same folder; it is not
  // empty, and No ends it.
  dialog->folder = archive;
  dialog->fileName = "Haus.txt";
  messages.answer = kBoxNo;
  ArchiveProject(*doc);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_NE(messages.boxes[0].text.find("[" + archive + "/] ist nicht leer"), std::string::npos);
  EXPECT_EQ(messages.boxes[1].text, "Archivierung abgebrochen !");
  EXPECT_FALSE(std::filesystem::exists(archive + "/Haus"));
}

// Into a folder that is not empty once the user says Yes; links planted
// there at the names of the archive's files are replaced, and what they
// point to stays as it was.
TEST_F(ProjectArchiveTest, YesArchivesIntoAFolderThatIsNotEmptyWithoutWritingThroughLinks) {
  SaveAs("haus.3d");
  const std::string archive = dir + "/Voll";
  std::filesystem::create_directory(archive);
  const std::string victim = dir + "/fremd.txt";
  std::ofstream(victim) << "fremd";
  std::filesystem::create_symlink(victim, archive + "/haus.3D");
  std::filesystem::create_symlink(victim, archive + "/haus.txt");
  std::filesystem::create_symlink(victim, archive + "/haus.txt.neu");
  dialog->folder = dir;
  dialog->fileName = "Voll.txt";
  messages.answer = kBoxYes;
  ArchiveProject(*doc);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_NE(messages.boxes[0].text.find("ist nicht leer"), std::string::npos);
  EXPECT_EQ(messages.boxes[1].text, "Dateien von " + Path("haus.3d") + " archiviert !");
  EXPECT_EQ(Bytes(victim), "fremd");
  EXPECT_FALSE(std::filesystem::is_symlink(archive + "/haus.3D"));
  EXPECT_EQ(Bytes(archive + "/haus.3D"), "Zeichnung");
  EXPECT_FALSE(std::filesystem::is_symlink(archive + "/haus.txt"));
  EXPECT_EQ(Bytes(archive + "/haus.txt").substr(0, 4), std::string("\xFF\xFE[\0", 4));
  // Nothing but the two files and the planted link of no use is there.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(archive)) {
    ++entries;
    (void)e;
  }
  EXPECT_EQ(entries, 3);
}

TEST_F(ProjectArchiveTest, CancelAndAFailedCopyAreTold) {
  SaveAs("haus.3d");
  dialog->confirm = false;  // the dialog is cancelled
  ArchiveProject(*doc);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].text, "Archivierung abgebrochen !");

  // A texture map that cannot be found ends it: no contents file.
  SetArchiveCollector([](std::map<std::string, std::string>& files) { files["/nirgends/holz.map"] = "holz.map"; });
  dialog->confirm = true;
  dialog->folder = dir;
  dialog->fileName = "Archiv.txt";
  ArchiveProject(*doc);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[1].text.rfind("Fehler beim Kopieren von Datei", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir + "/Archiv/haus.txt"));
}

}  // namespace
