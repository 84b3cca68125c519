#pragma once

// Reads a file as a 2D drawing inserted into the document, as importing a
// damaged drawing would. Shared by the fuzzer and by the unit test that
// replays what it found: every file must end in a read error or an
// insertion, never in a crash or a fatal store error.

#include <filesystem>

#include "io/DrawingFileIO.h"
#include "io/Zng2d.h"
#include "tests/io/DrawingReadDriver.h"

namespace drawingdriver {

// Whether the drawing went in, into a new document as in a process of its
// own (a drawing read before leaves its parameters).
inline bool Drive2d(const std::filesystem::path& path) {
  PrepareOnce();
  ResetDocument();
  return static_cast<bool>(InsertDrawing2d(path, 1.5, -2.5));
}

}  // namespace drawingdriver
