#pragma once

// A primitive cluster: all primitives of one kind and precision that share one
// properties value, in one contiguous array whose storage is the interleaved
// vertex array OpenGL reads. An id map from object id to primitive index lets
// the primitives of one object be edited without scanning the array.

#include "Core/CoreKind.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreVertex.h"
#include "Core/CullingMode.h"
#include "Core/RenderGLInterface.h"
#include "Core/StatsInterface.h"
#include "Status/Exception.h"
#include "DataStructures/DynamicArray.h"
#include "DataStructures/HashTable.h"
#include "Xml/Storable.h"

#include <memory>

#include <GL/glew.h>

#include <algorithm>
#include <new>
#include <utility>
#include <cstdint>
#include <vector>

namespace dadozur {

// A moving view's pick of a large triangle cluster (made by its drawing code).
struct TrianglePickRuns;
struct TrianglePickJob;

class CoreTexture;
struct RenderState;
template <typename P, typename Props>
class CorePrimitiveClusterSet;

template <typename P, typename Props>
class CorePrimitiveCluster : public RenderGLInterface, public StatsInterface, public Storable {
 public:
  using Primitive = P;
  using Properties = Props;
  using Vertex = typename P::vertex_type;
  using Set = CorePrimitiveClusterSet<P, Props>;
  using Kind = CoreKind<P>;
  static constexpr int verticesPerPrimitive = P::vertexCount;
  static constexpr int bytesPerPrimitive = static_cast<int>(sizeof(P));

  CorePrimitiveCluster() : useDisplayList(coreUseDisplayLists()) {}
  explicit CorePrimitiveCluster(const Props& props) : properties(props), useDisplayList(coreUseDisplayLists()) {}
  ~CorePrimitiveCluster() override { invalidateGpu(); }
  CorePrimitiveCluster(const CorePrimitiveCluster&) = delete;
  CorePrimitiveCluster& operator=(const CorePrimitiveCluster&) = delete;

  int32_t getPrimitiveCount() const { return primitives.size(); }
  P& getPrimitive(int32_t i) { return primitives[i]; }
  const P& getPrimitive(int32_t i) const { return primitives[i]; }
  const Props& getProperties() const { return properties; }
  // Keeps the GPU copies and moves no primitive.
  void setProperties(const Props& props) { properties = props; }
  void setTrackIds(bool track) { trackIds = track; }

  void addPrimitive(const P& p) {
    invalidateGpu();
    if (trackIds) {
      const int32_t n = primitives.size();
      for (int k = 0; k < verticesPerPrimitive; ++k) {
        const int32_t id = p.v[k].id;
        bool seen = false;
        for (int j = 0; j < k; ++j) seen = seen || p.v[j].id == id;
        if (!seen) idMap.insert(id, n);
      }
    }
    primitives.push(p);
  }

  void addPrimitives(const CorePrimitiveCluster& other) {
    invalidateGpu();
    if (properties != other.properties) return;
    for (int32_t i = 0; i < other.primitives.size(); ++i) addPrimitive(other.primitives[i]);
  }

  void removeId(int32_t id) {
    if (!idMap.contains(id)) return;
    invalidateGpu();
    std::vector<int32_t> indices;
    try {
      indices = indicesOf(id);
    } catch (const std::bad_alloc&) {
      throw new OutOfMemoryException("Core/CorePrimitiveData", 363);
    }
    removeIndices(std::move(indices));
  }

  void updateDiffuse(int32_t id, const Vec3f& colour) {
    invalidateGpu();
    for (int32_t i : indicesOf(id)) primitives[i].updateDiffuse(id, colour);
  }

  void updateTransparency(int32_t id, float t, Set& set) {
    if (t == 0.0f) return;
    for (int32_t i : indicesOf(id)) primitives[i].updateTransparency(id, t);
    moveObjectTo(id, set, properties);
  }

  void moveObjectTo(int32_t id, Set& set, const Props& props) {
    invalidateGpu();
    std::vector<P> taken;
    for (int32_t i : indicesOf(id)) taken.push_back(primitives[i]);
    removeId(id);
    for (const P& p : taken) set.add(props, p);
  }

  void moveObjectTo(int32_t id, Set& set) {
    const Props own = properties;
    moveObjectTo(id, set, own);
  }

  void moveAllTo(Set& set) {
    invalidateGpu();
    for (int32_t i = 0; i < primitives.size(); ++i) set.add(properties, primitives[i]);
    primitives.clear();
    idMap.clear();
  }

  // Triangles: the object's triangles move to the cluster of the new
  // texture. Other kinds have no texture.
  void updateTexture(int32_t id, CoreTexture* texture, Set& set) {
    if constexpr (Kind::isTriangle) {
      Props moved = properties;
      moved.setTexture(texture);
      if (texture == properties.getTexture()) return;
      moveFirstVertexId(id, set, moved);
    } else {
      (void)id, (void)texture, (void)set;
      Kind::unspecialized("CorePrimitiveCluster::updateTexture(int id, CoreTexture * tex): ");
    }
  }

  void updateCullingMode(int32_t id, CullingMode mode, Set& set) {
    if constexpr (Kind::isTriangle) {
      if (mode == properties.cullingMode) return;
      Props moved = properties;
      moved.cullingMode = mode;
      moveFirstVertexId(id, set, moved);
    } else {
      (void)id, (void)mode, (void)set;
      Kind::unspecialized("CorePrimitiveCluster::updateCullingMode(int id, CullingMode cullingMode): ");
    }
  }

  void updateProperties(int32_t id, const Props& props, Set& set) {
    if (props != properties) moveObjectTo(id, set, props);
  }

  // Drops count to n when n is below it (never called by the engine itself).
  void truncate(int32_t n) {
    if (n < primitives.size()) primitives.truncate(n);
    invalidateGpu();
  }

  // Uploads the primitives into a new static buffer object; the buffer
  // stays bound. A name still 0 afterwards means failure.
  void createVertexBufferObject() {
    if (!coreHasVertexBufferObjects() || vertexBufferObject != 0) return;
    glGenBuffersARB(1, &vertexBufferObject);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, vertexBufferObject);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(primitives.size()) * bytesPerPrimitive,
                    primitives.getData(), GL_STATIC_DRAW_ARB);
  }

  // The GPU copies always show the current primitives: every edit drops them.
  void invalidateGpu() {
    if (vertexBufferObject != 0 && coreHasVertexBufferObjects()) {
      glDeleteBuffersARB(1, &vertexBufferObject);
      vertexBufferObject = 0;
    }
    if (indexBufferObject != 0 && coreHasVertexBufferObjects()) {
      glDeleteBuffersARB(1, &indexBufferObject);
      indexBufferObject = 0;
    }
    dropDrawnBuffer();
    indexCount = 0;
    if (displayList != 0) {
      glDeleteLists(displayList, 1);
      displayList = 0;
    }
    chunkBounds.clear();
    clientIndices.clear();
    clientVertices.clear();
    drawnCorners.clear();
    drawnCornersView.clear();
    pickedRuns = 0;
    viewDrawnLast.clear();
    pickRuns.reset();
    pickJob.reset();
    pickRunsWanted = false;
  }

  GeometryStatistics& addStatistics(GeometryStatistics& stats) override {
    Kind::count(stats) += primitives.size();
    return stats;
  }

  void renderGL(RenderState& state) override;
  void save(SaveContext& context) override;
  void initFromXml(SaveContext& context) override;

  // Object ids whose primitives are listed in the id map (for checks).
  const HashTable<int32_t, int32_t>& getIdMap() const { return idMap; }

  Props properties;
  DynamicArray<P> primitives;
  HashTable<int32_t, int32_t> idMap;
  bool trackIds = true;
  GLuint vertexBufferObject = 0;
  // With an index buffer the vertex buffer holds each distinct vertex once
  // and the primitives are drawn through indexCount indices.
  GLuint indexBufferObject = 0;
  GLsizei indexCount = 0;
  GLuint displayList = 0;
  bool useDisplayList = false;
  // The bounding boxes (min x, y, z, max x, y, z) of consecutive runs of
  // primitives, made on the first draw that tests them against the view.
  std::vector<double> chunkBounds;
  // Drawn from client memory with shared corners: the distinct vertices and
  // the index of every corner into them (a single 0: not worth it).
  std::vector<uint32_t> clientIndices;
  std::vector<uint8_t> clientVertices;
  // The corners (into what is drawn) of the triangles that may cover a
  // pixel of the view they were picked for (the state that tells the view;
  // empty: none picked), from the first pickedRuns runs of chunkBounds, and
  // the view of the last draw.
  std::vector<uint32_t> drawnCorners;
  std::vector<double> drawnCornersView;
  size_t pickedRuns = 0;
  std::vector<double> viewDrawnLast;
  // For a view being moved: each run's distinct corner positions, and the
  // pick of the last such frame, made beside the drawing (see
  // CoreTriangleData.cpp).
  std::shared_ptr<const TrianglePickRuns> pickRuns;
  std::shared_ptr<TrianglePickJob> pickJob;
  bool pickRunsWanted = false;  // (made on the second moving frame unedited)
  // Once every run is picked: the vertices of drawnCorners one after the
  // other in a buffer object of their own (0: none), drawn as they stand.
  GLuint drawnBuffer = 0;

  void dropDrawnBuffer() {
    if (drawnBuffer != 0 && coreHasVertexBufferObjects()) glDeleteBuffersARB(1, &drawnBuffer);
    drawnBuffer = 0;
  }

 private:
  // Indices listed under id, in map order.
  std::vector<int32_t> indicesOf(int32_t id) const {
    std::vector<int32_t> out;
    for (auto* e = idMap.find(id); e != nullptr; e = idMap.findNext(e, id)) out.push_back(e->value);
    return out;
  }

  // Removes one primitive keeping the id map consistent: the last primitive
  // fills the hole.
  void removeAt(int32_t d) {
    const int32_t last = primitives.size() - 1;
    for (int k = 0; k < verticesPerPrimitive; ++k) idMap.remove(primitives[d].v[k].id, d);
    if (last != d) {
      const P& moved = primitives[last];
      for (int k = 0; k < verticesPerPrimitive; ++k) {
        const int32_t c = moved.v[k].id;
        bool seen = false;
        for (int j = 0; j < k; ++j) seen = seen || moved.v[j].id == c;
        if (!seen) idMap.insertUnique(c, last) = d;
      }
      primitives[d] = primitives[last];
    }
    primitives.pop();
  }

  // Largest index first, so a primitive moved into a hole never belongs to
  // the ones still to be removed.
  void removeIndices(std::vector<int32_t> indices) {
    std::sort(indices.begin(), indices.end());
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) removeAt(*it);
  }

  // Takes out every primitive whose first vertex carries id and files the
  // copies into the set with the given properties.
  void moveFirstVertexId(int32_t id, Set& set, const Props& props) {
    invalidateGpu();
    std::vector<P> taken;
    for (int32_t i = 0; i < primitives.size();) {
      if (primitives[i].v[0].id == id) {
        taken.push_back(primitives[i]);
        removeAt(i);
      } else {
        ++i;
      }
    }
    for (const P& p : taken) set.add(props, p);
  }
};

}  // namespace dadozur
