#include "Image/ColorType.h"
#include "Status/Exception.h"
#include "Texture/TexturePacker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace dadozur;

namespace {

bool throwsInvalid(const std::function<void()>& f, const std::string& start)
{
    try {
        f();
    } catch (InvalidArgumentException* e) {
        const bool ok = std::string(e->getDetails().c_str()).rfind(start, 0) == 0;
        delete e;
        return ok;
    }
    return false;
}

} // namespace

TEST(TexturePacker, GuillotineCutsAndAtlases)
{
    for (int colourType : {0, ColorType::rgb_3x8bit}) {
        SCOPED_TRACE(colourType);
        auto* packer = new TexturePacker(Vec2i(256, 256), colourType);
        packer->addRef();
        EXPECT_EQ(packer->allocate(256, 256, -1), 0);
        EXPECT_EQ(packer->freeRegionCount(), 0u);
        EXPECT_EQ(packer->allocate(100, 50, -1), 1) << "a second atlas, its first region";
        EXPECT_EQ(packer->atlasCount(), 2);
        // dw 156, dh 206: the right piece keeps the request's height.
        const TexturePacker::Region* right = packer->region(2);
        const TexturePacker::Region* bottom = packer->region(3);
        EXPECT_EQ(right, nullptr) << "free pieces are not allocated";
        ASSERT_EQ(packer->freeRegionCount(), 2u);
        const int id = packer->allocate(156, 50, 7);
        const TexturePacker::Region* r = packer->region(id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->x, 100);
        EXPECT_EQ(r->y, 0);
        EXPECT_EQ(r->atlas, 1);
        (void)bottom;
        // One texel narrower than a free rectangle: the column is lost.
        const int narrow = packer->allocate(255, 206, 7);
        EXPECT_EQ(packer->region(narrow)->y, 50);
        EXPECT_EQ(packer->freeRegionCount(), 0u);
        packer->release(7);
        EXPECT_EQ(packer->freeRegionCount(), 2u);
        EXPECT_EQ(packer->allocate(150, 40, -1) >= 0, true);
        EXPECT_EQ(packer->atlasCount(), 2) << "released space is reused";
        EXPECT_TRUE(throwsInvalid([&] { packer->allocate(0, 5, -1); }, "Invalid lightmap size requested: 0, 5"));
        EXPECT_TRUE(throwsInvalid([&] { packer->allocate(257, 5, -1); }, "Invalid lightmap size requested: "));
        packer->release();
    }
}

TEST(TexturePacker, TexelsAndCoordinates)
{
    auto* packer = new TexturePacker(Vec2i(64, 32), ColorType::rgba_4x8bit);
    packer->addRef();
    packer->allocate(10, 4, -1);
    const int id = packer->allocate(8, 6, -1);
    packer->setPixel(id, 1, 2, Color4f(0.0f, 0.5f, 0.0f, 0.0f));
    const Color4f c = packer->getPixel(id, 1, 2);
    EXPECT_NEAR(c.r, 0.0f, 1.0f / 255);
    EXPECT_NEAR(c.g, 0.5f, 1.0f / 255);
    EXPECT_TRUE(throwsInvalid([&] { packer->setPixel(id, 8, 0, Color4f(1, 1, 1, 1)); }, "Invalid position: 8, 0"));
    EXPECT_TRUE(throwsInvalid([&] { packer->getPixel(id, 0, 6); }, "Invalid position: 0, 6"));
    Vec2f lo, hi;
    packer->getTexCoords(id, lo, hi);
    const TexturePacker::Region* r = packer->region(id);
    EXPECT_FLOAT_EQ(lo.x, (r->x + 0.5f) / 64);
    EXPECT_FLOAT_EQ(hi.y, (r->y + 5.5f) / 32);
    EXPECT_NE(packer->getTexture(id), nullptr);
    packer->release();
}
