#pragma once

#include "KdTree/IntersectableObjectSet.h"

#include <cstdint>
#include <memory>

// The spatial index of the light mapper's ray queries: a cost-driven
// recursive split of the scene box over the objects of an
// IntersectableObjectSet, answering nearest hits front to back.
namespace dadozur {

class Reporter;
struct KdBuildContext;

class KdIntersectionNode {
public:
    virtual ~KdIntersectionNode() = default;
    // [tNear, tFar) is the node's interval; entry and exit the ray points there.
    virtual bool intersect(const IntersectionRay& ray, double& tNear, double& tFar, const Vec3d& entry,
                           const Vec3d& exit, IntersectionHit& hit) const = 0;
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

    KdTree();
    ~KdTree();
    KdTree(const KdTree&) = delete;
    KdTree& operator=(const KdTree&) = delete;

    // Borrowed: the caller keeps the set alive and unchanged while the tree is used.
    void setObjectSet(const IntersectableObjectSet* set) { m_objectSet = set; }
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
    const KdIntersectionNode* root() const { return m_root.get(); }
    const KdTreeStatistics& statistics() const { return m_statistics; }

    void* owner = nullptr; // the light mapper that made the tree

private:
    std::unique_ptr<KdIntersectionNode> m_root;
    Box3d m_box;
    const IntersectableObjectSet* m_objectSet = nullptr;
    KdTreeStatistics m_statistics;
};

} // namespace dadozur
