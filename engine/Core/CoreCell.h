#pragma once

// The retained geometry of one dataset: points, lines and triangles, each in
// a float-vertex and a double-vertex cluster set, and the shapes. Saved and
// loaded as the element "corecell" of the light-map scene file.

#include "Core/CellInterface.h"
#include "Core/CoreLineData.h"
#include "Core/CorePointData.h"
#include "Core/CoreTriangleData.h"
#include "Core/IteratorInterface.h"
#include "Xml/XmlNode.h"
#include "DataStructures/DynamicArray.h"

#include <cstdint>

namespace dadozur {

class LightMapper;
class ShapeInterface;

// Element records of the cell iterators: one primitive of N vertices in
// double precision with its properties; the colour is r, g, b and the alpha
// is given as transparency.
template <int N, class Properties>
struct CellElement {
  Vec3d positions[N];
  Vec3f normals[N];
  Color3f colors[N];
  Vec2f texCoords[N];
  Vec2f texCoords2[N];
  Properties properties;
  int32_t objectId = 0;
  float reflectivity = 0.0f;
  float transparency = 0.0f;
};

struct Triangle : CellElement<3, CoreTriangleClusterProperties> {
  const void* source = nullptr;
  int32_t sourceKind = 0;  // 0 float triangle, 1 double triangle, 2 mirror quad
  // Of a mirror quad's triangle: the quad's corners its three vertices are.
  int32_t quadCorners[3] = {0, 1, 2};
};

struct Line : CellElement<2, CoreLineClusterProperties> {};

struct Point : CellElement<1, CorePointClusterProperties> {};

class CoreCell : public CellInterface, public LeafNode, public Storable {
 public:
  VEXA_CLASS_NAME(CoreCell)

  // Selection bits of the iterators.
  static constexpr int32_t kOpaqueF = 0x1;
  static constexpr int32_t kOpaqueD = 0x2;
  static constexpr int32_t kTransparentF = 0x10;
  static constexpr int32_t kTransparentD = 0x20;
  static constexpr int32_t kMirrorQuads = 0x100;

  explicit CoreCell(VexaObject* owner);
  ~CoreCell() override;

  void addPoint(const CorePointClusterProperties& props, const CorePointF& p);
  void addPoint(const CorePointClusterProperties& props, const CorePointD& p);
  void addLine(const CoreLineClusterProperties& props, const CoreLineF& l);
  void addLine(const CoreLineClusterProperties& props, const CoreLineD& l);
  void addTriangle(const CoreTriangleClusterProperties& props, const CoreTriangleF& t);
  void addTriangle(const CoreTriangleClusterProperties& props, const CoreTriangleD& t);
  void addPointCluster(const CorePointClusterF& c);
  void addPointCluster(const CorePointClusterD& c);
  void addLineCluster(const CoreLineClusterF& c);
  void addLineCluster(const CoreLineClusterD& c);
  void addTriangleCluster(const CoreTriangleClusterF& c);
  void addTriangleCluster(const CoreTriangleClusterD& c);
  void addPointClusterSet(const CorePointClusterSetF& s);
  void addPointClusterSet(const CorePointClusterSetD& s);
  void addLineClusterSet(const CoreLineClusterSetF& s);
  void addLineClusterSet(const CoreLineClusterSetD& s);
  void addTriangleClusterSet(const CoreTriangleClusterSetF& s);
  void addTriangleClusterSet(const CoreTriangleClusterSetD& s);
  void addShape(ShapeInterface* shape);
  void addCell(const CoreCell& other);

  void deleteObject(int32_t id);
  void updateDiffuse(int32_t id, float r, float g, float b, float a);
  void updateTransparency(int32_t id, float transparency);
  void updateTexture(int32_t id, CoreTexture* texture);
  void updateCullingMode(int32_t id, CullingMode mode);
  void updateTriangleProperties(int32_t id, CoreTriangleClusterProperties props);

  // CellInterface
  void createVertexBufferObjects() override;
  void moveObjectTo(int32_t id, CellInterface* target) override;
  void moveAllTo(CellInterface* target) override;
  CoreCell* getCoreCell() override { return this; }
  void clear() override;
  bool isEmpty() override { return empty; }
  virtual void deleteVertexBufferObjects();

  void renderGL(RenderState& state) override;
  GeometryStatistics& addStatistics(GeometryStatistics& stats) override;
  void initFromXml(SaveContext& context) override;
  void save(SaveContext& context) override;

  int32_t getShapeCount() const { return shapes.size(); }
  ShapeInterface* getShape(int32_t i) const { return shapes[i]; }

  class TriangleIterator;
  class LineIterator;
  class PointIterator;

  CorePointClusterSetF pointsF;
  CorePointClusterSetD pointsD;
  CoreLineClusterSetF linesF;
  CoreLineClusterSetD linesD;
  CoreTriangleClusterSetF trianglesF;
  CoreTriangleClusterSetD trianglesD;
  DynamicArray<ShapeInterface*> shapes;
  int32_t visible = 0;
  bool empty = true;

 private:
  // The set a primitive, cluster or set is added to; the cell is no longer empty.
  template <typename Set>
  Set& filled(Set& set) {
    empty = false;
    return set;
  }
  // f on each primitive set: points, lines, triangles, float before double.
  template <typename F>
  void forEachSet(F&& f) {
    f(pointsF);
    f(pointsD);
    f(linesF);
    f(linesD);
    f(trianglesF);
    f(trianglesD);
  }
  // f on each primitive set and the other cell's set of the same kind.
  template <typename Other, typename F>
  void forEachSetWith(Other& other, F&& f) {
    f(pointsF, other.pointsF);
    f(pointsD, other.pointsD);
    f(linesF, other.linesF);
    f(linesD, other.linesD);
    f(trianglesF, other.trianglesF);
    f(trianglesD, other.trianglesD);
  }
};

// Walks the primitives of a cell: stage 0 the float set (transparent ones
// first, then cluster by cluster), stage 1 the double set, stage 2 what the
// cell's shapes give (nothing, unless a walk says otherwise).
template <typename Element, typename SetF, typename SetD>
class CoreCellPrimitiveIterator : public IteratorInterface<Element> {
 public:
  CoreCellPrimitiveIterator(CoreCell* cell, int32_t mask, SetF CoreCell::*setF, SetD CoreCell::*setD);
  virtual ~CoreCellPrimitiveIterator() = default;

  Element current() override { return m_current; }
  bool isValid() override { return m_valid; }
  bool next() override;
  void reset() override;

 protected:
  // Called with each primitive of stage 0 or 1 as it becomes the current one.
  virtual void found(const void* /*primitive*/, int32_t /*stage*/) {}
  // Stage 2, at the cell's m_primitive-th shape: 1 the current element is
  // set, 0 that shape gives none, -1 the shapes are done.
  virtual int stepShapes(CoreCell& /*cell*/) { return -1; }

  Element m_current;
  int32_t m_mask;
  int32_t m_primitive = -1;

 private:
  template <typename Set>
  int stepSet(Set& set, int32_t opaqueBit, int32_t transparentBit);

  bool m_valid = false;
  SetF CoreCell::*m_setF;
  SetD CoreCell::*m_setD;
  DynamicArray<CoreCell*> m_stack;
  int32_t m_stage = 0;
  int32_t m_cluster = -1;
};

// The triangles of a cell, the perfect-mirror quads (two triangles each) as
// its shapes.
class CoreCell::TriangleIterator
    : public CoreCellPrimitiveIterator<Triangle, CoreTriangleClusterSetF, CoreTriangleClusterSetD> {
 public:
  TriangleIterator(CoreCell* cell, int32_t mask)
      : CoreCellPrimitiveIterator(cell, mask, &CoreCell::trianglesF, &CoreCell::trianglesD) {}

  bool next() override;
  void reset() override;

 private:
  void found(const void* primitive, int32_t stage) override;
  int stepShapes(CoreCell& cell) override;

  DynamicArray<Triangle> m_pending;
};

class CoreCell::LineIterator : public CoreCellPrimitiveIterator<Line, CoreLineClusterSetF, CoreLineClusterSetD> {
 public:
  LineIterator(CoreCell* cell, int32_t mask)
      : CoreCellPrimitiveIterator(cell, mask, &CoreCell::linesF, &CoreCell::linesD) {}
};

class CoreCell::PointIterator : public CoreCellPrimitiveIterator<Point, CorePointClusterSetF, CorePointClusterSetD> {
 public:
  PointIterator(CoreCell* cell, int32_t mask)
      : CoreCellPrimitiveIterator(cell, mask, &CoreCell::pointsF, &CoreCell::pointsD) {}
};

// Hands every triangle of the cell to the light mapper: the count first,
// then each triangle under its index.
void feedCellTriangles(CoreCell* cell, LightMapper* lightMapper);
// The same for the visible cell of the runtime's current world.
void feedWorldTriangles(LightMapper* lightMapper);

}  // namespace dadozur
