// Feeds arbitrary bytes to the light mapper's binary parameter file reader:
// a wrong magic is refused with the engine's exception, anything else is
// read to its end or to its terminator, never past the file.
// What it finds is kept in tests/data/engine/fuzz_lightmap_parameters/.

#include "File/File.h"
#include "PhotonMapping/PhotonMapper.h"
#include "Status/Exception.h"
#include "tests/support/FuzzTempFolder.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace dadozur;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFolder("vexa-fuzz-lmparam") + "/parameter1.bin";
    if (FILE* fp = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, fp);
        std::fclose(fp);
    }
    static PhotonMapper* mapper = new PhotonMapper(); // one for the whole run
    File file(path.c_str(), File::kRead);
    try {
        mapper->readParameterFile(file);
    } catch (Exception* e) {
        delete e;
    }
    file.close();
    std::remove(path.c_str());
    return 0;
}
