#pragma once

// Drives the engine's readers of outside files with arbitrary bytes. Shared by
// the fuzzers and by the unit test that replays what they found: every input
// must be read or refused, never crash, hang or write outside its folder.

#include "File/ResourceFile.h"
#include "File/TempFolder.h"
#include "Image/ImageFileFormat.h"
#include "Image/VexaImage.h"
#include "Status/Exception.h"
#include "Vexa/Pointer.h"
#include "Xml/Registry.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

namespace readerdriver {

inline void writeInput(const std::string& path, const uint8_t* data, size_t size)
{
    if (FILE* fp = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, fp);
        std::fclose(fp);
    }
}

// Reads the bytes as a PNG file (the parity of the size picks grayToRGB) and
// as a raw image file; every pixel of an image read must be readable.
inline void drivePngReaders(const std::string& scratch, const uint8_t* data, size_t size)
{
    using namespace dadozur;
    const std::string png = scratch + ".png";
    writeInput(png, data, size);
    Pointer<VexaImage> image = VexaImage::load(png.c_str(), size % 2 == 0);
    if (image && image->getData()) {
        Color4f c, sum(0, 0, 0, 0);
        const Vec2i s = image->getSize();
        for (int32_t y = 0; y < s.y; ++y)
            for (int32_t x = 0; x < s.x; ++x) {
                image->getColor(c, x, y);
                sum += c;
            }
        volatile float keep = sum.r;
        (void)keep;
    }
    std::remove(png.c_str());

    const std::string raw = scratch + ".rgba_4x16bit";
    writeInput(raw, data, size);
    Pointer<VexaImage> rawImage = VexaImage::load(raw.c_str(), false);
    std::remove(raw.c_str());
}

// Reads the bytes as a resource file in the folder base, unpacks it into
// base/out, reads and replaces its last entry and deletes base. False when
// anything was written outside base/out.
inline bool driveResourceFile(const std::string& base, const uint8_t* data, size_t size)
{
    using namespace dadozur;
    ::mkdir(base.c_str(), 0777);
    const std::string path = base + "/input.res";
    writeInput(path, data, size);
    try {
        ResourceFile file(path.c_str());
        file.extractTo(String((base + "/out").c_str()));
    } catch (Exception* e) {
        delete e;
    }
    char buffer[64];
    readLastResource(path.c_str(), sizeof buffer, buffer);
    replaceLastResource(path.c_str(), 3, "abc");
    struct stat st;
    const bool outside = ::stat((base + "/evil").c_str(), &st) == 0 || ::stat("/tmp/evil", &st) == 0;
    // Members whose names begin with '.' are left by deletePath.
    deletePath(base.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
    return !outside;
}

namespace detail {
inline void readKeys(dadozur::Registry& registry, const dadozur::RegistryKey& key, const std::string& path)
{
    key.forEachChild([&](const dadozur::RegistryKey& child) {
        const std::string sub = path.empty() ? child.getName() : path + "/" + child.getName();
        registry.getBool(sub.c_str());
        registry.getInt(sub.c_str());
        registry.getFloat(sub.c_str());
        registry.getDouble(sub.c_str());
        registry.getString(sub.c_str());
        readKeys(registry, child, sub);
    });
}
} // namespace detail

// Reads the bytes as a registry file from a path, every key through every
// getter, and writes the tree out again.
inline void driveRegistry(const std::string& path, const uint8_t* data, size_t size)
{
    writeInput(path, data, size);
    try {
        dadozur::Registry registry;
        registry.load(path.c_str());
        detail::readKeys(registry, *registry.getRoot(), std::string());
        registry.setInt("fuzz/last", 1);
        std::ostringstream out;
        out << *registry.getRoot();
    } catch (dadozur::Exception* e) {
        delete e;
    }
    std::remove(path.c_str());
}

} // namespace readerdriver
