// Feeds arbitrary bytes to the light-map scene file reader as a whole
// package: its table, "scene.xml" with every element reader of the scene
// (per-context state, textures, light-map manager with its lights and the
// light mapper's parameter file, world) and the host's block. Every input is
// read or refused with 0x3103; nothing crashes, and the host block reader
// never copies more than it is asked for. The seeds are packages the engine
// wrote; what the fuzzer finds is kept beside them in
// tests/data/engine/fuzz_lightmap_scene/.

#include "APIs/TirkAPI.h"
#include "APIs/Vlm.h"
#include "APIs/VlmFile.h"
#include "Vexa/MessageBox.h"
#include "tests/support/FuzzTempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void quietBox(const char*, const char*) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        dadozur::setMessageBoxHandler(quietBox);
        // The unpacker and the packer list what they do.
        return std::freopen("/dev/null", "w", stdout) != nullptr && tirk_create_dataset() >= 0;
    }();
    if (!ready)
        std::abort();
    const std::string path = FuzzFolder("vexa-fuzz-lmscene") + "/scene.vlm";
    if (FILE* fp = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, fp);
        std::fclose(fp);
    }
    const int result = vlmLoadFromFile(path.c_str(), size % 2 == 1);
    if (result != 0x3100 && result != 0x3103)
        std::abort();
    unsigned char guard[40];
    std::memset(guard, 0x5A, sizeof guard);
    vlmLoadInfo(path.c_str(), guard, 8);
    for (size_t i = 8; i < sizeof guard; ++i)
        if (guard[i] != 0x5A)
            std::abort();
    vlmClear();
    tirk_clear_scene();
    std::remove(path.c_str());
    return 0;
}
