#pragma once

// The line kind of the geometry store: cluster properties (width and
// smoothing) and the drawing of line clusters and transparent lines.

#include "Core/CorePrimitiveClusterSet.h"

namespace dadozur {

class CoreLineClusterProperties : public virtual HashInterface, public Storable {
 public:
  CoreLineClusterProperties() = default;
  explicit CoreLineClusterProperties(float w) : width(w) {}
  explicit CoreLineClusterProperties(bool s) : smooth(s) {}
  CoreLineClusterProperties(float w, bool s) : width(w), smooth(s) {}
  CoreLineClusterProperties(const CoreLineClusterProperties&) = default;
  CoreLineClusterProperties& operator=(const CoreLineClusterProperties&) = default;
  ~CoreLineClusterProperties() = default;

  bool operator==(const CoreLineClusterProperties& o) const { return width == o.width && smooth == o.smooth; }
  bool operator!=(const CoreLineClusterProperties& o) const { return !(*this == o); }

  // The width's bit pattern, plus 1 when smoothed.
  uint32_t hash() const override;

  // Reading is not provided: shows a message and keeps the properties.
  void initFromXml(SaveContext& context) override;
  void save(SaveContext& context) override;

  float width = 1.0f;
  bool smooth = false;
};

using CoreLineClusterF = CorePrimitiveCluster<CoreLineF, CoreLineClusterProperties>;
using CoreLineClusterD = CorePrimitiveCluster<CoreLineD, CoreLineClusterProperties>;
using CoreLineClusterSetF = CorePrimitiveClusterSet<CoreLineF, CoreLineClusterProperties>;
using CoreLineClusterSetD = CorePrimitiveClusterSet<CoreLineD, CoreLineClusterProperties>;

extern template class CorePrimitiveCluster<CoreLineF, CoreLineClusterProperties>;
extern template class CorePrimitiveCluster<CoreLineD, CoreLineClusterProperties>;
extern template class CorePrimitiveClusterSet<CoreLineF, CoreLineClusterProperties>;
extern template class CorePrimitiveClusterSet<CoreLineD, CoreLineClusterProperties>;

}  // namespace dadozur
