#pragma once

#include "app/Settings.h"
#include "app/SettingsFolder.h"
#include "app/TempFolders.h"

#include <gtest/gtest.h>

// A fresh settings folder per test, the settings files in it and the
// application profile bound to the program settings file.
class FreshSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    folders.Start();
    ResetSettingsFilesForTest();
    ResetSettingsForTest();
    InitSettingsFiles();
    BindAppProfile(ProgramIniPath);
  }
  TempFolders folders;
};
