// Feeds arbitrary bytes to the light-map scene file reader as a whole
// package: its table, "scene.xml" with every element reader of the scene
// (per-context state, textures, light-map manager with its lights and the
// light mapper's parameter file, world) and the host's block. Every input is
// read or refused with 0x3103; nothing crashes, and the host block reader
// never copies more than it is asked for. A package that reads is saved,
// read again and saved again: the save reads back, and the second save
// holds the members of the first, but for the addresses the payload files
// are named after (a cluster's, the light mapper's) and the numbers of the
// ids. The seeds are packages the engine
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
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

void quietBox(const char*, const char*) {}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text with the id="n" of every element numbered, for each element
// name apart, in the order its numbers first come: textures and lights
// take their ids from counters of the whole process, so a scene read again
// numbers them on.
std::string renumbered(const std::string& text)
{
    static const std::regex id("<([A-Za-z0-9]+)([^>]*?[ \\t\\r\\n])id=\"([0-9]+)\"");
    // The number each (name, id) got, and how many ids of each name came.
    std::map<std::pair<std::string, std::string>, long> seen;
    std::map<std::string, long> ofName;
    std::string out;
    auto from = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it) {
        const std::pair<std::string, std::string> key((*it)[1].str(), (*it)[3].str());
        auto at = seen.find(key);
        if (at == seen.end())
            at = seen.emplace(key, ofName[key.first]++).first;
        const long n = at->second;
        out.append(from, (*it)[0].first);
        out += "<" + key.first + (*it)[2].str() + "id=\"" + std::to_string(n) + "\"";
        from = (*it)[0].second;
    }
    out.append(from, text.cend());
    return out;
}

// The members of a package, sorted, with the numbers that name payload
// files after an address taken out of names and contents alike; empty when
// the table does not fit the file.
std::vector<std::pair<std::string, std::string>> members(const std::string& bytes)
{
    static const std::regex address("(cluster|transparent|parameter)[0-9]+");
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<size_t>(v);
    };
    std::vector<std::pair<std::string, std::string>> out;
    if (bytes.size() < 4)
        return out;
    const size_t count = word(0);
    size_t at = 4;
    for (size_t i = 0; i < count; ++i) {
        if (at + 4 > bytes.size() || word(at) > bytes.size() - at - 4)
            return {};
        const size_t length = word(at);
        std::string name = bytes.substr(at + 4, length);
        at += 4 + length;
        if (at + 8 > bytes.size())
            return {};
        const size_t size = word(at), offset = word(at + 4);
        at += 8;
        if (offset > bytes.size() || size > bytes.size() - offset)
            return {};
        out.emplace_back(std::regex_replace(name, address, "$1#"),
                         renumbered(std::regex_replace(bytes.substr(offset, size), address, "$1#")));
    }
    std::sort(out.begin(), out.end());
    return out;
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
    const auto before = members(fileBytes(first));
    if (before.empty() || before != members(fileBytes(second)))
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
