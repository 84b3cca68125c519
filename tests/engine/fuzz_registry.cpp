// Feeds arbitrary bytes to the registry as the XML file it reads from a path,
// then reads every key it took through every getter. It may not crash, abort,
// hang or allocate without bound. What it finds is kept in
// tests/data/engine/fuzz_registry/ and replayed by test_engine_reader_corpus.

#include "Xml/XmlParser.h"
#include "tests/engine/ReaderDrivers.h"
#include "tests/support/FuzzTempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Keeps the XML library initialised between runs.
    static dadozur::XmlParser library;
    static const std::string path = FuzzFolder("vexa-fuzz-registry") + "/registry.xml";
    readerdriver::driveRegistry(path, data, size);
    return 0;
}
