#pragma once
// The drawing now in the program saved, opened again and saved again: the
// two files must be alike byte for byte (nothing is written in a form the
// drawing reader refuses or reads otherwise). The drawing is gone after.
#include <gtest/gtest.h>

#include <string>

#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/support/TempFile.h"

inline void ExpectSavedAsItReadsBack(const std::string& name) {
  TempFile first(name + "_a"), second(name + "_b");
  const auto placements = [] {
    int n = 0;
    for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
      const ObjEntry e = ReadObj(obj);
      n += e.cls == 2 && e.type == 6 && e.act > 0;
    }
    return n;
  };
  const int placed = placements();
  ASSERT_TRUE(SaveDrawingFile(first.Path()));
  drawingdriver::ResetDocument();
  const DrawingFileResult again = ReadDrawingFile(first.Path());
  EXPECT_TRUE(again) << again.code << " " << again.value;
  if (again) {
    // No placed symbol is lost on the way, with its definition or without.
    EXPECT_EQ(placements(), placed);
    ASSERT_TRUE(SaveDrawingFile(second.Path()));
    EXPECT_TRUE(first.Get() == second.Get());
  }
}
