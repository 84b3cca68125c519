#pragma once

// What the geometry store hands to the light mapper: one record per input
// triangle, copied by the light mapper so that the caller may reuse it.

#include "Core/CoreVertex.h"
#include "Core/CullingMode.h"
#include "Texture/CoreTexture.h"
#include "Vexa/Pointer.h"

#include <cstdint>

namespace dadozur {

struct InputTriangle {
  const void* source = nullptr;  // the stored triangle or mirror quad, not owned
  int32_t sourceKind = 0;        // 0 float triangle, 1 double triangle, 2 mirror quad
  Vec3f positions[3];
  Color3f colors[3];
  Vec3f normals[3];
  Vec2f texCoords[3];
  Pointer<CoreTexture> texture;
  int32_t objectId = 0;
  float reflectivity = 0.0f;
  float transparency = 0.0f;
  CullingMode cullingMode = defaultCullingMode;
};

class LightMapper {
 public:
  virtual ~LightMapper() = default;
  // Storage for count triangles under the indices 0 to count - 1.
  virtual void setTriangleCount(int32_t count) = 0;
  virtual void setTriangle(int32_t index, const InputTriangle& triangle) = 0;
};

}  // namespace dadozur
