#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFile.h"

// A test with a fresh folder of its own: made before each test (which fails
// when it cannot be) and removed with everything in it after.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = tmp.Path();
    ASSERT_FALSE(folder.empty());
  }

  TempDir tmp{"tirk_test"};
  std::filesystem::path folder;
};
