// Feeds arbitrary bytes to the image readers: the PNG reader (libpng with the
// engine's error handler) and the raw image reader. Neither may crash, abort,
// hang or allocate without bound. What it finds is kept in
// tests/data/engine/fuzz_png/ and replayed by test_engine_reader_corpus.

#include "tests/engine/ReaderDrivers.h"
#include "tests/support/FuzzTempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readerdriver::drivePngReaders(FuzzFolder("vexa-fuzz-png") + "/png", data, size);
    return 0;
}
