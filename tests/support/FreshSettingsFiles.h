#pragma once

#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "platform/profile.h"

// The settings and their files made anew for each test and dropped after
// it.
class FreshSettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsFilesForTest();
    ResetSettingsForTest();
    InitSettingsFiles();
  }
  void TearDown() override {
    ResetSettingsForTest();
    ResetSettingsFilesForTest();
  }
};

// The settings files as the program finds them at its start: what was
// written reaches the disk, the cached files and the settings are dropped,
// the files are found again and the program's file is bound.
inline void ReopenSettingsFiles() {
  tirk::platform::ProfileFlush();
  tirk::platform::ProfileDropCache();
  ResetSettingsFilesForTest();
  ResetSettingsForTest();
  InitSettingsFiles();
  BindAppProfile(ProgramIniPath);
}
