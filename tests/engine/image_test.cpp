#include "File/File.h"
#include "Image/ColorType.h"
#include "Image/ImageFileFormat.h"
#include "Image/VexaImage.h"
#include "Status/Exception.h"
#include "Vexa/MessageBox.h"
#include "Vexa/Pointer.h"
#include "support/TempFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

using namespace dadozur;

namespace {

std::vector<std::string> g_boxes;

void recordBox(const char* text, const char* title)
{
    g_boxes.push_back(std::string(title) + "|" + text);
}

struct BoxRecorder {
    BoxRecorder()
    {
        g_boxes.clear();
        previous = setMessageBoxHandler(&recordBox);
    }
    ~BoxRecorder() { setMessageBoxHandler(previous); }
    MessageBoxHandler previous;
};

template <class E, class Body> std::unique_ptr<E> raised(Body body)
{
    try {
        body();
    } catch (Exception* e) {
        std::unique_ptr<Exception> caught(e);
        if constexpr (std::is_same_v<E, Exception>) {
            return caught;
        } else {
            if (dynamic_cast<E*>(e))
                return std::unique_ptr<E>(static_cast<E*>(caught.release()));
            ADD_FAILURE() << "other exception: " << caught->describe();
        }
    }
    return nullptr;
}

std::vector<uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

TEST(ColorTypes, SizesNamesAndChannels)
{
    BoxRecorder boxes;
    EXPECT_EQ(sizeOfColorType(ColorType::bgra_4x8bit), 4);
    EXPECT_EQ(sizeOfColorType(ColorType::rgb_3x16bit), 6);
    EXPECT_EQ(sizeOfColorType(ColorType::rgba_4x32bit), 16);
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(sizeOfColorType(14), 0);
    EXPECT_EQ(colorTypeName(-1), nullptr);
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0], "sizeOfColorType(...)|Unknown color type 14");

    EXPECT_EQ(colorTypeFromName(".rgba_4x16bit"), 9);
    EXPECT_EQ(colorTypeFromName("bgra"), 5);
    EXPECT_EQ(colorTypeFromName("RGB_3X8BIT"), 0);
    EXPECT_EQ(colorTypeFromName("rgb_3x8bi"), 0);
    EXPECT_EQ(colorTypeFromName(nullptr), 0);
    for (int32_t t = 1; t <= 13; ++t)
        EXPECT_EQ(colorTypeFromName(colorTypeName(t)), t);
    EXPECT_EQ(channelCountOfColorType(10), 1);
    EXPECT_EQ(channelCountOfColorType(7), 2);
    EXPECT_EQ(channelCountOfColorType(5), 4);
    EXPECT_EQ(channelCountOfColorType(14), 0);
    EXPECT_TRUE(isHalfColorType(9) && !isHalfColorType(10));
    EXPECT_TRUE(isFloatingPointColorType(6) && !isFloatingPointColorType(5));
}

TEST(ColorTypes, ByteConversions)
{
    EXPECT_EQ(floatToByte(1.0f), 255);
    EXPECT_EQ(floatToByte(0.5f), 128);
    EXPECT_EQ(floatToByte(1.5f), 255);
    EXPECT_EQ(floatToByte(-0.2f), 0);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(floatToByte(byteToFloat(static_cast<uint8_t>(b))), b);
}

TEST(VexaImage, ReadsChannelsAsColours)
{
    Pointer<VexaImage> grey = new VexaImage(ColorType::L_1x8bit, Vec2i(1, 1));
    grey->getData()[0] = 255;
    Color4f c;
    grey->getColor(c, 0, 0);
    EXPECT_EQ(c, Color4f(1, 0, 0, 1)); // one channel reads as red, not grey

    Pointer<VexaImage> bgra = new VexaImage(ColorType::bgra_4x8bit, Vec2i(1, 1));
    const uint8_t bytes[4] = {0, 128, 255, 51};
    std::memcpy(bgra->getData(), bytes, 4);
    bgra->getColor(c, 0, 0);
    EXPECT_NEAR(c.r, 1.0f, 1e-6);
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(c.b, 0.0f, 1e-6);
    EXPECT_NEAR(c.a, 0.2f, 1e-6);
}

TEST(VexaImage, WritesColoursIntoEveryLayout)
{
    struct Case {
        int32_t type;
        std::vector<uint8_t> expected;
    };
    const Color3f colour(1.0f, 0.5f, 0.0f);
    const Case cases[] = {
        {ColorType::rgba_4x8bit, {255, 128, 0, 255}},
        {ColorType::bgra_4x8bit, {0, 128, 255, 255}},
        {ColorType::rgb_3x8bit, {255, 128, 0}},
        {ColorType::LL_2x8bit, {255, 128}},
    };
    for (const Case& k : cases) {
        Pointer<VexaImage> image = new VexaImage(k.type, Vec2i(2, 1));
        std::memset(image->getData(), 7, image->getByteSize());
        image->setColor(colour, 0, 0);
        const std::vector<uint8_t> pixel(image->getData(), image->getData() + k.expected.size());
        EXPECT_EQ(pixel, k.expected) << colorTypeName(k.type);
        // The neighbour is untouched: a pixel is never written beyond its own bytes.
        EXPECT_EQ(image->getData()[k.expected.size()], 7) << colorTypeName(k.type);
    }

    // Halves round to nearest; floats are stored as they are; alpha full for a Color3f.
    Pointer<VexaImage> half = new VexaImage(ColorType::rgba_4x16bit, Vec2i(1, 1));
    half->setColor(Color3f(0.1f, 0.25f, 2.0f), 0, 0);
    Color4f c;
    half->getColor(c, 0, 0);
    EXPECT_NEAR(c.r, 0.1f, 1e-4);
    EXPECT_EQ(c.g, 0.25f);
    EXPECT_EQ(c.b, 2.0f);
    EXPECT_EQ(c.a, 1.0f);
    Pointer<VexaImage> floats = new VexaImage(ColorType::rgb_3x32bit, Vec2i(1, 1));
    floats->setColor(Color4f(0.3f, -1.0f, 7.5f, 0.5f), 0, 0);
    floats->getColor(c, 0, 0);
    EXPECT_EQ(c, Color4f(0.3f, -1.0f, 7.5f, 1.0f));
}

TEST(VexaImage, LookupsClampToTheEdge)
{
    Pointer<VexaImage> image = new VexaImage(ColorType::L_1x8bit, Vec2i(4, 3));
    for (int i = 0; i < 12; ++i)
        image->getData()[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(*image->getPixel(1.0f, 0.0f), 3);
    EXPECT_EQ(*image->getPixel(-3.0f, 0.0f), 0);
    EXPECT_EQ(*image->getPixel(0.0f, 1.0f), 8);
    EXPECT_EQ(*image->getPixel(0.5f, 0.5f), 6);
    EXPECT_EQ(*image->getPixel(9, 1), 7);
    EXPECT_EQ(*image->getPixel(-1, -1), 0);
    EXPECT_EQ(image->getMaxSide(), 4);
    EXPECT_EQ(image->getStride(), 4);
}

TEST(VexaImage, SizesAreCheckedBeforeAnythingIsAllocated)
{
    EXPECT_EQ(raised<InvalidArgumentException>([] { VexaImage(ColorType::rgb_3x8bit, Vec2i(-1, 2)); })->getDetails(),
              "negative image width");
    EXPECT_EQ(raised<InvalidArgumentException>([] { VexaImage(ColorType::rgb_3x8bit, Vec2i(2, -1)); })->getLine(), 265);
    // Products that overflow 32 bits (or even 64 bits through the stride) are refused.
    for (const Vec2i& size : {Vec2i(65536, 65536), Vec2i(2147483647, 2147483647), Vec2i(200000000, 1)}) {
        auto e = raised<InvalidArgumentException>([&] { VexaImage(ColorType::rgba_4x32bit, size); });
        ASSERT_NE(e, nullptr) << size;
        EXPECT_EQ(e->getSourceFile(), "Image/VexaImage");
    }
    EXPECT_EQ(VexaImage(ColorType::rgb_3x8bit, Vec2i(0, 0)).getData(), nullptr);
    EXPECT_EQ(VexaImage(ColorType::rgb_3x8bit, Vec2i(4, 0)).getData(), nullptr);
}

TEST(VexaImage, ConvertsCopiesChannelsAndCuts)
{
    Pointer<VexaImage> rgb = new VexaImage(ColorType::rgb_3x8bit, Vec2i(2, 2));
    for (int i = 0; i < 12; ++i)
        rgb->getData()[i] = static_cast<uint8_t>(20 * i);
    EXPECT_EQ(rgb->convertTo(ColorType::rgb_3x8bit), rgb.get());
    Pointer<VexaImage> floats = rgb->convertTo(ColorType::rgba_4x32bit);
    Color4f c;
    floats->getColor(c, 1, 1);
    EXPECT_NEAR(c.r, 180 / 255.0f, 1e-6);
    EXPECT_NEAR(c.b, 220 / 255.0f, 1e-6);
    EXPECT_EQ(c.a, 1.0f);

    Pointer<VexaImage> grey = new VexaImage(ColorType::L_1x8bit, Vec2i(2, 2));
    std::memset(grey->getData(), 200, 4);
    Pointer<VexaImage> target = new VexaImage(ColorType::L_1x32bit, Vec2i(2, 2));
    target->copyChannel(*grey, 0, 0);
    float f;
    std::memcpy(&f, target->getPixel(1, 1), 4);
    EXPECT_EQ(f, 200.0f);
    Pointer<VexaImage> bgra = new VexaImage(ColorType::bgra_4x8bit, Vec2i(2, 2));
    std::memset(bgra->getData(), 0, 16);
    bgra->copyChannel(*grey, 0, 2);
    bgra->getColor(c, 0, 0);
    EXPECT_NEAR(c.r, 200 / 255.0f, 1e-6); // channel 2 of BGRA is red
    struct Bad {
        const VexaImage* from;
        int32_t s, t;
        VexaImage* to;
        int32_t line;
    };
    Pointer<VexaImage> small = new VexaImage(ColorType::L_1x8bit, Vec2i(1, 1));
    Pointer<VexaImage> halves = new VexaImage(ColorType::L_1x16bit, Vec2i(2, 2));
    for (const Bad& b : {Bad{small.get(), 0, 0, target.get(), 458}, Bad{grey.get(), -1, 0, target.get(), 461},
                         Bad{grey.get(), 1, 0, target.get(), 464}, Bad{grey.get(), 0, 4, bgra.get(), 467},
                         Bad{halves.get(), 0, 0, grey.get(), 535}, Bad{target.get(), 0, 0, grey.get(), 581}}) {
        auto e = raised<Exception>([&] { b.to->copyChannel(*b.from, b.s, b.t); });
        ASSERT_NE(e, nullptr) << b.line;
        EXPECT_EQ(e->getLine(), b.line);
    }
    EXPECT_EQ(raised<TodoException>([&] { grey->unprovidedOperation(); })->getLine(), 435);

    Pointer<VexaImage> four = new VexaImage(ColorType::L_1x8bit, Vec2i(4, 4));
    for (int i = 0; i < 16; ++i)
        four->getData()[i] = static_cast<uint8_t>(i);
    Pointer<VexaImage> cut = four->cutsize(Vec2i(1, 2), Vec2i(3, 2));
    ASSERT_NE(cut.get(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(cut->getData(), cut->getData() + 6), (std::vector<uint8_t>{9, 10, 11, 13, 14, 15}));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(four->cutsize(Vec2i(2, 2), Vec2i(3, 3)), nullptr);
    EXPECT_EQ(four->cutsize(Vec2i(-1, 0), Vec2i(2, 2)), nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("VexaImage::cutsize() : subimage out of bounds\noriginal image size: 4x4\ncut origin: (2 2)\n"
                       "cut size: (3 3)\n"),
              std::string::npos);
}

TEST(VexaImage, FillsFromAColourFunction)
{
    struct Gradient : Function<Color3f, Vec2f> {
        void evaluate(Color3f& out, const Vec2f& uv) override { out = Color3f(uv.x, uv.y, 0.0f); }
    } gradient;
    Pointer<VexaImage> image = new VexaImage(ColorType::rgb_3x32bit, Vec2i(2, 4));
    image->fill(gradient, Vec2f(0, 0), Vec2f(1, 2));
    Color3f c;
    image->getColor(c, 1, 3);
    EXPECT_FLOAT_EQ(c.x, 0.75f);
    EXPECT_FLOAT_EQ(c.y, 1.75f);
    image->evaluate(c, Vec2f(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(c.x, 0.25f);
}

TEST(RawImageFile, RoundTripsAndRefusesShortOrDamagedFiles)
{
    const TempDir tmp("vexa_image_raw");
    const std::filesystem::path& folder = tmp.Path();
    ASSERT_FALSE(folder.empty());
    Pointer<VexaImage> image = new VexaImage(ColorType::rgb_3x8bit, Vec2i(2, 1));
    const uint8_t pixels[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(image->getData(), pixels, 6);
    const std::string path = (folder / "sub" / "tex.rgb_3x8bit").string();
    ASSERT_TRUE(image->writeRaw(path.c_str()));
    EXPECT_EQ(fileBytes(path), (std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 4, 5, 6}));

    Pointer<VexaImage> back = VexaImage::load(path.c_str(), false);
    ASSERT_NE(back.get(), nullptr);
    EXPECT_EQ(back->getColorType(), ColorType::rgb_3x8bit);
    EXPECT_EQ(back->getSize(), Vec2i(2, 1));
    EXPECT_EQ(std::memcmp(back->getData(), pixels, 6), 0);

    // Every colour type round-trips through its own extension.
    for (int32_t type = 1; type <= 13; ++type) {
        Pointer<VexaImage> original = new VexaImage(type, Vec2i(3, 2));
        for (int64_t i = 0; i < original->getByteSize(); ++i)
            original->getData()[i] = static_cast<uint8_t>(i * 7 + type);
        const std::string p = (folder / (std::string("t.") + colorTypeName(type))).string();
        ASSERT_TRUE(original->writeRaw(p.c_str()));
        Pointer<VexaImage> loaded = VexaImage::load(p.c_str(), false);
        ASSERT_NE(loaded.get(), nullptr) << p;
        EXPECT_EQ(loaded->getColorType(), type);
        EXPECT_EQ(std::memcmp(loaded->getData(), original->getData(), original->getByteSize()), 0) << p;
    }

    struct Damaged {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Damaged damaged[] = {
        {"short.rgb_3x8bit", {2, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 4, 5}},
        {"header.rgb_3x8bit", {2, 0, 0}},
        {"negative.rgb_3x8bit", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}},
        {"overflow.rgba_4x32bit", {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}},
        {"huge.L_1x8bit", {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 1, 2, 3}},
    };
    for (const Damaged& d : damaged) {
        writeBytes(folder / d.name, d.bytes);
        EXPECT_EQ(VexaImage::load((folder / d.name).c_str(), false), nullptr) << d.name;
    }
    EXPECT_EQ(VexaImage::load((folder / "missing.rgb_3x8bit").c_str(), false), nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(VexaImage::load((folder / "picture.PNG").c_str(), false), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "unknown file format: " + (folder / "picture.PNG").string() + "\n");
}

TEST(RawImageFile, BgraReaderGivesAnImageOwningItsMemory)
{
    const TempDir tmp("vexa_image_bgra");
    const std::filesystem::path& folder = tmp.Path();
    ASSERT_FALSE(folder.empty());
    const std::string path = (folder / "host.bgra").string();
    writeBytes(path, {1, 0, 0, 0, 2, 0, 0, 0, 10, 20, 30, 40, 50, 60, 70, 80});
    File file(path.c_str(), File::kRead);
    Pointer<MemoryBgraImage> image = readBgraImage(file);
    ASSERT_NE(image.get(), nullptr);
    EXPECT_STREQ(image->getClassName(), "MemoryBgraImage");
    EXPECT_EQ(image->getColorType(), ColorType::bgra_4x8bit);
    EXPECT_EQ(image->getSize(), Vec2i(1, 2));
    EXPECT_EQ(image->getSourceSize(), Vec2i(0, 0));
    EXPECT_EQ(image->getPixel(0, 1)[3], 80);

    writeBytes(path, {9, 0, 0, 0, 9, 0, 0, 0, 1, 2});
    File shortFile(path.c_str(), File::kRead);
    EXPECT_EQ(readBgraImage(shortFile), nullptr);
}
