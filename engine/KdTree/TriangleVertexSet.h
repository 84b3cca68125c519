#pragma once

#include "KdTree/IntersectableObjectSet.h"
#include "KdTree/LargePages.h"

#include <cstdint>
#include <memory>

// The scene's triangles as the light mapper hands them to the kd-tree: nine
// floats per triangle, an optional integer and an optional id pair each.
namespace dadozur {

class TriangleSet {
public:
    virtual ~TriangleSet() = default;
    virtual int32_t count() const = 0;
    virtual void triangle(int32_t index, Vec3d& p0, Vec3d& p1, Vec3d& p2) const = 0;
    virtual void triangle(int32_t index, Vec3f& p0, Vec3f& p1, Vec3f& p2) const = 0;
};

// Indices are not checked: callers pass 0 <= index < count.
class TriangleVertexSet : public TriangleSet, public IntersectableObjectSet {
public:
    explicit TriangleVertexSet(int32_t count);
    ~TriangleVertexSet() override;
    TriangleVertexSet(const TriangleVertexSet&) = delete;
    TriangleVertexSet& operator=(const TriangleVertexSet&) = delete;

    void allocateIntegers();
    void setInteger(int32_t index, int32_t value) { m_integers[index] = value; }
    int32_t integer(int32_t index) const { return m_integers[index]; }
    bool hasIntegers() const { return m_integers != nullptr; }

    void allocateIdPairs();
    void setIdPair(int32_t index, int32_t first, int32_t second);
    void idPair(int32_t index, int32_t pair[2]) const;
    bool hasIdPairs() const { return m_idPairs != nullptr; }

    void setTriangle(int32_t index, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2);
    const float* vertices() const { return m_vertices; }

    int32_t count() const override { return m_count; }
    void triangle(int32_t index, Vec3d& p0, Vec3d& p1, Vec3d& p2) const override;
    void triangle(int32_t index, Vec3f& p0, Vec3f& p1, Vec3f& p2) const override;

    void boundingBox(int32_t index, Box3d& box) const override;
    bool intersect(int32_t index, const IntersectionRay& ray, IntersectionHit& hit) const override;
    // The nearest of a run of triangles with tNear <= t < tFar and t < hit.t,
    // filled into hit as intersect does; false when none is nearer. Where
    // fetched is true the caller has asked for the triangles' vertices.
    bool intersectRun(const int32_t* indices, uint32_t count, const IntersectionRay& ray, double tNear, double tFar,
                      IntersectionHit& hit, bool fetched = false) const;
    void surfaceAt(const IntersectionHit& hit, HitSurface& surface) const override;
    bool overlapsBox(int32_t index, const Box3d& box, const Vec3d& epsilon) const override;
    // overlapsBox against two boxes at once.
    void overlapsBoxes(int32_t index, const Box3d& first, const Box3d& second, const Vec3d& epsilon, bool& inFirst,
                       bool& inSecond) const;
    // The same with the two boxes enlarged by epsilon worked out (min -
    // epsilon, max + epsilon), for a caller that asks about many triangles.
    void overlapsBoxes(int32_t index, const Box3d& first, const Box3d& second, const Box3d& firstGrown,
                       const Box3d& secondGrown, bool& inFirst, bool& inSecond) const;
    // The same for a triangle whose vertices the caller keeps widened to
    // doubles (as widenVertices gives them), for one that asks about each
    // triangle many times.
    static void overlapsBoxes(const double (&vertices)[3][3], const Box3d& first, const Box3d& second,
                              const Box3d& firstGrown, const Box3d& secondGrown, bool& inFirst, bool& inSecond);
    void widenVertices(int32_t index, double vertices[9]) const;

    // A box as the overlap tests of many triangles use it: enlarged by
    // epsilon, and its bounds as the floats the vertices compare with.
    struct TestBox {
        TestBox(const Box3d& b, const Vec3d& epsilon);
        Box3d box;
        Box3d grown;
        alignas(16) float lo[4];
        alignas(16) float hi[4];
    };
    // overlapsBoxes for triangle index with its vertices widened.
    void overlapsBoxes(int32_t index, const double (&vertices)[3][3], const TestBox& first, const TestBox& second,
                       bool& inFirst, bool& inSecond) const
    {
        const uint32_t boxes = boxesTouched(index, vertices, first, second);
        inFirst = (boxes & 1u) != 0;
        inSecond = (boxes & 2u) != 0;
    }
    // The same as bits, 1 for the first box and 2 for the second.
    uint32_t boxesTouched(int32_t index, const double (&vertices)[3][3], const TestBox& first,
                          const TestBox& second) const;
    // The same for the triangles indices[positions[k]] of a run, k < count,
    // with their vertices widened at widened + 9 index: the bits of each are
    // written to touched[positions[k]]. The boxes are the halves of a box
    // below and above a plane on splitAxis; one for which halvesByBounds
    // holds (boundsDecide, the plane within the box) may say so by its axis,
    // else splitAxis is -1.
    void boxesTouched(const int32_t* indices, const int32_t* positions, uint32_t count, const double* widened,
                      const TestBox& first, const TestBox& second, int32_t splitAxis,
                      uint8_t* __restrict touched) const;
    // Whether the sides of triangles within a box (or a part of it) against
    // its halves may be taken from their bounds (halvesByBounds): epsilon
    // must lie well above the rounding of coordinates as large as the box's.
    static bool boundsDecide(const Box3d& box, const Vec3d& epsilon);
    // A triangle within the box on the two axes other than a touches a half
    // below or above p on a, by overlapsBox with an epsilon for which
    // boundsDecide holds, exactly where its extent on a meets the half's: a
    // vertex lies in the half, or the vertices lie on both sides of it and an
    // edge between them crosses its face within the margin, or all lie on one
    // side. True, with the sides, for such a triangle and a plane within the
    // box; false where the bounds do not decide.
    static bool halvesByBounds(const Box3d& bounds, const Box3d& box, int a, double p, bool& inLeft, bool& inRight)
    {
        const int b = a == 2 ? 0 : a + 1, c = a == 0 ? 2 : a - 1;
        if (!(box.min[a] <= p && p <= box.max[a] && withinOn(bounds, box, b, c)))
            return false;
        sidesByExtent(bounds, box, a, p, inLeft, inRight);
        return true;
    }
    // Whether bounds lie within box on axes b and c.
    static bool withinOn(const Box3d& bounds, const Box3d& box, int b, int c)
    {
        return bounds.min[b] >= box.min[b] && bounds.max[b] <= box.max[b] && bounds.min[c] >= box.min[c] &&
               bounds.max[c] <= box.max[c];
    }
    // The sides of halvesByBounds, for a triangle and plane it decides.
    static void sidesByExtent(const Box3d& bounds, const Box3d& box, int a, double p, bool& inLeft, bool& inRight)
    {
        inLeft = bounds.max[a] >= box.min[a] && bounds.min[a] <= p;
        inRight = bounds.max[a] >= p && bounds.min[a] <= box.max[a];
    }

    // The ray test against one triangle (no pair filter): Moeller and
    // Trumbore, both faces, |det| < 1e-6 misses, t not limited.
    static bool rayTriangle(const Vec3d& origin, const Vec3d& direction, const Vec3d& p0, const Vec3d& p1,
                            const Vec3d& p2, double& t, double& u, double& v, double& det);

private:
    // The hit at t on triangle index with its barycentric u, v and the
    // determinant's sign for the side, and the triangle's id pair where the
    // set has pairs (-1, -1 where it has none).
    void fillHit(const IntersectionRay& ray, int32_t index, double t, double u, double v, double det,
                 IntersectionHit& hit) const;

    int32_t m_count;
    LargePageArray m_vertexRoom;
    float* m_vertices = nullptr;
    int32_t* m_integers = nullptr;
    int32_t* m_idPairs = nullptr;
};

} // namespace dadozur
