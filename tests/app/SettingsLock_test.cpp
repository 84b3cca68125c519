#include "app/SettingsLock.h"

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/TempFolders.h"
#include "platform/profile.h"
#include "support/FreshSettingsFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// The settings lock keeps a salted hash: the password is found again by
// comparison only, and the settings file never holds it.

namespace {

class SettingsLockTest : public FreshSettingsFiles {
 protected:
  static std::string SharedFile() {
    tirk::platform::ProfileFlush();
    std::ifstream in(SharedIniPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  TempFolders dirs_;
};

TEST_F(SettingsLockTest, APasswordIsFoundAgainOnlyByItsHash) {
  ASSERT_TRUE(SettingsLockStore(u"GEHEIM7"));
  EXPECT_EQ(IniIsSettingsLocked(), 1);
  const std::string file = SharedFile();
  EXPECT_EQ(file.find("GEHEIM7"), std::string::npos);
  EXPECT_EQ(file.find("47454845494d37"), std::string::npos);  // nor its hex form
  EXPECT_NE(file.find("LockIniFiles=pbkdf2-sha256$"), std::string::npos);

  const struct {
    const char16_t* entry;
    bool matches;
  } cases[] = {{u"GEHEIM7", true}, {u"GEHEIM", false}, {u"GEHEIM77", false}, {u"", false}, {u"geheim7", false}};
  for (const auto& c : cases) EXPECT_EQ(SettingsLockMatches(c.entry), c.matches);
  // What the user types is upper-cased first: the case typed does not matter.
  EXPECT_TRUE(SettingsLockMatches(SettingsLockUpper(u"GeHeim7")));
  EXPECT_EQ(SettingsLockUpper(u"straße ä"), u"STRAßE Ä");
}

TEST_F(SettingsLockTest, EachLockHasItsOwnSaltAndAnEmptyPasswordUnlocks) {
  ASSERT_TRUE(SettingsLockStore(u"A"));
  const std::string first = tirk::platform::ProfileGetString(SharedIniPath, "Allgemein", "LockIniFiles", "");
  ASSERT_TRUE(SettingsLockStore(u"A"));
  const std::string second = tirk::platform::ProfileGetString(SharedIniPath, "Allgemein", "LockIniFiles", "");
  EXPECT_NE(first, second);
  EXPECT_TRUE(SettingsLockMatches(u"A"));
  ASSERT_TRUE(SettingsLockStore(u""));
  EXPECT_EQ(IniIsSettingsLocked(), 0);
  EXPECT_FALSE(SettingsLockMatches(u""));
  EXPECT_FALSE(SettingsLockMatches(u"A"));
}

TEST_F(SettingsLockTest, ALockNotInTheHashedFormMatchesNothing) {
  for (const char* value : {"4142", "pbkdf2-sha256$0$00$00", "pbkdf2-sha256$99999999$00$", "pbkdf2-sha256$1$zz$00",
                            "pbkdf2-sha256$1$00$0011"}) {
    tirk::platform::ProfileWriteString(SharedIniPath, "Allgemein", "LockIniFiles", value);
    EXPECT_EQ(IniIsSettingsLocked(), 1) << value;
    EXPECT_FALSE(SettingsLockMatches(u"AB")) << value;
    EXPECT_FALSE(SettingsLockMatches(u"")) << value;
  }
}

}  // namespace
