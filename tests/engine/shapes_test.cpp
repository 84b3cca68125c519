// The world's shapes without OpenGL: quads and their merging, mirrors and
// their plane, overlays, and the parallel projection's scene element. Areas
// are checked against Boost.Geometry, reflections against Imath's matrices.

#include "engine/TestImages.h"
#include "support/TempFile.h"

#include "File/File.h"
#include "Core/CoreCell.h"
#include "Scene/OrthogonalProjection.h"
#include "Scene/Overlay.h"
#include "Scene/PerfectMirrorQuad.h"
#include "Scene/Quad.h"
#include "Scene/SkyBox.h"
#include "Scene/World.h"
#include "Texture/RttmTexture.h"
#include "Texture/Texture2d.h"
#include "Vexa/MessageBox.h"
#include "Vexa/Pointer.h"
#include "Vexa/Runtime.h"
#include "Xml/Storable.h"
#include "support/FileBytes.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace dadozur;

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;

class Shapes : public ::testing::Test {
protected:
    void SetUp() override { ensureRuntime(); }
};

struct Corners {
    Vec3d p[4];
};

const Vec3d kUp[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
const Vec2f kTex[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The triangle (0,0,0)-(1,0,0)-(1,1,0) and its partner (0,0,0)-(1,1,0)-(0,1,0),
// each handed in as a quad with a repeated last corner.
Pointer<Quad> lowerTriangle(CoreTexture* texture = nullptr)
{
    const Vec3d p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}};
    const Vec2f t[4] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}};
    return new Quad(7, p, kUp, t, Color4f(1, 0.5f, 0.25f, 1), texture ? texture : getNoTexture(), CullingMode(33));
}

Pointer<Quad> upperTriangle(CoreTexture* texture = nullptr)
{
    const Vec3d p[4] = {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    const Vec2f t[4] = {{0, 0}, {1, 1}, {0, 1}, {0, 1}};
    return new Quad(7, p, kUp, t, Color4f(1, 0.5f, 0.25f, 1), texture ? texture : getNoTexture(), CullingMode(33));
}

std::vector<std::string> g_boxes;
void recordBox(const char* text, const char* title)
{
    g_boxes.push_back(std::string(title) + "|" + text);
}

} // namespace

TEST_F(Shapes, QuadAreaIsThePolygonAreaAndTheNormalIsTheFirstCornersCross)
{
    const Corners cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},     // unit square
        {{{0, 0, 0}, {4, 0, 0}, {3, 2, 0}, {1, 2, 0}}},     // trapezoid
        {{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 1, 0}}},     // triangle handed in as a quad
        {{{1, 1, 0}, {5, 2, 0}, {4, 6, 0}, {0, 3, 0}}},     // skewed quad
    };
    for (const Corners& c : cases) {
        BgPolygon polygon;
        for (int i = 0; i < 4; ++i)
            bg::append(polygon.outer(), BgPoint(c.p[i].x, c.p[i].y));
        bg::correct(polygon);
        const Quad quad(3, c.p);
        EXPECT_NEAR(quad.area, bg::area(polygon), 1e-12) << c.p[1];
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(quad.n[i], Vec3d(0, 0, 1)) << i;
        EXPECT_EQ(quad.color, Color4f(1, 1, 1, 0));
        EXPECT_EQ(quad.texture.get(), getNoTexture());
        EXPECT_EQ(quad.cullingMode.getCM(), 33);
    }
    // A degenerate quad keeps its zero normal rather than dividing by zero.
    const Vec3d point[4] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    EXPECT_EQ(Quad(1, point).n[0], Vec3d(0, 0, 0));

    const Quad empty;
    EXPECT_EQ(empty.getObjectId(), 0);
    EXPECT_EQ(empty.texture.get(), nullptr);
    EXPECT_STREQ(empty.getClassName(), "Quad");
}

TEST_F(Shapes, TwoTrianglesSharingAnEdgeMergeIntoTheUnitSquare)
{
    Pointer<Quad> first = lowerTriangle();
    Pointer<Quad> second = upperTriangle();
    ASSERT_TRUE(first->isTriangle());
    ASSERT_TRUE(first->canMergeWith(second.get()));
    first->mergeTriangle(*second);
    EXPECT_FALSE(first->isTriangle());
    EXPECT_EQ(first->p[3], Vec3d(0, 1, 0));
    EXPECT_EQ(first->t[3], Vec2f(0, 1));
    EXPECT_DOUBLE_EQ(first->area, 1.0);
    EXPECT_DOUBLE_EQ(first->area, Quad::areaOf(first->p));
    // A whole quad merges no further.
    EXPECT_FALSE(first->canMergeWith(upperTriangle().get()));
}

TEST_F(Shapes, AnyDifferenceOnTheSharedEdgeOrInTheLookKeepsTrianglesApart)
{
    Pointer<VexaImage> image = vexatest::solidImage(ColorType::rgb_3x8bit, 2, 2, Color4f(1, 0, 0, 1));
    Pointer<Texture2d> picture = createTexture2d(image.get(), true, true, GL_LINEAR, GL_LINEAR, 1, 1, 1, 1, 0);
    const std::pair<const char*, std::function<void(Quad&)>> changes[] = {
        {"object id", [](Quad& q) { q.objectId = 8; }},
        {"opacity", [](Quad& q) { q.color.a = 0.5f; }},
        {"texture", [&](Quad& q) { q.texture = picture.get(); }},
        {"culling", [](Quad& q) { q.cullingMode = CullingMode(0x22); }},
        {"shared corner", [](Quad& q) { q.p[1] = Vec3d(1, 1, 1e-9); q.p[2] = q.p[3] = Vec3d(0, 1, 0); }},
        {"normal on the edge", [](Quad& q) { q.n[1] = Vec3d(0, 1, 0); }},
        {"no triangle", [](Quad& q) { q.p[3] = Vec3d(-1, 1, 0); }},
    };
    for (const auto& [what, change] : changes) {
        Pointer<Quad> first = lowerTriangle();
        Pointer<Quad> second = upperTriangle();
        change(*second);
        EXPECT_FALSE(first->canMergeWith(second.get())) << what;
    }
    EXPECT_FALSE(lowerTriangle()->canMergeWith(nullptr));

    // Texture coordinates count only where the texture uses them.
    Pointer<Quad> plain = lowerTriangle();
    Pointer<Quad> plainOther = upperTriangle();
    plainOther->t[1] = Vec2f(5, 5);
    EXPECT_TRUE(plain->canMergeWith(plainOther.get()));
    Pointer<Quad> textured = lowerTriangle(picture.get());
    Pointer<Quad> texturedOther = upperTriangle(picture.get());
    EXPECT_TRUE(textured->canMergeWith(texturedOther.get()));
    texturedOther->t[1] = Vec2f(5, 5);
    EXPECT_FALSE(textured->canMergeWith(texturedOther.get()));
}

TEST_F(Shapes, UpdatesChangeOnlyTheShapeWithThatId)
{
    Pointer<Quad> quad = lowerTriangle();
    const Color4f colour = quad->color;
    const CullingMode culling = quad->cullingMode;
    quad->updateDiffuse(8, Color4f(0, 0, 0, 0));
    quad->updateTransparency(8, 0.75);
    quad->updateCullingMode(8, CullingMode(0x23));
    quad->updateTexture(8, nullptr);
    EXPECT_EQ(quad->color, colour);
    EXPECT_EQ(quad->cullingMode, culling);
    EXPECT_EQ(quad->texture.get(), getNoTexture());

    quad->updateDiffuse(7, Color4f(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(quad->color, Color4f(0.1f, 0.2f, 0.3f, 0.4f));
    quad->updateTransparency(7, 0.75);
    EXPECT_FLOAT_EQ(quad->color.a, 0.25f);
    quad->updateCullingMode(7, CullingMode(0x23));
    EXPECT_EQ(quad->cullingMode.getRenderCM(), 3);

    EXPECT_DOUBLE_EQ(quad->distance(Vec3d(3, 4, 0)), 5.0);
    EXPECT_DOUBLE_EQ(quad->squaredDistance(Vec3d(3, 4, 0)), 25.0);
}

TEST_F(Shapes, OverlaysHaveNoDistanceAndIgnoreUpdates)
{
    Pointer<BoxOverlay> overlay = new BoxOverlay(4, 0, 0, 1, 1, 0.5f, 0.5f, 0.5f, 1, nullptr, -1000.0);
    EXPECT_EQ(overlay->texture.get(), getNoTexture());
    EXPECT_DOUBLE_EQ(overlay->distance(Vec3d(1, 2, 3)), -1.0);
    EXPECT_DOUBLE_EQ(overlay->squaredDistance(Vec3d(1, 2, 3)), -1.0);
    overlay->updateDiffuse(4, Color4f(1, 0, 0, 0));
    overlay->updateTransparency(4, 1.0);
    EXPECT_FLOAT_EQ(overlay->color[0], 0.5f);
    EXPECT_FLOAT_EQ(overlay->color[3], 1.0f);
    EXPECT_DOUBLE_EQ(overlay->getDepth(), -1000.0);
    EXPECT_STREQ(overlay->getClassName(), "BoxOverlay");

    Pointer<SkyBox> sky = new SkyBox(0, Vec3f(1, 1, 1), Vec3f(2, 2, 2), false);
    EXPECT_DOUBLE_EQ(static_cast<ShapeInterface*>(sky.get())->distance(Vec3d(1, 1, 4)), 3.0);
}

TEST_F(Shapes, AMirrorHasThePlaneOfItsFirstThreeCornersAndMergesOnlyWithItsTwin)
{
    const Vec3d lower[4] = {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {1, 1, 2}};
    const Vec3d upper[4] = {{0, 0, 2}, {1, 1, 2}, {0, 1, 2}, {0, 1, 2}};
    auto mirror = [&](const Vec3d* p, float reflectivity, float transparency) {
        return Pointer<PerfectMirrorQuad>(new PerfectMirrorQuad(5, p, kUp, kTex, Color3f(1, 1, 1), getNoTexture(),
                                                                reflectivity, transparency, CullingMode(33)));
    };
    Pointer<PerfectMirrorQuad> a = mirror(lower, 0.6f, 0.3f);
    EXPECT_EQ(a->plane.normal(), Vec3f(0, 0, 1));
    EXPECT_EQ(a->plane.offset(), -2.0);
    EXPECT_FLOAT_EQ(a->color.a, 0.7f);
    EXPECT_FALSE(a->isNotReflective());
    EXPECT_TRUE(mirror(lower, 0.2f, 0.5f)->isNotReflective()); // below its transparency
    EXPECT_TRUE(mirror(lower, 0.0f, 0.0f)->isNotReflective());
    EXPECT_TRUE(a->enabled && a->clipPlaneEnabled && a->drawSurface);
    EXPECT_EQ(a->setReflectivity(6, 0.9f), 5);
    EXPECT_FLOAT_EQ(a->reflectivity, 0.6f);

    EXPECT_TRUE(a->canMergeWith(mirror(upper, 0.6f, 0.3f).get()));
    EXPECT_FALSE(a->canMergeWith(mirror(upper, 0.5f, 0.3f).get()));
    Pointer<PerfectMirrorQuad> off = mirror(upper, 0.6f, 0.3f);
    off->setEnabled(false);
    EXPECT_FALSE(a->canMergeWith(off.get()));
    // The same edge in another plane (the partner tilted about it).
    const Vec3d tilted[4] = {{0, 0, 2}, {1, 1, 2}, {0, 1, 3}, {0, 1, 3}};
    EXPECT_FALSE(a->canMergeWith(mirror(tilted, 0.6f, 0.3f).get()));
    // A plain quad is no mirror's twin, even with every quad field equal.
    const Quad plainTwin(5, upper, kUp, kTex, a->color, getNoTexture(), CullingMode(33));
    EXPECT_FALSE(a->canMergeWith(&plainTwin));

    a->mergeTriangle(*mirror(upper, 0.6f, 0.3f));
    EXPECT_DOUBLE_EQ(a->area, 1.0);
    EXPECT_STREQ(a->getClassName(), "PerfectMirrorQuad");
}

// A light-mapped copy of a mirror switches the plain one off; pairs that do
// not lie on each other, or of which both or neither are light-mapped, stay.
TEST_F(Shapes, OfTwoMirrorsOnEachOtherOnlyTheLightMappedOneIsDrawn)
{
    Pointer<RttmTexture> lightMapped = new RttmTexture(nullptr, nullptr, 1.0f, nullptr, 0.0f, nullptr, 0.0f, 1.0f);
    auto mirror = [&](double x, double z, CoreTexture* texture) {
        const Vec3d p[4] = {{x, 0, z}, {x + 1, 0, z}, {x + 1, 1, z}, {x, 1, z}};
        return Pointer<PerfectMirrorQuad>(new PerfectMirrorQuad(5, p, kUp, kTex, Color3f(1, 1, 1), texture, 0.6f,
                                                                0.0f, CullingMode(33)));
    };
    Pointer<World> world = new World();
    const Pointer<PerfectMirrorQuad> mirrors[] = {
        mirror(0, 0, getNoTexture()),       mirror(0.0005, 0, lightMapped.get()), // twins: the first goes
        mirror(5, 0, lightMapped.get()),    mirror(5, 0.002, getNoTexture()),     // 0.002 apart: no twins
        mirror(9, 0, getNoTexture()),       mirror(9, 0, getNoTexture()),         // neither light-mapped
        mirror(-3, 0, lightMapped.get()),   mirror(-3, 0, lightMapped.get()),     // both light-mapped
    };
    for (const auto& m : mirrors)
        world->insert(m.get());
    world->resolveMirrorTwins();
    const bool enabled[] = {false, true, true, true, true, true, true, true};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(mirrors[i]->enabled, enabled[i]) << i;
    world->clear();
}

// Another cell's geometry joins a world in which object 2 is hidden: one by
// one each primitive goes by its own id, as whole sets by the set's first one.
TEST_F(Shapes, AnotherCellJoinsTheWorldByObjectOrBySet)
{
    auto tri = [](int32_t id, float x, float alpha) {
        return CoreTriangleF(id, Vec3f(x, 0, 0), Vec3f(x + 1, 0, 0), Vec3f(x, 1, 0), Color4f(1, 1, 1, alpha));
    };
    Pointer<CoreCell> other = new CoreCell(nullptr);
    other->addTriangle(CoreTriangleClusterProperties(), tri(1, 0, 1.0f));
    other->addTriangle(CoreTriangleClusterProperties(), tri(2, 2, 1.0f));
    other->addTriangle(CoreTriangleClusterProperties(), tri(2, 4, 0.25f));
    const Vec3d p[4] = {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}};
    other->addShape(Pointer<PerfectMirrorQuad>(new PerfectMirrorQuad(2, p, kUp, kTex, Color3f(1, 1, 1),
                                                                     getNoTexture(), 0.6f, 0.0f, CullingMode(33)))
                        .get());
    struct Case {
        bool wholeSets;
        int32_t visibleTriangles, hiddenTriangles;
    };
    for (const Case c : {Case{false, 1, 2}, Case{true, 3, 0}}) {
        Pointer<World> world = new World();
        world->hideObject(2);
        world->insertCell(*other, c.wholeSets);
        GeometryStatistics visible, hidden, left;
        world->getCell()->addStatistics(visible);
        world->getHiddenCell()->addStatistics(hidden);
        other->addStatistics(left);
        EXPECT_EQ(visible.triangleCount + visible.transparentTriangleCount, c.visibleTriangles) << c.wholeSets;
        EXPECT_EQ(hidden.triangleCount + hidden.transparentTriangleCount, c.hiddenTriangles) << c.wholeSets;
        EXPECT_EQ(visible.shapeCount, 0) << c.wholeSets;
        EXPECT_EQ(hidden.shapeCount, 1) << c.wholeSets; // the mirror's own id is hidden
        EXPECT_EQ(left.total(), 4) << c.wholeSets;
        world->clear();
    }
}

TEST_F(Shapes, TheParallelProjectionWritesOneLineAndIsNotReadBack)
{
    const TempFile out("projection", ".xml");
    {
        File file(out.Name().c_str(), File::kWrite);
        SaveContext context;
        context.file = &file;
        OrthogonalProjection().save(context);
        context.cancelled = true;
        OrthogonalProjection(1, 2, 3, 4, 5, 6).save(context);
        file.close();
    }
    EXPECT_EQ(FileBytes(out.Name()), "<orthogonalProjection left=\"-0.500000\" right=\"0.500000\" bottom=\"-0.500000\" "
                                   "top=\"0.500000\" near=\"-0.500000\" far=\"0.500000\" />\n");

    g_boxes.clear();
    const MessageBoxHandler previous = setMessageBoxHandler(recordBox);
    OrthogonalProjection projection(1, 2, 3, 4, 5, 6);
    SaveContext reading;
    projection.initFromXml(reading);
    setMessageBoxHandler(previous);
    EXPECT_EQ(g_boxes, std::vector<std::string>{"|OrthogonalProjection::initFromXml() not implemented"});
    EXPECT_FLOAT_EQ(projection.left, 1.0f);
    EXPECT_FLOAT_EQ(projection.farPlane, 6.0f);
}
