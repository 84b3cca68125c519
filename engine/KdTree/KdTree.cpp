#include "KdTree/KdTree.h"

#include "KdTree/LargePages.h"
#include "KdTree/TriangleVertexSet.h"

#include "Status/Exception.h"
#include "Status/Reporter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <iostream>
#include <new>
#include <utility>
#include <vector>

namespace dadozur {

namespace {

const char* const kSource = "KdTree/KdIntersectionTree";

// The arrays a build reads all over (every object's box and vertices, at
// the objects of each node in turn), in large pages from 4 MB on: with
// small pages most of those reads would first miss the address cache. The
// arrays it writes in order stay on the heap, whose pages a build after
// the first finds at hand.
template <typename T>
using LargeVector = std::vector<T, LargePageAllocator<T>>;

template <typename T, typename... Args>
std::unique_ptr<T> allocateNode(Args&&... args)
{
    try {
        return std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(kSource, __LINE__);
    }
}

// Runs of T (a type without construction) cut from large chunks in the
// order they are asked for; nothing is given back before the pool goes, and
// with it every chunk at once. The chunks grow from an eighth of kChunk to
// kChunk (a small build takes little room); those from 4 MB on lie in
// large pages.
template <typename T, size_t kChunk>
class ChunkPool {
public:
    ChunkPool() = default;
    ~ChunkPool()
    {
        for (const Chunk& c : m_chunks)
            releaseLargePages(c.data, c.bytes);
    }
    ChunkPool(const ChunkPool&) = delete;
    ChunkPool& operator=(const ChunkPool&) = delete;

    T* take(size_t count)
    {
        if (m_left < count) {
            const size_t size = std::max(m_chunkSize, count);
            m_chunkSize = std::min(kChunk, 2 * m_chunkSize);
            m_chunks.reserve(m_chunks.size() + 1);
            void* const data = allocateLargePages(size * sizeof(T));
            if (!data)
                throw std::bad_alloc();
            m_chunks.push_back(Chunk{data, size * sizeof(T)});
            m_next = static_cast<T*>(data);
            m_left = size;
        }
        T* run = m_next;
        m_next += count;
        m_left -= count;
        return run;
    }

private:
    struct Chunk {
        void* data;
        size_t bytes;
    };
    std::vector<Chunk> m_chunks;
    size_t m_chunkSize = std::max<size_t>(kChunk / 8, 1);
    T* m_next = nullptr;
    size_t m_left = 0;
};

// The nodes of the build under way, in the order they are made; a node
// given back is left where it lies until the build ends. A build makes a
// node for each leaf and split, and frees them all once the tree is laid
// out for the queries.
class NodePool {
public:
    void* take(size_t size) { return m_units.take((size + sizeof(Unit) - 1) / sizeof(Unit)); }

private:
    struct alignas(std::max_align_t) Unit {
        std::byte bytes[alignof(std::max_align_t)];
    };
    // Storing the tree walks the nodes all over them: in large pages.
    ChunkPool<Unit, (size_t(8) << 20) / sizeof(Unit)> m_units;
};

// The leaves' lists of objects, cut as the leaves are made; they go with
// the build, as the nodes do.
using IndexPool = ChunkPool<int32_t, size_t(1) << 18>;

thread_local NodePool* t_nodePool = nullptr;

// The pool of one build, current on its thread while the build runs.
struct NodePoolScope {
    explicit NodePoolScope(NodePool& pool) : previous(t_nodePool) { t_nodePool = &pool; }
    ~NodePoolScope() { t_nodePool = previous; }
    NodePoolScope(const NodePoolScope&) = delete;
    NodePoolScope& operator=(const NodePoolScope&) = delete;
    NodePool* previous;
};

// Ties keep the earlier axis.
int longestAxis(const Vec3d& extent)
{
    int axis = 0;
    if (extent.y > extent.x)
        axis = 1;
    if (extent[axis] < extent.z)
        axis = 2;
    return axis;
}

// The hash of a leaf's list of objects (its count, then the objects), by
// which the stored tree finds lists stored before.
uint64_t listHash(uint32_t count, const uint32_t* objects)
{
    uint64_t hash = 14695981039346656037ull;
    hash ^= count;
    hash *= 1099511628211ull;
    for (uint32_t i = 0; i < count; ++i) {
        hash ^= objects[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

double volumeOf(const Box3d& box)
{
    const Vec3d e = box.max - box.min;
    return e.x * e.y * e.z;
}

} // namespace

struct KdBuildContext {
    int32_t leafLimit = 7;
    int32_t depthLimit = 32;
    double minimumNodeSize = 0.0;
    Vec3d epsilon{0.0, 0.0, 0.0};
    bool middleOnly = false;
    bool surfaceArea = false;
    Reporter* reporter = nullptr;
    double progress = 0.0;
    const IntersectableObjectSet* set = nullptr;
    // The same set when it is a triangle set: its overlap test is called
    // directly.
    const TriangleVertexSet* triangles = nullptr;
    // Whether the triangles' sides against the halves of a node may be taken
    // from their bounds where those decide (epsilon large enough against the
    // scene's coordinates).
    bool boundsDecide = false;
    KdTreeStatistics* statistics = nullptr;
    // Where each object of the node in hand lies for each candidate of its
    // split choice, a byte for each candidate and object, the candidates'
    // runs one after the other (1 left, 2 right): the objects are then
    // handed to the children without being tested again.
    // (Not a character type: a store of one does not make the compiler
    // read everything else again.)
    enum class Sides : uint8_t {};
    std::vector<Sides> candidateSides;
    // The places in the node's list of the objects whose sides their bounds
    // do not decide, for the candidate in hand.
    std::vector<int32_t> undecided;
    // Every object's box: an object that lies wholly on one side of a plane
    // (every object of a node touches the node's box) needs no overlap test.
    LargeVector<Box3d> objectBoxes;
    // A triangle set's vertices as doubles, for its overlap tests.
    struct Widened {
        double p[3][3];
    };
    LargeVector<Widened> widened;
    // The lists of the nodes being built, one room for each depth: a split
    // writes both children's lists into the room below its own, and the
    // left child's subtree only uses the rooms below that.
    std::vector<std::vector<int32_t>> lists;
    IndexPool* leafLists = nullptr;

    // Room for count objects at the given depth.
    int32_t* room(int32_t depth, size_t count)
    {
        try {
            if (lists.size() <= static_cast<size_t>(depth))
                lists.resize(static_cast<size_t>(depth) + 1);
            std::vector<int32_t>& list = lists[static_cast<size_t>(depth)];
            if (list.size() < count)
                list.resize(count);
            return list.data();
        } catch (const std::bad_alloc&) {
            throw new OutOfMemoryException(kSource, __LINE__);
        }
    }

    // Whether the object touches the halves below and above position p on axis a.
    void sides(int32_t object, int a, double p, const Box3d& leftBox, const Box3d& rightBox, bool& inLeft,
               bool& inRight) const
    {
        const TriangleVertexSet::TestBox leftTest(leftBox, epsilon), rightTest(rightBox, epsilon);
        Box3d box = leftBox;
        box.max[a] = rightBox.max[a];
        sidesWithin(object, a, a == 2 ? 0 : a + 1, a == 0 ? 2 : a - 1, p - epsilon[a], p + epsilon[a], box,
                    byBounds(box, a, p), leftTest, rightTest, inLeft, inRight);
    }

    // Whether the sides of the triangles within the box on the two other
    // axes than a follow from their bounds for the plane at p.
    bool byBounds(const Box3d& box, int a, double p) const
    {
        return boundsDecide && box.min[a] <= p && p <= box.max[a];
    }

    // The sides of an object (1 left, 2 right) where its bounds decide them
    // against the plane at p on axis a (the halves' margins below and above
    // p, the two other axes b and c, the next and the previous): kUndecided
    // where the triangle's own test must answer, kAskSet where a set of
    // other objects must be asked.
    static constexpr uint32_t kUndecided = 4, kAskSet = 5;
    [[gnu::always_inline]] uint32_t sidesByBounds(int32_t object, int a, int b, int c, double below, double above,
                                                  double p, const Box3d& box, bool decideByBounds) const
    {
        const Box3d& bounds = objectBoxes[static_cast<size_t>(object)];
        if (bounds.max[a] < below)
            return 1;
        if (bounds.min[a] > above)
            return 2;
        if (!triangles)
            return kAskSet;
        if (TriangleVertexSet::withinOn(bounds, box, b, c)) {
            if (decideByBounds) {
                bool inLeft, inRight;
                TriangleVertexSet::sidesByExtent(bounds, box, a, p, inLeft, inRight);
                return static_cast<uint32_t>(inLeft) | static_cast<uint32_t>(inRight) << 1;
            }
            // A triangle within the node's box across the plane: its vertex
            // lowest on the axis lies in the lower half and its highest in
            // the upper, and the exact test finds them.
            if (bounds.min[a] <= p && bounds.max[a] >= p && bounds.min[a] >= box.min[a] &&
                bounds.max[a] <= box.max[a])
                return 3;
        }
        return kUndecided;
    }

    // The same with the halves enlarged by epsilon worked out, whatever decides.
    [[gnu::always_inline]] void sidesWithin(int32_t object, int a, int b, int c, double below, double above,
                                            const Box3d& box, bool decideByBounds,
                                            const TriangleVertexSet::TestBox& leftTest,
                                            const TriangleVertexSet::TestBox& rightTest, bool& inLeft,
                                            bool& inRight) const
    {
        uint32_t halves = sidesByBounds(object, a, b, c, below, above, leftTest.box.max[a], box, decideByBounds);
        if (halves == kUndecided) {
            halves = triangles->boxesTouched(object, widened[static_cast<size_t>(object)].p, leftTest, rightTest);
        } else if (halves == kAskSet) {
            inLeft = set->overlapsBox(object, leftTest.box, epsilon);
            inRight = set->overlapsBox(object, rightTest.box, epsilon);
            return;
        }
        inLeft = (halves & 1u) != 0;
        inRight = (halves & 2u) != 0;
    }

    // The room of one candidate's sides of n objects: whole blocks of 16.
    static size_t sideStride(int32_t n) { return (static_cast<size_t>(n) + 15) & ~size_t(15); }

    // How many of the sides (bit 1 left, bit 2 right) are left, right and both.
    static void countSides(const uint8_t* sides, int32_t n, int32_t& left, int32_t& right, int32_t& both)
    {
        int32_t i = 0;
#if defined(__SSE2__)
        // Sixteen at a time: the bits' sums over each half of a block.
        const __m128i one = _mm_set1_epi8(1), zero = _mm_setzero_si128();
        __m128i lefts = zero, rights = zero, boths = zero;
        for (; i + 16 <= n; i += 16) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sides + i));
            const __m128i l = _mm_and_si128(s, one), r = _mm_and_si128(_mm_srli_epi16(s, 1), one);
            lefts = _mm_add_epi64(lefts, _mm_sad_epu8(l, zero));
            rights = _mm_add_epi64(rights, _mm_sad_epu8(r, zero));
            boths = _mm_add_epi64(boths, _mm_sad_epu8(_mm_and_si128(l, r), zero));
        }
        auto total = [](__m128i sums) {
            return static_cast<int32_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
        };
        left = total(lefts);
        right = total(rights);
        both = total(boths);
#else
        left = right = both = 0;
#endif
        for (; i < n; ++i) {
            const uint32_t side = sides[i];
            left += static_cast<int32_t>(side & 1u);
            right += static_cast<int32_t>(side >> 1);
            both += static_cast<int32_t>(side == 3u);
        }
    }

    void advance(double amount)
    {
        if (!reporter)
            return;
        progress += amount;
        reporter->setProgress(static_cast<float>(progress));
    }

    std::unique_ptr<KdIntersectionNode> makeLeaf(const int32_t* indices, int32_t n, const Box3d& box, double share)
    {
        KdTreeStatistics& s = *statistics;
        const double volume = volumeOf(box);
        s.leafs += 1;
        s.leafVolume += volume;
        if (n > leafLimit) {
            s.bigLeafs += 1;
            s.objectsInBigLeaves += n;
            s.bigLeafVolume += volume;
        } else {
            s.smallLeafs += 1;
            s.objectsInSmallLeaves += n;
            s.smallLeafVolume += volume;
        }
        if (n > s.maxLeafObjects) {
            s.maxLeafObjects = n;
            s.maxLeafs = 1;
            s.maxLeafVolume = volume;
        } else if (n == s.maxLeafObjects) {
            s.maxLeafs += 1;
            s.maxLeafVolume += volume;
        }
        s.objectsInLeaves += n;
        advance(share);
        int32_t* list = nullptr;
        if (n > 0) {
            try {
                list = leafLists->take(static_cast<size_t>(n));
            } catch (const std::bad_alloc&) {
                throw new OutOfMemoryException(kSource, __LINE__);
            }
            std::copy(indices, indices + n, list);
        }
        // Hashed while the list is at hand.
        const uint64_t hash = listHash(static_cast<uint32_t>(n), reinterpret_cast<const uint32_t*>(indices));
        return allocateNode<KdIntersectionLeaf>(n, list, hash);
    }

    struct Split {
        int32_t axis = 0;
        float position = 0.0f;
        int32_t leftCount = 0;
        int32_t rightCount = 0;
        int32_t candidate = 0; // its place among the candidates tried
    };

    Split chooseSplit(const int32_t* indices, int32_t n, const Box3d& box, double share)
    {
        static const double kFractions[3] = {0.25, 0.5, 0.75};
        static const double kMiddle[1] = {0.5};
        const double* fractions = middleOnly ? kMiddle : kFractions;
        const int fractionCount = middleOnly ? 1 : 3;
        const double candidateShare = (middleOnly ? 0.25 : 0.1) * share;

        const Vec3d e = box.max - box.min;
        const double area = e.x * e.y + e.y * e.z + e.z * e.x;
        const double inverseArea = 1.0 / area;
        const int longest = longestAxis(e);

        const TriangleVertexSet::TestBox whole(box, epsilon);
        Split best;
        double bestCost = DBL_MAX;
        const size_t sideRoom = sideStride(n) * static_cast<size_t>(3 * fractionCount);
        if (candidateSides.size() < sideRoom || undecided.size() < static_cast<size_t>(n)) {
            try {
                candidateSides.resize(std::max(candidateSides.size(), sideRoom));
                undecided.resize(std::max(undecided.size(), static_cast<size_t>(n)));
            } catch (const std::bad_alloc&) {
                throw new OutOfMemoryException(kSource, __LINE__);
            }
        }
        int candidate = 0;
        // The halves as the overlap tests use them: the node's bounds but on
        // the axis, where the plane is a float; set for each candidate and
        // put back after it.
        TriangleVertexSet::TestBox leftTest = whole, rightTest = whole;
        for (int a = 0; a < 3; ++a) {
            const int next = a == 2 ? 0 : a + 1, previous = a == 0 ? 2 : a - 1;
            const double b = e[next];
            const double c = e[previous];
            for (int k = 0; k < fractionCount; ++k, ++candidate) {
                const double f = fractions[k];
                const double start = progress;
                const double w = static_cast<float>(f * e[a]);
                const float p = static_cast<float>(box.min[a] + w);
                leftTest.box.max[a] = p;
                leftTest.grown.max[a] = p + epsilon[a];
                leftTest.hi[a] = p;
                rightTest.box.min[a] = p;
                rightTest.grown.min[a] = p - epsilon[a];
                rightTest.lo[a] = p;
                const double below = p - epsilon[a], above = p + epsilon[a];
                Sides* const sides = candidateSides.data() + static_cast<size_t>(candidate) * sideStride(n);
                // The run's last block is counted whole: what the objects do
                // not fill counts on neither side.
                std::memset(sides + sideStride(n) - 16, 0, 16);
                uint8_t* const sideBytes = reinterpret_cast<uint8_t*>(sides);
                const bool decideByBounds = byBounds(box, a, p);
                // The objects from first to end; those whose bounds do not
                // decide are tested together after the run.
                auto count = [&](int32_t first, int32_t end) __attribute__((always_inline)) {
                    uint32_t pending = 0;
                    for (int32_t i = first; i < end; ++i) {
                        const int32_t object = indices[i];
                        uint32_t side = sidesByBounds(object, a, next, previous, below, above, p, box, decideByBounds);
                        if (side == kUndecided)
                            undecided[pending++] = i;
                        else if (side == kAskSet)
                            side = static_cast<uint32_t>(set->overlapsBox(object, leftTest.box, epsilon)) |
                                   static_cast<uint32_t>(set->overlapsBox(object, rightTest.box, epsilon)) << 1;
                        sides[i] = static_cast<Sides>(side);
                    }
                    if (pending != 0)
                        triangles->boxesTouched(indices, undecided.data(), pending, widened.data()->p[0], leftTest,
                                                rightTest, decideByBounds ? a : -1, sideBytes);
                };
                if (!reporter) {
                    count(0, n);
                } else {
                    for (int32_t first = 0; first < n; first += 256) {
                        const int32_t end = std::min(n, first + 256);
                        count(first, end);
                        if (end - first == 256) {
                            progress = start + candidateShare * end / n;
                            reporter->setProgress(static_cast<float>(progress));
                        }
                    }
                }
                int32_t left = 0, right = 0, both = 0;
                countSides(sideBytes, static_cast<int32_t>(sideStride(n)), left, right, both);
                const int32_t onlyLeft = left - both, onlyRight = right - both;
                const double areaLeft = w * (b + c) + b * c;
                const double areaRight = (e[a] - w) * (b + c) + b * c;
                double cost;
                if (n < 64)
                    cost = (areaLeft * (onlyLeft + 2 * both) + areaRight * (onlyRight + 2 * both)) * inverseArea;
                else
                    cost = (areaLeft * std::log(onlyLeft + 2.0 * both + 1.0) +
                            areaRight * std::log(onlyRight + 2.0 * both + 1.0)) *
                           inverseArea;
                if (f == 0.5) {
                    cost *= 0.9900990099009901;
                    if (a == longest)
                        cost *= 0.9900990099009901;
                }
                if (cost < bestCost) {
                    bestCost = cost;
                    best.axis = a;
                    best.position = p;
                    best.leftCount = onlyLeft + both;
                    best.rightCount = onlyRight + both;
                    best.candidate = candidate;
                }
                if (reporter) {
                    progress = start + candidateShare;
                    reporter->setProgress(static_cast<float>(progress));
                }
            }
            leftTest.box.max[a] = whole.box.max[a];
            leftTest.grown.max[a] = whole.grown.max[a];
            leftTest.hi[a] = whole.hi[a];
            rightTest.box.min[a] = whole.box.min[a];
            rightTest.grown.min[a] = whole.grown.min[a];
            rightTest.lo[a] = whole.lo[a];
        }
        return best;
    }

    // The cheapest plane by the surface-area cost, from the objects' boxes
    // clipped to the node and counted in bins; cost is in units of one
    // object test, a step down the tree costing kStep of them.
    static constexpr int kBins = 32;
    static constexpr double kStep = 3.0;
    static constexpr double kEmpty = 0.8;

    Split chooseSurfaceAreaSplit(const int32_t* indices, int32_t n, const Box3d& box, double& bestCost) const
    {
        const Vec3d e = box.max - box.min;
        const double area = e.x * e.y + e.y * e.z + e.z * e.x;
        Split best;
        bestCost = DBL_MAX;
        if (!(area > 0.0))
            return best;
        for (int a = 0; a < 3; ++a) {
            if (!(e[a] > minimumNodeSize))
                continue;
            int32_t starts[kBins] = {}, ends[kBins] = {};
            const double scale = kBins / e[a];
            for (int32_t i = 0; i < n; ++i) {
                const Box3d& b = objectBoxes[static_cast<size_t>(indices[i])];
                const double lo = std::max(b.min[a], box.min[a]) - box.min[a];
                const double hi = std::min(b.max[a], box.max[a]) - box.min[a];
                starts[std::clamp(static_cast<int>(lo * scale), 0, kBins - 1)] += 1;
                ends[std::clamp(static_cast<int>(hi * scale), 0, kBins - 1)] += 1;
            }
            const double b = e[(a + 1) % 3], c = e[(a + 2) % 3];
            int32_t left = 0, right = n;
            for (int k = 1; k < kBins; ++k) {
                left += starts[k - 1];
                right -= ends[k - 1];
                const double w = e[a] * k / kBins;
                const float p = static_cast<float>(box.min[a] + w);
                if (!(p > box.min[a] && p < box.max[a]))
                    continue;
                const double areaLeft = w * (b + c) + b * c;
                const double areaRight = (e[a] - w) * (b + c) + b * c;
                double cost = kStep + (areaLeft * left + areaRight * right) / area;
                if (left == 0 || right == 0)
                    cost = kStep + (cost - kStep) * kEmpty; // cutting off empty space pays
                if (cost < bestCost) {
                    bestCost = cost;
                    best.axis = a;
                    best.position = p;
                    best.leftCount = left;
                    best.rightCount = right;
                }
            }
        }
        return best;
    }

    // The boxes on the two sides of a split.
    static std::pair<Box3d, Box3d> splitBox(const Box3d& box, const Split& split)
    {
        std::pair<Box3d, Box3d> sides(box, box);
        sides.first.max[split.axis] = split.position;
        sides.second.min[split.axis] = split.position;
        return sides;
    }

    // The inner node over the two sides of a split; none when both are empty.
    std::unique_ptr<KdIntersectionNode> makeInner(const Split& split, std::unique_ptr<KdIntersectionNode>&& leftNode,
                                                  std::unique_ptr<KdIntersectionNode>&& rightNode, bool leftInner,
                                                  bool rightInner, bool& isInner)
    {
        if (!leftNode && !rightNode)
            return nullptr;
        if (leftNode && rightNode)
            statistics->splits += 1;
        else
            statistics->singles += 1;
        isInner = true;
        const uint32_t leafChildren = static_cast<uint32_t>(leftNode && !leftInner) |
                                      static_cast<uint32_t>(rightNode && !rightInner) << 1;
        return allocateNode<KdIntersectionInner>(split.axis, split.position, std::move(leftNode),
                                                 std::move(rightNode), leafChildren);
    }

    std::unique_ptr<KdIntersectionNode> buildSurfaceAreaNode(int32_t depth, const int32_t* indices, int32_t n,
                                                             const Box3d& box, double share, bool& isInner)
    {
        double cost = DBL_MAX;
        const Split split = n > 2 && depth < depthLimit ? chooseSurfaceAreaSplit(indices, n, box, cost) : Split();
        if (!(cost < n))
            return makeLeaf(indices, n, box, share);
        const auto [leftBox, rightBox] = splitBox(box, split);
        int32_t* const left = room(depth + 1, 2 * static_cast<size_t>(n));
        int32_t* const right = left + n;
        int32_t l = 0, r = 0;
        for (int32_t i = 0; i < n; ++i) {
            bool inLeft, inRight;
            sides(indices[i], split.axis, split.position, leftBox, rightBox, inLeft, inRight);
            if (inLeft)
                left[l++] = indices[i];
            if (inRight)
                right[r++] = indices[i];
        }
        if (l == n && r == n)
            return makeLeaf(indices, n, box, share);
        const double half = share * 0.5;
        bool leftInner = false, rightInner = false;
        auto leftNode = buildNode(depth + 1, left, l, leftBox, half, leftInner);
        auto rightNode = buildNode(depth + 1, right, r, rightBox, half, rightInner);
        return makeInner(split, std::move(leftNode), std::move(rightNode), leftInner, rightInner, isInner);
    }

    std::unique_ptr<KdIntersectionNode> buildNode(int32_t depth, const int32_t* indices, int32_t n, const Box3d& box,
                                                  double share, bool& isInner)
    {
        isInner = false;
        if (n == 0) {
            advance(share);
            return nullptr;
        }
        if (reporter)
            share /= std::log(static_cast<double>(n)) + 1.0;

        const Vec3d extent = box.max - box.min;
        if (surfaceArea)
            return buildSurfaceAreaNode(depth, indices, n, box, share, isInner);
        if (!(n > leafLimit && depth < depthLimit && minimumNodeSize < extent[longestAxis(extent)]))
            return makeLeaf(indices, n, box, share);

        const Split split = chooseSplit(indices, n, box, share);
        // A split that separates nothing would only repeat itself below: the
        // node stays one leaf.
        if (split.leftCount == n && split.rightCount == n)
            return makeLeaf(indices, n, box, share);

        const auto [leftBox, rightBox] = splitBox(box, split);
        // Both lists with a word to spare behind each: every object is
        // written to both and kept by the counts, which the split's own
        // sides add up to exactly.
        int32_t* const left = room(depth + 1, static_cast<size_t>(split.leftCount) + split.rightCount + 2);
        int32_t* const right = left + split.leftCount + 1;
        int32_t l = 0, r = 0;
        // The sides the split's candidate found for each object.
        const Sides* const sides = candidateSides.data() + static_cast<size_t>(split.candidate) * sideStride(n);
        // The sides follow no pattern a branch could learn.
        auto handOn = [&](int32_t i) __attribute__((always_inline)) {
            const int32_t object = indices[i];
            const uint32_t side = static_cast<uint32_t>(sides[i]);
            left[l] = object;
            right[r] = object;
            l += static_cast<int32_t>(side & 1u);
            r += static_cast<int32_t>(side >> 1);
        };
        if (!reporter) {
            for (int32_t i = 0; i < n; ++i)
                handOn(i);
        } else {
            for (int32_t i = 0; i < n; ++i) {
                handOn(i);
                if ((indices[i] & 255) == 255)
                    reporter->setProgress(static_cast<float>(progress));
            }
        }

        // The shares only measure progress: without a reporter none is worked out.
        double leftShare = 0.0, rightShare = 0.0;
        if (reporter) {
            double ls = l + 1.0;
            double rs = r + 1.0;
            if (ls > 3.0)
                ls *= std::log(ls);
            if (rs > 3.0)
                rs *= std::log(rs);
            const double s = share * std::log(static_cast<double>(n)) / (ls + rs);
            leftShare = ls * s;
            rightShare = rs * s;
        }

        bool leftInner = false, rightInner = false;
        auto leftNode = buildNode(depth + 1, left, l, leftBox, leftShare, leftInner);
        auto rightNode = buildNode(depth + 1, right, r, rightBox, rightShare, rightInner);
        return makeInner(split, std::move(leftNode), std::move(rightNode), leftInner, rightInner, isInner);
    }
};

namespace {

bool visitNode(const KdIntersectionNode* node, const IntersectionRay& ray, double tNear, double tFar,
               const Vec3d& entry, const Vec3d& exit, IntersectionHit& hit)
{
    if (!node)
        return false;
    if (node->isLeaf())
        return static_cast<const KdIntersectionLeaf*>(node)->KdIntersectionLeaf::intersect(ray, tNear, tFar, entry,
                                                                                             exit, hit);
    return static_cast<const KdIntersectionInner*>(node)->KdIntersectionInner::intersect(ray, tNear, tFar, entry,
                                                                                           exit, hit);
}

} // namespace

KdIntersectionInner::KdIntersectionInner(int32_t axis, float position, std::unique_ptr<KdIntersectionNode> left,
                                         std::unique_ptr<KdIntersectionNode> right, uint32_t leafChildren)
    : KdIntersectionNode(false), m_axis(static_cast<uint8_t>(axis)), m_leafChildren(static_cast<uint8_t>(leafChildren)),
      m_position(position), m_left(std::move(left)), m_right(std::move(right))
{
}

bool KdIntersectionInner::intersect(const IntersectionRay& ray, double& tNear, double& tFar, const Vec3d& entry,
                                    const Vec3d& exit, IntersectionHit& hit) const
{
    const int a = m_axis;
    const double s = m_position;
    const double e = entry[a];
    const double x = exit[a];
    const KdIntersectionNode* below = m_left.get();
    const KdIntersectionNode* above = m_right.get();

    auto visit = [&](const KdIntersectionNode* node, double t0, double t1, const Vec3d& p0, const Vec3d& p1) {
        return visitNode(node, ray, t0, t1, p0, p1, hit);
    };
    auto crossing = [&](double& ts) {
        ts = (s - ray.origin[a]) * ray.inverseDirection[a];
        return ray.origin + ts * ray.direction;
    };

    if (s > e) {
        if (s > x)
            return visit(below, tNear, tFar, entry, exit);
        if (s < x) {
            double ts;
            const Vec3d p = crossing(ts);
            if (visit(below, tNear, ts, entry, p))
                return true;
            return visit(above, ts, tFar, p, exit);
        }
        if (visit(below, tNear, tFar, entry, exit))
            return true;
        return visit(above, tFar, tFar, exit, exit);
    }
    if (s == e) {
        if (s > x) {
            if (visit(above, tNear, tNear, entry, entry))
                return true;
            return visit(below, tNear, tFar, entry, exit);
        }
        if (s == x) {
            const bool first = visit(below, tNear, tFar, entry, exit);
            const bool second = visit(above, tNear, tFar, entry, exit);
            return first || second;
        }
        if (visit(below, tNear, tNear, entry, entry))
            return true;
        return visit(above, tNear, tFar, entry, exit);
    }
    if (s > x) {
        double ts;
        const Vec3d p = crossing(ts);
        if (visit(above, tNear, ts, entry, p))
            return true;
        return visit(below, ts, tFar, p, exit);
    }
    if (s == x) {
        if (visit(above, tNear, tFar, entry, exit))
            return true;
        return visit(below, tFar, tFar, exit, exit);
    }
    return visit(above, tNear, tFar, entry, exit);
}

KdIntersectionLeaf::KdIntersectionLeaf(int32_t count, const int32_t* indices, uint64_t hash)
    : KdIntersectionNode(true), m_count(count), m_indices(count > 0 ? indices : nullptr), m_hash(hash)
{
}

bool KdIntersectionLeaf::intersect(const IntersectionRay& ray, double& tNear, double& tFar, const Vec3d&,
                                   const Vec3d&, IntersectionHit& hit) const
{
    bool accepted = false;
    const IntersectableObjectSet* set = ray.objectSet;
    for (int32_t i = 0; i < m_count; ++i) {
        IntersectionHit local;
        if (set->intersect(m_indices[i], ray, local) && tNear <= local.t && local.t < tFar && local.t < hit.t) {
            hit = local;
            accepted = true;
        }
    }
    return accepted;
}

void* KdIntersectionNode::operator new(size_t size)
{
    return t_nodePool ? t_nodePool->take(size) : ::operator new(size);
}

void KdIntersectionNode::operator delete(void* node)
{
    // A node of the build under way goes with its pool.
    if (!t_nodePool)
        ::operator delete(node);
}

KdTree::KdTree()
{
    m_box.makeEmpty();
    boxChanged();
}

void KdTree::boxChanged()
{
    m_boxOpen = true;
    for (int axis = 0; axis < 3; ++axis) {
        m_faces[0][axis] = m_box.min[axis];
        m_faces[1][axis] = m_box.max[axis];
        m_boxOpen = m_boxOpen && !(m_box.min[axis] >= m_box.max[axis]);
    }
}

KdTree::~KdTree() = default;

void KdTree::clear()
{
    m_entries = EntryGrid();
    m_words.clear();
    m_root = kNone;
    m_planesOf = nullptr;
    m_objectSet = nullptr;
    m_box.makeEmpty();
    boxChanged();
}

void KdTree::WordArray::clear()
{
    room.release();
    words = nullptr;
    size = 0;
}

void KdTree::WordArray::assign(const std::vector<uint32_t>& blocks, const std::vector<uint32_t>& leaves)
{
    clear();
    // Blocks start on cache lines. A large tree lies in large pages: a ray's
    // walk touches a page per node it fetches, and with small pages most of
    // those would first miss the address cache.
    const size_t total = blocks.size() + leaves.size();
    if (!room.allocate(total * sizeof(uint32_t)))
        throw new OutOfMemoryException(kSource, __LINE__);
    words = static_cast<uint32_t*>(room.data());
    std::copy(blocks.begin(), blocks.end(), words);
    std::copy(leaves.begin(), leaves.end(), words + blocks.size());
    size = total;
}

namespace {

// What a block holds for its node k: its axis and how to find its children.
uint32_t nodeBits(const uint32_t* block, int k)
{
    uint64_t meta;
    std::memcpy(&meta, block + 6, sizeof meta);
    return static_cast<uint32_t>(meta >> (10 * k)) & 1023u;
}

uint32_t floatBits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Runs of up to this many triangles carry the planes the walk refuses
// triangles by (two bits of axis each in one word).
constexpr uint32_t kPlanesUpTo = 16;
constexpr uint32_t kNoPlane = 3;
// From this many triangles on (about 1 MB of vertices) the lists carry them.
constexpr int32_t kPlanesFrom = 1 << 15;

// The axis whose plane holds the triangle with vertices v (nine floats), and
// the plane's coordinate, where the ray test finds its t within a few units
// in the last place of the plane's distance along the ray, so that a plane
// clear of a leaf's stretch of the ray by the walk's margin cannot be hit
// there: kNoPlane for every other triangle. In such a plane the edges have
// no part on the axis, and t is the distance from the origin to the plane
// over the direction's part on the axis, both multiplied by the same sum of
// two products of the edges' other parts: sums that cancel little (by a
// factor of at most a thousand), of edges and coordinates far from
// underflow and overflow.
uint32_t planeOf(const float* v, float& plane)
{
    plane = 0.0f;
    for (int k = 0; k < 9; ++k)
        if (!std::isfinite(v[k]) || std::fabs(v[k]) > 1e30f)
            return kNoPlane;
    for (uint32_t a = 0; a < 3; ++a) {
        if (!(v[a] == v[a + 3] && v[a] == v[a + 6]))
            continue;
        const int b = a == 2 ? 0 : static_cast<int>(a) + 1, c = a == 0 ? 2 : static_cast<int>(a) - 1;
        const double e1b = static_cast<double>(v[3 + b]) - v[b], e1c = static_cast<double>(v[3 + c]) - v[c];
        const double e2b = static_cast<double>(v[6 + b]) - v[b], e2c = static_cast<double>(v[6 + c]) - v[c];
        for (double e : {e1b, e1c, e2b, e2c})
            if (e != 0.0 && std::fabs(e) < 1e-30)
                return kNoPlane;
        const double first = e1b * e2c, second = e1c * e2b;
        const double area = std::fabs(first - second);
        if (!(area >= 1e-60 && std::fabs(first) + std::fabs(second) <= 1e3 * area))
            return kNoPlane;
        plane = v[a];
        return a;
    }
    return kNoPlane;
}

} // namespace

struct KdTree::Layout {
    std::vector<uint32_t> blocks;
    // Named by kLeafBit plus their first word counted from here, until they
    // are put behind the blocks.
    std::vector<uint32_t> leaves;
    // Where each list of objects stored so far begins, by a hash of the
    // list: open addressing over a power of two of places, each holding the
    // hash's high half and one more than the list's first word (0 where
    // free). Sized for the leaves to come, in large pages (every look-up
    // lands anywhere in it, and the smaller it is the more of it the cache
    // holds); it grows when it is three quarters full all the same.
    struct Place {
        uint32_t tag;
        uint32_t at;
    };
    // For a triangle set, each triangle's plane as planeOf finds it (the
    // lists name a triangle many times).
    struct Plane {
        uint32_t axis;
        uint32_t bits;
    };
    std::vector<Plane> planes;
    const TriangleVertexSet* planesOf = nullptr;
    LargePageArray room;
    Place* lists = nullptr;
    size_t size = 0;
    size_t mask = 0;
    size_t used = 0;

    static size_t first(uint64_t hash) { return static_cast<size_t>(hash ^ (hash >> 29)); }
    static uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

    void reserve(size_t leafs)
    {
        size_t places = 16;
        while (3 * places < 4 * leafs)
            places *= 2;
        const std::vector<Place> old(lists, lists + size);
        if (!room.allocate(places * sizeof(Place)))
            throw new OutOfMemoryException(kSource, __LINE__);
        lists = static_cast<Place*>(room.data());
        std::memset(static_cast<void*>(lists), 0, places * sizeof(Place));
        size = places;
        mask = places - 1;
        for (const Place& p : old) {
            if (p.at == 0)
                continue;
            const uint32_t* run = leaves.data() + (p.at - 1);
            size_t place = first(listHash(run[0], run + 1)) & mask;
            while (lists[place].at != 0)
                place = (place + 1) & mask;
            lists[place] = p;
        }
    }
    void release()
    {
        room.release();
        lists = nullptr;
        size = mask = used = 0;
    }
};

uint32_t KdTree::store(const KdIntersectionNode* node, Layout& layout) const
{
    if (!node)
        return kNone;
    std::vector<uint32_t>& blocks = layout.blocks;
    std::vector<uint32_t>& leaves = layout.leaves;
    // References name words by 31 bits.
    auto room = [&blocks, &leaves](size_t more) {
        if (blocks.size() + leaves.size() + more >= kLeafBit)
            throw new OutOfMemoryException(kSource, __LINE__);
    };
    auto storeLeaf = [&layout, &leaves, &room](const KdIntersectionLeaf* leaf) {
        const uint32_t count = static_cast<uint32_t>(std::max(leaf->count(), 0));
        const uint32_t* objects = reinterpret_cast<const uint32_t*>(leaf->indices());
        const uint64_t hash = leaf->hash();
        const uint32_t tag = Layout::tagOf(hash);
        // A list is stored once: the first equal one found is the only one.
        if (4 * (layout.used + 1) > 3 * layout.size)
            layout.reserve(layout.size);
        size_t place = Layout::first(hash) & layout.mask;
        for (;; place = (place + 1) & layout.mask) {
            const Layout::Place& p = layout.lists[place];
            if (p.at == 0)
                break;
            if (p.tag != tag)
                continue;
            const uint32_t* run = leaves.data() + (p.at - 1);
            if (run[0] == count && std::equal(objects, objects + count, run + 1))
                return kLeafBit | (p.at - 1);
        }
        const bool planes = layout.planesOf && count <= kPlanesUpTo;
        room(1 + static_cast<size_t>(count) + (planes ? 1 + count : 0));
        const uint32_t at = static_cast<uint32_t>(leaves.size());
        leaves.resize(at + 1 + static_cast<size_t>(count) + (planes ? 1 + count : 0));
        uint32_t* run = leaves.data() + at;
        run[0] = count;
        std::copy(objects, objects + count, run + 1);
        if (planes) {
            uint32_t axes = 0;
            for (uint32_t i = 0; i < count; ++i) {
                const Layout::Plane& p = layout.planes[objects[i]];
                axes |= p.axis << (2 * i);
                run[2 + count + i] = p.bits;
            }
            run[1 + count] = axes;
        }
        layout.lists[place] = Layout::Place{tag, at + 1};
        ++layout.used;
        return kLeafBit | at;
    };
    if (node->isLeaf())
        return storeLeaf(static_cast<const KdIntersectionLeaf*>(node));

    room(16);
    const size_t block = blocks.size();
    blocks.resize(block + 16, kNone);
    // The block's inner nodes, breadth first from the top one. The nodes lie
    // in the order the build made them, far from the order they are stored
    // in: each is asked for from memory as soon as it is found, and its
    // children are known for leaves or not without being read.
    const KdIntersectionInner* nodes[6] = {static_cast<const KdIntersectionInner*>(node)};
    int held = 1;
    const KdIntersectionLeaf* leafs[7];
    int leafCount = 0;
    for (int k = 0; k < held; ++k)
        for (int side = 0; side < 2; ++side) {
            const KdIntersectionNode* c = side == 0 ? nodes[k]->left() : nodes[k]->right();
            if (!c)
                continue;
            if (nodes[k]->leafChild(side)) {
                __builtin_prefetch(c);
                leafs[leafCount++] = static_cast<const KdIntersectionLeaf*>(c);
            } else if (held < 6) {
                __builtin_prefetch(c);
                nodes[held++] = static_cast<const KdIntersectionInner*>(c);
            }
        }
    // The leaves' places in the table of lists and their lists, asked for
    // together before any is looked up.
    for (int q = 0; q < leafCount; ++q) {
        __builtin_prefetch(&layout.lists[Layout::first(leafs[q]->hash()) & layout.mask]);
        __builtin_prefetch(leafs[q]->indices());
    }
    uint64_t meta = 0;
    int outside = 8;
    const KdIntersectionInner* below[7];
    int belowWords[7];
    int belowCount = 0;
    for (int k = 0; k < held; ++k) {
        blocks[block + static_cast<size_t>(k)] = floatBits(nodes[k]->position());
        uint64_t bits = static_cast<uint32_t>(nodes[k]->axis());
        const KdIntersectionNode* children[2] = {nodes[k]->left(), nodes[k]->right()};
        for (int side = 0; side < 2; ++side) {
            const KdIntersectionNode* c = children[side];
            uint32_t d = 0;
            if (c) {
                const int inBlock = static_cast<int>(std::find(nodes + 1, nodes + held, c) - nodes);
                if (inBlock < held) {
                    d = static_cast<uint32_t>(inBlock);
                } else {
                    d = static_cast<uint32_t>(outside++);
                    if (nodes[k]->leafChild(side)) {
                        blocks[block + d] = storeLeaf(static_cast<const KdIntersectionLeaf*>(c));
                    } else {
                        below[belowCount] = static_cast<const KdIntersectionInner*>(c);
                        belowWords[belowCount++] = static_cast<int>(d);
                    }
                }
            }
            bits |= static_cast<uint64_t>(d) << (2 + 4 * side);
        }
        meta |= bits << (10 * k);
    }
    std::memcpy(&blocks[block + 6], &meta, sizeof meta);
    // The reference words no child uses name the block itself: the walk
    // fetches the lines of all eight without looking which are used.
    for (size_t q = 8; q < 16; ++q)
        if (blocks[block + q] == kNone)
            blocks[block + q] = static_cast<uint32_t>(block);
    for (int b = 0; b < belowCount; ++b) {
        const uint32_t child = store(below[b], layout);
        blocks[block + static_cast<size_t>(belowWords[b])] = child;
    }
    return static_cast<uint32_t>(block);
}

void KdTree::count(uint32_t node, int32_t& inner, int32_t& leafs, int32_t& objects) const
{
    if (node == kNone)
        return;
    const uint32_t* w = m_words.words;
    if (node & kLeafBit) {
        ++leafs;
        objects += static_cast<int32_t>(w[node & ~kLeafBit]);
        return;
    }
    const uint32_t* block = w + (node & ~15u);
    const uint32_t bits = nodeBits(block, static_cast<int>(node & 15u));
    ++inner;
    for (int side = 0; side < 2; ++side) {
        const uint32_t d = (bits >> (2 + 4 * side)) & 15u;
        if (d != 0)
            count(d < 8 ? (node & ~15u) | d : block[d], inner, leafs, objects);
    }
}

void KdTree::placeEntries()
{
    m_entries = EntryGrid();
    if (m_root == kNone || !m_boxOpen)
        return;
    EntryGrid& g = m_entries;
    const Vec3d extent = m_box.max - m_box.min;
    double largest = 0.0;
    for (int q = 0; q < 3; ++q)
        largest = std::max(largest, std::max(std::fabs(m_box.min[q]), std::fabs(m_box.max[q])));
    // No more cells than the tree has inner nodes, and none for a small
    // tree: its walk from the root is short, and placing the points would
    // cost what it spares (the light maps of a house with 74 triangles took
    // a twelfth longer).
    const int32_t inner = m_statistics.splits + m_statistics.singles;
    if (inner < kEntryFrom)
        return;
    const int cellBits = std::min(kEntryBits, static_cast<int>(std::bit_width(static_cast<uint32_t>(inner))));
    // Cells as near cubes as halving allows, the longest side halved each
    // time, and none so small that a plane's rounding to a float would
    // move it by more than a tenth of the slack.
    for (int n = 0; n < cellBits; ++n) {
        int axis = 0;
        for (int q = 1; q < 3; ++q)
            if (std::ldexp(extent[q], -g.bits[q]) > std::ldexp(extent[axis], -g.bits[axis]))
                axis = q;
        if (std::ldexp(largest, -23) > 0.1 * kEntrySlack * std::ldexp(extent[axis], -g.bits[axis] - 1))
            break;
        ++g.bits[axis];
    }
    // One cell would only name the root.
    if (g.bits[0] + g.bits[1] + g.bits[2] == 0) {
        m_entries = EntryGrid();
        return;
    }
    for (int q = 0; q < 3; ++q) {
        g.origin[q] = m_box.min[q];
        g.cells[q] = std::ldexp(1.0, g.bits[q]);
        g.scale[q] = g.cells[q] / extent[q];
    }
    g.levels = std::max(g.bits[0], std::max(g.bits[1], g.bits[2])) + 1;
    size_t total = 0;
    for (int32_t level = 0; level < g.levels; ++level) {
        int32_t b[3];
        for (int q = 0; q < 3; ++q)
            b[q] = std::max(g.bits[q] - level, 0);
        g.level[level] = EntryGrid::Level{static_cast<uint32_t>(total), static_cast<uint32_t>(b[1] + b[2]),
                                          static_cast<uint32_t>(b[2])};
        total += size_t(1) << (b[0] + b[1] + b[2]);
    }
    try {
        g.nodes.assign(total, kNone);
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(kSource, __LINE__);
    }
    for (int32_t level = 0; level < g.levels; ++level) {
        int32_t lo[3] = {0, 0, 0}, hi[3];
        for (int q = 0; q < 3; ++q)
            hi[q] = 1 << std::max(g.bits[q] - level, 0);
        fillEntries(m_root, level, lo, hi);
    }
}

void KdTree::fillEntries(uint32_t node, int32_t level, const int32_t lo[3], const int32_t hi[3])
{
    EntryGrid& g = m_entries;
    if (lo[0] >= hi[0] || lo[1] >= hi[1] || lo[2] >= hi[2])
        return;
    int32_t first[3] = {lo[0], lo[1], lo[2]}, end[3] = {hi[0], hi[1], hi[2]};
    if (node != kNone && !(node & kLeafBit)) {
        const uint32_t* block = m_words.words + (node & ~15u);
        const uint32_t bits = nodeBits(block, static_cast<int>(node & 15u));
        const int axis = static_cast<int>(bits & 3u);
        uint32_t children[2];
        for (int side = 0; side < 2; ++side) {
            const uint32_t d = (bits >> (2 + 4 * side)) & 15u;
            children[side] = d == 0 ? kNone : d < 8 ? (node & ~15u) | d : block[d];
        }
        float split;
        std::memcpy(&split, block + (node & 15u), sizeof split);
        // The plane in the finest cells' units, and the cells on its axis
        // that lie wholly below it and from where on wholly above: a cell
        // reaches half the slack into its neighbours, twice the slack beyond
        // the outer faces, where a point is taken as it comes.
        const double s = (static_cast<double>(split) - g.origin[axis]) * g.scale[axis];
        const int32_t size = 1 << std::min(level, g.bits[axis]);
        const int32_t last = hi[axis] - 1 == (1 << std::max(g.bits[axis] - level, 0)) - 1 ? hi[axis] - 1 : -1;
        auto lower = [&](int32_t i) { return i == 0 ? -2.0 * kEntrySlack : i * size + 0.5 * kEntrySlack; };
        auto upper = [&](int32_t i) {
            return i == last ? g.cells[axis] + 2.0 * kEntrySlack : (i + 1) * size - 0.5 * kEntrySlack;
        };
        int32_t below = lo[axis];
        while (below < hi[axis] && upper(below) < s)
            ++below;
        int32_t above = below;
        while (above < hi[axis] && !(lower(above) > s))
            ++above;
        int32_t part[3] = {hi[0], hi[1], hi[2]};
        part[axis] = below;
        fillEntries(children[0], level, lo, part);
        int32_t from[3] = {lo[0], lo[1], lo[2]};
        from[axis] = above;
        fillEntries(children[1], level, from, hi);
        first[axis] = below;
        end[axis] = above;
    }
    const EntryGrid::Level& l = g.level[level];
    for (int32_t x = first[0]; x < end[0]; ++x)
        for (int32_t y = first[1]; y < end[1]; ++y)
            for (int32_t z = first[2]; z < end[2]; ++z)
                g.nodes[l.offset + ((static_cast<uint32_t>(x) << l.shiftY) | (static_cast<uint32_t>(y) << l.shiftZ) |
                                    static_cast<uint32_t>(z))] = node;
}

void KdTree::countNodes(int32_t& inner, int32_t& leafs, int32_t& objects) const
{
    inner = leafs = objects = 0;
    count(m_root, inner, leafs, objects);
}

void KdTree::build(Reporter* reporter, int32_t flags)
{
    m_entries = EntryGrid();
    m_words.clear();
    m_root = kNone;
    m_planesOf = nullptr;
    m_statistics = KdTreeStatistics();
    KdBuildContext context;
    if (flags & 0xFF)
        context.leafLimit = flags & 0xFF;
    context.middleOnly = (flags & kMiddleOnly) != 0;
    context.surfaceArea = (flags & kSurfaceArea) != 0;
    context.reporter = reporter;
    context.set = m_objectSet;
    context.triangles = m_triangleSet;
    context.statistics = &m_statistics;

    // Declared before every node of the build: the nodes go before the pool.
    NodePool pool;
    NodePoolScope poolScope(pool);

    const int32_t n = m_objectSet ? m_objectSet->count() : 0;
    Box3d box;
    box.makeEmpty();
    try {
        context.objectBoxes.resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(kSource, __LINE__);
    }
    if (m_triangleSet) {
        try {
            context.widened.resize(static_cast<size_t>(n));
        } catch (const std::bad_alloc&) {
            throw new OutOfMemoryException(kSource, __LINE__);
        }
        for (int32_t i = 0; i < n; ++i)
            m_triangleSet->widenVertices(i, &context.widened[static_cast<size_t>(i)].p[0][0]);
    }
    for (int32_t i = 0; i < n; ++i) {
        Box3d& objectBox = context.objectBoxes[static_cast<size_t>(i)];
        m_objectSet->boundingBox(i, objectBox);
        box.extendBy(objectBox);
    }
    if (n > 0) {
        const Vec3d extent = box.max - box.min;
        const double e = std::max(0.0, std::max(extent.x, std::max(extent.y, extent.z))) * 1e-8;
        context.epsilon = Vec3d(e, e, e);
        box.min -= context.epsilon;
        box.max += context.epsilon;
        const Vec3d grown = box.max - box.min;
        context.minimumNodeSize = 1e-6 * grown[longestAxis(grown)];
        context.boundsDecide = TriangleVertexSet::boundsDecide(box, context.epsilon);
    }
    setBoundingBox(box);
    const double volume = n > 0 ? volumeOf(box) : 0.0;

    if (reporter) {
        reporter->beginSection("kd-Tree bounding box");
        reporter->printDouble("volume", volume);
        if (volume > 0.0) {
            const Vec3d size = box.max - box.min;
            const Vec3d center = (box.min + box.max) * 0.5;
            reporter->printVector3("min", box.min.x, box.min.y, box.min.z);
            reporter->printVector3("max", box.max.x, box.max.y, box.max.z);
            reporter->printVector3("size", size.x, size.y, size.z);
            reporter->printVector3("center", center.x, center.y, center.z);
        }
        reporter->endSection();
        reporter->beginStep("building structure", 2);
    }

    IndexPool leafLists;
    context.leafLists = &leafLists;
    int32_t* const indices = context.room(0, static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        indices[i] = i;
    bool inner = false;
    std::unique_ptr<KdIntersectionNode> root = context.buildNode(0, indices, n, box, 1.0, inner);

    if (reporter) {
        reporter->endStep();
        reporter->beginSection("kd-Tree structure");
        if (volume > 0.0) {
            const KdTreeStatistics& s = m_statistics;
            reporter->beginSection("statistics");
            reporter->beginSection("nodes");
            reporter->printInt("total", s.splits + s.singles + s.leafs);
            reporter->printInt("singles", s.singles);
            reporter->printInt("splits", s.splits);
            reporter->printInt("leafs", s.leafs);
            reporter->printInt("small leafs", s.smallLeafs);
            reporter->printInt("big leafs", s.bigLeafs);
            reporter->printInt("max leafs", s.maxLeafs);
            reporter->endSection();
            reporter->beginSection("objects per leaf");
            reporter->printDouble("average", s.leafs ? static_cast<double>(s.objectsInLeaves) / s.leafs : 0.0);
            reporter->printDouble("average small leaf",
                                  s.smallLeafs ? static_cast<double>(s.objectsInSmallLeaves) / s.smallLeafs : 0.0);
            reporter->printDouble("average big leaf",
                                  s.bigLeafs ? static_cast<double>(s.objectsInBigLeaves) / s.bigLeafs : 0.0);
            reporter->printInt("max leaf", s.maxLeafObjects);
            reporter->endSection();
            reporter->beginSection("volumes");
            reporter->printDouble("bounding box", volume);
            reporter->printPercent("leaf volume", s.leafVolume / volume);
            reporter->printPercent("small leaf volume", s.smallLeafVolume / volume);
            reporter->printPercent("big leaf volume", s.bigLeafVolume / volume);
            reporter->printPercent("max leaf volume", s.maxLeafVolume / volume);
            reporter->endSection();
            reporter->endSection();
        }
        reporter->endSection();
    }
    if (!root)
        root = allocateNode<KdIntersectionLeaf>(0, nullptr, listHash(0, nullptr));
    // The lists of the build are done with.
    context.lists = std::vector<std::vector<int32_t>>();
    try {
        Layout layout;
        layout.reserve(static_cast<size_t>(std::max(m_statistics.leafs, 1)));
        // Only a set whose vertices a core's cache does not hold gains by the
        // planes: in a small scene the refusals cost what the tests they
        // spare would.
        layout.planesOf = m_triangleSet && m_triangleSet->count() >= kPlanesFrom ? m_triangleSet : nullptr;
        if (layout.planesOf) {
            layout.planes.resize(static_cast<size_t>(m_triangleSet->count()));
            const float* vertices = m_triangleSet->vertices();
            for (size_t i = 0; i < layout.planes.size(); ++i) {
                float plane;
                layout.planes[i].axis = planeOf(vertices + 9 * i, plane);
                layout.planes[i].bits = floatBits(plane);
            }
        }
        // Each block holds at least one inner node, and no more leaf words
        // are stored than the leaves hold: the arrays grow without moving.
        layout.blocks.reserve(16 * (static_cast<size_t>(m_statistics.splits) + m_statistics.singles + 1));
        // A triangle set's lists carry their planes too.
        layout.leaves.reserve((m_triangleSet ? 2 : 1) *
                                  (static_cast<size_t>(m_statistics.leafs) + m_statistics.objectsInLeaves) +
                              1);
        uint32_t top = store(root.get(), layout);
        m_planesOf = layout.planesOf;
        // The nodes hold nothing but each other and go with the pool at
        // once: destroying them one by one would only walk the tree again.
        static_cast<void>(root.release());
        layout.release();
        // The leaves go behind the blocks: their references move by the
        // blocks' words (they lie in words 8-14 of a block).
        std::vector<uint32_t>& words = layout.blocks;
        const uint32_t shift = static_cast<uint32_t>(words.size());
        auto moved = [shift](uint32_t reference) {
            return reference != kNone && (reference & kLeafBit) ? reference + shift : reference;
        };
        for (size_t block = 0; block < words.size(); block += 16)
            for (size_t q = 8; q < 16; ++q)
                words[block + q] = moved(words[block + q]);
        top = moved(top);
        m_words.assign(words, layout.leaves);
        m_root = top;
        placeEntries();
    } catch (const std::bad_alloc&) {
        throw new OutOfMemoryException(kSource, __LINE__);
    }
}

// The same visiting order and intervals as the node classes' own intersect,
// walked with an explicit stack of the far children still to visit. Every
// entry and exit point is origin + t direction of its interval end, worked
// out whenever an interval end changes, so that a node finds its coordinate
// at hand. A far child whose interval starts beyond the hit found is not
// visited: front to back, nothing there is nearer.
bool KdTree::visit(uint32_t node, const IntersectionRay& ray, double tNear, double tFar, IntersectionHit& hit) const
{
    struct Pending {
        uint32_t node;
        double t0, t1;
    };
    // The depth is at most 32 and every level leaves at most one child waiting.
    Pending stack[81];
    int32_t top = 0;
    const uint32_t* words = m_words.words;
    const IntersectableObjectSet* set = ray.objectSet;
    const TriangleVertexSet* triangles = m_triangleSet;
    // The runs carry planes where the tree was built for this set.
    const bool planes = triangles && triangles == m_planesOf;
    const float* vertices = triangles ? triangles->vertices() : nullptr;
    // The ray's parts by axis, indexed by an unsigned axis as the blocks'
    // bits give it.
    const double* origin = &ray.origin.x;
    const double* inverse = &ray.inverseDirection.x;
    bool found = false;
    // The ray's points at tNear and tFar, all three coordinates: a node
    // compares one of them without waiting for it to be worked out.
    double entryPoint[3], exitPoint[3];
    // Written out: as loops the compiler keeps them loops, in every step
    // that crosses a plane.
    auto atEntry = [&] {
        entryPoint[0] = ray.origin[0] + tNear * ray.direction[0];
        entryPoint[1] = ray.origin[1] + tNear * ray.direction[1];
        entryPoint[2] = ray.origin[2] + tNear * ray.direction[2];
    };
    auto atExit = [&] {
        exitPoint[0] = ray.origin[0] + tFar * ray.direction[0];
        exitPoint[1] = ray.origin[1] + tFar * ray.direction[1];
        exitPoint[2] = ray.origin[2] + tFar * ray.direction[2];
    };
    atEntry();
    atExit();
    if (m_entries.levels > 0) {
        // The finest cells of the entry and the exit point, where both lie
        // farther than the slack from every inner face of their cells.
        const EntryGrid& g = m_entries;
        uint32_t c[6];
#if defined(__SSE2__)
        // Both points at once, axis by axis, in the operations below.
        const __m128d slack = _mm_set1_pd(kEntrySlack), rest = _mm_set1_pd(1.0 - kEntrySlack);
        const __m128d outside = _mm_set1_pd(-kEntrySlack), least = _mm_set1_pd(2.0 * kEntrySlack);
        __m128d held = _mm_castsi128_pd(_mm_set1_epi32(-1));
#pragma GCC unroll 3
        for (int q = 0; q < 3; ++q) {
            const __m128d cells = _mm_set1_pd(g.cells[q]);
            __m128d f = _mm_mul_pd(_mm_sub_pd(_mm_set_pd(exitPoint[q], entryPoint[q]), _mm_set1_pd(g.origin[q])),
                                   _mm_set1_pd(g.scale[q]));
            held = _mm_and_pd(held, _mm_and_pd(_mm_cmpge_pd(f, outside), _mm_cmple_pd(f, _mm_add_pd(cells, slack))));
            f = _mm_min_pd(_mm_max_pd(f, least), _mm_sub_pd(cells, least));
            const __m128i cell = _mm_cvttpd_epi32(f);
            const __m128d r = _mm_sub_pd(f, _mm_cvtepi32_pd(cell));
            held = _mm_and_pd(held, _mm_and_pd(_mm_cmpge_pd(r, slack), _mm_cmple_pd(r, rest)));
            c[q] = static_cast<uint32_t>(_mm_cvtsi128_si32(cell));
            c[3 + q] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(cell, 4)));
        }
        const bool inside = _mm_movemask_pd(held) == 3;
#else
        bool inside = true;
#pragma GCC unroll 6
        for (int k = 0; k < 6; ++k) {
            const int q = k % 3;
            double f = ((k < 3 ? entryPoint[q] : exitPoint[q]) - g.origin[q]) * g.scale[q];
            inside = inside & (f >= -kEntrySlack) & (f <= g.cells[q] + kEntrySlack);
            // An undefined f is clamped too (and the point not placed).
            f = std::min(g.cells[q] - 2.0 * kEntrySlack, std::max(2.0 * kEntrySlack, f));
            c[k] = static_cast<uint32_t>(static_cast<int32_t>(f));
            const double r = f - static_cast<double>(c[k]);
            inside = inside & (r >= kEntrySlack) & (r <= 1.0 - kEntrySlack);
        }
#endif
        if (inside) {
            const uint32_t level = static_cast<uint32_t>(std::bit_width((c[0] ^ c[3]) | (c[1] ^ c[4]) | (c[2] ^ c[5])));
            const EntryGrid::Level& l = g.level[level];
            node = g.nodes[l.offset + (((c[0] >> level) << l.shiftY) | ((c[1] >> level) << l.shiftZ) | (c[2] >> level))];
            if (node == kNone)
                return false;
            // Where the walk starts within a block, the block's lines below
            // are asked for as on entering it.
            if (!(node & kLeafBit) && (node & 15u) != 0) {
                const uint32_t* block = words + (node & ~15u);
                constexpr uint32_t lineOf = ~(kLeafBit | 15u);
#pragma GCC unroll 8
                for (int q = 8; q < 16; ++q)
                    __builtin_prefetch(words + (block[q] & lineOf), 0, 3);
            }
        }
    }
    // A leaf's stretch of the ray on each axis, widened by the margin a
    // plane must keep from it to be refused: 2e-9 of the origin's and the
    // box's largest coordinate on the axis, far above how much the ray
    // test's t moves its point (see planeOf) and the rounding of the
    // stretch's ends, which lie in the box (a plane beyond twice the box
    // lies farther from it than its own rounding could bring it). The
    // fourth axis is that of triangles without a plane: never refused.
    double lo[4], hi[4], slack[3];
    if (planes) {
#pragma GCC unroll 3
        for (int q = 0; q < 3; ++q)
            slack[q] = m_planeSlack[q] + 2e-9 * std::fabs(ray.origin[q]);
        lo[kNoPlane] = -HUGE_VAL;
        hi[kNoPlane] = HUGE_VAL;
    }
    for (;;) {
        uint32_t next = kNone;
        if (node & kLeafBit) {
            const uint32_t* run = words + (node & ~kLeafBit);
            const uint32_t count = run[0];
            const int32_t* objects = reinterpret_cast<const int32_t*>(run + 1);
            // Walking on to the next leaf (and asking for its triangles)
            // while this one's come from memory makes the rays no faster.
            if (planes && count <= kPlanesUpTo) {
                // A triangle whose plane lies beyond this leaf's stretch of
                // the ray on both sides, by a margin far above the ray
                // test's rounding, is missed there: it is refused before
                // its vertices are read. The rest keep their order.
                const uint32_t axes = run[1 + count];
                const float* planes = reinterpret_cast<const float*>(run + 2 + count);
                lo[0] = std::min(entryPoint[0], exitPoint[0]) - slack[0];
                lo[1] = std::min(entryPoint[1], exitPoint[1]) - slack[1];
                lo[2] = std::min(entryPoint[2], exitPoint[2]) - slack[2];
                hi[0] = std::max(entryPoint[0], exitPoint[0]) + slack[0];
                hi[1] = std::max(entryPoint[1], exitPoint[1]) + slack[1];
                hi[2] = std::max(entryPoint[2], exitPoint[2]) + slack[2];
                // The vertices of every listed triangle are asked for as
                // the list is read, refused or not: asked for only where
                // kept, the rays take about a tenth longer.
                int32_t kept[kPlanesUpTo];
                uint32_t held = 0;
                for (uint32_t i = 0; i < count; ++i) {
                    const uint32_t a = (axes >> (2 * i)) & 3u;
                    const double c = planes[i];
                    const int32_t object = objects[i];
                    const bool keep = !((c < lo[a]) | (c > hi[a]));
                    kept[held] = object;
                    held += static_cast<uint32_t>(keep);
                    const float* v = vertices + static_cast<size_t>(object) * 9;
                    __builtin_prefetch(v, 0, 3);
                    __builtin_prefetch(v + 8, 0, 3);
                }
                if (held > 0)
                    found = triangles->intersectRun(kept, held, ray, tNear, tFar, hit, true) || found;
            } else if (triangles)
                found = triangles->intersectRun(objects, count, ray, tNear, tFar, hit) || found;
            else
                for (uint32_t i = 0; i < count; ++i) {
                    IntersectionHit local;
                    if (set->intersect(objects[i], ray, local) && tNear <= local.t && local.t < tFar &&
                        local.t < hit.t) {
                        hit = local;
                        found = true;
                    }
                }
        } else {
            const uint32_t* block = words + (node & ~15u);
            size_t k = node & 15u;
            // A ray that enters a block goes on to one of the blocks and
            // leaves below it: all of them are fetched into the first-level
            // cache while it walks this one. How early they are asked for
            // counts, not how many: fetched later or not at all the rays
            // take longer, fetched only for the halves the ray crosses they
            // take as long, and with the second line of a leaf's run fetched
            // too they take longer.
            if (k == 0) {
                // A block's line or the line where a leaf's run starts (a
                // word no child uses names this block).
                constexpr uint32_t lineOf = ~(kLeafBit | 15u);
                __builtin_prefetch(words + (block[8] & lineOf), 0, 3);
                __builtin_prefetch(words + (block[9] & lineOf), 0, 3);
                __builtin_prefetch(words + (block[10] & lineOf), 0, 3);
                __builtin_prefetch(words + (block[11] & lineOf), 0, 3);
                __builtin_prefetch(words + (block[12] & lineOf), 0, 3);
                __builtin_prefetch(words + (block[13] & lineOf), 0, 3);
                __builtin_prefetch(words + (block[14] & lineOf), 0, 3);
                __builtin_prefetch(words + (block[15] & lineOf), 0, 3);
            }
            // The block's nodes one after the other while the walk stays in
            // it: a child in the block is an inner node.
            uint64_t meta;
            std::memcpy(&meta, block + 6, sizeof meta);
            for (;;) {
                const uint32_t bits = static_cast<uint32_t>(meta >> (10 * k)) & 1023u;
                const size_t a = bits & 3u;
                int onward;
                float split;
                std::memcpy(&split, block + k, sizeof split);
                const double s = split;
                const double o = origin[a];
                const double e = entryPoint[a];
                const double x = exitPoint[a];
                // The child on a side waits: in the block, or referred to
                // from it. Written whether there is one or not and counted
                // where there is, without a branch on either: which child a
                // ray leaves waiting cannot be foreseen. It is not fetched
                // ahead: most rays end on the near side, and fetching it
                // only takes the memory's time.
                auto waiting = [&](int side, double t0, double t1) {
                    const uint32_t d = (bits >> (2 + 4 * side)) & 15u;
                    const uint32_t referred = block[d];
                    const uint32_t here = 0u - static_cast<uint32_t>(d < 8);
                    const uint32_t child = (((node & ~15u) | d) & here) | (referred & ~here);
                    stack[top] = Pending{child, t0, t1};
                    top += static_cast<int32_t>((d != 0) & (child != kNone) & (top < 80));
                };
                // The usual cases first, the plane apart from both ends: the
                // ray stays on one side or crosses, told by one number.
                const bool apart = ((s > e) | (s < e)) & ((s > x) | (s < x));
                if (apart) {
                    switch (static_cast<int>(s > e) + 2 * static_cast<int>(s > x)) {
                    case 3:
                        onward = 0;
                        break;
                    case 1: {
                        const double ts = (s - o) * inverse[a];
                        waiting(1, ts, tFar);
                        onward = 0;
                        tFar = ts;
                        atExit();
                        break;
                    }
                    case 2: {
                        const double ts = (s - o) * inverse[a];
                        waiting(0, ts, tFar);
                        onward = 1;
                        tFar = ts;
                        atExit();
                        break;
                    }
                    default:
                        onward = 1;
                        break;
                    }
                } else if (s > e) {
                    // The ray ends in the plane (or its end is undefined).
                    waiting(1, tFar, tFar);
                    onward = 0;
                } else if (s == e) {
                    if (s > x) {
                        waiting(0, tNear, tFar);
                        onward = 1;
                        tFar = tNear;
                        atExit();
                    } else if (s == x) {
                        waiting(1, tNear, tFar);
                        onward = 0;
                    } else {
                        waiting(1, tNear, tFar);
                        onward = 0;
                        tFar = tNear;
                        atExit();
                    }
                } else if (s == x) {
                    // s < e: the ray ends in the plane from above.
                    waiting(0, tFar, tFar);
                    onward = 1;
                } else if (s > x) {
                    // Only an undefined entry coordinate comes here; the plain
                    // comparisons decide as they would.
                    const double ts = (s - o) * inverse[a];
                    waiting(0, ts, tFar);
                    onward = 1;
                    tFar = ts;
                    atExit();
                } else {
                    onward = 1;
                }
                const uint32_t d = (bits >> (2 + 4 * onward)) & 15u;
                if (d - 1u < 7u) {
                    k = d;
                    continue;
                }
                next = d == 0 ? kNone : block[d];
                break;
            }
        }
        if (next != kNone) {
            node = next;
            continue;
        }
        // The next waiting child that can still hold a nearer hit.
        for (;;) {
            if (top == 0)
                return found;
            const Pending& p = stack[--top];
            if (found && p.t0 > hit.t)
                continue;
            node = p.node;
            tNear = p.t0;
            tFar = p.t1;
            atEntry();
            atExit();
            break;
        }
    }
}

void KdTree::setBoundingBox(const Box3d& box)
{
    m_box = box;
    boxChanged();
    // A leaf's stretch of the ray lies in the box.
    for (int q = 0; q < 3; ++q)
        m_planeSlack[q] = 2e-9 * std::max(std::fabs(box.min[q]), std::fabs(box.max[q])) + 1e-200;
}

void KdTree::setObjectSet(const IntersectableObjectSet* set)
{
    m_objectSet = set;
    m_triangleSet = dynamic_cast<const TriangleVertexSet*>(set);
}

bool KdTree::intersect(const IntersectionRay& ray, double tNear, double tFar, IntersectionHit& hit) const
{
    if (m_root == kNone) {
        std::cerr << "KdTree::intersect: ERROR: kd-tree not built, "
                  << "call build() before calling intersect()!" << std::endl;
        return false;
    }
    IntersectionRay work(ray.origin, ray.direction);
    work.allowedPairs = ray.allowedPairs;
    struct Unborrow {
        IntersectionRay& r;
        ~Unborrow() { r.allowedPairs = nullptr; }
    } unborrow{work};
    // The start cells of the origin, finest and next, are asked for while
    // the direction's inverse is worked out: a ray's walk most often starts
    // from one of them.
    {
        const EntryGrid& g = m_entries;
        if (g.levels > 1) {
            uint32_t c[3];
#pragma GCC unroll 3
            for (int q = 0; q < 3; ++q) {
                const double f = (ray.origin[q] - g.origin[q]) * g.scale[q];
                c[q] = static_cast<uint32_t>(static_cast<int32_t>(std::min(g.cells[q] - 1.0, std::max(0.0, f))));
            }
            const EntryGrid::Level& l0 = g.level[0];
            const EntryGrid::Level& l1 = g.level[1];
            __builtin_prefetch(g.nodes.data() + l0.offset + ((c[0] << l0.shiftY) | (c[1] << l0.shiftZ) | c[2]), 0, 3);
            __builtin_prefetch(
                g.nodes.data() + l1.offset + (((c[0] >> 1) << l1.shiftY) | ((c[1] >> 1) << l1.shiftZ) | (c[2] >> 1)), 0,
                3);
        }
    }
    work.prepare();
    work.objectSet = m_objectSet;

    if (!m_boxOpen)
        return false;

    // The box's faces where the ray leaves and enters it on each axis, taken
    // by the direction's sign as an index: random directions would
    // mispredict a branch on it.
    const Vec3d& o = work.origin;
    const int32_t directionClass = work.directionClass;
#pragma GCC unroll 3
    for (int axis = 0; axis < 3; ++axis) {
        const int32_t signs = (directionClass >> (2 * axis)) & 3;
        if (signs == 0) {
            if (!(m_faces[0][axis] < o[axis] && o[axis] < m_faces[1][axis]))
                return false;
            continue;
        }
        const int positive = signs >> 1;
        const double inv = work.inverseDirection[axis];
        const double tOut = (m_faces[positive][axis] - o[axis]) * inv;
        if (tNear >= tOut)
            return false;
        tFar = std::min(tFar, tOut);
        const double tIn = (m_faces[1 - positive][axis] - o[axis]) * inv;
        if (tIn >= tFar)
            return false;
        tNear = std::max(tNear, tIn);
    }
    if (tFar < tNear)
        return false;
    hit.t = DBL_MAX;
    return visit(m_root, work, tNear, tFar, hit);
}

} // namespace dadozur
