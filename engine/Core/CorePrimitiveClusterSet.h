#pragma once

// A cluster set keeps the opaque primitives of one kind and precision in
// clusters, one per properties value, and its transparent primitives one by
// one with their own properties, drawn after the clusters from back to front.
// The back-to-front order comes from an ordering tree (a partition of space by
// the planes of the transparent primitives) while it stays small enough, else
// from the squared eye distance of each primitive's nearest vertex.

#include "Core/BSPTreeSplitAnalyzer.h"
#include "Core/CorePrimitiveData.h"
#include "DataStructures/DynamicArrayWithIds.h"
#include "Scene/RenderState.h"
#include "Status/Exception.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace dadozur {

template <typename P, typename Props>
class CorePrimitiveClusterSet : public RenderGLInterface, public StatsInterface, public Storable {
 public:
  using Cluster = CorePrimitiveCluster<P, Props>;
  using Kind = CoreKind<P>;
  using Vertex = typename P::vertex_type;

  struct OrderTreeNode {
    std::unique_ptr<OrderTreeNode> positiveChild;
    std::unique_ptr<OrderTreeNode> negativeChild;
    Vec3d point;
    Vec3d normal;
    std::vector<int32_t> primitives;
  };

  CorePrimitiveClusterSet() = default;
  ~CorePrimitiveClusterSet() override { deleteTree(); }
  CorePrimitiveClusterSet(const CorePrimitiveClusterSet&) = delete;
  CorePrimitiveClusterSet& operator=(const CorePrimitiveClusterSet&) = delete;

  static bool countsAsTransparent(const Props& props, const P& p) {
    if (p.isTransparent()) return true;
    if constexpr (Kind::isTriangle)
      return props.hasTransparentTexture();
    else
      return false;
  }

  void add(const Props& props, const P& p) {
    if constexpr (Kind::isTriangle)
      if (p.isDegenerate()) return;
    if (!countsAsTransparent(props, p)) {
      findOrCreateCluster(props).addPrimitive(p);
      return;
    }
    const int32_t id = p.v[0].id;
    transparentProperties.add(props, id);
    transparentPrimitives.add(p, id);
    transparentDistances.add(0.0, id);
    markTransparentChanged();
  }

  void addCluster(const Cluster& cluster) { findOrCreateCluster(cluster.properties).addPrimitives(cluster); }

  void addClusterSet(const CorePrimitiveClusterSet& other) {
    for (const auto& c : other.clusters) addCluster(*c);
    for (int32_t i = 0; i < other.transparentPrimitives.size(); ++i)
      add(other.transparentProperties.get(i), other.transparentPrimitives.get(i));
  }

  // Clusters are found by the properties' hash value; equal hash values of
  // unequal properties get clusters of their own, so that no primitive is
  // drawn with another's texture, width or size.
  Cluster& findOrCreateCluster(const Props& props) {
    const uint32_t h = props.hash();
    // Compared as a cluster keeps them (a copy turns a null texture into
    // the default one).
    const Props kept(props);
    for (auto* e = clusterTable.find(h); e != nullptr; e = clusterTable.findNext(e, h))
      if (e->value->properties == kept) return *e->value;
    Cluster* created = nullptr;
    try {
      clusters.push_back(std::make_unique<Cluster>(props));
      created = clusters.back().get();
    } catch (const std::bad_alloc&) {
      throw new OutOfMemoryException(Kind::sourceFile, Kind::sourceLine);
    }
    created->setTrackIds(trackIds);
    clusterTable.insert(h, created);
    return *created;
  }

  Cluster& getCluster(int32_t i) { return *clusters.at(checkedIndex(i, static_cast<int32_t>(clusters.size()))); }
  int32_t getClusterCount() const { return static_cast<int32_t>(clusters.size()); }
  int32_t getTransparentCount() const { return transparentPrimitives.size(); }

  const Props& getTransparentProperties(int32_t i) const {
    return orderTreeInUse ? transparentProperties.get(orderProperties[i]) : transparentProperties.get(i);
  }
  const P& getTransparentPrimitive(int32_t i) const {
    return orderTreeInUse ? orderPrimitives.get(i) : transparentPrimitives.get(i);
  }
  const Props& getStoredProperties(int32_t i) const { return transparentProperties.get(i); }
  const P& getStoredPrimitive(int32_t i) const { return transparentPrimitives.get(i); }

  int32_t getClusteredPrimitiveCount() const {
    int32_t n = 0;
    for (const auto& c : clusters) n += c->getPrimitiveCount();
    return n;
  }

  void setTrackIds(bool track) { trackIds = track; }

  void deleteObject(int32_t id) {
    for (auto& c : clusters) c->removeId(id);
    if (!transparentPrimitives.hasId(id)) return;
    transparentProperties.removeId(id);
    transparentPrimitives.removeId(id);
    transparentDistances.removeId(id);
    markTransparentChanged();
  }

  void moveObjectTo(int32_t id, CorePrimitiveClusterSet& target) {
    for (auto& c : clusters) c->moveObjectTo(id, target);
    bool taken = false;
    for (int32_t i = 0; i < transparentPrimitives.size();) {
      if (transparentPrimitives.get(i).hasId(id)) {
        target.add(transparentProperties.get(i), transparentPrimitives.get(i));
        removeTransparentAt(i);
        taken = true;
      } else {
        ++i;
      }
    }
    if (taken) markTransparentChanged();
  }

  void moveAllTo(CorePrimitiveClusterSet& target) {
    for (auto& c : clusters) c->moveAllTo(target);
    for (int32_t i = 0; i < transparentPrimitives.size(); ++i)
      target.add(transparentProperties.get(i), transparentPrimitives.get(i));
    clearTransparent();
  }

  void reclassifyTransparent(int32_t id) {
    bool moved = false;
    for (int32_t i = 0; i < transparentPrimitives.size();) {
      const P& p = transparentPrimitives.get(i);
      if (p.v[0].id == id && !countsAsTransparent(transparentProperties.get(i), p)) {
        const Props props = transparentProperties.get(i);
        const P copy = p;
        removeTransparentAt(i);
        add(props, copy);
        moved = true;
      } else {
        ++i;
      }
    }
    if (moved) markTransparentChanged();
  }

  void updateTransparency(int32_t id, double t) {
    const float tf = static_cast<float>(t);
    for (int32_t i : transparentPrimitives.getIndices(id)) transparentPrimitives.get(i).updateTransparency(id, tf);
    if (orderTreeInUse)
      for (int32_t i : orderPrimitives.getIndices(id)) orderPrimitives.get(i).updateTransparency(id, tf);
    if (tf > 0.0f) {
      // A cluster hands the object's primitives back through add(),
      // which may create clusters: walk by index.
      for (size_t k = 0; k < clusters.size(); ++k) clusters[k]->updateTransparency(id, tf, *this);
    } else {
      reclassifyTransparent(id);
    }
  }

  void updateDiffuse(int32_t id, const Vec3f& colour) {
    for (auto& c : clusters) c->updateDiffuse(id, colour);
    for (int32_t i : transparentPrimitives.getIndices(id)) transparentPrimitives.get(i).updateDiffuse(id, colour);
    // The ordering tree draws its own copies: they take the colour too, or
    // the change would not show until the tree is rebuilt.
    if (orderTreeInUse)
      for (int32_t i : orderPrimitives.getIndices(id)) orderPrimitives.get(i).updateDiffuse(id, colour);
  }

  void updateTexture(int32_t id, CoreTexture* texture) {
    if constexpr (Kind::isTriangle) {
      for (size_t k = 0; k < clusters.size(); ++k) clusters[k]->updateTexture(id, texture, *this);
      for (int32_t i : transparentPrimitives.getIndices(id)) transparentProperties.get(i).setTexture(texture);
      reclassifyTransparent(id);
    } else {
      (void)id, (void)texture;
      Kind::unspecialized("CorePointClusterSet::updateTexture(int id, CoreTexture * tex): ");
    }
  }

  void updateCullingMode(int32_t id, CullingMode mode) {
    if constexpr (Kind::isTriangle) {
      for (size_t k = 0; k < clusters.size(); ++k) clusters[k]->updateCullingMode(id, mode, *this);
      for (int32_t i : transparentPrimitives.getIndices(id)) transparentProperties.get(i).cullingMode = mode;
    } else {
      (void)id, (void)mode;
      Kind::unspecialized("CorePointClusterSet::updateCullingMode(int id, CullingMode cullingMode): ");
    }
  }

  void updateProperties(int32_t id, const Props& props) {
    for (size_t k = 0; k < clusters.size(); ++k)
      if (clusters[k]->properties != props) clusters[k]->moveObjectTo(id, *this, props);
    for (int32_t i : transparentPrimitives.getIndices(id)) transparentProperties.get(i) = props;
    reclassifyTransparent(id);
  }

  void clear() {
    clusterTable.clear();
    clusters.clear();
    clearTransparent();
  }

  void createVertexBufferObjects() {
    if (!coreHasVertexBufferObjects()) return;
    for (auto& c : clusters)
      if (c->vertexBufferObject == 0) {
        c->createVertexBufferObject();
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
      }
  }

  void deleteVertexBufferObjects() {
    for (auto& c : clusters) c->invalidateGpu();
  }

  GeometryStatistics& addStatistics(GeometryStatistics& stats) override {
    for (auto& c : clusters) c->addStatistics(stats);
    if constexpr (Kind::isTriangle) stats.transparentTriangleCount += transparentPrimitives.size();
    return stats;
  }

  // The draw order for this frame: indices into the primitives that
  // getTransparentPrimitive() reads, nearest first.
  void sortTransparent(const RenderState& state) {
    const int32_t n = transparentPrimitives.size();
    if (coreUseOrderingTree() && orderTreeWanted) {
      orderTreeInUse = true;
      if (!(orderTree && !transparentChanged)) {
        buildTree();
        transparentChanged = false;
        // Nothing spans a plane: no tree to try until the next change.
        if (!orderTree) orderTreeWanted = false;
      }
      if (orderTreeWanted && orderTree) {
        drawOrder.clear();
        traverseTree(state);
        return;
      }
      // The analyzer gave up, or nothing spans a plane (points, lines,
      // zero-area triangles): fall back to the distance sort so that
      // the transparent primitives are still drawn.
    }
    if (orderTree || orderPrimitives.size() != 0) {
      deleteTree();
      orderPrimitives.clear();
      orderProperties.clear();
    }
    orderTreeInUse = false;
    if (static_cast<int32_t>(drawOrder.size()) != n) {
      drawOrder.resize(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) drawOrder[static_cast<size_t>(i)] = i;
    }
    const double ex = state.eye[0], ey = state.eye[1], ez = state.eye[2];
    for (int32_t i = 0; i < n; ++i) {
      const P& p = transparentPrimitives.get(i);
      double best = std::numeric_limits<double>::infinity();
      for (int k = 0; k < P::vertexCount; ++k) {
        const double dx = static_cast<double>(p.v[k].p.x) - ex;
        const double dy = static_cast<double>(p.v[k].p.y) - ey;
        const double dz = static_cast<double>(p.v[k].p.z) - ez;
        best = std::min(best, dx * dx + dy * dy + dz * dz);
      }
      transparentDistances.get(i) = best;
    }
    std::sort(drawOrder.begin(), drawOrder.end(),
              [this](int32_t a, int32_t b) { return transparentDistances.get(a) < transparentDistances.get(b); });
  }

  // Number of primitives the ordering tree holds.
  int32_t getTreePrimitiveCount() const {
    int32_t n = 0;
    std::vector<const OrderTreeNode*> stack;
    if (orderTree) stack.push_back(orderTree.get());
    while (!stack.empty()) {
      const OrderTreeNode* node = stack.back();
      stack.pop_back();
      n += static_cast<int32_t>(node->primitives.size());
      if (node->positiveChild) stack.push_back(node->positiveChild.get());
      if (node->negativeChild) stack.push_back(node->negativeChild.get());
    }
    return n;
  }

  void renderGL(RenderState& state) override;
  void save(SaveContext& context) override;
  void initFromXml(SaveContext& context) override;

  // Files one transparent primitive read from a payload: no degenerate
  // and no transparency test.
  void fileTransparent(const Props& props, const P& p) {
    const int32_t id = p.v[0].id;
    transparentProperties.add(props, id);
    transparentPrimitives.add(p, id);
    transparentDistances.add(0.0, id);
    drawOrder.push_back(0);
    markTransparentChanged();
  }

  void clearTransparent() {
    transparentProperties.clear();
    transparentPrimitives.clear();
    transparentDistances.clear();
    drawOrder.clear();
    markTransparentChanged();
  }

  std::vector<std::unique_ptr<Cluster>> clusters;
  HashTable<uint32_t, Cluster*> clusterTable;
  bool trackIds = true;
  DynamicArrayWithIds<Props> transparentProperties;
  DynamicArrayWithIds<P> transparentPrimitives;
  DynamicArrayWithIds<double> transparentDistances;
  std::vector<int32_t> drawOrder;
  DynamicArrayWithIds<P> orderPrimitives;
  // Index into transparentProperties of each entry of orderPrimitives; an
  // index (not a pointer) stays valid while the list grows.
  DynamicArray<int32_t> orderProperties;
  bool orderTreeInUse = false;
  std::unique_ptr<OrderTreeNode> orderTree;
  bool transparentChanged = false;
  bool orderTreeWanted = true;

 private:
  static int32_t checkedIndex(int32_t i, int32_t n);

  void markTransparentChanged() {
    transparentChanged = true;
    orderTreeWanted = true;
    // The order no longer names tree entries until the next sort.
    orderTreeInUse = false;
    const size_t n = static_cast<size_t>(transparentPrimitives.size());
    if (drawOrder.size() > n) drawOrder.resize(n);
    for (size_t i = 0; i < drawOrder.size(); ++i) drawOrder[i] = static_cast<int32_t>(i);
  }

  void removeTransparentAt(int32_t i) {
    transparentProperties.removeAt(i);
    transparentPrimitives.removeAt(i);
    transparentDistances.removeAt(i);
    if (!drawOrder.empty()) drawOrder.pop_back();
  }

  // Iterative, so that a deep tree cannot exhaust the stack.
  void deleteTree() {
    std::vector<std::unique_ptr<OrderTreeNode>> stack;
    if (orderTree) stack.push_back(std::move(orderTree));
    while (!stack.empty()) {
      std::unique_ptr<OrderTreeNode> node = std::move(stack.back());
      stack.pop_back();
      if (node->positiveChild) stack.push_back(std::move(node->positiveChild));
      if (node->negativeChild) stack.push_back(std::move(node->negativeChild));
    }
  }

  void buildTree() {
    deleteTree();
    orderPrimitives.clear();
    orderProperties.clear();
    int32_t m = 0;
    for (int32_t i = 0; i < transparentPrimitives.size(); ++i)
      if (countsAsTransparent(transparentProperties.get(i), transparentPrimitives.get(i))) ++m;
    BSPTreeSplitAnalyzer& analyzer = BSPTreeSplitAnalyzer::instance();
    analyzer.begin(m);
    // Above the analyzer's limit the first insertion would end the
    // build: skip copying the primitives for nothing.
    if (m > BSPTreeSplitAnalyzer::limit) {
      analyzer.shouldStop(m);
      orderTreeWanted = false;
      return;
    }
    orderPrimitives.reserve(m);
    for (int32_t i = 0; i < transparentPrimitives.size(); ++i)
      if (countsAsTransparent(transparentProperties.get(i), transparentPrimitives.get(i))) {
        orderPrimitives.add(transparentPrimitives.get(i), transparentPrimitives.getId(i));
        orderProperties.push(i);
      }
    const int32_t k = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(m) + 1.0)));
    for (int32_t s = 0; s < k && orderTreeWanted; ++s)
      for (int32_t i = s; i < m; i += k) {
        insertIntoTree(i);
        if (analyzer.shouldStop(orderPrimitives.size())) {
          orderTreeWanted = false;
          break;
        }
      }
  }

  void insertIntoTree(int32_t index);

  void traverseTree(const RenderState& state) {
    const Vec3d eye(state.eye[0], state.eye[1], state.eye[2]);
    // (node, stage): stage 0 not yet visited, 1 first subtree done.
    std::vector<std::pair<const OrderTreeNode*, int>> stack;
    stack.emplace_back(orderTree.get(), 0);
    while (!stack.empty()) {
      auto& [node, stage] = stack.back();
      const bool negativeFirst = (eye - node->point).dot(node->normal) < 0.0;
      const OrderTreeNode* first = negativeFirst ? node->negativeChild.get() : node->positiveChild.get();
      const OrderTreeNode* second = negativeFirst ? node->positiveChild.get() : node->negativeChild.get();
      if (stage == 0) {
        stage = 1;
        if (first) stack.emplace_back(first, 0);
        continue;
      }
      for (int32_t i : node->primitives) drawOrder.push_back(i);
      stack.pop_back();
      if (second) stack.emplace_back(second, 0);
    }
  }
};

// Inserts primitive index of orderPrimitives into the tree. A primitive that
// spans no plane (a point, a line, a triangle of zero area) stays out. A
// triangle that crosses a node's plane is replaced by its pieces on both
// sides. Iterative, in the order a recursive insertion would take.
template <typename P, typename Props>
void CorePrimitiveClusterSet<P, Props>::insertIntoTree(int32_t index) {
  using PosVec = typename P::position_type;
  using Scalar = typename Vertex::scalar_type;
  constexpr bool isFloat = sizeof(Scalar) == 4;

  struct Work {
    std::unique_ptr<OrderTreeNode>* slot;
    int32_t index;
  };
  std::vector<Work> work;
  work.push_back({&orderTree, index});

  while (!work.empty()) {
    Work w = work.back();
    work.pop_back();
    const P tri = orderPrimitives.get(w.index);
    const PosVec e1 = tri.getVertex(1).p - tri.getVertex(0).p;
    const PosVec e2 = tri.getVertex(2).p - tri.getVertex(0).p;
    const Vec3d m = Vec3d(e1.x, e1.y, e1.z).cross(Vec3d(e2.x, e2.y, e2.z));
    const double l2 = m.length2();
    if (!(l2 > 0.0)) continue;

    std::unique_ptr<OrderTreeNode>* slot = w.slot;
    while (true) {
      if (!*slot) {
        auto node = std::make_unique<OrderTreeNode>();
        const PosVec& p0 = tri.getVertex(0).p;
        node->point = Vec3d(p0.x, p0.y, p0.z);
        node->normal = m / std::sqrt(l2);
        node->primitives.push_back(w.index);
        *slot = std::move(node);
        break;
      }
      OrderTreeNode& node = **slot;
      double d[3];
      for (int k = 0; k < 3; ++k) {
        const PosVec& pk = tri.getVertex(k).p;
        if constexpr (isFloat) {
          const Vec3f pt(static_cast<float>(node.point.x), static_cast<float>(node.point.y),
                         static_cast<float>(node.point.z));
          const Vec3f diff = Vec3f(pk.x, pk.y, pk.z) - pt;
          d[k] = Vec3d(diff.x, diff.y, diff.z).dot(node.normal);
        } else {
          d[k] = (Vec3d(pk.x, pk.y, pk.z) - node.point).dot(node.normal);
        }
      }
      const bool below = d[0] < -0.0001 || d[1] < -0.0001 || d[2] < -0.0001;
      const bool above = d[0] > 0.0001 || d[1] > 0.0001 || d[2] > 0.0001;
      if (!below && !above) {
        node.primitives.push_back(w.index);
        break;
      }
      if (!below) {
        slot = &node.positiveChild;
        continue;
      }
      if (!above) {
        slot = &node.negativeChild;
        continue;
      }
      if constexpr (Kind::isTriangle) {
        struct Entry {
          Vec3d q;
          int j;
          double t;
        };
        Vec3d pos[3];
        double s[3];
        bool positive[3];
        for (int k = 0; k < 3; ++k) {
          const PosVec& pk = tri.v[k].p;
          pos[k] = Vec3d(pk.x, pk.y, pk.z);
          s[k] = (pos[k] - node.point).dot(node.normal);
          positive[k] = s[k] > 0.0;
        }
        std::vector<Entry> poly[2];  // 0 positive, 1 negative
        auto side = [&](int k) -> std::vector<Entry>& { return poly[positive[k] ? 0 : 1]; };
        auto crossing = [&](int from, int to) {
          const Vec3d edge = pos[to] - pos[from];
          const double t = -s[from] / edge.dot(node.normal);
          const Entry e{pos[from] + edge * t, from, t};
          poly[0].push_back(e);
          poly[1].push_back(e);
        };
        side(0).push_back({pos[0], 0, 0.0});
        for (int k = 1; k < 3; ++k) {
          if (positive[k] != positive[k - 1]) crossing(k - 1, k);
          side(k).push_back({pos[k], k, 0.0});
        }
        if (positive[2] != positive[0]) crossing(2, 0);

        std::vector<Work> pieces;
        for (int sideIndex = 0; sideIndex < 2; ++sideIndex) {
          const std::vector<Entry>& poly1 = poly[sideIndex];
          std::unique_ptr<OrderTreeNode>* child = sideIndex == 0 ? &node.positiveChild : &node.negativeChild;
          for (size_t j = 1; j + 1 < poly1.size(); ++j) {
            const Entry fan[3] = {poly1[0], poly1[j], poly1[j + 1]};
            P piece = tri;
            for (int k = 0; k < 3; ++k) {
              Vertex& out = piece.v[k];
              const Vertex& a = tri.v[fan[k].j];
              const Vertex& b = tri.v[(fan[k].j + 1) % 3];
              const float t = static_cast<float>(fan[k].t);
              out.p = PosVec(static_cast<Scalar>(fan[k].q.x), static_cast<Scalar>(fan[k].q.y),
                             static_cast<Scalar>(fan[k].q.z));
              if (fan[k].t > 0.0) {
                out.c.r = a.c.r + t * (b.c.r - a.c.r);
                out.c.g = a.c.g + t * (b.c.g - a.c.g);
                out.c.b = a.c.b + t * (b.c.b - a.c.b);
                out.n = a.n + (b.n - a.n) * t;
                out.t = a.t + (b.t - a.t) * t;
                out.t2 = a.t2 + (b.t2 - a.t2) * t;
              } else {
                out.c.r = a.c.r;
                out.c.g = a.c.g;
                out.c.b = a.c.b;
                out.n = a.n;
                out.t = a.t;
                out.t2 = a.t2;
              }
              const float len = out.n.length();
              if (len != 0.0f) out.n /= len;
              // alpha and id stay those of vertex slot k
            }
            const int32_t newIndex = orderPrimitives.size();
            orderPrimitives.add(piece, orderPrimitives.getId(w.index));
            orderProperties.push(orderProperties[w.index]);
            pieces.push_back({child, newIndex});
          }
        }
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) work.push_back(*it);
      }
      break;
    }
  }
}

template <typename P, typename Props>
int32_t CorePrimitiveClusterSet<P, Props>::checkedIndex(int32_t i, int32_t n) {
  if (i < 0 || i >= n) {
    std::cerr << "DynamicArray<T>::operator[](" << i << "/" << n << ") EXCEPTION" << std::endl;
    throw new IndexOutOfRangeException("DataStructures/DynamicArray", 386, i);
  }
  return i;
}

}  // namespace dadozur
