#include "platform/profile.h"

#include "app/TempFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

TEST_F(Profile, OversizedFileIsNeverRewritten) {
  std::string big(9 * 1024 * 1024, 'x');
  TempFolders::Write(File(), "[A]\nk=1\n" + big);
  EXPECT_EQ(ProfileGetInt(File(), "A", "k", 3), 3);
  EXPECT_FALSE(ProfileWriteString(File(), "A", "k", "2"));
  EXPECT_EQ(TempFolders::Read(File()).size(), big.size() + 8);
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

TEST_F(Profile, ReadLinesCutsLongLines) {
  TempFolders::Write(File(), "abcdef\r\nxy\n");
  auto lines = ProfileReadLines(File(), 4);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"abcd", "xy"}));
  EXPECT_FALSE(ProfileReadLines(File("none.ini"), 4));
}

}  // namespace
