#pragma once

#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app/SettingsFolder.h"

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
