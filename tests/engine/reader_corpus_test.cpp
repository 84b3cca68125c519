#include "tests/engine/ReaderDrivers.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpus(const char* name)
{
    std::vector<fs::path> files;
    const fs::path dir = fs::path(TIRK_TEST_DATA_DIR) / "engine" / name;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file())
                files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}


// Damaged and odd files the fuzzers found: each one is read or refused.
TEST(ReaderCorpus, ImageReadersSurviveEveryKeptInput)
{
    const auto files = corpus("fuzz_png");
    EXPECT_FALSE(files.empty());
    const TempDir scratch("vexa_reader_corpus");
    ASSERT_FALSE(scratch.Path().empty());
    ::testing::internal::CaptureStderr(); // libpng's complaints
    for (const auto& f : files) {
        SCOPED_TRACE(f.filename().string());
        const std::vector<uint8_t> bytes = bytesOf(f);
        readerdriver::drivePngReaders((scratch / "png").string(), bytes.data(), bytes.size());
    }
    ::testing::internal::GetCapturedStderr();
}

TEST(ReaderCorpus, ResourceFilesNeverUnpackOutsideTheirFolder)
{
    const auto files = corpus("fuzz_resource");
    EXPECT_FALSE(files.empty());
    const TempDir scratch("vexa_reader_corpus");
    ASSERT_FALSE(scratch.Path().empty());
    ::testing::internal::CaptureStdout(); // the unpacker lists what it writes
    ::testing::internal::CaptureStderr();
    for (const auto& f : files) {
        SCOPED_TRACE(f.filename().string());
        const std::vector<uint8_t> bytes = bytesOf(f);
        EXPECT_TRUE(readerdriver::driveResourceFile((scratch / "res").string(), bytes.data(), bytes.size()));
    }
    ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
}

// Damaged registry files: each one is read or refused as a whole.
TEST(ReaderCorpus, RegistryFilesAreReadOrRefused)
{
    const auto files = corpus("fuzz_registry");
    EXPECT_FALSE(files.empty());
    const TempDir scratch("vexa_reader_corpus");
    ASSERT_FALSE(scratch.Path().empty());
    ::testing::internal::CaptureStdout(); // the parser names the files it refuses
    ::testing::internal::CaptureStderr();
    for (const auto& f : files) {
        SCOPED_TRACE(f.filename().string());
        const std::vector<uint8_t> bytes = bytesOf(f);
        readerdriver::driveRegistry((scratch / "registry.xml").string(), bytes.data(), bytes.size());
    }
    ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
}

} // namespace
