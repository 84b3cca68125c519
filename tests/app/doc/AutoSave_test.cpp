#include "DocFixture.h"

#include "app/InstanceSlot.h"
#include "app/doc/AutoSave.h"
#include "support/ScopedEnv.h"

namespace {

int64_t g_now = 1'000'000;
int64_t FakeNow() { return g_now; }

class AutoSaveTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    SetAutoSaveClock(FakeNow);
  }
  void TearDown() override {
    SetAutoSaveClock(nullptr);
    DocTest::TearDown();
  }
  // Mode 1 remind, 2 save; the limit in minutes.
  AutoSave& Configure(int mode, int limit) {
    IniWriteAutosave(mode + 1, limit);
    doc->GetAutoSave().Reset();
    return doc->GetAutoSave();
  }
  void Minutes(int n) { g_now += n * 60; }
};

TEST_F(AutoSaveTest, CommandAfterTheLimitWithChangesPostsTheAutosaveCommand) {
  AutoSave& a = Configure(2, 10);
  Minutes(12);
  a.CheckAfterCommand(1201);
  EXPECT_TRUE(host.posted.empty());  // nothing to save
  doc->SetModifiedFlag(1);
  a.CheckAfterCommand(1388);
  EXPECT_TRUE(host.posted.empty());  // ignored command
  a.CheckAfterCommand(1201);
  EXPECT_EQ(host.posted, std::vector<int32_t>{kCmdAutoSave});
  // Limit 0: every command that leaves the drawing modified.
  AutoSave& b = Configure(2, 0);
  host.posted.clear();
  b.CheckAfterCommand(1201);
  EXPECT_EQ(host.posted, std::vector<int32_t>{kCmdAutoSave});
}

TEST_F(AutoSaveTest, AutomaticSaveWritesThisCopysFileThroughATemporaryOne) {
  AutoSave& a = Configure(2, 10);
  model->content = "UNSAVED";
  doc->SetModifiedFlag(1);
  Minutes(11);
  a.OnTimeUp();
  EXPECT_EQ(AutosaveFileName(-1), Path("_ASAVE3D0.___"));
  EXPECT_EQ(TempFolders::Read(Path("_ASAVE3D0.___")), "UNSAVED");
  EXPECT_FALSE(std::filesystem::exists(Path("_ASAVE3D0.$$$")));
  EXPECT_EQ(a.StartTime(), g_now);
  EXPECT_EQ(a.Total(), 0);
  // The document is untouched by its copy.
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(doc->PathName().empty());
}

TEST_F(AutoSaveTest, ReminderCountsTheWholeTimeSinceTheLastSave) {
  AutoSave& a = Configure(1, 10);
  messages.answer = kBoxNo;
  Minutes(10);
  a.OnTimeUp();
  Minutes(10);
  a.OnTimeUp();
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[0].text, "Sie haben seit 10 Minuten nicht gesichert !\nJetzt sichern ?");
  EXPECT_EQ(messages.boxes[1].text, "Sie haben seit 20 Minuten nicht gesichert !\nJetzt sichern ?");
  EXPECT_TRUE(host.posted.empty());
  messages.answer = kBoxYes;
  Minutes(10);
  a.OnTimeUp();
  EXPECT_EQ(host.posted, std::vector<int32_t>{kCmdFileSave});
  EXPECT_EQ(a.Total(), 0);
}

TEST_F(AutoSaveTest, OpeningADrawingDropsTheAutosaveFileAndASaveDoesNot) {
  AutoSave& a = Configure(2, 10);
  TempFolders::Write(Path("a.3d"), "A");
  TempFolders::Write(AutosaveFileName(-1), "AUTO");
  Minutes(5);
  ASSERT_TRUE(doc->OnSaveDocument(Path("a.3d")));
  EXPECT_TRUE(std::filesystem::exists(AutosaveFileName(-1)));
  EXPECT_LT(a.StartTime(), g_now);
  ASSERT_TRUE(doc->OnOpenDocument(Path("a.3d")));
  EXPECT_FALSE(std::filesystem::exists(AutosaveFileName(-1)));
  EXPECT_EQ(a.StartTime(), g_now);
}

// The autosave file's name is fixed: when the paths file points the
// temporary files at a folder others may write to, it goes into the
// program's private folder, and a link planted under its name in the shared
// folder leads nowhere.
TEST_F(AutoSaveTest, InASharedTemporaryFolderTheFileGoesToThePrivateOne) {
  namespace fs = std::filesystem;
  const fs::path shared = fs::path(folders.Root()) / "shared";
  fs::create_directories(shared);
  fs::permissions(shared, fs::perms::all);
  const fs::path victim = fs::path(folders.Root()) / "victim.txt";
  TempFolders::Write(victim.string(), "KEEP");
  fs::create_symlink(victim, shared / "_ASAVE3D0.___");
  fs::create_symlink(victim, shared / "_ASAVE3D0.$$$");
  ASSERT_TRUE(SetPfad(kPfadTemp, shared.string()));
  AutoSave& a = Configure(2, 10);
  model->content = "UNSAVED";
  doc->SetModifiedFlag(1);
  Minutes(11);
  a.OnTimeUp();
  EXPECT_EQ(AutosaveFileName(-1), folders.PrivateTemp() + "/_ASAVE3D0.___");
  EXPECT_EQ(TempFolders::Read(AutosaveFileName(-1)), "UNSAVED");
  EXPECT_EQ(TempFolders::Read(victim.string()), "KEEP");
  EXPECT_TRUE(fs::is_symlink(shared / "_ASAVE3D0.___"));
  EXPECT_EQ(fs::status(shared).permissions(), fs::perms::all) << "left as it was";
  // A folder of the user's that others may only read keeps the file.
  fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(AutosaveFileName(-1), (shared / "_ASAVE3D0.___").string());
}

// An autosave file left by a copy that was killed is offered at the next
// start and recovers the drawing; one of a copy still running is not.
TEST_F(AutoSaveTest, OrphanedAutosaveFileIsOfferedAndRecoversTheDrawing) {
  const ScopedEnv runtime("XDG_RUNTIME_DIR", dir);
  IniWriteAllgemeinInt("MaxInstance3D", 3);
  ASSERT_TRUE(ClaimInstanceSlot());
  ASSERT_EQ(GetInstanceSlot(), 0);
  InstanceSlot running;
  ASSERT_TRUE(running.Claim(3));
  ASSERT_EQ(running.Number(), 1);
  TempFolders::Write(AutosaveFileName(1), "RUNNING");
  TempFolders::Write(AutosaveFileName(2), "KILLED");

  messages.answer = kBoxNo;
  EXPECT_TRUE(RecoverAutosaves(*doc));
  EXPECT_EQ(messages.boxes.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(AutosaveFileName(2)));

  messages.answer = kBoxYes;
  EXPECT_TRUE(RecoverAutosaves(*doc));
  EXPECT_EQ(messages.boxes.back().text, "Temporäre Sicherungskopie gefunden !\nJetzt laden ?");
  EXPECT_EQ(model->content, "KILLED");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->OpenMode(), OrvFile::kOtherFile);
  EXPECT_FALSE(std::filesystem::exists(AutosaveFileName(2)));
  EXPECT_EQ(TempFolders::Read(AutosaveFileName(1)), "RUNNING");
  EXPECT_TRUE(host.recent.empty());
  // Nothing is left to offer.
  std::filesystem::remove(AutosaveFileName(1));
  EXPECT_FALSE(RecoverAutosaves(*doc));
}

}  // namespace
