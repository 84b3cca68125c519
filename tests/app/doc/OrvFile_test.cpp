#include "DocFixture.h"

#include "app/PathTable.h"
#include "platform/folders.h"
#include "platform/sharedfile.h"
#include "store/BinFile.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace {

using OrvFileTest = DocTest;

// Every entry of the folder with what it holds: a file's bytes, a link's target.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (e.is_symlink())
      entries[name] = "-> " + std::filesystem::read_symlink(e.path()).string();
    else if (e.is_regular_file())
      entries[name] = TempFolders::Read(e.path().string());
    else
      entries[name] = "(folder)";
  }
  return entries;
}

// A user id no account has: files given to it stand for another user's.
constexpr uid_t kOtherUser = 54321;

TEST_F(OrvFileTest, FirstNewDrawingInsertsTheConfiguredPrototypeWithoutAsking) {
  TempFolders::Write(Path("proto.3d"), "PROTO");
  IniSetPrototypeFile(Path("proto.3d"));
  model->content = "old";
  doc->SetModifiedFlag(1);
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(model->content, "PROTO");
  EXPECT_TRUE(doc->PathName().empty());
  EXPECT_EQ(doc->Title(), "Unbenannt");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(host.prototypeDialogs.empty());
  EXPECT_EQ(g_curDoc, doc.get());
}

TEST_F(OrvFileTest, MissingPrototypeAtTheFirstNewDrawingIsSilent) {
  IniSetPrototypeFile(Path("none.3d"));
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(model->content, "");
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(OrvFileTest, LaterNewDrawingsAskForThePrototype) {
  TempFolders::Write(Path("proto.3d"), "PROTO");
  IniSetPrototypeFile(Path("proto.3d"));
  ASSERT_TRUE(doc->OnNewDocument());
  // Cancel: an empty drawing and no message.
  ASSERT_TRUE(doc->OnNewDocument());
  ASSERT_EQ(host.prototypeDialogs.size(), 1u);
  EXPECT_EQ(host.prototypeDialogs[0], dir + "|proto.3d");
  EXPECT_TRUE(messages.boxes.empty());
  // A prototype that is not a readable drawing: 10092 with its path, an empty drawing.
  TempFolders::Write(Path("bad.3d"), "xx");
  host.prototypeAnswer = Path("bad.3d");
  model->failRead = true;
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_EQ(model->content, "");
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_NE(messages.boxes[0].text.find("Fehler beim Lesen der Datei " + Path("bad.3d")), std::string::npos);
}

// With no prototype file there is nothing to choose: a later new drawing
// starts empty without an empty chooser.
TEST_F(OrvFileTest, LaterNewDrawingWithoutAPrototypeFileStartsEmptyWithoutAsking) {
  IniSetPrototypeFile(Path("none.3d"));
  ASSERT_TRUE(doc->OnNewDocument());
  model->content = "drawn";
  ASSERT_TRUE(doc->OnNewDocument());
  EXPECT_TRUE(host.prototypeDialogs.empty());
  EXPECT_EQ(model->content, "");
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(OrvFileTest, RunningCommandStartsAgainAfterNewOpenAndSave) {
  TempFolders::Write(Path("a.3d"), "A");
  host.runningCommand = 1201;
  ASSERT_TRUE(doc->OnNewDocument());
  ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
  ASSERT_TRUE(doc->OnSaveDocument(Path("a.3d")));
  EXPECT_EQ(host.sent, (std::vector<int32_t>{1201, 1201, 1201}));
  // Not after a save made while the program closes.
  host.closing = true;
  ASSERT_TRUE(doc->OnSaveDocument(Path("a.3d")));
  EXPECT_EQ(host.sent.size(), 3u);
}

TEST_F(OrvFileTest, OpenReadsTheDrawingAndHoldsItsLock) {
  TempFolders::Write(Path("a.3d"), "DRAWING");
  doc->SetModifiedFlag(1);
  ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
  EXPECT_EQ(model->content, "DRAWING");
  EXPECT_EQ(doc->PathName(), Path("a.3d"));
  EXPECT_EQ(doc->Title(), "a.3d");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->OpenMode(), OrvFile::kReadWrite);
  EXPECT_TRUE(doc->HoldsLock());
  EXPECT_EQ(host.recent, std::vector<std::string>{Path("a.3d")});
  EXPECT_EQ(GetPfad(kPfadZ3D), dir);
  // Its own lock does not make the drawing write-protected for the document.
  ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
  EXPECT_TRUE(messages.boxes.empty());
  // Others may read the drawing but not write it.
  BinFile reader(Path("a.3d"), "rb", 0);
  EXPECT_TRUE(reader.IsOpen());
  BinFile writer(Path("a.3d"), "rb+", 0);
  EXPECT_FALSE(writer.IsOpen());
}

TEST_F(OrvFileTest, SaveKeepsThePreviousStateAsBackupAndReadsTheDrawingBack) {
  TempFolders::Write(Path("a.3d"), "OLD");
  ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
  model->content = "NEW";
  doc->SetModifiedFlag(1);
  ASSERT_TRUE(doc->DoFileSave());
  EXPECT_EQ(TempFolders::Read(Path("a.3d")), "NEW");
  EXPECT_EQ(TempFolders::Read(Path("a.S3D")), "OLD");
  EXPECT_FALSE(std::filesystem::exists(Path("a.!!3")));
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(doc->HoldsLock());
  EXPECT_EQ(model->content, "NEW");
}

TEST_F(OrvFileTest, FirstSaveOfANewDrawingProposesItsTitleAndMakesNoBackup) {
  doc->OnNewDocument();
  model->content = "NEW";
  doc->SetModifiedFlag(1);
  ASSERT_TRUE(doc->DoFileSave());
  ASSERT_EQ(host.proposedNames, std::vector<std::string>{Path("Unbenannt.3d")});
  EXPECT_EQ(TempFolders::Read(Path("Unbenannt.3d")), "NEW");
  EXPECT_FALSE(std::filesystem::exists(Path("Unbenannt.S3D")));
  EXPECT_EQ(doc->PathName(), Path("Unbenannt.3d"));
}

TEST_F(OrvFileTest, SaveAsCancelledChangesNothing) {
  doc->OnNewDocument();
  doc->SetModifiedFlag(1);
  host.saveAnswer = "";
  EXPECT_FALSE(doc->DoSave({}, true));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->PathName().empty());
}

// A save that cannot be written leaves the drawing file and its backup as they
// were, no temporary file, and the document modified, with the write's message.
TEST_F(OrvFileTest, FailedWriteKeepsTheOldFileByteForByte) {
  const std::string old("OLD\0state\xff", 10);
  struct Case {
    const char* name;
    std::string drawing;
    bool failWrite;
    const char* message;
    const char* named;  // the extension of the file the message names
  } cases[] = {
      // The message names the drawing the user saves, never the temporary
      // file the save writes first; a name as long as names may be makes the
      // temporary file's one too long.
      {"write fails part-way", "a", true, "Fehler beim Schreiben auf Datei ", ".3d"},
      {"temporary file cannot be made", std::string(252, 'n'), false, "Fehler beim Öffnen der Datei ", ".3d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string drawing = Path(c.drawing + ".3d");
    TempFolders::Write(drawing, old);
    if (c.drawing.size() < 200) TempFolders::Write(Path(c.drawing + ".S3D"), "BACKUP");
    ASSERT_TRUE(doc->OnOpenDocument(drawing));
    const std::map<std::string, std::string> before = FolderContents(dir);
    model->content = "NEWER STATE";
    doc->SetModifiedFlag(1);
    messages.boxes.clear();
    model->failWrite = c.failWrite;
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(FolderContents(dir), before);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(model->content, "NEWER STATE");
    EXPECT_EQ(doc->PathName(), drawing);
    EXPECT_EQ(CountBoxes(c.message + Path(c.drawing + c.named)), 1);
    model->failWrite = false;
  }
}

// Someone else put "<name>.!!3" beside the drawing: a link to a file of the
// saving user, or a file of their own. The save neither follows nor touches
// it, and the drawing is saved whole, as a file of its own.
TEST_F(OrvFileTest, SaveLeavesWhatOthersPutUnderItsTemporaryNameAlone) {
  TempFolders::Write(Path("victim.txt"), "VICTIM");
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link" : "a file");
    TempFolders::Write(Path("a.3d"), "OLD");
    if (link) {
      ASSERT_EQ(::symlink(Path("victim.txt").c_str(), Path("a.!!3").c_str()), 0);
    } else {
      TempFolders::Write(Path("a.!!3"), "PLANTED");
    }
    if (::lchown(Path("a.!!3").c_str(), kOtherUser, kOtherUser) != 0)
      GTEST_SKIP() << "only the superuser can give a file to another user";
    ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
    model->content = "NEW";
    doc->SetModifiedFlag(1);
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_TRUE(messages.boxes.empty());
    std::map<std::string, std::string> expected = {{"a.3d", "NEW"},
                                                   {"a.S3D", "OLD"},
                                                   {"victim.txt", "VICTIM"},
                                                   {"a.!!3", link ? "-> " + Path("victim.txt") : "PLANTED"}};
    EXPECT_EQ(FolderContents(dir), expected);
    EXPECT_FALSE(std::filesystem::is_symlink(Path("a.3d")));
    std::filesystem::remove(Path("a.!!3"));
  }
}

// In a shared folder (sticky, mode 1777) another user planted a link at the
// backup's name, to a file the saving user may write. The save, run as a
// third user, can neither remove nor replace the link: it tells that it
// made no backup, leaves the drawing as it was and never writes through
// the link.
TEST_F(OrvFileTest, BackupInASharedFolderIsNeverWrittenThroughAPlantedLink) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can act as two other users";
  constexpr uid_t kSaver = kOtherUser + 1;
  // The saving user reaches the shared folder, and has a temporary folder
  // of its own.
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(std::filesystem::path(dir).parent_path().c_str(), 0755), 0);
  const std::string temp = Path("tmp");
  ASSERT_EQ(::mkdir(temp.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(temp.c_str(), 01777), 0);
  const std::string shared = Path("shared");
  ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(::chown(shared.c_str(), kOtherUser, kOtherUser), 0);
  TempFolders::Write(Path("victim.txt"), "VICTIM");
  ASSERT_EQ(::chmod(Path("victim.txt").c_str(), 0666), 0);
  const std::string drawing = shared + "/a.3d", backup = shared + "/a.S3D";
  TempFolders::Write(drawing, "OLD");
  ASSERT_EQ(::chown(drawing.c_str(), kSaver, kSaver), 0);
  ASSERT_EQ(::symlink(Path("victim.txt").c_str(), backup.c_str()), 0);
  ASSERT_EQ(::lchown(backup.c_str(), kOtherUser, kOtherUser), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setresgid(kSaver, kSaver, kSaver) != 0 || ::setresuid(kSaver, kSaver, kSaver) != 0) std::_Exit(10);
    ::setenv("TMPDIR", temp.c_str(), 1);
    if (!doc->OnOpenDocument(drawing)) std::_Exit(11);
    model->content = "NEW";
    doc->SetModifiedFlag(1);
    messages.boxes.clear();
    if (doc->DoFileSave()) std::_Exit(12);
    std::_Exit(CountBoxes("Kann Backup-Datei nicht erzeugen:\n[" + backup + "]") == 1 ? 0 : 13);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no other user, 11 not opened, 12 saved, 13 no message";
  EXPECT_EQ(TempFolders::Read(Path("victim.txt")), "VICTIM");
  const std::map<std::string, std::string> expected = {{"a.3d", "OLD"}, {"a.S3D", "-> " + Path("victim.txt")}};
  EXPECT_EQ(FolderContents(shared), expected);
}

// What a killed save left beside the drawing goes at the next open, but only
// when it is that: a file of this user that nothing writes any more.
TEST_F(OrvFileTest, OpeningRemovesWhatAKilledSaveLeftBehind) {
  TempFolders::Write(Path("a.3d"), "A");
  TempFolders::Write(Path("victim.txt"), "VICTIM");
  TempFolders::Write(Path("a.!!3"), "HALF");
  TempFolders::Write(Path("a.!!3.k2x9q0"), "HALF");  // a save's spare name
  TempFolders::Write(Path("a.!!3.notes"), "MINE");   // not a name a save takes
  ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
  EXPECT_FALSE(std::filesystem::exists(Path("a.!!3")));
  EXPECT_FALSE(std::filesystem::exists(Path("a.!!3.k2x9q0")));
  EXPECT_EQ(TempFolders::Read(Path("a.!!3.notes")), "MINE");

  ASSERT_EQ(::symlink(Path("victim.txt").c_str(), Path("a.!!3").c_str()), 0);
  ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("a.!!3")));
  EXPECT_EQ(TempFolders::Read(Path("victim.txt")), "VICTIM");
  std::filesystem::remove(Path("a.!!3"));

  // Another copy's save still under way.
  {
    BinFile writing(Path("a.!!3"), "w+bx", 0);
    ASSERT_TRUE(writing.IsOpen());
    ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
    EXPECT_TRUE(std::filesystem::exists(Path("a.!!3")));
  }
  std::filesystem::remove(Path("a.!!3"));

  TempFolders::Write(Path("a.!!3"), "THEIRS");
  if (::lchown(Path("a.!!3").c_str(), kOtherUser, kOtherUser) == 0) {
    ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
    EXPECT_EQ(TempFolders::Read(Path("a.!!3")), "THEIRS");
  }
}

// Saving keeps who may read and change the drawing; a new drawing gets the
// permissions the user's umask gives new files.
TEST_F(OrvFileTest, SaveKeepsTheDrawingsPermissions) {
  for (const mode_t mode : {0600, 0640, 0664}) {
    SCOPED_TRACE(mode);
    TempFolders::Write(Path("a.3d"), "OLD");
    ASSERT_EQ(::chmod(Path("a.3d").c_str(), mode), 0);
    const bool otherGroup = ::chown(Path("a.3d").c_str(), static_cast<uid_t>(-1), kOtherUser) == 0;
    ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
    model->content = "NEW";
    ASSERT_TRUE(doc->OnSaveDocument(Path("a.3d")));
    struct stat st {};
    ASSERT_EQ(::stat(Path("a.3d").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    if (otherGroup) {
      EXPECT_EQ(st.st_gid, kOtherUser);
    }
    EXPECT_EQ(TempFolders::Read(Path("a.3d")), "NEW");
  }
  for (const mode_t mask : {022, 077}) {
    SCOPED_TRACE(mask);
    const mode_t before = ::umask(mask);
    std::filesystem::remove(Path("new.3d"));
    const bool saved = doc->OnSaveDocument(Path("new.3d"));
    ::umask(before);
    ASSERT_TRUE(saved);
    struct stat st {};
    ASSERT_EQ(::stat(Path("new.3d").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
  }
}

// A file that cannot be read leaves the drawing open before as it was: its
// content, name, changed state and lock; no new drawing is made.
TEST_F(OrvFileTest, FailedReadKeepsTheOpenDrawingAndTheFileUntouched) {
  TempFolders::Write(Path("a.3d"), "A");
  TempFolders::Write(Path("bad.3d"), "BAD");
  ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
  model->content = "A changed";
  doc->SetModifiedFlag(1);
  model->unreadable = "BAD";
  messages.answer = kBoxNo;  // the changes are not saved first
  EXPECT_FALSE(doc->FileOpen(Path("bad.3d")));
  EXPECT_EQ(model->content, "A changed");
  EXPECT_EQ(doc->PathName(), Path("a.3d"));
  EXPECT_EQ(doc->Title(), "a.3d");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->HoldsLock());
  EXPECT_EQ(doc->OpenMode(), OrvFile::kReadWrite);
  EXPECT_TRUE(host.prototypeDialogs.empty());
  EXPECT_EQ(TempFolders::Read(Path("bad.3d")), "BAD");
  EXPECT_EQ(TempFolders::Read(Path("a.3d")), "A");
  EXPECT_EQ(CountBoxes("Fehler beim Lesen der Datei " + Path("bad.3d")), 1);
  // The copy kept aside while reading is gone.
  for (const auto& entry : std::filesystem::directory_iterator(tirk::platform::PrivateTempFolder()))
    EXPECT_NE(entry.path().filename().string().rfind("_OPEN3D", 0), 0u) << entry.path();
}

// The failure of a read is shown once the file is closed again: while the
// box waits, another program (or another copy) may read the file.
TEST_F(OrvFileTest, FailedReadIsShownWithTheFileClosed) {
  struct ReadableWhileShown : MessageRecorder {
    std::string path;
    std::vector<bool> readable;
    int ShowBox(const BoxRequest& request) override {
      int error = 0;
      std::FILE* f = tirk::platform::OpenShared(path, "rb", &error);
      readable.push_back(f != nullptr);
      if (f) std::fclose(f);
      return MessageRecorder::ShowBox(request);
    }
  } shown;
  shown.path = Path("bad.3d");
  TempFolders::Write(shown.path, "BAD");
  model->unreadable = "BAD";
  EXPECT_FALSE(doc->OnOpenDocument(shown.path));
  EXPECT_EQ(shown.readable, std::vector<bool>{true});
}

// A new drawing nobody changed is made again from its prototype, unasked.
TEST_F(OrvFileTest, FailedReadInANewDrawingLeavesItNewFromItsPrototype) {
  TempFolders::Write(Path("proto.3d"), "PROTO");
  IniSetPrototypeFile(Path("proto.3d"));
  TempFolders::Write(Path("bad.3d"), "BAD");
  ASSERT_TRUE(doc->OnNewDocument());
  model->unreadable = "BAD";
  EXPECT_FALSE(doc->FileOpen(Path("bad.3d")));
  EXPECT_EQ(model->content, "PROTO");
  EXPECT_TRUE(doc->PathName().empty());
  EXPECT_EQ(doc->Title(), "Unbenannt");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(host.prototypeDialogs.empty());
  EXPECT_EQ(CountBoxes("Fehler beim Lesen der Datei " + Path("bad.3d")), 1);
}

// Another copy of the program holds the drawing: it opens read-only after the
// question, Save becomes Save As, and the held file cannot be replaced.
TEST_F(OrvFileTest, DrawingHeldByAnotherCopyOpensReadOnlyAfterTheQuestion) {
  TempFolders::Write(Path("mine.3d"), "MINE");
  TempFolders::Write(Path("theirs.3d"), "THEIRS");
  ASSERT_TRUE(doc->OnOpenDocument(Path("mine.3d")));
  BinFile otherCopy(Path("theirs.3d"), "rb", 0);
  ASSERT_TRUE(otherCopy.IsOpen());

  messages.answer = kBoxNo;
  EXPECT_FALSE(doc->OnOpenDocument(Path("theirs.3d")));
  ASSERT_EQ(CountBoxes("Datei " + Path("theirs.3d") + " ist schreibgeschützt!\nTrotzdem öffnen?"), 1);
  EXPECT_EQ(messages.boxes.back().defaultButton, kBoxYes);
  EXPECT_EQ(doc->PathName(), Path("mine.3d"));
  EXPECT_EQ(model->content, "MINE");
  EXPECT_TRUE(doc->HoldsLock());

  messages.answer = kBoxYes;
  ASSERT_TRUE(doc->OnOpenDocument(Path("theirs.3d")));
  EXPECT_EQ(doc->OpenMode(), OrvFile::kWriteProtected);
  EXPECT_FALSE(doc->HoldsLock());
  EXPECT_EQ(model->content, "THEIRS");

  messages.boxes.clear();
  model->content = "CHANGED";
  doc->SetModifiedFlag(1);
  EXPECT_FALSE(doc->DoFileSave());
  EXPECT_EQ(host.proposedNames, std::vector<std::string>{Path("theirs.3d")});
  EXPECT_EQ(CountBoxes("Kann Backup-Datei nicht erzeugen:\n[" + Path("theirs.S3D") + "]"), 1);
  EXPECT_EQ(TempFolders::Read(Path("theirs.3d")), "THEIRS");
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(OrvFileTest, BackupOpensReadOnlyAndSavesUnderTheDrawingsName) {
  TempFolders::Write(Path("a.S3D"), "BACKUP");
  ASSERT_TRUE(doc->OnOpenDocument(Path("a.S3D")));
  EXPECT_TRUE(messages.boxes.empty());
  EXPECT_EQ(doc->OpenMode(), OrvFile::kOtherFile);
  EXPECT_FALSE(doc->HoldsLock());
  ASSERT_TRUE(doc->DoFileSave());
  EXPECT_EQ(host.proposedNames, std::vector<std::string>{Path("a.3D")});
  EXPECT_EQ(TempFolders::Read(Path("a.3D")), "BACKUP");
  EXPECT_EQ(doc->OpenMode(), OrvFile::kReadWrite);
}

// A read-only file is protected from every user, the superuser too: saving
// over it writes nothing, opening it asks first, and Save becomes Save As.
TEST_F(OrvFileTest, SavingOverAWriteProtectedFileWritesNothing) {
  TempFolders::Write(Path("ro.3d"), "RO");
  ASSERT_EQ(::chmod(Path("ro.3d").c_str(), 0444), 0);
  model->content = "NEW";
  EXPECT_FALSE(doc->OnSaveDocument(Path("ro.3d")));
  EXPECT_EQ(CountBoxes("Datei " + Path("ro.3d") + " ist schreibgeschützt!"), 1);
  EXPECT_EQ(TempFolders::Read(Path("ro.3d")), "RO");
  EXPECT_FALSE(std::filesystem::exists(Path("ro.!!3")));
  EXPECT_FALSE(std::filesystem::exists(Path("ro.S3D")));

  messages.boxes.clear();
  messages.answer = kBoxYes;
  ASSERT_TRUE(doc->OnOpenDocument(Path("ro.3d")));
  EXPECT_EQ(CountBoxes("Datei " + Path("ro.3d") + " ist schreibgeschützt!\nTrotzdem öffnen?"), 1);
  EXPECT_EQ(doc->OpenMode(), OrvFile::kWriteProtected);
  model->content = "CHANGED";
  doc->SetModifiedFlag(1);
  EXPECT_FALSE(doc->DoFileSave());
  EXPECT_EQ(host.proposedNames, std::vector<std::string>{Path("ro.3d")});
  EXPECT_EQ(TempFolders::Read(Path("ro.3d")), "RO");
}

// Closing a modified drawing asks; Yes saves, No drops the changes, Cancel keeps the drawing open.
TEST_F(OrvFileTest, CloseAsksToSaveAModifiedDrawing) {
  struct Case {
    int answer;
    bool closed;
    const char* onDisk;
  } cases[] = {{kBoxYes, true, "NEW"}, {kBoxNo, true, "OLD"}, {kBoxCancel, false, "OLD"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TempFolders::Write(Path("a.3d"), "OLD");
    ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
    model->content = "NEW";
    doc->SetModifiedFlag(1);
    messages.boxes.clear();
    messages.answer = c.answer;
    EXPECT_EQ(doc->FileClose(), c.closed);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, BoxKind::QuestionCancel);
    EXPECT_EQ(messages.boxes[0].text, "Änderungen in " + Path("a.3d") + " speichern?");
    EXPECT_EQ(TempFolders::Read(Path("a.3d")), c.onDisk);
    EXPECT_EQ(doc->HoldsLock(), !c.closed);
    EXPECT_EQ(doc->IsModified(), c.answer == kBoxCancel);
    doc->OnCloseDocument();
  }
  // An unmodified drawing closes without a question.
  messages.boxes.clear();
  EXPECT_TRUE(doc->FileClose());
  EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(OrvFileTest, SaveAndSendMailsOnlyASavedFile) {
  struct MailHost : FakeHost {
    void SendFileByMail(const std::string& path, int32_t mode) override { mails.push_back(path + "#" + std::to_string(mode)); }
    std::vector<std::string> mails;
  };
  MailHost mailHost;
  auto mailModel = std::make_unique<FakeModel>();
  FakeModel& failing = *mailModel;
  OrvFile mailDoc(mailHost, std::move(mailModel));
  mailDoc.SetSendAfterSave(1);
  ASSERT_TRUE(mailDoc.OnSaveDocument(Path("m.3d")));
  failing.failWrite = true;
  EXPECT_FALSE(mailDoc.OnSaveDocument(Path("m.3d")));
  EXPECT_EQ(mailHost.mails, std::vector<std::string>{Path("m.3d") + "#2"});

  // "Speichern und Senden" on a new drawing asks for a name first; no name,
  // no mail. It mails once, and a later plain Save does not mail again.
  mailHost.mails.clear();
  failing.failWrite = false;
  MailHost newHost;
  OrvFile fresh(newHost, std::make_unique<FakeModel>());
  newHost.saveAnswer = "";
  EXPECT_FALSE(fresh.OnFileSaveAndSend());
  EXPECT_EQ(newHost.proposedNames.size(), 1u);
  newHost.saveAnswer = Path("n.3d");
  EXPECT_TRUE(fresh.OnFileSaveAndSend());
  EXPECT_TRUE(fresh.DoFileSave());
  EXPECT_EQ(newHost.mails, std::vector<std::string>{Path("n.3d") + "#2"});
  fresh.OnCloseDocument();
}

}  // namespace

// A save killed at any moment leaves the drawing's name holding either the
// old or the new drawing, whole: the save runs in a child process that is
// killed after a random time, a hundred times over. The child saves the new
// and the old drawing by turns and reports each finished save; the parent
// lets 0, 1 or 2 saves finish before its random wait, so a slow machine
// (a sanitizer build) sees both ends too.
TEST_F(OrvFileTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewDrawing) {
  const std::string oldDrawing(1 << 18, 'A'), newDrawing(1 << 18, 'B');
  TempFolders::Write(Path("k.3d"), oldDrawing);
  std::srand(12345);
  int sawOld = 0, sawNew = 0;
  for (int round = 0; round < 100; ++round) {
    int saved[2];
    ASSERT_EQ(::pipe(saved), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(saved[0]);
      if (!doc->OnOpenDocument(Path("k.3d"))) std::_Exit(1);
      for (int i = 0;; ++i) {
        model->content = i % 2 ? oldDrawing : newDrawing;
        doc->SetModifiedFlag(1);
        doc->DoFileSave();
        if (::write(saved[1], "s", 1) != 1) std::_Exit(1);
      }
    }
    ::close(saved[1]);
    char done = 0;
    for (int waited = 0; waited < round % 3 && ::read(saved[0], &done, 1) == 1; ++waited) {
    }
    ::usleep(static_cast<useconds_t>(std::rand() % 20000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(saved[0]);
    const std::string now = TempFolders::Read(Path("k.3d"));
    ASSERT_TRUE(now == oldDrawing || now == newDrawing) << "round " << round << ": " << now.size() << " bytes";
    (now == oldDrawing ? sawOld : sawNew)++;
  }
  // Both ends were seen: the saves did replace the drawing.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
}
