#include "Scene/World.h"

#include "APIs/TirkCamera.h"
#include "APIs/TirkReporter.h"
#include "File/File.h"
#include "Gpu/VexaView.h"
#include "Scene/MirrorRegistry.h"
#include "Scene/PerfectMirrorQuad.h"
#include "Scene/Overlay.h"
#include "Scene/RenderState.h"
#include "Scene/ShapeInterface.h"
#include "Scene/SkyBox.h"
#include "Status/Exception.h"
#include "Texture/RttmTexture.h"
#include "Texture/TextureManager.h"
#include "Vexa/Runtime.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <new>
#include <vector>

namespace dadozur {

namespace {

const char* const source = "Scene/World";

bool isSkyBox(ShapeInterface* shape) { return dynamic_cast<SkyBox*>(shape) != nullptr; }

}  // namespace

World::World() {
  cell = new (std::nothrow) CoreCell(this);
  if (!cell) throw new NullPointerException(source, 46);
  hiddenCell = new (std::nothrow) CoreCell(this);
  if (!hiddenCell) throw new NullPointerException(source, 47);
  lock.reset(new (std::nothrow) Semaphore());
  if (!lock) throw new OutOfMemoryException(source, 52);
}

World::~World() {
  shapes.releaseAll();
  overlays.releaseAll();
}

template <class Change> void World::locked(Change&& change) {
  SemaphoreLock guard(lock.get());
  guard.acquire(kSemaphoreInfinite, "World");
  try {
    change();
  } catch (...) {
    changed = true;
    throw;
  }
  changed = true;
}

void World::setCell(CoreCell* newCell) {
  if (!newCell || newCell == cell.get()) return;
  cell = newCell;
}

void World::setSkyBox(ShapeInterface* box) {
  locked([&] { skyBox = box; });
}

void World::addPoint(const CorePointClusterProperties& props, const CorePointF& p) {
  locked([&] { cellFor(p.v[0].id)->addPoint(props, p); });
}
void World::addPoint(const CorePointClusterProperties& props, const CorePointD& p) {
  locked([&] { cellFor(p.v[0].id)->addPoint(props, p); });
}
void World::addLine(const CoreLineClusterProperties& props, const CoreLineF& l) {
  locked([&] { cellFor(l.v[0].id)->addLine(props, l); });
}
void World::addLine(const CoreLineClusterProperties& props, const CoreLineD& l) {
  locked([&] { cellFor(l.v[0].id)->addLine(props, l); });
}
void World::addTriangle(const CoreTriangleClusterProperties& props, const CoreTriangleF& t) {
  locked([&] { cellFor(t.v[0].id)->addTriangle(props, t); });
}
void World::addTriangle(const CoreTriangleClusterProperties& props, const CoreTriangleD& t) {
  locked([&] { cellFor(t.v[0].id)->addTriangle(props, t); });
}

void World::insert(ShapeInterface* shape) {
  if (!shape) return;
  if (isSkyBox(shape)) {
    std::cerr << "World::insert(SkyBox): USE World::setSkyBox() INSTEAD!!!" << std::endl;
    setSkyBox(shape);
    return;
  }
  locked([&] {
    shape->addRef();
    shapes.push(shape);
    cellFor(shape->getObjectId())->addShape(shape);
  });
}

template <class Set, class AddOne, class AddWhole>
void World::insertSet(Set& set, bool wholeSets, AddOne&& addOne, AddWhole&& addWhole) {
  if (!wholeSets) {
    for (int32_t c = 0; c < set.getClusterCount(); ++c) {
      auto& cluster = set.getCluster(c);
      for (int32_t i = 0; i < cluster.getPrimitiveCount(); ++i) addOne(cluster.getProperties(), cluster.getPrimitive(i));
    }
    for (int32_t i = 0; i < set.getTransparentCount(); ++i) addOne(set.getStoredProperties(i), set.getStoredPrimitive(i));
    return;
  }
  int32_t id = 0;
  bool found = false;
  for (int32_t c = 0; c < set.getClusterCount() && !found; ++c)
    if (set.getCluster(c).getPrimitiveCount() > 0) {
      id = set.getCluster(c).getPrimitive(0).v[0].id;
      found = true;
    }
  if (!found && set.getTransparentCount() > 0) {
    id = set.getStoredPrimitive(0).v[0].id;
    found = true;
  }
  if (found) locked([&] { addWhole(*cellFor(id), set); });
}

void World::insertCell(CoreCell& other, bool wholeSets) {
  insertSet(other.pointsF, wholeSets, [&](const auto& props, const auto& p) { addPoint(props, p); },
            [](CoreCell& c, const auto& set) { c.addPointClusterSet(set); });
  insertSet(other.pointsD, wholeSets, [&](const auto& props, const auto& p) { addPoint(props, p); },
            [](CoreCell& c, const auto& set) { c.addPointClusterSet(set); });
  insertSet(other.linesF, wholeSets, [&](const auto& props, const auto& p) { addLine(props, p); },
            [](CoreCell& c, const auto& set) { c.addLineClusterSet(set); });
  insertSet(other.linesD, wholeSets, [&](const auto& props, const auto& p) { addLine(props, p); },
            [](CoreCell& c, const auto& set) { c.addLineClusterSet(set); });
  insertSet(other.trianglesF, wholeSets, [&](const auto& props, const auto& p) { addTriangle(props, p); },
            [](CoreCell& c, const auto& set) { c.addTriangleClusterSet(set); });
  insertSet(other.trianglesD, wholeSets, [&](const auto& props, const auto& p) { addTriangle(props, p); },
            [](CoreCell& c, const auto& set) { c.addTriangleClusterSet(set); });
  for (int32_t i = 0; i < other.getShapeCount(); ++i) insert(other.getShape(i));
}

void World::hideObject(int32_t id) {
  if (hiddenObjects.contains(id)) return;
  locked([&] {
    cell->moveObjectTo(id, hiddenCell.get());
    hiddenObjects[id] = true;
  });
}

void World::showObject(int32_t id) {
  if (!hiddenObjects.contains(id)) return;
  locked([&] {
    hiddenObjects.remove(id);
    hiddenCell->moveObjectTo(id, cell.get());
  });
}

void World::deleteObject(int32_t id) {
  locked([&] {
    for (int32_t i = shapes.size() - 1; i >= 0; --i) {
      if (shapes[i]->getObjectId() != id) continue;
      ShapeInterface* shape = shapes[i];
      shapes.removeAndFillWithLast(i);
      shape->release();
    }
    cellFor(id)->deleteObject(id);
    bool removed = false;
    for (int32_t i = overlays.size() - 1; i >= 0; --i) {
      if (overlays[i]->getObjectId() != id) continue;
      OverlayInterface* overlay = overlays[i];
      overlays.removeAndFillWithLast(i);
      overlay->release();
      removed = true;
    }
    // Keeps the drawing order to the overlays that remain.
    if (removed) rebuildOverlayOrder();
  });
}

void World::updateDiffuse(int32_t id, const float* rgba) {
  locked([&] { cellFor(id)->updateDiffuse(id, rgba[0], rgba[1], rgba[2], rgba[3]); });
}
void World::updateTexture(int32_t id, CoreTexture* texture) {
  locked([&] { cellFor(id)->updateTexture(id, texture); });
}
void World::updateCullingMode(int32_t id, CullingMode mode) {
  locked([&] { cellFor(id)->updateCullingMode(id, mode); });
}
void World::updateTransparency(int32_t id, float transparency) {
  locked([&] { cellFor(id)->updateTransparency(id, transparency); });
}
void World::updateProperties(int32_t id, const CoreTriangleClusterProperties& props) {
  locked([&] { cellFor(id)->updateTriangleProperties(id, props); });
}

void World::clear() {
  locked([&] {
    skyBox = nullptr;
    shapes.releaseAll();
    shapes.clear();
    shapes.compact();
    clearOverlays();
    cell = nullptr;
    cell = new (std::nothrow) CoreCell(this);
    if (!cell) throw new OutOfMemoryException(source, 973);
    hiddenCell = nullptr;
    hiddenCell = new (std::nothrow) CoreCell(this);
    if (!hiddenCell) throw new OutOfMemoryException(source, 978);
    hiddenObjects.clear();
    MirrorRegistry::instance().clear();
  });
}

void World::addOverlay(OverlayInterface* overlay) {
  overlay->addRef();
  overlays.push(overlay);
  rebuildOverlayOrder();
}

void World::clearOverlays() {
  overlays.releaseAll();
  overlays.clear();
  overlayOrder.clear();
  overlayCount = 0;
  backgroundOverlayCount = 0;
}

void World::rebuildOverlayOrder() {
  overlayOrder.clear();
  for (int32_t i = 0; i < overlays.size(); ++i) overlayOrder.push(i);
  std::stable_sort(overlayOrder.begin(), overlayOrder.end(),
                   [&](int32_t a, int32_t b) { return overlays[a]->depth < overlays[b]->depth; });
  const int32_t n = overlays.size();
  backgroundOverlayCount = 0;
  while (backgroundOverlayCount < n && overlays[overlayOrder[backgroundOverlayCount]]->depth <= 0.0)
    ++backgroundOverlayCount;
  overlayCount = n;
}

void World::renderGL(RenderState& rs) {
  if (!runtimeInstance) {
    std::cerr << "runtime is NULL! ignored." << std::endl;
    return;
  }
  const bool main = rs.nestingDepth == 0;
  if (changed && main) {
    changed = false;
    TextureManager::instance()->prepareTextures(rs);
  }
  SemaphoreLock guard(lock.get());
  if (main) {
    guard.acquire(kSemaphoreInfinite, "World::renderGL");
    if (rs.view) {
      const int* o = rs.view->origin;
      const int* s = rs.view->size;
      glViewport(o[0], o[1], s[0], s[1]);
      glScissor(o[0], o[1], s[0], s[1]);
    }
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (rs.camera)
      rs.camera->apply();
    else if (rs.view)
      rs.view->apply(rs);
  }
  renderScene(rs);
  glFlush();
}

void World::drawOverlays(RenderState& rs, int32_t from, int32_t to, bool background) {
  if (rs.camera) {
    rs.camera->loadTileOverlayProjection();
  } else {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (background)
      glOrtho(0, 1, 0, 1, 1024, -1024);
    else
      glOrtho(0, 1, 0, 1, 1, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  glDisable(GL_LIGHTING);
  for (int32_t i = from; i < to; ++i) overlays[overlayOrder[i]]->renderGL(rs);
}

void World::renderScene(RenderState& rs) {
  const RuntimeSettings& settings = runtimeInstance->settings;
  const bool main = rs.nestingDepth == 0;
  if (!settings.useLighting) {
    glDisable(GL_LIGHTING);
  } else if (main) {
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_AMBIENT, settings.lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, settings.lightDiffuse);
    const float position[4] = {static_cast<float>(rs.eye[0]), static_cast<float>(rs.eye[1]),
                               static_cast<float>(rs.eye[2]), 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
  }
  glPolygonMode(GL_FRONT_AND_BACK, settings.wireframe ? GL_LINE : GL_FILL);
  if (skyBox) skyBox->renderGL(rs);
  if (cell) {
    if (settings.drawOverlays && backgroundOverlayCount > 0 && main) {
      drawOverlays(rs, 0, backgroundOverlayCount, true);
      if (rs.camera) rs.camera->apply();
      glEnable(GL_LIGHTING);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (contextRenderable) contextRenderable->renderGL(rs);
    cell->renderGL(rs);
    if (settings.drawOverlays && backgroundOverlayCount < overlayCount && main)
      drawOverlays(rs, backgroundOverlayCount, overlayCount, false);
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

GeometryStatistics& World::addStatistics(GeometryStatistics& stats) { return cell->addStatistics(stats); }

void World::save(SaveContext& context) {
  File* file = TirkReporter::saveStep(context);
  if (!file || context.cancelled) return;
  file->writeLine("<world>");
  cell->save(context);
  if (skyBox) saveIfStorable(skyBox.get(), context);
  file->writeLine("</world>");
}

void World::initFromXml(SaveContext& context) {
  XmlNode* element = context.node;
  if (!element || element->getName() != "world") return;
  SaveContextNodeScope scope(context, element);
  for (int i = 0; i < element->getChildCount(); ++i) {
    auto* child = dynamic_cast<XmlNode*>(element->getChildAt(i));
    if (!child) continue;
    if (child->getName() == "corecell") {
      context.node = child;
      cell->initFromXml(context);
    } else if (child->getName() == "skyBox") {
      Pointer<SkyBox> box(new SkyBox());
      context.node = child;
      box->initFromXml(context);
      setSkyBox(box.get());
    }
  }
  resolveMirrorTwins();
}

void World::resolveMirrorTwins() {
  std::vector<PerfectMirrorQuad*> mirrors;
  for (int32_t i = 0; i < cell->getShapeCount(); ++i)
    if (auto* mirror = dynamic_cast<PerfectMirrorQuad*>(cell->getShape(i))) mirrors.push_back(mirror);
  auto coincide = [](const PerfectMirrorQuad& a, const PerfectMirrorQuad& b) {
    for (int k = 0; k < 4; ++k)
      for (int c = 0; c < 3; ++c)
        if (std::abs(a.p[k][c] - b.p[k][c]) > 0.001) return false;
    return true;
  };
  auto hasLightMap = [](const PerfectMirrorQuad& m) { return dynamic_cast<RttmTexture*>(m.texture.get()) != nullptr; };
  // Twins lie within 0.001 of each other in x of corner 0: sorted by it, each
  // mirror is compared with its neighbours in that window only.
  std::stable_sort(mirrors.begin(), mirrors.end(),
                   [](const PerfectMirrorQuad* a, const PerfectMirrorQuad* b) { return a->p[0].x < b->p[0].x; });
  for (std::size_t i = 0; i < mirrors.size(); ++i)
    for (std::size_t j = i + 1; j < mirrors.size() && mirrors[j]->p[0].x - mirrors[i]->p[0].x <= 0.001; ++j) {
      if (!coincide(*mirrors[i], *mirrors[j])) continue;
      const bool a = hasLightMap(*mirrors[i]), b = hasLightMap(*mirrors[j]);
      if (a && !b) mirrors[j]->setEnabled(false);
      if (b && !a) mirrors[i]->setEnabled(false);
    }
}

}  // namespace dadozur
