#pragma once

// A textured quad in world coordinates, corners 0..3, drawn as the triangles
// 0-1-2 and 0-2-3 in the current GL colour. The base of the perfect mirror; a
// triangle is handed in as a quad whose corners 2 and 3 are equal, and two
// such triangles sharing an edge merge into one quad.

#include "Core/CullingMode.h"
#include "Scene/ShapeInterface.h"
#include "Texture/CoreTexture.h"
#include "Vexa/Pointer.h"
#include "Vexa/Types.h"

namespace dadozur {

struct RenderState;

class Quad : public ShapeInterface {
 public:
  VEXA_CLASS_NAME(Quad)

  // Object id 0, no texture, the default culling mode.
  Quad();
  // Normals (p1 - p0) x (p3 - p0), white with opacity 0, coordinates zero,
  // the runtime's default texture.
  Quad(int32_t objectId, const Vec3d corners[4]);
  // color is r, g, b and opacity; takes a reference to the texture. The
  // second texture coordinates start at zero.
  Quad(int32_t objectId, const Vec3d corners[4], const Vec3d normals[4], const Vec2f texCoords[4],
       const Color4f& color, CoreTexture* texture, CullingMode cullingMode);

  // Measured from corner 0.
  double distance(const Vec3d& point) const override;
  double squaredDistance(const Vec3d& point) const override;
  // Sets all four components, the opacity included.
  void updateDiffuse(int32_t id, const Color4f& rgba) override;
  void updateTexture(int32_t id, CoreTexture* texture) override;
  void updateTransparency(int32_t id, double transparency) override;
  void updateCullingMode(int32_t id, CullingMode mode) override;

  // Whether this triangle and the other one form one quad: both triangles,
  // same object, colour, texture and culling, and the other continues this
  // one across the edge 0-2 (its 0-1), with equal normals and, where the
  // texture uses them, equal texture coordinates there. Exact comparisons.
  virtual bool canMergeWith(const Quad* other) const;
  // Takes the other's corner 2 as corner 3 and adds its area.
  virtual void mergeTriangle(const Quad& other);

  void renderGL(RenderState& state) override;

  // A triangle handed in as a quad.
  bool isTriangle() const { return p[2] == p[3]; }

  // Half the lengths of (p1 - p0) x (p3 - p0) and (p2 - p1) x (p3 - p1).
  static double areaOf(const Vec3d corners[4]);
  // (a - origin) x (b - origin), normalised unless it has no length.
  static Vec3d unitCross(const Vec3d& origin, const Vec3d& a, const Vec3d& b);

  Vec3d p[4];
  Vec3d n[4];
  Vec2f t[4];
  // Light-map coordinates (texture unit 1).
  Vec2f t2[4];
  // r, g, b and opacity (1 - transparency).
  Color4f color{1.0f, 1.0f, 1.0f, 1.0f};
  Pointer<CoreTexture> texture;
  double area = 0.0;
  CullingMode cullingMode;

 protected:
  // The texture to draw with: the runtime's default one when none is set.
  CoreTexture* drawingTexture() const;
  // The two triangles with texture coordinates (and light-map coordinates
  // while the state asks for them) and normals.
  void drawQuad(RenderState& state) const;
  // The two triangles, positions only.
  void drawPositions() const;
};

// Face culling for the render part of a culling mode; a mirrored pass
// exchanges back and front.
void setCullingMode(CullingMode mode, const RenderState& state);

}  // namespace dadozur
