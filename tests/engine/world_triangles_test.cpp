// The light mapper's view of the world's triangles: every kind as one
// record, and changes written back into the triangle itself.

#include "Core/CoreCell.h"
#include "PhotonMapping/LightMapper.h"
#include "PhotonMapping/WorldTriangles.h"
#include "Scene/PerfectMirrorQuad.h"
#include "Scene/World.h"
#include "Status/Exception.h"
#include "Vexa/Pointer.h"
#include "Vexa/Runtime.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace dadozur;

namespace {

class WorldView : public testing::Test {
protected:
    void SetUp() override
    {
        ensureRuntime();
        saved = runtimeInstance->currentWorld;
        world = new World();
        runtimeInstance->currentWorld = world.get();
    }
    void TearDown() override { runtimeInstance->currentWorld = saved; }
    World* saved = nullptr;
    Pointer<World> world;
};

template <typename E>
bool raises(auto&& call, int32_t line)
{
    try {
        call();
    } catch (E* e) {
        const bool right = e->getLine() == line;
        delete e;
        return right;
    }
    return false;
}

} // namespace

TEST_F(WorldView, AnEmptyWorldHasNoTriangle)
{
    WorldTriangles view;
    EXPECT_EQ(view.count(), 0);
    EXPECT_FALSE(view.next());
    EXPECT_TRUE(raises<NullPointerException>([&] { view.current(); }, 42));
}

TEST_F(WorldView, ClusterAndMirrorTrianglesComeAsOneKindOfRecordAndTakeChanges)
{
    CoreCell& cell = *world->getCell();
    const CoreTriangleClusterProperties props;
    cell.addTriangle(props, CoreTriangleF(1, Vec3f(0, 0, 0), Vec3f(1, 0, 0), Vec3f(0, 1, 0), Color4f(1, 1, 1, 1)));
    cell.addTriangle(props, CoreTriangleF(1, Vec3f(1, 0, 0), Vec3f(1, 1, 0), Vec3f(0, 1, 0), Color4f(1, 1, 1, 1)));
    auto* quad = new PerfectMirrorQuad();
    quad->objectId = 7;
    quad->p[0] = Vec3d(0, 0, 5);
    quad->p[1] = Vec3d(1, 0, 5);
    quad->p[2] = Vec3d(1, 1, 5);
    quad->p[3] = Vec3d(0, 1, 5);
    cell.addShape(quad);

    WorldTriangles view;
    EXPECT_EQ(view.count(), 4);
    std::vector<int32_t> kinds;
    while (view.next()) {
        ITriangle& t = view.current();
        const void* address;
        int32_t kind;
        t.getReference(address, kind);
        kinds.push_back(kind);
        if (kind == 0) {
            EXPECT_TRUE(raises<InvalidOperationException>([&] { t.setTexture(nullptr); }, 194));
            EXPECT_TRUE(raises<InvalidOperationException>([&] { t.setCulling(defaultCullingMode); }, 233));
            EXPECT_TRUE(raises<IndexOutOfRangeException>([&] { t.getTexCoord(0, 2); }, 64));
            t.setTexCoord(0, 1, Vec2f(0.25f, 0.75f));
            t.setTexCoord(0, 5, Vec2f(9, 9)); // ignored
            t.setColor(1, Color3f(0.5f, 0.25f, 0.125f));
        } else {
            EXPECT_EQ(t.getObjectId(), 7);
            t.setReflectivity(0.5f);
            t.setPosition(2, Vec3d(2, 2, 5));
        }
        EXPECT_TRUE(raises<InvalidOperationException>([&] { t.setTransparency(0.5f); }, 225));
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{0, 0, 2, 2}));
    EXPECT_TRUE(raises<NullPointerException>([&] { view.current(); }, 42));

    // The changes are in the world's own triangles; the copies made before stay.
    view.reset();
    ASSERT_TRUE(view.next());
    EXPECT_EQ(view.current().getTexCoord(0, 1), Vec2f(0.25f, 0.75f));
    EXPECT_EQ(view.current().getColor(1), Color3f(0.5f, 0.25f, 0.125f));
    EXPECT_FLOAT_EQ(quad->reflectivity, 0.5f);
    EXPECT_EQ(quad->p[2], Vec3d(2, 2, 5)) << "corner 2 of the first triangle";
    EXPECT_EQ(quad->p[3], Vec3d(2, 2, 5)) << "corner 2 of the second: the quad's fourth";
}

// The light mapper's input from the current world is the walk of its
// visible cell.
TEST_F(WorldView, TheWorldsTrianglesFeedTheLightMapperAsItsCellsWalkDoes)
{
    struct Recorder : LightMapper {
        void setTriangleCount(int32_t n) override { count = n; }
        void setTriangle(int32_t index, const InputTriangle& t) override
        {
            rows.push_back({index, t.sourceKind, t.objectId, t.positions[2].x, t.colors[1].y});
        }
        int32_t count = -1;
        std::vector<std::tuple<int32_t, int32_t, int32_t, float, float>> rows;
    };
    CoreCell& cell = *world->getCell();
    const CoreTriangleClusterProperties props;
    cell.addTriangle(props, CoreTriangleF(4, Vec3f(0, 0, 0), Vec3f(1, 0, 0), Vec3f(0, 3, 0), Color4f(1, 0.5f, 1, 0.5f)));
    cell.addTriangle(props, CoreTriangleF(5, Vec3f(2, 0, 0), Vec3f(3, 0, 0), Vec3f(2, 1, 0), Color4f(1, 1, 1, 1)));
    Recorder viaWorld, viaCell;
    feedWorldTriangles(&viaWorld);
    feedCellTriangles(&cell, &viaCell);
    EXPECT_EQ(viaWorld.count, 2);
    EXPECT_EQ(viaWorld.count, viaCell.count);
    EXPECT_EQ(viaWorld.rows, viaCell.rows);
}
