#include "app/InstanceSlot.h"

#include "app/MessageRecorder.h"
#include "app/TempFolders.h"
#include "support/OtherUser.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// Every test gets a runtime folder of its own, so the lock files are fresh.
class InstanceSlotTest : public ::testing::Test {
 protected:
  TempFolders m_folders;
  std::string m_folder = m_folders.Root();
  ScopedEnv m_runtime{"XDG_RUNTIME_DIR", m_folder};
};

TEST(InstanceLimit, ClampsToOneToTen) {
  const int cases[][2] = {{-3, 1}, {0, 1}, {1, 1}, {3, 3}, {9, 9}, {10, 10}, {15, 10}};
  for (const auto& c : cases) EXPECT_EQ(ClampInstanceLimit(c[0]), c[1]) << c[0];
}

TEST_F(InstanceSlotTest, LockFilesLieInTheRuntimeFolder) {
  EXPECT_EQ(InstanceLockFolder(), m_folder);
  InstanceSlot slot;
  ASSERT_TRUE(slot.Claim(1));
  EXPECT_TRUE(std::filesystem::exists(m_folder + "/Tirk3DMutex0"));
}

TEST_F(InstanceSlotTest, SecondCopyTakesTheNextSlotUpToTheLimit) {
  InstanceSlot first, second, third;
  ASSERT_TRUE(first.Claim(2));
  EXPECT_EQ(first.Number(), 0);
  ASSERT_TRUE(second.Claim(2));
  EXPECT_EQ(second.Number(), 1);
  EXPECT_FALSE(third.Claim(2));
  EXPECT_EQ(third.Number(), -1);
}

TEST_F(InstanceSlotTest, DefaultLimitStopsTheSecondCopy) {
  InstanceSlot first, second;
  ASSERT_TRUE(first.Claim(1));
  EXPECT_FALSE(second.Claim(1));
}

TEST_F(InstanceSlotTest, FreedSlotsAreTakenAgainLowestFirst) {
  auto slot0 = std::make_unique<InstanceSlot>();
  auto slot1 = std::make_unique<InstanceSlot>();
  InstanceSlot slot2;
  ASSERT_TRUE(slot0->Claim(3));
  ASSERT_TRUE(slot1->Claim(3));
  ASSERT_TRUE(slot2.Claim(3));
  // With slots 0 and 2 held, a new copy takes 1; when 0's copy ends, the next takes 0.
  slot1.reset();
  InstanceSlot next;
  ASSERT_TRUE(next.Claim(3));
  EXPECT_EQ(next.Number(), 1);
  slot0.reset();
  InstanceSlot after;
  ASSERT_TRUE(after.Claim(3));
  EXPECT_EQ(after.Number(), 0);
}

TEST_F(InstanceSlotTest, ProbingASlotDoesNotTakeIt) {
  EXPECT_FALSE(IsInstanceSlotOccupied(0));
  InstanceSlot slot;
  ASSERT_TRUE(slot.Claim(1));
  EXPECT_TRUE(IsInstanceSlotOccupied(0));
  EXPECT_TRUE(IsInstanceSlotOccupied(0));
}

TEST_F(InstanceSlotTest, ALinkInPlaceOfTheLockFileIsNotFollowed) {
  const std::string target = m_folder + "/elsewhere";
  std::filesystem::create_symlink(target, m_folder + "/Tirk3DMutex0");
  InstanceSlot slot;
  EXPECT_FALSE(slot.Claim(1));
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(InstanceSlotTest, NoCopyRunningCountsAsOne) { EXPECT_EQ(CountRunningInstances(), 1); }

// Without a runtime folder the lock files lie in the settings folder. Where
// the user may not write there, the program starts without a slot and says
// why the number of copies cannot be limited; lock files already there still
// keep the limit.
TEST_F(InstanceSlotTest, ASettingsFolderThatCannotBeWrittenIsNamedAndTheProgramStarts) {
  m_runtime.Set(nullptr);
  const std::string settings = m_folders.Settings();
  std::filesystem::create_directories(settings);
  ::chmod(m_folder.c_str(), 0755);
  ::chmod((m_folder + "/config").c_str(), 0755);
  auto claim = [&] {
    ::chmod(settings.c_str(), 0555);
    MessageRecorder messages;
    std::string r = ClaimInstanceSlot() ? "starts" : "stops";
    r += " in slot " + std::to_string(GetInstanceSlot());
    for (const BoxRequest& b : messages.boxes) r += "|" + b.text;
    ::chmod(settings.c_str(), 0755);
    return r;
  };
  const std::optional<std::string> out = RunWithoutPrivileges(claim);
  ASSERT_TRUE(out) << "could not run as another user";
  EXPECT_EQ(*out, "starts in slot -1|Kann Sperrdatei im Verzeichnis " + settings + " nicht anlegen [" +
                      std::to_string(EACCES) + "]!\n" + std::strerror(EACCES) +
                      "\nDie Anzahl gleichzeitiger Programmaufrufe wird nicht begrenzt!");

  // A copy running in slot 0, with its lock file readable by everyone.
  InstanceSlot running;
  ASSERT_TRUE(running.Claim(1));
  ::chmod((settings + "/Tirk3DMutex0").c_str(), 0644);
  EXPECT_EQ(RunWithoutPrivileges(claim), "stops in slot -1");
}

// Where the settings folder takes no lock and there is no runtime folder,
// the lock lies in the program's private folder: the limit holds, and a
// second copy stops instead of sharing slot 0, and with it the first one's
// autosave file, which it would offer to recover and remove.
TEST_F(InstanceSlotTest, ASettingsFolderThatCannotBeWrittenLeavesTheLockToThePrivateFolder) {
  m_runtime.Set(nullptr);
  const std::string settings = m_folders.Settings();
  std::filesystem::create_directories(settings);
  ::chmod(m_folder.c_str(), 0755);
  ::chmod((m_folder + "/config").c_str(), 0755);
  ::chmod(settings.c_str(), 0555);
  ::chmod(m_folders.Temp().c_str(), 01777);
  const std::optional<std::string> out = RunWithoutPrivileges([] {
    MessageRecorder messages;
    InstanceSlot first, second;
    std::string r = first.Claim(1) ? "first in slot " + std::to_string(first.Number()) : "first without a slot";
    r += second.Claim(1) ? ", second in slot " + std::to_string(second.Number()) : ", second stops";
    r += IsInstanceSlotOccupied(0) ? ", slot 0 occupied" : ", slot 0 free";
    for (const BoxRequest& b : messages.boxes) r += "|" + b.text;
    return r;
  });
  ::chmod(settings.c_str(), 0755);
  ASSERT_TRUE(out) << "could not run as another user";
  EXPECT_EQ(*out, "first in slot 0, second stops, slot 0 occupied");
  EXPECT_FALSE(std::filesystem::exists(settings + "/Tirk3DMutex0"));
}

}  // namespace
