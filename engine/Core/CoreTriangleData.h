#pragma once

// The triangle kind of the geometry store: cluster properties (texture and
// culling mode), drawing of triangle clusters and of the transparent
// triangles of a set, and the set's transparent payload file.

#include "Core/CorePrimitiveClusterSet.h"
#include "Texture/CoreTexture.h"
#include "Vexa/Pointer.h"

namespace dadozur {

// A value kept in the clusters and their sets; nothing derives from it.
class CoreTriangleClusterProperties final : public virtual HashInterface, public Storable {
 public:
  // The runtime's default texture and the default culling mode.
  CoreTriangleClusterProperties();
  // A null texture is kept as null.
  CoreTriangleClusterProperties(CoreTexture* texture, CullingMode mode);
  // A null texture becomes the runtime's default texture.
  CoreTriangleClusterProperties(const CoreTriangleClusterProperties& other);
  CoreTriangleClusterProperties& operator=(const CoreTriangleClusterProperties& other);
  ~CoreTriangleClusterProperties() = default;

  bool operator==(const CoreTriangleClusterProperties& o) const {
    return texture.get() == o.texture.get() && cullingMode == o.cullingMode;
  }
  bool operator!=(const CoreTriangleClusterProperties& o) const { return !(*this == o); }

  // The culling value mixed with the texture's whole address.
  uint32_t hash() const override;
  bool hasTransparentTexture() const;

  CoreTexture* getTexture() const { return texture.get(); }
  void setTexture(CoreTexture* t) { texture = t; }

  void initFromXml(SaveContext& context) override;
  void save(SaveContext& context) override;

  Pointer<CoreTexture> texture;
  CullingMode cullingMode;
};

using CoreTriangleClusterF = CorePrimitiveCluster<CoreTriangleF, CoreTriangleClusterProperties>;
using CoreTriangleClusterD = CorePrimitiveCluster<CoreTriangleD, CoreTriangleClusterProperties>;
using CoreTriangleClusterSetF = CorePrimitiveClusterSet<CoreTriangleF, CoreTriangleClusterProperties>;
using CoreTriangleClusterSetD = CorePrimitiveClusterSet<CoreTriangleD, CoreTriangleClusterProperties>;

extern template class CorePrimitiveCluster<CoreTriangleF, CoreTriangleClusterProperties>;
extern template class CorePrimitiveCluster<CoreTriangleD, CoreTriangleClusterProperties>;
extern template class CorePrimitiveClusterSet<CoreTriangleF, CoreTriangleClusterProperties>;
extern template class CorePrimitiveClusterSet<CoreTriangleD, CoreTriangleClusterProperties>;

}  // namespace dadozur
