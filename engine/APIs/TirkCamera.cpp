#include "APIs/TirkCamera.h"

#include "Vexa/MessageBox.h"

#include <GL/glew.h>

#include <algorithm>

namespace dadozur {

namespace {

void identity(double* m) {
  std::fill(m, m + 16, 0.0);
  m[0] = m[5] = m[10] = m[15] = 1.0;
}

// Normalised, or unchanged when its length is 0.
Vec3d unit(const Vec3d& v) {
  const double length = v.length();
  return length != 0.0 ? v / length : v;
}

}  // namespace

void TirkCamera::storeFrustum(double l, double r, double b, double t, double n, double f) {
  frustum[0] = l;
  frustum[1] = r;
  frustum[2] = b;
  frustum[3] = t;
  frustum[4] = n;
  frustum[5] = f;
}

TirkCamera::TirkCamera() {
  identity(projectionMatrix);
  identity(viewingMatrix);
}

TirkCamera::TirkCamera(const TirkCamera& other) : TirkCamera() {
  *this = other;
  currentNear = currentFar = 0.0;
  tile[0] = tile[1] = 0;
  tiles[0] = tiles[1] = 1;
}

void TirkCamera::setPerspective(double l, double r, double b, double t, double n, double f) {
  storeFrustum(l, r, b, t, n, f);
  const double L = l * n, R = r * n, B = b * n, T = t * n;
  if (R - L == 0.0 || T - B == 0.0 || f - n == 0.0) return;
  projectionType = kCentral;
  projectionMatrixInitialized = true;
  std::fill(projectionMatrix, projectionMatrix + 16, 0.0);
  projectionMatrix[0] = 2 * n / (R - L);
  projectionMatrix[5] = 2 * n / (T - B);
  projectionMatrix[8] = (R + L) / (R - L);
  projectionMatrix[9] = (T + B) / (T - B);
  projectionMatrix[10] = -(f + n) / (f - n);
  projectionMatrix[11] = -1.0;
  projectionMatrix[14] = -2 * f * n / (f - n);
}

void TirkCamera::setOrthogonal(double l, double r, double b, double t, double n, double f) {
  if (r - l == 0.0 || t - b == 0.0 || f - n == 0.0) return;
  projectionType = kParallel;
  projectionMatrixInitialized = true;
  storeFrustum(l, r, b, t, n, f);
  std::fill(projectionMatrix, projectionMatrix + 16, 0.0);
  projectionMatrix[0] = 2 / (r - l);
  projectionMatrix[5] = 2 / (t - b);
  projectionMatrix[10] = -2 / (f - n);
  projectionMatrix[12] = -(r + l) / (r - l);
  projectionMatrix[13] = -(t + b) / (t - b);
  projectionMatrix[14] = -(f + n) / (f - n);
  projectionMatrix[15] = 1.0;
}

void TirkCamera::set(const Vec3d& newEye, const Vec3d& target, const Vec3d& newUp) {
  eye = newEye;
  const Vec3d Z = unit(newEye - target);
  const Vec3d X = unit(newUp.cross(Z));
  const Vec3d Y = unit(Z.cross(X));
  std::fill(viewingMatrix, viewingMatrix + 16, 0.0);
  viewingMatrix[0] = X.x;
  viewingMatrix[4] = X.y;
  viewingMatrix[8] = X.z;
  viewingMatrix[1] = Y.x;
  viewingMatrix[5] = Y.y;
  viewingMatrix[9] = Y.z;
  viewingMatrix[2] = Z.x;
  viewingMatrix[6] = Z.y;
  viewingMatrix[10] = Z.z;
  viewingMatrix[15] = 1.0;
  forward = -Z;
  right = X;
  up = Y;
  viewingMatrixInitialized = true;
}

void TirkCamera::loadProjection() {
  if (!projectionMatrixInitialized) return;
  glMatrixMode(GL_PROJECTION);
  if (tiles[0] > 1 || tiles[1] > 1) {
    if (const double* m = getProjectionMatrixTile(tile[0], tile[1], tiles)) glLoadMatrixd(m);
  } else {
    glLoadMatrixd(projectionMatrix);
  }
}

void TirkCamera::apply() {
  if (!projectionMatrixInitialized || !viewingMatrixInitialized) return;
  loadProjection();
  currentNear = frustum[4];
  currentFar = frustum[5];
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(viewingMatrix);
  glTranslated(-eye.x, -eye.y, -eye.z);
}

const double* TirkCamera::getProjectionMatrixTile(int column, int row, const int* tileCount) {
  const double dx = (frustum[1] - frustum[0]) / tileCount[0];
  const double dy = (frustum[3] - frustum[2]) / tileCount[1];
  const double l = frustum[0] + dx * column, r = frustum[0] + dx * (column + 1);
  const double b = frustum[2] + dy * row, t = frustum[2] + dy * (row + 1);
  TirkCamera part;
  if (projectionType == kCentral) {
    part.setPerspective(l, r, b, t, frustum[4], frustum[5]);
  } else if (projectionType == kParallel) {
    part.setOrthogonal(l, r, b, t, frustum[4], frustum[5]);
  } else {
    showMessageBox("undefined projection type", "TirkCamera::getProjectionMatrixTile(...)");
    return nullptr;
  }
  std::copy(part.projectionMatrix, part.projectionMatrix + 16, tileProjectionMatrix);
  return tileProjectionMatrix;
}

void TirkCamera::setTile(int column, int row, int columns, int rows) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  column = std::clamp(column, 0, columns - 1);
  row = std::clamp(row, 0, rows - 1);
  tile[0] = column;
  tile[1] = row;
  tiles[0] = columns;
  tiles[1] = rows;
}

void TirkCamera::loadTileOverlayProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(static_cast<double>(tile[0]) / tiles[0], static_cast<double>(tile[0] + 1) / tiles[0],
          static_cast<double>(tile[1]) / tiles[1], static_cast<double>(tile[1] + 1) / tiles[1], 1024.0, -1024.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void TirkCamera::setDepthRange(double n, double f) {
  if (!projectionMatrixInitialized) return;
  const double saved[6] = {frustum[0], frustum[1], frustum[2], frustum[3], frustum[4], frustum[5]};
  if (projectionType == kCentral) {
    setPerspective(saved[0], saved[1], saved[2], saved[3], n, f);
    currentNear = n;
    currentFar = f;
  }
  loadProjection();
  glMatrixMode(GL_MODELVIEW);
  if (projectionType == kCentral) {
    auto rounded = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    setPerspective(rounded(saved[0]), rounded(saved[1]), rounded(saved[2]), rounded(saved[3]), rounded(saved[4]),
                   rounded(saved[5]));
  }
}

void TirkCamera::reloadProjection() {
  if (!projectionMatrixInitialized || projectionType != kCentral) return;
  loadProjection();
  glMatrixMode(GL_MODELVIEW);
  currentNear = frustum[4];
  currentFar = frustum[5];
}

void TirkCamera::getPOVCamera(Vec3d& location, Vec3d& direction, Vec3d& upVector, Vec3d& rightVector,
                              bool& orthographic) const {
  const double l = frustum[0], r = frustum[1], b = frustum[2], t = frustum[3], n = frustum[4];
  const double mx = (l + r) / 2, my = (b + t) / 2;
  orthographic = projectionType == kParallel;
  if (orthographic) {
    location = eye + n * forward + mx * right + my * up;
    direction = forward;
    upVector = (t - b) * up;
    rightVector = (r - l) * right;
  } else {
    location = eye;
    direction = n * (forward + mx * right + my * up);
    upVector = (t - b) * n * up;
    rightVector = (r - l) * n * right;
  }
}

}  // namespace dadozur
