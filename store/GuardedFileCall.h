#pragma once

#include <cstdint>

#include "store/CadFile.h"

// A kernel entry's file work on the drawing file of a handle: the result is
// failure until the work returns, then 0; the stream's error is caught and
// leaves failure (a message id such as 10090 or 10092).
template <typename F>
int32_t GuardedFileCall(int32_t handle, int32_t failure, F&& work) {
  CadFile* file = CadFileFromHandle(handle);
  if (!file) return failure;
  try {
    work(*file);
    return 0;
  } catch (const BinFile::Error&) {
    return failure;
  }
}
