#pragma once

// The camera of the exported interface: the projection (central or
// parallel, as a frustum and as a GL matrix), the viewing rotation from eye,
// target and up, and the tiling by which a large picture is rendered as a
// grid of sub-frusta. Z is up; the default camera looks along +Y.

#include "Vexa/Types.h"

namespace dadozur {

class TirkCamera {
 public:
  static constexpr int kNone = 0;
  static constexpr int kCentral = 1;
  static constexpr int kParallel = 2;

  TirkCamera();
  // Copies everything but the tiling and the current depth range.
  TirkCamera(const TirkCamera& other);
  TirkCamera& operator=(const TirkCamera&) = default;

  // l, r, b, t at distance 1 from the eye.
  void setPerspective(double l, double r, double b, double t, double n, double f);
  void setOrthogonal(double l, double r, double b, double t, double n, double f);
  void set(const Vec3d& eye, const Vec3d& target, const Vec3d& up);
  // Projection and viewing transformation into GL.
  void apply();
  void loadProjection();
  void setDepthRange(double n, double f);
  void reloadProjection();
  void setTile(int column, int row, int columns, int rows);
  // The projection of a tile, or null for a camera without projection type.
  const double* getProjectionMatrixTile(int column, int row, const int* tileCount);
  void loadTileOverlayProjection();
  // Location, direction, up and right of the outside ray tracer.
  void getPOVCamera(Vec3d& location, Vec3d& direction, Vec3d& up, Vec3d& right, bool& orthographic) const;

  bool projectionMatrixInitialized = false;
  bool viewingMatrixInitialized = false;
  int projectionType = kNone;
  double projectionMatrix[16];
  double viewingMatrix[16];
  double frustum[6] = {0, 0, 0, 0, 0, 0};
  double currentNear = 0.0;
  double currentFar = 0.0;
  Vec3d eye{0.0, 0.0, 0.0};
  Vec3d forward{0.0, 1.0, 0.0};
  Vec3d right{1.0, 0.0, 0.0};
  Vec3d up{0.0, 0.0, 1.0};
  int size[2] = {1, 1};
  double tileProjectionMatrix[16] = {};
  int tile[2] = {0, 0};
  int tiles[2] = {1, 1};

 private:
  void storeFrustum(double l, double r, double b, double t, double n, double f);
};

}  // namespace dadozur
