#include "File/File.h"
#include "Image/ImageFileFormat.h"
#include "Image/VexaImage.h"
#include "Status/Exception.h"
#include "Texture/Texture2d.h"
#include "Vexa/Pointer.h"
#include "support/TempDirTest.h"

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace dadozur;

namespace {

struct PngLayout {
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rows; // top row first, packed as the file stores them
    std::vector<png_color> palette;
    std::vector<uint8_t> transparency;
    double gamma = 0.0; // gAMA chunk when > 0
    bool interlaced = false;
};

// Writes test files with libpng itself, so the reader meets layouts the
// engine never writes (palette, 16-bit, low bit depths, tRNS, interlace).
void writePng(const std::filesystem::path& path, const PngLayout& layout)
{
    FILE* fp = std::fopen(path.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        ADD_FAILURE() << "libpng failed writing " << path;
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        return;
    }
    png_init_io(png, fp);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.transparency.empty())
        png_set_tRNS(png, info, layout.transparency.data(), static_cast<int>(layout.transparency.size()), nullptr);
    if (layout.gamma > 0.0)
        png_set_gAMA(png, info, layout.gamma);
    png_write_info(png, info);
    const size_t rowBytes = layout.rows.size() / layout.height;
    std::vector<png_bytep> rows;
    for (uint32_t r = 0; r < layout.height; ++r)
        rows.push_back(const_cast<uint8_t*>(layout.rows.data()) + r * rowBytes);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
}

std::vector<uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> pixelBytes(const VexaImage& image)
{
    return std::vector<uint8_t>(image.getData(), image.getData() + image.getByteSize());
}

std::vector<float> pixelFloats(const VexaImage& image)
{
    std::vector<float> values(static_cast<size_t>(image.getByteSize() / 4));
    std::memcpy(values.data(), image.getData(), values.size() * 4);
    return values;
}

class Png : public TempDirTest {
protected:
    std::string path(const char* name) const { return (folder / name).string(); }

    Pointer<FilePngImage> load(const std::string& p, bool grayToRGB = false)
    {
        return new FilePngImage(Url(p.c_str()), grayToRGB);
    }

};

} // namespace

TEST_F(Png, ReadsRgbBottomRowFirstAndWritesItBackTheSame)
{
    PngLayout layout;
    layout.width = layout.height = 2;
    layout.rows = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255}; // red above blue
    writePng(path("rgb.png"), layout);
    Pointer<VexaImage> image = VexaImage::load(path("rgb.png").c_str(), false);
    ASSERT_NE(image.get(), nullptr);
    EXPECT_STREQ(image->getClassName(), "FilePngImage");
    EXPECT_EQ(image->getColorType(), ColorType::rgb_3x8bit);
    EXPECT_EQ(pixelBytes(*image), (std::vector<uint8_t>{0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 0, 0}));

    ASSERT_TRUE(FilePngImage::save(path("again.png").c_str(), image.get(), false));
    EXPECT_EQ(pixelBytes(*load(path("again.png"))), pixelBytes(*image));
}

TEST_F(Png, EightBitTypesRoundTrip)
{
    for (int32_t type = ColorType::L_1x8bit; type <= ColorType::rgba_4x8bit; ++type) {
        Pointer<VexaImage> image = new VexaImage(type, Vec2i(5, 3));
        for (int64_t i = 0; i < image->getByteSize(); ++i)
            image->getData()[i] = static_cast<uint8_t>(37 * i + type);
        const std::string p = path("eight.png");
        ASSERT_TRUE(FilePngImage::save(p.c_str(), image.get(), true)) << type;
        Pointer<FilePngImage> back = load(p);
        EXPECT_EQ(back->getColorType(), type);
        EXPECT_EQ(back->getSize(), Vec2i(5, 3));
        EXPECT_EQ(pixelBytes(*back), pixelBytes(*image)) << colorTypeName(type);
    }
}

TEST_F(Png, GreyFilesLoadAsGreyOrExpandedToRgb)
{
    PngLayout grey;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    grey.width = 2;
    grey.height = 1;
    grey.rows = {10, 200};
    writePng(path("grey.png"), grey);
    EXPECT_EQ(load(path("grey.png"))->getColorType(), ColorType::L_1x8bit);
    Pointer<FilePngImage> rgb = load(path("grey.png"), true);
    EXPECT_EQ(rgb->getColorType(), ColorType::rgb_3x8bit);
    EXPECT_EQ(pixelBytes(*rgb), (std::vector<uint8_t>{10, 10, 10, 200, 200, 200}));

    PngLayout greyAlpha = grey;
    greyAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    greyAlpha.rows = {10, 99, 200, 255};
    writePng(path("ga.png"), greyAlpha);
    Pointer<FilePngImage> ll = load(path("ga.png"));
    EXPECT_EQ(ll->getColorType(), ColorType::LL_2x8bit);
    EXPECT_EQ(pixelBytes(*ll), (std::vector<uint8_t>{10, 99, 200, 255}));
    Pointer<FilePngImage> rgba = load(path("ga.png"), true);
    EXPECT_EQ(rgba->getColorType(), ColorType::rgba_4x8bit);
    EXPECT_EQ(pixelBytes(*rgba), (std::vector<uint8_t>{10, 10, 10, 99, 200, 200, 200, 255}));

    PngLayout bits = grey;
    bits.bitDepth = 1;
    bits.width = 8;
    bits.rows = {0b10110000};
    writePng(path("bits.png"), bits);
    EXPECT_EQ(pixelBytes(*load(path("bits.png"))), (std::vector<uint8_t>{255, 0, 255, 255, 0, 0, 0, 0}));
}

TEST_F(Png, PaletteFilesExpandWithAndWithoutTransparency)
{
    PngLayout layout;
    layout.colorType = PNG_COLOR_TYPE_PALETTE;
    layout.bitDepth = 2;
    layout.width = 3;
    layout.height = 1;
    layout.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    layout.rows = {0b10'01'00'00}; // entries 2, 1, 0
    writePng(path("palette.png"), layout);
    Pointer<FilePngImage> rgb = load(path("palette.png"));
    EXPECT_EQ(rgb->getColorType(), ColorType::rgb_3x8bit);
    EXPECT_EQ(pixelBytes(*rgb), (std::vector<uint8_t>{0, 0, 255, 0, 255, 0, 255, 0, 0}));

    layout.transparency = {128, 255, 0};
    writePng(path("palette_trns.png"), layout);
    Pointer<FilePngImage> rgba = load(path("palette_trns.png"));
    EXPECT_EQ(rgba->getColorType(), ColorType::rgba_4x8bit);
    EXPECT_EQ(pixelBytes(*rgba), (std::vector<uint8_t>{0, 0, 255, 0, 0, 255, 0, 255, 255, 0, 0, 128}));

    // Saved back they keep their colours (as RGB and RGBA files).
    ASSERT_TRUE(FilePngImage::save(path("back.png").c_str(), rgba.get(), false));
    EXPECT_EQ(pixelBytes(*load(path("back.png"))), pixelBytes(*rgba));
}

TEST_F(Png, SixteenBitFilesKeepEverySample)
{
    struct Case {
        int pngType;
        int channels;
        int32_t engineType;
    };
    for (const Case& c : {Case{PNG_COLOR_TYPE_GRAY, 1, ColorType::L_1x32bit}, Case{PNG_COLOR_TYPE_GRAY_ALPHA, 2, ColorType::LL_2x32bit},
                          Case{PNG_COLOR_TYPE_RGB, 3, ColorType::rgb_3x32bit}, Case{PNG_COLOR_TYPE_RGB_ALPHA, 4, ColorType::rgba_4x32bit}}) {
        PngLayout layout;
        layout.colorType = c.pngType;
        layout.bitDepth = 16;
        layout.width = 3;
        layout.height = 2;
        std::vector<uint16_t> words;
        for (uint32_t i = 0; i < layout.width * layout.height * c.channels; ++i) {
            const auto w = static_cast<uint16_t>(i * 4099 + 1); // low bytes matter
            words.push_back(w);
            layout.rows.push_back(static_cast<uint8_t>(w >> 8));
            layout.rows.push_back(static_cast<uint8_t>(w & 0xFF));
        }
        writePng(path("deep.png"), layout);
        Pointer<FilePngImage> image = load(path("deep.png"));
        ASSERT_EQ(image->getColorType(), c.engineType);
        const std::vector<float> values = pixelFloats(*image);
        // Bottom row first: file row 1 is memory row 0.
        const size_t rowSamples = layout.width * c.channels;
        for (size_t i = 0; i < rowSamples; ++i) {
            EXPECT_EQ(values[i], words[rowSamples + i] / 65535.0f);
            EXPECT_EQ(values[rowSamples + i], words[i] / 65535.0f);
        }
    }
}

// Only 8-bit grey, grey-alpha, RGB and RGBA images are written: half and
// float images (those read from 16-bit files too) are refused.
TEST_F(Png, HalfAndFloatImagesAreNotSaved)
{
    ::testing::internal::CaptureStderr();
    for (int32_t type = ColorType::L_1x16bit; type <= ColorType::rgba_4x32bit; ++type) {
        Pointer<VexaImage> image = new VexaImage(type, Vec2i(1, 1));
        image->setColor(Color4f(0.5f, 0.25f, 1.0f, 1.0f), 0, 0);
        EXPECT_FALSE(FilePngImage::save(path("deep.png").c_str(), image.get(), false)) << type;
    }
    std::string expected;
    for (int32_t type = ColorType::L_1x16bit; type <= ColorType::rgba_4x32bit; ++type)
        expected += "FilePngImage::save : unsupported color type\n";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), expected);
    EXPECT_FALSE(std::filesystem::exists(folder / "deep.png"));
}

TEST_F(Png, InterlacedFilesAndFileGamma)
{
    PngLayout layout;
    layout.width = 9;
    layout.height = 9;
    for (int i = 0; i < 9 * 9 * 3; ++i)
        layout.rows.push_back(static_cast<uint8_t>(i));
    writePng(path("plain.png"), layout);
    layout.interlaced = true;
    writePng(path("adam7.png"), layout);
    EXPECT_EQ(pixelBytes(*load(path("adam7.png"))), pixelBytes(*load(path("plain.png"))));

    // A linear file is corrected to the display gamma of 2.2.
    PngLayout linear;
    linear.colorType = PNG_COLOR_TYPE_GRAY;
    linear.width = linear.height = 1;
    linear.rows = {128};
    linear.gamma = 1.0;
    writePng(path("linear.png"), linear);
    const uint8_t corrected = load(path("linear.png"))->getData()[0];
    EXPECT_NEAR(corrected, 255.0 * std::pow(128 / 255.0, 1 / 2.2), 1.0);
}

TEST_F(Png, DamagedFilesGiveAnImageWithoutPixelsAndNeverAbort)
{
    Pointer<VexaImage> good = new VexaImage(ColorType::rgba_4x8bit, Vec2i(40, 30));
    for (int64_t i = 0; i < good->getByteSize(); ++i)
        good->getData()[i] = static_cast<uint8_t>(i * 13);
    ASSERT_TRUE(FilePngImage::save(path("good.png").c_str(), good.get(), false));
    const std::vector<uint8_t> bytes = readBytes(path("good.png"));
    auto find = [&](const char* tag) {
        return static_cast<size_t>(std::search(bytes.begin(), bytes.end(), tag, tag + 4) - bytes.begin());
    };
    const size_t ihdr = find("IHDR");
    const size_t idat = find("IDAT");
    auto setWord = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        b[at] = static_cast<uint8_t>(v >> 24);
        b[at + 1] = static_cast<uint8_t>(v >> 16);
        b[at + 2] = static_cast<uint8_t>(v >> 8);
        b[at + 3] = static_cast<uint8_t>(v);
    };
    auto fixHeaderCrc = [&](std::vector<uint8_t>& b) {
        setWord(b, ihdr + 17, static_cast<uint32_t>(crc32(0, b.data() + ihdr, 17)));
    };

    std::vector<std::pair<const char*, std::vector<uint8_t>>> damaged;
    damaged.emplace_back("empty.png", std::vector<uint8_t>{});
    damaged.emplace_back("signature.png", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8));
    damaged.emplace_back("truncated.png", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2));
    auto crc = bytes;
    crc[idat + 10] ^= 0x55;
    damaged.emplace_back("idat_data.png", crc);
    auto headerCrc = bytes;
    headerCrc[ihdr + 17] ^= 0x01;
    damaged.emplace_back("ihdr_crc.png", headerCrc);
    auto zeroWidth = bytes;
    setWord(zeroWidth, ihdr + 4, 0);
    fixHeaderCrc(zeroWidth);
    damaged.emplace_back("zero_width.png", zeroWidth);
    auto huge = bytes; // 900 000 x 900 000 RGBA: within libpng's limits, far beyond memory
    setWord(huge, ihdr + 4, 900000);
    setWord(huge, ihdr + 8, 900000);
    fixHeaderCrc(huge);
    damaged.emplace_back("huge.png", huge);
    auto badDepth = bytes;
    badDepth[ihdr + 12] = 7;
    fixHeaderCrc(badDepth);
    damaged.emplace_back("bad_depth.png", badDepth);

    ::testing::internal::CaptureStderr();
    for (const auto& [name, content] : damaged) {
        writeBytes(folder / name, content);
        Pointer<FilePngImage> image = new FilePngImage(Url(path(name).c_str()), true);
        EXPECT_FALSE(image->load(path(name).c_str(), true)) << name;
        EXPECT_EQ(image->getData(), nullptr) << name;
        EXPECT_EQ(image->getColorType(), ColorType::unknown_colortype) << name;
        EXPECT_EQ(image->getSize(), Vec2i(0, 0)) << name;
        // The loader by extension still hands out the (empty) image.
        Pointer<VexaImage> loaded = VexaImage::load(path(name).c_str(), false);
        ASSERT_NE(loaded.get(), nullptr) << name;
        EXPECT_EQ(loaded->getColorType(), 0) << name;
    }
    Pointer<FilePngImage> missing = load(path("missing.png"));
    EXPECT_EQ(missing->getData(), nullptr);
    // A texture of such an image uploads nothing and draws untextured.
    {
        Pointer<Texture2d> texture = createTexture2d(missing.get(), true, true, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
        EXPECT_FALSE(texture->isLoaded());
        EXPECT_EQ(texture->getId(), 0u);
    }
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("CRC error"), std::string::npos) << messages;
    EXPECT_NE(messages.find("image too large"), std::string::npos) << messages;
    EXPECT_NE(messages.find("[Texture2d::load: unknown colortype]"), std::string::npos) << messages;
}

TEST_F(Png, SaveRefusalsLeaveAnExistingFileAlone)
{
    Pointer<VexaImage> bgra = new VexaImage(ColorType::bgra_4x8bit, Vec2i(2, 2));
    std::memset(bgra->getData(), 9, 16);
    writeBytes(folder / "kept.png", {1, 2, 3});
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(FilePngImage::save(path("kept.png").c_str(), bgra.get(), false));
    EXPECT_FALSE(FilePngImage::save(path("kept.png").c_str(), nullptr, false));
    Pointer<VexaImage> rgb = new VexaImage(ColorType::rgb_3x8bit, Vec2i(2, 2));
    std::memset(rgb->getData(), 9, 12);
    EXPECT_FALSE(FilePngImage::save(path("no/such/folder/x.png").c_str(), rgb.get(), false));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "FilePngImage::save : unsupported color type\nFilePngImage::save : no image!\n"
              "FilePngImage::save : cannot open file!\n");
    EXPECT_EQ(readBytes(folder / "kept.png"), (std::vector<uint8_t>{1, 2, 3}));
    // A successful save replaces it, and leaves no temporary file behind.
    EXPECT_TRUE(FilePngImage::save(path("kept.png").c_str(), rgb.get(), false));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(Png, OpenRecognisesPngByExtensionOrSignature)
{
    Pointer<VexaImage> rgb = new VexaImage(ColorType::rgb_3x8bit, Vec2i(1, 1));
    std::memset(rgb->getData(), 50, 3);
    ASSERT_TRUE(FilePngImage::save(path("upper.PNG").c_str(), rgb.get(), false));
    ASSERT_TRUE(FilePngImage::save(path("noext").c_str(), rgb.get(), false));
    writeBytes(folder / "other.bin", {1, 2, 3, 4, 5});

    Pointer<ImageFileFormat> byExtension = ImageFileFormat::open(Url(path("upper.PNG").c_str()));
    ASSERT_NE(byExtension.get(), nullptr);
    EXPECT_EQ(byExtension->getFileUrl().getFileName(), "upper.PNG");
    EXPECT_EQ(byExtension->getColorType(), ColorType::rgb_3x8bit);
    Pointer<ImageFileFormat> bySignature = ImageFileFormat::open(Url(path("noext").c_str()));
    ASSERT_NE(bySignature.get(), nullptr);
    EXPECT_EQ(bySignature->getData()[0], 50);
    EXPECT_EQ(ImageFileFormat::open(Url(path("other.bin").c_str())), nullptr);
    try {
        ImageFileFormat::open(Url(path("missing.bin").c_str()));
        ADD_FAILURE() << "no exception";
    } catch (FileException* e) {
        delete e;
    }
}
