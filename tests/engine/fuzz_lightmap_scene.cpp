// Feeds arbitrary bytes to the light-map scene file reader as a whole
// package: its table, "scene.xml" with every element reader of the scene
// (per-context state, textures, light-map manager with its lights and the
// light mapper's parameter file, world) and the host's block. Every input is
// read or refused with 0x3103; nothing crashes, and the host block reader
// never copies more than it is asked for. A package that reads is saved,
// read again and saved again: the save reads back, and the second save is
// the first byte for byte. The seeds are packages the engine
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
#include <fstream>
#include <iterator>
#include <string>

namespace {

void quietBox(const char*, const char*) {}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] void tripBroken(const char* what, int code)
{
    std::fprintf(stderr, "light-map round trip: %s (0x%x)\n", what, code);
    std::abort();
}

// The scene read saved, read back and saved again.
void roundTrip(const std::string& folder)
{
    const std::string first = folder + "/trip_a.vlm", second = folder + "/trip_b.vlm";
    if (const int r = vlmSaveToFile(first.c_str()); r != 0x3100)
        tripBroken("the first save failed", r);
    if (const int r = vlmLoadFromFile(first.c_str(), false); r != 0x3100)
        tripBroken("the saved scene does not read", r);
    if (const int r = vlmSaveToFile(second.c_str()); r != 0x3100)
        tripBroken("the second save failed", r);
    if (fileBytes(first) != fileBytes(second))
        tripBroken("the second save differs from the first", 0);
    std::remove(first.c_str());
    std::remove(second.c_str());
}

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
    const std::string folder = FuzzFolder("vexa-fuzz-lmscene");
    const std::string path = folder + "/scene.vlm";
    if (FILE* fp = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, fp);
        std::fclose(fp);
    }
    const int result = vlmLoadFromFile(path.c_str(), size % 2 == 1);
    if (result != 0x3100 && result != 0x3103)
        std::abort();
    if (result == 0x3100)
        roundTrip(folder);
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
