#pragma once

#include "KdTree/IntersectableObjectSet.h"

#include <cstdint>
#include <memory>
#include <vector>

// The spatial index of the light mapper's ray queries: a cost-driven
// recursive split of the scene box over the objects of an
// IntersectableObjectSet, answering nearest hits front to back.
namespace dadozur {

class Reporter;
class TriangleVertexSet;
struct KdBuildContext;

class KdIntersectionNode {
public:
    explicit KdIntersectionNode(bool leaf) : m_leaf(leaf) {}
    virtual ~KdIntersectionNode() = default;
    // [tNear, tFar) is the node's interval; entry and exit the ray points there.
    virtual bool intersect(const IntersectionRay& ray, double& tNear, double& tFar, const Vec3d& entry,
                           const Vec3d& exit, IntersectionHit& hit) const = 0;
    // The query descends by this tag rather than by virtual calls.
    bool isLeaf() const { return m_leaf; }

private:
    bool m_leaf;
};

class KdIntersectionInner : public KdIntersectionNode {
public:
    KdIntersectionInner(int32_t axis, float position, std::unique_ptr<KdIntersectionNode> left,
                        std::unique_ptr<KdIntersectionNode> right);
    bool intersect(const IntersectionRay& ray, double& tNear, double& tFar, const Vec3d& entry,
                   const Vec3d& exit, IntersectionHit& hit) const override;

    int32_t axis() const { return m_axis; }
    float position() const { return m_position; }
    const KdIntersectionNode* left() const { return m_left.get(); }
    const KdIntersectionNode* right() const { return m_right.get(); }

private:
    int32_t m_axis;
    float m_position;
    std::unique_ptr<KdIntersectionNode> m_left;  // below the plane, may be null
    std::unique_ptr<KdIntersectionNode> m_right; // above the plane, may be null
};

class KdIntersectionLeaf : public KdIntersectionNode {
public:
    KdIntersectionLeaf(int32_t count, std::unique_ptr<int32_t[]> indices);
    bool intersect(const IntersectionRay& ray, double& tNear, double& tFar, const Vec3d& entry,
                   const Vec3d& exit, IntersectionHit& hit) const override;

    int32_t count() const { return m_count; }
    const int32_t* indices() const { return m_indices.get(); }

private:
    int32_t m_count;
    std::unique_ptr<int32_t[]> m_indices;
};

// What a build counted; the reporter receives it under "kd-Tree structure".
struct KdTreeStatistics {
    int32_t splits = 0;
    int32_t singles = 0;
    int32_t leafs = 0;
    int32_t objectsInLeaves = 0;
    double leafVolume = 0.0;
    int32_t bigLeafs = 0;
    int32_t objectsInBigLeaves = 0;
    double bigLeafVolume = 0.0;
    int32_t smallLeafs = 0;
    int32_t objectsInSmallLeaves = 0;
    double smallLeafVolume = 0.0;
    int32_t maxLeafs = 0;
    int32_t maxLeafObjects = 0;
    double maxLeafVolume = 0.0;
};

class KdTree {
public:
    static constexpr int32_t kMiddleOnly = 0x100;
    // Splits by the surface-area cost over 32 bins per axis; a node stays a
    // leaf when no split is cheaper than testing its objects.
    static constexpr int32_t kSurfaceArea = 0x200;

    KdTree();
    ~KdTree();
    KdTree(const KdTree&) = delete;
    KdTree& operator=(const KdTree&) = delete;

    // Borrowed: the caller keeps the set alive and unchanged while the tree is used.
    void setObjectSet(const IntersectableObjectSet* set);
    const IntersectableObjectSet* objectSet() const { return m_objectSet; }
    void clear();

    // Flags: a non-zero low byte replaces the leaf limit 7; kMiddleOnly splits
    // only at the middle. UserBreakException from the reporter leaves the tree
    // without a root and passes on.
    void build(Reporter* reporter, int32_t flags);

    // The nearest hit with tNear <= t < tFar.
    bool intersect(const IntersectionRay& ray, double tNear, double tFar, IntersectionHit& hit) const;

    const Box3d& boundingBox() const { return m_box; }
    void setBoundingBox(const Box3d& box) { m_box = box; }
    bool isBuilt() const { return !m_nodes.empty(); }
    const KdTreeStatistics& statistics() const { return m_statistics; }

    // The built tree as the queries walk it: nodes in depth-first order, an
    // inner node's left child right behind it. Leaves name a run of indices.
    struct Node {
        static constexpr uint32_t kLeaf = 3;
        // Inner: bits 0-1 axis, bit 2 left child, bit 3 right child, bits 4-31
        // the right child's node. Leaf: bits 0-1 kLeaf, bits 2-31 the first index.
        uint32_t bits;
        union {
            float split;
            uint32_t count;
        };
        bool isLeaf() const { return (bits & 3) == kLeaf; }
    };
    static_assert(sizeof(Node) == 8, "nodes are small");
    const std::vector<Node>& nodes() const { return m_nodes; }
    const std::vector<int32_t>& leafIndices() const { return m_leafIndices; }

    void* owner = nullptr; // the light mapper that made the tree

private:
    void flatten(const KdIntersectionNode* node);
    bool visit(uint32_t node, const IntersectionRay& ray, double tNear, double tFar, const Vec3d& entry,
               const Vec3d& exit, IntersectionHit& hit) const;

    std::vector<Node> m_nodes;
    std::vector<int32_t> m_leafIndices;
    Box3d m_box;
    const IntersectableObjectSet* m_objectSet = nullptr;
    // The same set when it is a triangle set: its leaves are tested in one run.
    const TriangleVertexSet* m_triangleSet = nullptr;
    KdTreeStatistics m_statistics;
};

} // namespace dadozur
