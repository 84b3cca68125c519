#include "Image/Resample.h"
#include "Image/VexaImage.h"
#include "Vexa/Pointer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace dadozur;

namespace {

// A grey image whose pixel (x, y) holds 10 * y + x.
Pointer<VexaImage> numbered(int32_t w, int32_t h)
{
    Pointer<VexaImage> image = new VexaImage(ColorType::L_1x8bit, Vec2i(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            *image->getPixel(x, y) = static_cast<uint8_t>(10 * y + x);
    return image;
}

Pointer<VexaImage> plain(int32_t type, int32_t w, int32_t h, const Color4f& c)
{
    Pointer<VexaImage> image = new VexaImage(type, Vec2i(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image->setColor(c, x, y);
    return image;
}

} // namespace

TEST(Resample, NearestNeighbourPicksTheSourcePixelUnderEachCentre)
{
    Pointer<VexaImage> source = numbered(4, 4);
    Pointer<VexaImage> small = resampleImage(1, 2, 2, source.get());
    ASSERT_NE(small.get(), nullptr);
    EXPECT_EQ(*small->getPixel(0, 0), 11);
    EXPECT_EQ(*small->getPixel(1, 0), 13);
    EXPECT_EQ(*small->getPixel(0, 1), 31);
    EXPECT_EQ(*small->getPixel(1, 1), 33);

    Pointer<VexaImage> big = resampleImage(1, 4, 4, numbered(2, 2).get());
    const std::vector<uint8_t> expected = {0, 0, 1, 1, 0, 0, 1, 1, 10, 10, 11, 11, 10, 10, 11, 11};
    EXPECT_EQ(std::vector<uint8_t>(big->getData(), big->getData() + 16), expected);
}

TEST(Resample, EveryFilterKeepsASingleColourImageThatColour)
{
    const Color4f colour(0.2f, 0.6f, 1.0f, 0.4f);
    for (int32_t type : {ColorType::rgba_4x8bit, ColorType::rgba_4x16bit, ColorType::rgba_4x32bit}) {
        Pointer<VexaImage> source = plain(type, 7, 5, colour);
        for (int32_t kind = 1; kind <= 4; ++kind) {
            for (const Vec2i& size : {Vec2i(3, 2), Vec2i(16, 11)}) {
                Pointer<VexaImage> result = resampleImage(kind, size.x, size.y, source.get());
                ASSERT_NE(result.get(), nullptr);
                EXPECT_EQ(result->getColorType(), type);
                EXPECT_EQ(result->getSize(), size);
                for (int32_t y = 0; y < size.y; ++y)
                    for (int32_t x = 0; x < size.x; ++x) {
                        Color4f c;
                        result->getColor(c, x, y);
                        const float tolerance = type == ColorType::rgba_4x8bit ? 1.0f / 255 : 1e-3f;
                        ASSERT_NEAR(c.r, colour.r, tolerance) << "kind " << kind << " type " << type;
                        ASSERT_NEAR(c.g, colour.g, tolerance);
                        ASSERT_NEAR(c.b, colour.b, tolerance);
                        ASSERT_NEAR(c.a, colour.a, tolerance);
                    }
            }
        }
    }
}

TEST(Resample, BilinearBlendsTheTwoNearestColumnsAndRows)
{
    Pointer<VexaImage> source = new VexaImage(ColorType::L_1x32bit, Vec2i(2, 1));
    const float values[2] = {0.0f, 1.0f};
    std::memcpy(source->getData(), values, sizeof values);
    Pointer<VexaImage> wide = resampleImage(2, 4, 1, source.get());
    float out[4];
    std::memcpy(out, wide->getData(), sizeof out);
    // Centres at 0.25, 0.75, 1.25, 1.75 source pixels: edges clamp, the middle blends.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[2], 0.75f);
    EXPECT_FLOAT_EQ(out[3], 1.0f);
    // Resampling to the same size changes nothing.
    Pointer<VexaImage> numbers = numbered(5, 3);
    Pointer<VexaImage> same = resampleImage(2, 5, 3, numbers.get());
    EXPECT_EQ(std::memcmp(same->getData(), numbers->getData(), 15), 0);
}

TEST(Resample, LanczosRegionWithAlignedCornersHitsTheRegionEdges)
{
    // Values rise by 20 per column: the symmetric filter reproduces a linear
    // ramp wherever it does not reach the clamped edges.
    Pointer<VexaImage> ramp = new VexaImage(ColorType::L_1x8bit, Vec2i(10, 5));
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 10; ++x)
            *ramp->getPixel(x, y) = static_cast<uint8_t>(20 * x);
    Pointer<VexaImage> region = resampleImageRegion(4, 2.0f, 0.0f, 4.0f, 5.0f, 4, 5, false, ramp.get());
    ASSERT_NE(region.get(), nullptr);
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_NEAR(*region->getPixel(x, 2), 40 + 20 * x, 1) << x;

    // Aligned corners: the first and last target pixels land on the region's
    // edges, mirror images of each other; a single pixel lands on its centre.
    // (Float samples: the filter's negative lobes overshoot at the edges.)
    Pointer<VexaImage> floats = ramp->convertTo(ColorType::L_1x32bit);
    auto value = [](const Pointer<VexaImage>& image, int32_t x) {
        float v;
        std::memcpy(&v, image->getPixel(x, 2), 4);
        return v * 255.0f;
    };
    Pointer<VexaImage> aligned = resampleImageRegion(4, 0.0f, 0.0f, 10.0f, 5.0f, 4, 5, true, floats.get());
    EXPECT_LT(value(aligned, 0), 20.0f);
    EXPECT_GT(value(aligned, 3), 160.0f);
    EXPECT_NEAR(value(aligned, 0) + value(aligned, 3), 180.0f, 1e-3);
    EXPECT_NEAR(value(aligned, 1) + value(aligned, 2), 180.0f, 1e-3);
    Pointer<VexaImage> single = resampleImageRegion(4, 0.0f, 0.0f, 10.0f, 5.0f, 1, 1, true, floats.get());
    ASSERT_NE(single.get(), nullptr);
    EXPECT_NEAR(value(single, 0), 90.0f, 1e-3);
}

TEST(Resample, UnknownKindsAndMissingRegionOperations)
{
    Pointer<VexaImage> source = numbered(4, 4);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(resampleImage(5, 2, 2, source.get()), nullptr);
    EXPECT_EQ(resampleImage(0, 2, 2, source.get()), nullptr);
    for (int32_t kind = 1; kind <= 3; ++kind)
        EXPECT_EQ(resampleImageRegion(kind, 0, 0, 2, 2, 2, 2, false, source.get()), nullptr);
    EXPECT_EQ(source->resizeTo(3, 3, 9), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "ImageResampler: unknown resampler: 5\nImageResampler: unknown resampler: 0\n"
              "not implemented\nnot implemented\nnot implemented\nImageResampler: unknown resampler: 9\n");
}

TEST(Resample, SizeOperations)
{
    Pointer<VexaImage> image = numbered(10, 7);
    image->setSourceSize(40, 28);
    EXPECT_EQ(image->resizeTo(10, 7, 1), image.get());
    Pointer<VexaImage> half = image->scaleDown(2, 2);
    EXPECT_EQ(half->getSize(), Vec2i(5, 3));
    EXPECT_EQ(half->getSourceSize(), Vec2i(40, 28));
    EXPECT_EQ(image->scaleDown(0, 1), nullptr);

    EXPECT_EQ(Pointer<VexaImage>(numbered(400, 100)->fitInto(200, 1))->getSize(), Vec2i(200, 50));
    EXPECT_EQ(Pointer<VexaImage>(numbered(100, 400)->fitInto(200, 1))->getSize(), Vec2i(50, 200));

    struct Side {
        int32_t in, out;
    };
    for (const Side& s : {Side{3, 2}, Side{5, 4}, Side{6, 4}, Side{7, 8}, Side{12, 8}, Side{13, 16}, Side{5000, 4096},
                          Side{7000, 4096}, Side{1, 1}}) {
        Pointer<VexaImage> source = new VexaImage(ColorType::L_1x8bit, Vec2i(s.in, 1));
        Pointer<VexaImage> result = source->resizeToPowerOfTwo(1);
        EXPECT_EQ(result->getSize().x, s.out) << s.in;
    }
    Pointer<VexaImage> empty = new VexaImage(ColorType::L_1x8bit, Vec2i(0, 5));
    EXPECT_EQ(empty->resizeToPowerOfTwo(1), empty.get());
}
