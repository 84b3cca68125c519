#include "Scene/MirrorRegistry.h"

#include "Core/CoreTriangleData.h"
#include "Scene/PerfectMirrorQuad.h"
#include "Scene/World.h"
#include "Vexa/Runtime.h"

namespace dadozur {

namespace {

World* currentWorld() { return runtimeInstance ? runtimeInstance->currentWorld : nullptr; }

bool reflectionsOn() { return runtimeInstance && runtimeInstance->settings.drawReflections; }

}  // namespace

MirrorRegistry& MirrorRegistry::instance() {
  static auto* registry = new MirrorRegistry;  // lives until the process ends
  return *registry;
}

void MirrorRegistry::addFallback(const PerfectMirrorQuad& quad) {
  World* world = currentWorld();
  if (!world) return;
  const Color4f colour = quad.color;
  auto vertex = [&](int k) {
    CoreVertexF v(Vec3f(static_cast<float>(quad.p[k].x), static_cast<float>(quad.p[k].y),
                        static_cast<float>(quad.p[k].z)),
                  colour,
                  Vec3f(static_cast<float>(quad.n[k].x), static_cast<float>(quad.n[k].y),
                        static_cast<float>(quad.n[k].z)),
                  quad.t[k]);
    return v;
  };
  const CoreTriangleClusterProperties props(quad.texture.get(), quad.cullingMode);
  const int corners[2][3] = {{0, 1, 2}, {0, 2, 3}};
  for (const auto& c : corners) {
    const CoreTriangleF triangle(quad.getObjectId(), vertex(c[0]), vertex(c[1]), vertex(c[2]));
    if (!triangle.isDegenerate()) world->addTriangle(props, triangle);
  }
}

void MirrorRegistry::registerMirror(PerfectMirrorQuad* quad) {
  quad->addRef();
  mirrors.emplace(quad->getObjectId(), quad);
  if (lastReflectivity && !quad->isNotReflective()) return;
  addFallback(*quad);
}

bool MirrorRegistry::addMirror(PerfectMirrorQuad* quad) {
  if (pending && pending->canMergeWith(quad)) {
    if (!lastReflectivity || quad->isNotReflective()) addFallback(*quad);
    pending->mergeTriangle(*quad);
    pending->release();
    pending = nullptr;
    return false;
  }
  PerfectMirrorQuad* previous = pending;
  pending = nullptr;
  if (quad->isTriangle()) {
    quad->addRef();
    pending = quad;
  }
  if (previous) previous->release();
  registerMirror(quad);
  return true;
}

void MirrorRegistry::rebuildObject(int32_t id, bool noFallback) {
  World* world = currentWorld();
  if (!world) return;
  world->deleteObject(id);
  auto range = mirrors.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) {
    world->insert(it->second);
    if (!noFallback && it->second->isNotReflective()) addFallback(*it->second);
  }
}

void MirrorRegistry::readdAll() {
  for (auto& entry : mirrors) rebuildObject(entry.first, true);
  dirty = true;
}

void MirrorRegistry::applyReflectivity() {
  if (!runtimeInstance) return;
  const bool on = reflectionsOn();
  if (on == lastReflectivity && !dirty) return;
  if (on) {
    for (auto& entry : mirrors) rebuildObject(entry.first, false);
  } else {
    for (auto& entry : mirrors)
      if (!entry.second->isNotReflective()) addFallback(*entry.second);
  }
  lastReflectivity = on;
  dirty = false;
}

void MirrorRegistry::setReflectivity(int32_t id, float reflectivity) {
  bool someChanged = false;
  auto range = mirrors.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) {
    const bool before = it->second->isNotReflective();
    it->second->setReflectivity(id, reflectivity);
    if (it->second->isNotReflective() != before) someChanged = true;
  }
  if (reflectionsOn() && someChanged) rebuildObject(id, false);
}

void MirrorRegistry::transparencyChanged(int32_t id) {
  if (mirrors.count(id) && reflectionsOn()) rebuildObject(id, false);
}

void MirrorRegistry::removeObject(int32_t id) {
  auto range = mirrors.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) it->second->release();
  mirrors.erase(id);
}

void MirrorRegistry::clear() {
  for (auto& entry : mirrors) entry.second->release();
  mirrors.clear();
  if (pending) pending->release();
  pending = nullptr;
}

}  // namespace dadozur
