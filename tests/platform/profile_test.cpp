#include "platform/profile.h"

#include "WorkGrowth.h"
#include "app/TempFolders.h"
#include "support/OtherUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tirk::platform;

namespace {

class Profile : public ::testing::Test {
 protected:
  void SetUp() override { ProfileDropCache(); }
  std::string File(const char* name = "test.ini") const { return dirs_.Root() + "/" + name; }
  TempFolders dirs_;
};

TEST_F(Profile, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(ProfileGetString(File("none.ini"), "A", "k", "dflt"), "dflt");
  EXPECT_EQ(ProfileGetInt(File("none.ini"), "A", "k", 42), 42);
  TempFolders::Write(File(), "[A]\nk=1\n");
  EXPECT_EQ(ProfileGetInt(File(), "B", "k", 7), 7);
  EXPECT_EQ(ProfileGetInt(File(), "A", "other", -3), -3);
  EXPECT_FALSE(ProfileHasKey(File(), "A", "other"));
}

TEST_F(Profile, SectionsAndKeysMatchWithoutCaseAndTheFirstCounts) {
  TempFolders::Write(File(),
                     "key=outside\n[Allgemein]\n  ZoomWarning =  1  \nzoomwarning=2\n[ALLGEMEIN]\nZoomWarning=3\n"
                     "[Einstellungen]\nName=\"Quoted Text\"\nPlain= a b \n[Ä]\nÖl=x\n");
  EXPECT_EQ(ProfileGetInt(File(), "allgemein", "ZOOMWARNING", 0), 1);
  EXPECT_EQ(ProfileGetString(File(), "Einstellungen", "name", ""), "Quoted Text");
  EXPECT_EQ(ProfileGetString(File(), "Einstellungen", "Plain", ""), "a b");
  EXPECT_EQ(ProfileGetString(File(), "ä", "öL", ""), "x");
  EXPECT_EQ(ProfileGetString(File(), "", "key", "none"), "none");  // lines before any section belong to none
  EXPECT_EQ(ProfileGetKeys(File(), "Allgemein"), (std::vector<std::string>{"ZoomWarning", "zoomwarning"}));
}

TEST_F(Profile, IntegerIsTheNumberAtTheStartOfTheValue) {
  struct Case {
    const char* value;
    int32_t expected;
  } cases[] = {{"12", 12},
               {"-7", -7},
               {"12abc", 12},
               {"abc", 0},
               {"", 0},
               {"-", 0},
               {"+5", 5},
               {"007", 7},
               {"2147483647", 2147483647},
               {"-2147483648", INT32_MIN},
               {"99999999999", 99},
               {"1.5", 1}};
  for (const Case& c : cases) {
    TempFolders::Write(File(), std::string("[S]\nk=") + c.value + "\n");
    ProfileDropCache();
    EXPECT_EQ(ProfileGetInt(File(), "S", "k", 99), c.expected) << "value '" << c.value << "'";
  }
}

TEST_F(Profile, WritesReplaceInPlaceAddKeysAndSectionsAndKeepTheRest) {
  TempFolders::Write(File(), "; comment\n[Allgemein]\nZoomWarning=0\nOther=x\n\n[Next]\na=1\n");
  EXPECT_TRUE(ProfileWriteString(File(), "allgemein", "zoomwarning", "1"));
  EXPECT_TRUE(ProfileWriteString(File(), "Allgemein", "NewKey", "v"));
  EXPECT_TRUE(ProfileWriteString(File(), "Neu", "k", "w"));
  EXPECT_EQ(TempFolders::Read(File()),
            "; comment\n[Allgemein]\nZoomWarning=1\nOther=x\nNewKey=v\n\n[Next]\na=1\n\n[Neu]\nk=w\n");
  EXPECT_TRUE(ProfileWriteString(File(), "Allgemein", "Other", std::nullopt));
  EXPECT_TRUE(ProfileWriteString(File(), "Next", std::nullopt, std::nullopt));
  EXPECT_EQ(TempFolders::Read(File()), "; comment\n[Allgemein]\nZoomWarning=1\nNewKey=v\n\n[Neu]\nk=w\n");
  EXPECT_TRUE(ProfileWriteString(File(), std::nullopt, std::nullopt, std::nullopt));  // commit
}

TEST_F(Profile, WriteCreatesAMissingFile) {
  EXPECT_TRUE(ProfileWriteString(File("new.ini"), "Pfade", "Z3D", "/home/a/Zeichnungen"));
  EXPECT_EQ(TempFolders::Read(File("new.ini")), "[Pfade]\nZ3D=/home/a/Zeichnungen\n");
  EXPECT_FALSE(ProfileWriteString(dirs_.Root() + "/no/such/folder/x.ini", "A", "k", "v"));
}

TEST_F(Profile, Utf16FileStaysUtf16WithCrLf) {
  std::u16string text = u"[Allgemein]\r\nName=Grüße\r\n";
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) bytes += static_cast<char>(c & 0xFF), bytes += static_cast<char>(c >> 8);
  TempFolders::Write(File(), bytes);
  EXPECT_EQ(ProfileGetString(File(), "Allgemein", "Name", ""), "Grüße");
  EXPECT_TRUE(ProfileWriteString(File(), "Allgemein", "Emoji", "\xF0\x9F\x8F\xA0"));  // U+1F3E0, outside the BMP
  std::u16string want = u"[Allgemein]\r\nName=Grüße\r\nEmoji=\U0001F3E0\r\n";
  std::string wantBytes = "\xFF\xFE";
  for (char16_t c : want) wantBytes += static_cast<char>(c & 0xFF), wantBytes += static_cast<char>(c >> 8);
  EXPECT_EQ(TempFolders::Read(File()), wantBytes);
  ProfileDropCache();
  EXPECT_EQ(ProfileGetString(File(), "Allgemein", "Emoji", ""), "\xF0\x9F\x8F\xA0");
}

TEST_F(Profile, WindowsCodePageFileIsReadAndKeptInItsCodePage) {
  TempFolders::Write(File(), "[Allgemein]\r\nName=M\xFCller \x80\r\n");
  EXPECT_EQ(ProfileGetString(File(), "Allgemein", "Name", ""), "Müller €");
  EXPECT_TRUE(ProfileWriteString(File(), "Allgemein", "Neu", "Ä"));
  EXPECT_EQ(TempFolders::Read(File()), "[Allgemein]\r\nName=M\xFCller \x80\r\nNeu=\xC4\r\n");
}

TEST_F(Profile, DamagedFilesNeverFailAndKeepTheirBytes) {
  // Binary garbage, a cut UTF-16 file, an empty file, a file without a final line break.
  std::string garbage("\x00\x01\xFF[\x80\x81=\r\r\n\x00", 11);
  TempFolders::Write(File("g.ini"), garbage);
  EXPECT_EQ(ProfileGetInt(File("g.ini"), "A", "k", 5), 5);
  EXPECT_TRUE(ProfileWriteString(File("g.ini"), "A", "k", "1"));
  EXPECT_EQ(TempFolders::Read(File("g.ini")).substr(0, garbage.size()), garbage);
  EXPECT_EQ(ProfileGetInt(File("g.ini"), "A", "k", 5), 1);

  TempFolders::Write(File("cut.ini"), std::string("\xFF\xFE[\0A\0]\0\n\0k\0=\0"
                                                  "4\0\n",
                                                  18));
  EXPECT_EQ(ProfileGetInt(File("cut.ini"), "A", "k", 0), 4);

  TempFolders::Write(File("empty.ini"), "");
  EXPECT_EQ(ProfileGetString(File("empty.ini"), "A", "k", "d"), "d");

  TempFolders::Write(File("nofinal.ini"), "[A]\nk=1");
  EXPECT_TRUE(ProfileWriteString(File("nofinal.ini"), "A", "j", "2"));
  EXPECT_EQ(TempFolders::Read(File("nofinal.ini")), "[A]\nk=1\nj=2");
}

// Of a file too large for a settings file the whole lines at its start are
// read; the file is never rewritten, and its user hears of it once.
TEST_F(Profile, OversizedFileIsReadInPartAndNeverRewritten) {
  // The key lines lie within the limit, and one runs across it.
  const std::string head = "[A]\nk=1\n";
  std::string padding(kProfileMaxBytes - head.size() - 4, ';');
  padding += "\nj=2\n";
  const std::string text = head + padding + std::string(1 << 20, 'x');
  TempFolders::Write(File(), text);
  EXPECT_EQ(ProfileGetInt(File(), "A", "k", 3), 1);
  EXPECT_EQ(ProfileGetInt(File(), "A", "j", 3), 3);
  EXPECT_FALSE(ProfileWriteString(File(), "A", "k", "2"));
  EXPECT_EQ(ProfileGetInt(File(), "A", "k", 3), 1);
  EXPECT_TRUE(TempFolders::Read(File()) == text);
  const std::vector<ProfileIssue> issues = ProfileTakeIssues();
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].file, File());
  EXPECT_EQ(issues[0].kind, ProfileIssue::Kind::TooLarge);
  EXPECT_EQ(issues[0].detail, static_cast<int64_t>(text.size()));
  ProfileDropCache();
  EXPECT_TRUE(ProfileReadLines(File(), 10).has_value());
}

// Something that cannot be read where the file should be (here a folder):
// the defaults hold, nothing is written over it, and it is told once.
TEST_F(Profile, UnreadableFileGivesTheDefaultsAndIsLeftAlone) {
  std::filesystem::create_directory(File());
  EXPECT_EQ(ProfileGetInt(File(), "A", "k", 3), 3);
  EXPECT_FALSE(ProfileWriteString(File(), "A", "k", "2"));
  EXPECT_EQ(ProfileGetInt(File(), "A", "k", 3), 3);
  EXPECT_TRUE(std::filesystem::is_directory(File()));
  const std::vector<ProfileIssue> issues = ProfileTakeIssues();
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].kind, ProfileIssue::Kind::Unreadable);
  EXPECT_EQ(issues[0].detail, EISDIR);
  EXPECT_TRUE(ProfileTakeIssues().empty());
}

// Reading every key of a file takes time in proportion to the file.
TEST_F(Profile, ReadingEveryKeyGrowsLinearlyWithTheFile) {
  auto prepare = [this](int keys) -> std::function<void()> {
    std::string text = "[S]\n";
    for (int i = 0; i < keys; ++i) text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    const std::string file = File(("grow" + std::to_string(keys) + ".ini").c_str());
    TempFolders::Write(file, text);
    return [file, keys] {
      ProfileDropCache();
      for (int i = 0; i < keys; ++i) ProfileGetInt(file, "S", "key" + std::to_string(i), -1);
    };
  };
  EXPECT_LT(WorkGrowth(prepare, 2000, 8), LinearLimit(8));
}

TEST_F(Profile, ChangesByAnotherWriterAreSeen) {
  TempFolders::Write(File(), "[A]\nk=1\n");
  EXPECT_EQ(ProfileGetInt(File(), "A", "k", 0), 1);
  TempFolders::Write(File() + ".new", "[A]\nk=2\n");
  std::filesystem::rename(File() + ".new", File());
  EXPECT_EQ(ProfileGetInt(File(), "A", "k", 0), 2);
}

// "p<process>_<key>", built in place (g++ -O3 took the concatenated
// temporaries for overlapping copies).
std::string ProcessKey(int process, int key) {
  std::string text(1, 'p');
  text += std::to_string(process);
  text += '_';
  text += std::to_string(key);
  return text;
}

TEST_F(Profile, TwoProcessesWritingOneFileLoseNothing) {
  constexpr int kKeys = 40;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    if (children[c] == 0) {
      for (int i = 0; i < kKeys; ++i)
        ProfileWriteString(File(), "S", ProcessKey(c, i), std::to_string(i));
      ::_exit(0);
    }
  }
  for (pid_t p : children) ::waitpid(p, nullptr, 0);
  ProfileDropCache();
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(ProfileGetInt(File(), "S", ProcessKey(c, i), -1), i);
}

TEST_F(Profile, OddLengthUtf16FileKeepsItsLastByte) {
  auto utf16 = [](std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) bytes += static_cast<char>(c & 0xFF), bytes += static_cast<char>(c >> 8);
    return bytes;
  };
  TempFolders::Write(File(), utf16(u"[A]\nk=4\n") + "Z");
  EXPECT_TRUE(ProfileWriteString(File(), "A", "j", "5"));
  EXPECT_EQ(TempFolders::Read(File()), utf16(u"[A]\nk=4\nj=5\n") + "Z");
}

TEST_F(Profile, TemporaryFileOfAKilledWriteIsRemovedByTheNextWrite) {
  TempFolders::Write(File(), "[A]\nk=1\n");
  TempFolders::Write(dirs_.Root() + "/.test.ini.Zz9Zz9", "left by a killed write");
  // Names that only look like temporaries of the file stay.
  const std::vector<std::string> others = {".other.ini.AbC123", "test.ini.AbC123", ".test.ini.AbC12"};
  for (const std::string& n : others) TempFolders::Write(dirs_.Root() + "/" + n, "keep");
  EXPECT_TRUE(ProfileWriteString(File(), "A", "k", "2"));
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dirs_.Root())) {
    const std::string n = e.path().filename().string();
    if (n.rfind(".test.ini.", 0) == 0 && n != ".test.ini.lock") left.push_back(n);
  }
  EXPECT_EQ(left, std::vector<std::string>{".test.ini.AbC12"});
  for (const std::string& n : others) EXPECT_EQ(TempFolders::Read(dirs_.Root() + "/" + n), "keep") << n;
  EXPECT_EQ(ProfileGetInt(File(), "A", "k", 0), 2);
}

// A link put in place of a settings file's lock file is not followed: the
// write makes no file where it points, and the settings file is written.
TEST_F(Profile, ALinkInPlaceOfTheLockFileIsNotFollowed) {
  TempFolders::Write(File(), "[A]\nk=1\n");
  const std::string pointed = dirs_.Root() + "/elsewhere/made-by-the-lock";
  std::filesystem::create_directories(dirs_.Root() + "/elsewhere");
  std::filesystem::create_symlink(pointed, dirs_.Root() + "/.test.ini.lock");
  EXPECT_TRUE(ProfileWriteString(File(), "A", "k", "2"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pointed)));
  EXPECT_TRUE(std::filesystem::is_symlink(dirs_.Root() + "/.test.ini.lock"));
  ProfileDropCache();
  EXPECT_EQ(ProfileGetInt(File(), "A", "k", 0), 2);
}

// Writes within a batch reach the disk once, when the outermost batch ends,
// on top of what another writer did to the file meanwhile; reads see them
// at once.
TEST_F(Profile, BatchWritesEachChangedFileOnceAtItsEnd) {
  TempFolders::Write(File(), "[A]\nk=1\n");
  auto inode = [this] {
    struct stat st {};
    ::stat(File().c_str(), &st);
    return st.st_ino;
  };
  const ino_t before = inode();
  {
    ProfileBatch outer;
    {
      ProfileBatch inner;
      for (int i = 0; i < 5; ++i) EXPECT_TRUE(ProfileWriteString(File(), "A", "k", std::to_string(10 + i)));
      EXPECT_TRUE(ProfileWriteString(File(), "B", "new", "x"));
    }
    EXPECT_EQ(ProfileGetInt(File(), "A", "k", 0), 14);
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(TempFolders::Read(File()), "[A]\nk=1\n");
    // Another copy of the program writes meanwhile.
    TempFolders::Write(File() + ".other", "[A]\nk=1\nother=7\n");
    std::filesystem::rename(File() + ".other", File());
    EXPECT_EQ(ProfileGetInt(File(), "A", "other", 0), 7);
    EXPECT_EQ(ProfileGetInt(File(), "A", "k", 0), 14);
  }
  EXPECT_EQ(TempFolders::Read(File()), "[A]\nk=14\nother=7\n\n[B]\nnew=x\n");
  // A commit request writes at once, also within a batch.
  ProfileBatch batch;
  EXPECT_TRUE(ProfileWriteString(File(), "A", "k", "20"));
  EXPECT_TRUE(ProfileWriteString(File(), std::nullopt, std::nullopt, std::nullopt));
  EXPECT_EQ(ProfileGetInt(File(), "A", "k", 0), 20);
  ProfileDropCache();
  EXPECT_EQ(ProfileGetInt(File(), "A", "k", 0), 20);
}

// A folder the user may not write to: the change holds for the run, is told
// once, and reaches the file with the next change once the folder allows it.
TEST_F(Profile, ChangeThatCannotBeWrittenHoldsForTheRunAndIsToldOnce) {
  const std::string folder = dirs_.Root() + "/ro";
  std::filesystem::create_directory(folder);
  const std::string file = folder + "/s.ini";
  TempFolders::Write(file, "[A]\nk=1\n");
  ::chmod(dirs_.Root().c_str(), 0755);
  ASSERT_EQ(::chown(folder.c_str(), kOtherUserId, kOtherUserId), ::geteuid() == 0 ? 0 : -1);
  ASSERT_EQ(::chown(file.c_str(), kOtherUserId, kOtherUserId), ::geteuid() == 0 ? 0 : -1);
  ::chmod(file.c_str(), 0644);
  std::optional<std::string> out = RunWithoutPrivileges([&] {
    ProfileDropCache();
    ::chmod(folder.c_str(), 0555);
    std::string r = ProfileWriteString(file, "A", "k", "2") ? "written" : "refused";
    r += " k=" + std::to_string(ProfileGetInt(file, "A", "k", 0));
    ProfileWriteString(file, "A", "j", "3");
    for (const ProfileIssue& i : ProfileTakeIssues())
      r += " issue " + std::to_string(static_cast<int>(i.kind)) + " " + std::to_string(i.detail);
    r += " disk=" + TempFolders::Read(file);
    ::chmod(folder.c_str(), 0755);
    ProfileWriteString(file, "A", "l", "4");
    r += " then=" + TempFolders::Read(file);
    return r;
  });
  ASSERT_TRUE(out) << "could not run as another user";
  EXPECT_EQ(*out, "refused k=2 issue " + std::to_string(static_cast<int>(ProfileIssue::Kind::NotSaved)) + " " +
                      std::to_string(EACCES) + " disk=[A]\nk=1\n then=[A]\nk=2\nj=3\nl=4\n");
}

// A file the user made read-only, in a folder that allows writing: it keeps
// its bytes and its mode and the failure is told once; the change holds for
// the run and reaches the file once the user allows it again. A damaged one
// is not set aside either.
TEST_F(Profile, ReadOnlyFileIsLeftAsItIsAndTheChangeIsTold) {
  const std::string file = File();
  const auto mode = [&] {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 0u;
  };
  const auto toldOnce = [] {
    const std::vector<ProfileIssue> issues = ProfileTakeIssues();
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].kind, ProfileIssue::Kind::NotSaved);
    EXPECT_EQ(issues[0].detail, EACCES);
  };
  TempFolders::Write(file, "[A]\nk=1\n");
  ::chmod(file.c_str(), 0444);
  EXPECT_FALSE(ProfileWriteString(file, "A", "k", "2"));
  EXPECT_FALSE(ProfileWriteString(file, "A", "j", "3"));
  EXPECT_EQ(ProfileGetInt(file, "A", "k", 0), 2);
  EXPECT_EQ(TempFolders::Read(file), "[A]\nk=1\n");
  EXPECT_EQ(mode(), 0444u);
  toldOnce();
  ::chmod(file.c_str(), 0644);
  EXPECT_TRUE(ProfileWriteString(file, "A", "l", "4"));
  EXPECT_EQ(TempFolders::Read(file), "[A]\nk=2\nj=3\nl=4\n");

  ProfileDropCache();
  const std::string damaged = "[A]\nk=1\nbad\x01line\n";
  TempFolders::Write(file, damaged);
  ::chmod(file.c_str(), 0444);
  ProfileMendDamage(file);
  EXPECT_EQ(ProfileGetInt(file, "A", "k", 0), 1);
  ProfileWriteString(file, "A", "k", "2");
  EXPECT_EQ(TempFolders::Read(file), damaged);
  EXPECT_EQ(mode(), 0444u);
  EXPECT_FALSE(std::filesystem::exists(file + ".defekt"));
  toldOnce();
  ::chmod(file.c_str(), 0644);
}

TEST_F(Profile, ReadLinesCutsLongLines) {
  TempFolders::Write(File(), "abcdef\r\nxy\n");
  auto lines = ProfileReadLines(File(), 4);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"abcd", "xy"}));
  EXPECT_FALSE(ProfileReadLines(File("none.ini"), 4));
}

}  // namespace
