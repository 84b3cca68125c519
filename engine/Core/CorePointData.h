#pragma once

// The point kind of the geometry store: cluster properties (size, smoothing,
// distance attenuation) and the drawing of point clusters and transparent
// points.

#include "Core/CorePrimitiveClusterSet.h"

namespace dadozur {

class CorePointClusterProperties : public virtual HashInterface, public Storable {
 public:
  CorePointClusterProperties() = default;
  explicit CorePointClusterProperties(float r) : radius(r) {}
  CorePointClusterProperties(float r, bool s, bool a) : radius(r), smooth(s), attenuation(a) {}
  CorePointClusterProperties(const CorePointClusterProperties&) = default;
  CorePointClusterProperties& operator=(const CorePointClusterProperties&) = default;
  ~CorePointClusterProperties() = default;

  bool operator==(const CorePointClusterProperties& o) const {
    return radius == o.radius && smooth == o.smooth && attenuation == o.attenuation;
  }
  bool operator!=(const CorePointClusterProperties& o) const { return !(*this == o); }

  // The radius's bit pattern, plus 1 when smoothed, plus 2 with attenuation.
  uint32_t hash() const override;

  // Reading is not provided: shows a message and keeps the properties.
  void initFromXml(SaveContext& context) override;
  void save(SaveContext& context) override;

  float radius = 1.0f;
  bool smooth = false;
  bool attenuation = false;
};

using CorePointClusterF = CorePrimitiveCluster<CorePointF, CorePointClusterProperties>;
using CorePointClusterD = CorePrimitiveCluster<CorePointD, CorePointClusterProperties>;
using CorePointClusterSetF = CorePrimitiveClusterSet<CorePointF, CorePointClusterProperties>;
using CorePointClusterSetD = CorePrimitiveClusterSet<CorePointD, CorePointClusterProperties>;

extern template class CorePrimitiveCluster<CorePointF, CorePointClusterProperties>;
extern template class CorePrimitiveCluster<CorePointD, CorePointClusterProperties>;
extern template class CorePrimitiveClusterSet<CorePointF, CorePointClusterProperties>;
extern template class CorePrimitiveClusterSet<CorePointD, CorePointClusterProperties>;

}  // namespace dadozur
