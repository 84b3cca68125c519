#pragma once

#include "KdTree/IntersectableObjectSet.h"
#include "KdTree/LargePages.h"

#include <cstddef>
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

    // Nodes are made only by a build, which frees them all before it ends:
    // they come from the build's pool, one allocation for many nodes.
    static void* operator new(size_t size);
    static void operator delete(void* node);

private:
    bool m_leaf;
};

class KdIntersectionInner : public KdIntersectionNode {
public:
    // leafChildren: bit 0 set where left is a leaf, bit 1 where right is.
    KdIntersectionInner(int32_t axis, float position, std::unique_ptr<KdIntersectionNode> left,
                        std::unique_ptr<KdIntersectionNode> right, uint32_t leafChildren);
    bool intersect(const IntersectionRay& ray, double& tNear, double& tFar, const Vec3d& entry,
                   const Vec3d& exit, IntersectionHit& hit) const override;

    int32_t axis() const { return m_axis; }
    float position() const { return m_position; }
    const KdIntersectionNode* left() const { return m_left.get(); }
    const KdIntersectionNode* right() const { return m_right.get(); }
    // Whether the child on side 0 (left) or 1 (right) is a leaf, without
    // reading the child.
    bool leafChild(int side) const { return ((m_leafChildren >> side) & 1u) != 0; }

private:
    // Small, behind the base's tag: a node takes half a cache line.
    uint8_t m_axis;
    uint8_t m_leafChildren;
    float m_position;
    std::unique_ptr<KdIntersectionNode> m_left;  // below the plane, may be null
    std::unique_ptr<KdIntersectionNode> m_right; // above the plane, may be null
};

class KdIntersectionLeaf : public KdIntersectionNode {
public:
    // The list is borrowed: it lies in the build's pool, as the nodes do.
    // hash: the list's hash, as the stored tree looks lists up by it.
    KdIntersectionLeaf(int32_t count, const int32_t* indices, uint64_t hash);
    bool intersect(const IntersectionRay& ray, double& tNear, double& tFar, const Vec3d& entry,
                   const Vec3d& exit, IntersectionHit& hit) const override;

    int32_t count() const { return m_count; }
    const int32_t* indices() const { return m_indices; }
    uint64_t hash() const { return m_hash; }

private:
    int32_t m_count;
    const int32_t* m_indices;
    uint64_t m_hash;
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
    void setBoundingBox(const Box3d& box);
    bool isBuilt() const { return m_root != kNone; }
    const KdTreeStatistics& statistics() const { return m_statistics; }
    // The built tree's inner nodes, leaves and leaf entries, counted.
    void countNodes(int32_t& inner, int32_t& leafs, int32_t& objects) const;

    void* owner = nullptr; // the light mapper that made the tree

private:
    // The built tree as the queries walk it, in one array of 32-bit words.
    // A block of 16 words (one cache line) holds up to six inner nodes: the
    // top one and below it, breadth first, those of its subtree that are
    // inner nodes, as long as there is room. Words 0-5 are their split
    // positions, words 6-7 ten bits for each (node k from bit 10 k on): its
    // axis, then a half-byte for each child, 0 for none, 1-5 for a node of
    // the block and 8-14 for the word of the block that refers to it
    // elsewhere, as a reference to another block or a leaf; words 8-14 are
    // those references, word 15 is unused. A leaf is a run of words: its
    // count, then its object indices; for a triangle set and up to 16
    // objects then a word of two bits for each (the axis whose plane holds
    // the triangle, 3 for none) and each one's plane coordinate, a float,
    // by which the walk refuses triangles without reading their vertices
    // (on the wall scene's rays three tests in four). The blocks lie one
    // after the other and the leaves behind all of them, each list of
    // objects once however
    // many leaves hold it. A node is named by its block's first word plus
    // its place there; a leaf by kLeafBit plus its run's first word.
    // Tried and no faster on the wall scene's rays: numbering the objects in
    // the order the stored leaves first name them (as stored or depth
    // first), the tree keeping the triangles' vertices in that order (a
    // scene's own order keeps a leaf's triangles as close: a ray touches as
    // many lines of vertices, 4.8, and as stored the rays were slower); a
    // list as a base and 8- or 16-bit offsets where they fit (a fifth fewer
    // words); such lists in a block's unused words (a sixth of the leaves
    // fit) or in lines right behind their block (slower); each list followed
    // by copies of its triangles (four times the room, slower); a block's
    // child picked by masks rather than branches (a tenth fewer mispredicted
    // branches, more instructions, not faster); the upper ten or twelve
    // levels (as far as all their nodes are inner ones) laid out as a
    // complete binary tree in one small array that a ray's first descent
    // walks without decoding blocks (a tenth fewer instructions a ray, as
    // fast or slower).
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    static constexpr uint32_t kLeafBit = 0x80000000u;
    struct WordArray {
        uint32_t* words = nullptr;
        size_t size = 0;
        LargePageArray room;
        // The blocks, then the leaves behind them.
        void assign(const std::vector<uint32_t>& blocks, const std::vector<uint32_t>& leaves);
        void clear();
    };
    struct Layout;
    uint32_t store(const KdIntersectionNode* node, Layout& layout) const;
    bool visit(uint32_t node, const IntersectionRay& ray, double tNear, double tFar, IntersectionHit& hit) const;
    void count(uint32_t node, int32_t& inner, int32_t& leafs, int32_t& objects) const;

    // Where a ray's walk starts. A grid over the box, of 2^bits[q] cells on
    // axis q, and coarser grids behind it, each with half the cells of the
    // one before on every axis that has more than one, down to one cell:
    // every cell names the node where a walk from the root would first meet
    // a plane that does not leave the cell (reaching half the slack into
    // its neighbours) wholly on one side, kNone where that side holds
    // nothing. A ray whose entry and exit points lie in one cell of a grid
    // (the finest such), clear of its inner faces by the slack, would walk
    // down to that node without crossing a plane or leaving a child waiting
    // on the way, and starts there instead: the same nodes in the same
    // order from there on. A ray of the wall scene skips about twelve of
    // its twenty inner nodes so. Tried and slower: finer grids (2^17 and
    // 2^18 cells; their room comes from memory), the line of the origin's
    // start node asked for before the ray is prepared. Tried and no faster:
    // the grids behind the leaves in the tree's large pages, the third
    // grid's cell asked for as well, the near side taken without a branch
    // and only the crossing as one, a block's lines below asked for
    // however the walk enters it.
    static constexpr int kEntryBits = 16;
    static constexpr int32_t kEntryFrom = 4096; // inner nodes
    // In cells: a point nearer than this to a cell's inner face is not
    // placed, and a plane nearer than half of it is taken to lie in the face.
    static constexpr double kEntrySlack = 1e-3;
    struct EntryGrid {
        std::vector<uint32_t> nodes; // the grids, finest first, each by x, then y, then z
        int32_t bits[3] = {0, 0, 0};
        int32_t levels = 0;
        struct Level {
            uint32_t offset;
            uint32_t shiftY, shiftZ; // the cell's bits below x and below y
        };
        Level level[3 * kEntryBits + 1] = {};
        double origin[3] = {0.0, 0.0, 0.0};
        double scale[3] = {0.0, 0.0, 0.0};
        double cells[3] = {-1.0, -1.0, -1.0}; // none: no point is placed
    };
    void placeEntries();
    void fillEntries(uint32_t node, int32_t level, const int32_t lo[3], const int32_t hi[3]);

    // The box's lower and upper faces by axis, and whether it holds any
    // room, as every ray's clipping asks.
    void boxChanged();

    WordArray m_words;
    uint32_t m_root = kNone;
    EntryGrid m_entries;
    Box3d m_box;
    double m_faces[2][3] = {};
    bool m_boxOpen = false;
    const IntersectableObjectSet* m_objectSet = nullptr;
    // The same set when it is a triangle set: its leaves are tested in one run.
    const TriangleVertexSet* m_triangleSet = nullptr;
    // The set whose triangles' planes the stored runs carry, if any.
    const TriangleVertexSet* m_planesOf = nullptr;
    // The part of the walk's margin for planes that the box sets, by axis.
    double m_planeSlack[3] = {0.0, 0.0, 0.0};
    KdTreeStatistics m_statistics;
};

} // namespace dadozur
