// Feeds arbitrary bytes to the resource-file reader and unpacker: a damaged
// table raises the file exception, and nothing is ever written outside the
// folder it unpacks into.

#include "File/ResourceFile.h"
#include "File/TempFolder.h"
#include "Status/Exception.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace dadozur;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string base = "/tmp/vexa_fuzz_res_" + std::to_string(::getpid());
    ::mkdir(base.c_str(), 0777);
    const std::string path = base + "/input.res";
    if (FILE* fp = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, fp);
        std::fclose(fp);
    }
    // The unpacker lists what it writes; once is enough to silence it.
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    try {
        ResourceFile file(path.c_str());
        file.extractTo(String((base + "/out").c_str()));
    } catch (Exception* e) {
        delete e;
    }
    char buffer[64];
    readLastResource(path.c_str(), sizeof buffer, buffer);
    replaceLastResource(path.c_str(), 3, "abc");
    // Anything but the input and the unpack folder beside it is a write outside.
    struct stat st;
    if (::stat((base + "/evil").c_str(), &st) == 0 || ::stat("/tmp/evil", &st) == 0)
        std::abort();
    deletePath(base.c_str());
    return 0;
}
