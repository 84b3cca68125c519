#pragma once
// The drawing now in the program saved, opened again and saved again: the
// two files must be alike byte for byte (nothing is written in a form the
// drawing reader refuses or reads otherwise). The drawing is gone after.
#include <gtest/gtest.h>

#include <string>

#include "io/DrawingFileIO.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/support/TempFile.h"

inline void ExpectSavedAsItReadsBack(const std::string& name) {
  TempFile first(name + "_a"), second(name + "_b");
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  drawingdriver::ResetDocument();
  const DrawingFileResult again = ReadDrawingFile(first.Path());
  EXPECT_TRUE(again) << again.code << " " << again.value;
  if (again) {
    ASSERT_TRUE(SaveDrawingFile(second.Path()));
    EXPECT_TRUE(first.Get() == second.Get());
  }
}
