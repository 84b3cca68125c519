#pragma once

// The scene root of one dataset: a visible and a hidden geometry cell, the
// shapes, the screen overlays in depth order and an optional sky box. Every
// change of content waits on the world's lock; the main render pass holds it
// for the whole frame.

#include "Core/CoreCell.h"
#include "Core/RenderGLInterface.h"
#include "Core/StatsInterface.h"
#include "DataStructures/DynamicArray.h"
#include "DataStructures/HashTable.h"
#include "Thread/Semaphore.h"
#include "Vexa/Object.h"
#include "Vexa/Pointer.h"
#include "Xml/Storable.h"

#include <memory>

namespace dadozur {

class OverlayInterface;
class ShapeInterface;

class World : public RenderGLInterface, public StatsInterface, public Storable, public virtual VexaObject {
 public:
  VEXA_CLASS_NAME(World)

  World();
  ~World() override;

  CoreCell* getCell() const { return cell.get(); }
  CoreCell* getHiddenCell() const { return hiddenCell.get(); }
  // The sky box, or null (a shape whose class is "SkyBox").
  ShapeInterface* getSkyBox() const { return skyBox.get(); }
  void setCell(CoreCell* newCell);
  void setSkyBox(ShapeInterface* box);

  void addPoint(const CorePointClusterProperties& props, const CorePointF& p);
  void addPoint(const CorePointClusterProperties& props, const CorePointD& p);
  void addLine(const CoreLineClusterProperties& props, const CoreLineF& l);
  void addLine(const CoreLineClusterProperties& props, const CoreLineD& l);
  void addTriangle(const CoreTriangleClusterProperties& props, const CoreTriangleF& t);
  void addTriangle(const CoreTriangleClusterProperties& props, const CoreTriangleD& t);
  // A sky box is installed as the sky box; any other shape goes to the cell
  // of its object id. Null is ignored.
  void insert(ShapeInterface* shape);
  // Copies the primitives and shapes of another cell into this world:
  // primitive by primitive, each to the cell of its own object id, or with
  // wholeSets each cluster set as a whole to the cell of its first
  // primitive's id. The other cell is left as it is.
  void insertCell(CoreCell& other, bool wholeSets);

  void hideObject(int32_t id);
  void showObject(int32_t id);
  bool isHidden(int32_t id) const { return hiddenObjects.contains(id); }
  void deleteObject(int32_t id);
  void updateDiffuse(int32_t id, const float* rgba);
  void updateTexture(int32_t id, CoreTexture* texture);
  void updateCullingMode(int32_t id, CullingMode mode);
  void updateTransparency(int32_t id, float transparency);
  void updateProperties(int32_t id, const CoreTriangleClusterProperties& props);
  // Back to the freshly made state; also empties the perfect-mirror registry.
  void clear();
  // Of two mirrors of the visible cell that lie on each other (corners
  // within 0.001), the one without a light map is switched off when the
  // other has one, so the mirror is not drawn twice.
  void resolveMirrorTwins();

  void addOverlay(OverlayInterface* overlay);
  void clearOverlays();
  int32_t getOverlayCount() const { return overlayCount; }
  int32_t getBackgroundOverlayCount() const { return backgroundOverlayCount; }
  // The overlay drawn at position i (depth order).
  OverlayInterface* getOrderedOverlay(int32_t i) const { return overlays[overlayOrder[i]]; }

  // A whole frame: lock, viewport, clear, projection, scene (main pass);
  // inside a mirror pass only the scene.
  void renderGL(RenderState& state) override;
  void renderScene(RenderState& state);
  GeometryStatistics& addStatistics(GeometryStatistics& stats) override;
  void initFromXml(SaveContext& context) override;
  void save(SaveContext& context) override;

  // Drawn just before the visible cell while set (borrowed).
  RenderGLInterface* contextRenderable = nullptr;
  bool changed = true;

 private:
  CoreCell* cellFor(int32_t id) const { return hiddenObjects.contains(id) ? hiddenCell.get() : cell.get(); }
  // Runs a change under the lock and marks the world changed, also when the
  // change throws.
  template <class Change> void locked(Change&& change);
  template <class Set, class AddOne, class AddWhole>
  void insertSet(Set& set, bool wholeSets, AddOne&& addOne, AddWhole&& addWhole);
  void rebuildOverlayOrder();
  void drawOverlays(RenderState& state, int32_t from, int32_t to, bool background);

  HashTable<int32_t, bool> hiddenObjects;
  Pointer<CoreCell> cell;
  Pointer<CoreCell> hiddenCell;
  Pointer<ShapeInterface> skyBox;
  DynamicArray<ShapeInterface*> shapes;
  DynamicArray<OverlayInterface*> overlays;
  DynamicArray<int32_t> overlayOrder;
  int32_t backgroundOverlayCount = 0;
  int32_t overlayCount = 0;
  std::unique_ptr<Semaphore> lock;
};

}  // namespace dadozur
