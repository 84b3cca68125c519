#pragma once

// The elements that a step of the kernel's 2D export writes into a fresh 2D
// drawing file (CBEFEHL.export2DFile while it runs), read back by the
// tests' own decoder.

#include <gtest/gtest.h>

#include <vector>

#include "kernel/kernel_state.h"
#include "store/CadFile.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/TempFile.h"

template <class Step>
std::vector<d2::Element> WrittenInto2DDrawing(Step step) {
  TempFile file("written2d", ".bin");
  {
    CadFile out(file.Path(), "wb");
    CBEFEHL.export2DFile = CadFileAttach(&out);
    step();
    CadFileDetach(CBEFEHL.export2DFile);
    CBEFEHL.export2DFile = 0;
  }
  d2::Reader r(d2::FileBytes(file.Path().string()));
  std::vector<d2::Element> elements;
  while (r.Ok() && !r.AtEnd()) elements.push_back(d2::ReadElement(r, r.Int()));
  EXPECT_TRUE(r.Ok()) << r.Error();
  return elements;
}
