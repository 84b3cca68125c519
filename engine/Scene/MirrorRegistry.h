#pragma once

// Every perfect mirror by object id. A mirror that cannot reflect (reflections
// off, reflectivity 0 or below its transparency) is shown as two plain
// triangles instead; the registry adds and removes those as the switches
// change. Works on the runtime's current world.

#include <cstdint>
#include <map>

namespace dadozur {

class PerfectMirrorQuad;

class MirrorRegistry {
 public:
  static MirrorRegistry& instance();

  // True when the caller is to add the quad to the world as a shape; false
  // when it was merged into the triangle-shaped quad before it.
  bool addMirror(PerfectMirrorQuad* quad);
  void registerMirror(PerfectMirrorQuad* quad);
  void rebuildObject(int32_t id, bool noFallback);
  void readdAll();
  void applyReflectivity();
  void setReflectivity(int32_t id, float reflectivity);
  void transparencyChanged(int32_t id);
  void removeObject(int32_t id);
  void clear();
  void addFallback(const PerfectMirrorQuad& quad);

  int32_t size() const { return static_cast<int32_t>(mirrors.size()); }

 private:
  MirrorRegistry() = default;

  PerfectMirrorQuad* pending = nullptr;
  std::multimap<int32_t, PerfectMirrorQuad*> mirrors;
  bool lastReflectivity = true;
  bool dirty = false;
};

}  // namespace dadozur
