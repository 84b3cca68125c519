#pragma once

// What a reader took into the document, saved, opened again and saved
// again, as the fuzz drivers check it: the saved drawing must open, keep
// every placed symbol and be saved again byte for byte alike. A broken
// promise says what broke and aborts, as a fuzz driver does. The files lie
// in the process's fuzz folder, two names used again by every input.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FuzzTempFolder.h"

namespace drawingdriver {

// The active placed symbols of the element list.
inline int PlacedSymbols() {
  int n = 0;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    const ObjEntry e = ReadObj(obj);
    n += e.cls == 2 && e.type == 6 && e.act > 0;
  }
  return n;
}

[[noreturn]] inline void TripBroken(const char* what, const DrawingFileResult& r = {}) {
  std::fprintf(stderr, "round trip: %s (code %d, offset %d, value %d)\n", what, r.code, r.offset, r.value);
  std::abort();
}

// The document's drawing through the round trip; the document holds the
// drawing read back after it.
inline void RoundTrip() {
  const std::filesystem::path folder(
      FuzzFolder("tirk-stream-fuzz", std::filesystem::exists("/dev/shm") ? "/dev/shm" : nullptr));
  const std::filesystem::path first = folder / "trip_a.3d", second = folder / "trip_b.3d";
  const int placed = PlacedSymbols();
  if (const DrawingFileResult r = SaveDrawingFile(first); !r) TripBroken("the first save failed", r);
  ResetDocument();
  if (const DrawingFileResult r = ReadDrawingFile(first); !r) TripBroken("the saved drawing does not open", r);
  if (PlacedSymbols() != placed) TripBroken("placed symbols were lost");
  if (const DrawingFileResult r = SaveDrawingFile(second); !r) TripBroken("the second save failed", r);
  if (FileBytes(first) != FileBytes(second)) TripBroken("the second save differs from the first");
}

}  // namespace drawingdriver
