// Feeds arbitrary bytes to the resource-file reader and unpacker: a damaged
// table raises the file exception, and nothing is ever written outside the
// folder it unpacks into. What it finds is kept in
// tests/data/engine/fuzz_resource/ and replayed by test_engine_reader_corpus.

#include "tests/engine/ReaderDrivers.h"
#include "tests/support/FuzzTempFolder.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The unpacker lists what it writes; once is enough to silence it.
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    if (!readerdriver::driveResourceFile(FuzzFolder("vexa-fuzz-res") + "/res", data, size))
        std::abort();
    return 0;
}
