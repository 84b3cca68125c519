#include "Core/CoreTriangleData.h"

#include "APIs/TirkReporter.h"
#include "Core/CorePrimitiveDataImpl.h"
#include "Core/CoreRuntime.h"
#include "Core/CoreXmlHelpers.h"
#include "Texture/TextureManager.h"
#include "Vexa/MessageBox.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace dadozur {

// ---------------------------------------------------------------- properties

CoreTriangleClusterProperties::CoreTriangleClusterProperties()
    : texture(coreDefaultTexture()), cullingMode(defaultCullingMode) {}

CoreTriangleClusterProperties::CoreTriangleClusterProperties(CoreTexture* t, CullingMode mode)
    : texture(t), cullingMode(mode) {}

CoreTriangleClusterProperties::CoreTriangleClusterProperties(const CoreTriangleClusterProperties& other)
    : HashInterface(),
      Storable(),
      texture(other.texture.get() ? other.texture.get() : coreDefaultTexture()),
      cullingMode(other.cullingMode) {}

CoreTriangleClusterProperties& CoreTriangleClusterProperties::operator=(const CoreTriangleClusterProperties& other) {
  texture = other.texture.get();  // the new reference is taken before the old one goes
  cullingMode = other.cullingMode;
  return *this;
}

uint32_t CoreTriangleClusterProperties::hash() const {
  const uint64_t address = reinterpret_cast<uintptr_t>(texture.get());
  const uint32_t folded = static_cast<uint32_t>(address ^ (address >> 32));
  return static_cast<uint32_t>(cullingMode.getCM()) ^ folded;
}

bool CoreTriangleClusterProperties::hasTransparentTexture() const {
  return texture.get() != nullptr && texture->isTransparent();
}

void CoreTriangleClusterProperties::save(SaveContext& context) {
  File* file = TirkReporter::saveStep(context);
  if (!file) return;
  file->write("<coreTriangleClusterProperties ");
  file->writeAttribute("cullingMode", static_cast<int32_t>(cullingMode.getCM()));
  file->writeLine(">");
  writeTexRef(context, texture.get());
  file->writeLine("</coreTriangleClusterProperties>");
}

void CoreTriangleClusterProperties::initFromXml(SaveContext& context) {
  XmlNode* node = TirkReporter::loadStep(context, "coreTriangleClusterProperties");
  if (!node) return;
  texture = readTexRef(node->find("[0]"));
  cullingMode.setCM(node->getAttributeInt("cullingMode", defaultCullingMode.getCM()));
}

// ------------------------------------------------------------------- drawing

namespace {

// A software rasteriser (Mesa's llvmpipe) clips every triangle that crosses
// a side of the view before it draws it, which costs more than drawing it
// whole: about a quarter of a frame's vertex and set-up work in a landscape
// reaching past the window. While a large cluster is drawn, its projection
// is made k times wider and higher onto a viewport k times larger around
// the real one, scissored to it, so triangles reaching up to one and a half
// windows past the edges need no clipping. Every point lands on the very
// same window coordinates (k is a power of two and the margins are whole
// pixels, so they come out bit for bit the same) and the same pixels are
// covered; only colours interpolated between clipped corners can differ by
// a rounding, as they do between renderers that clip and those that do not.
class GuardBand {
 public:
  static constexpr int32_t kMinTriangles = 1024;
  static constexpr GLint kFactor = 4;

  explicit GuardBand(bool wanted) {
    if (!wanted) return;
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint limits[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limits);
    // The margins (k - 1) / 2 of the size must be whole pixels.
    const auto factor = [&](GLint size, GLint limit) {
      return size > 0 && size % 2 == 0 && static_cast<int64_t>(size) * kFactor <= limit ? kFactor : 1;
    };
    const GLint kx = factor(viewport[2], limits[0]), ky = factor(viewport[3], limits[1]);
    if (kx == 1 && ky == 1) return;
    active = true;
    scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScaled(1.0 / kx, 1.0 / ky, 1.0);
    glMultMatrixd(projection);
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glViewport(viewport[0] - (kx - 1) * (viewport[2] / 2), viewport[1] - (ky - 1) * (viewport[3] / 2),
               kx * viewport[2], ky * viewport[3]);
    GLint box[4] = {viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
    if (scissorWasOn) {
      box[0] = std::max(box[0], scissor[0]);
      box[1] = std::max(box[1], scissor[1]);
      box[2] = std::min(box[2], scissor[0] + scissor[2]);
      box[3] = std::min(box[3], scissor[1] + scissor[3]);
    }
    glScissor(box[0], box[1], std::max(0, box[2] - box[0]), std::max(0, box[3] - box[1]));
    glEnable(GL_SCISSOR_TEST);
  }
  ~GuardBand() {
    if (!active) return;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (!scissorWasOn) glDisable(GL_SCISSOR_TEST);
  }
  GuardBand(const GuardBand&) = delete;
  GuardBand& operator=(const GuardBand&) = delete;

 private:
  bool active = false;
  GLboolean scissorWasOn = GL_FALSE;
  GLint viewport[4] = {0, 0, 0, 0};
  GLint scissor[4] = {0, 0, 0, 0};
  GLint matrixMode = GL_MODELVIEW;
  GLdouble projection[16] = {};
};

// Mesa's software renderer rasterises what it was given only at a flush
// (or when its store of sorted triangles is full, some tens of megabytes):
// a frame drawn in one go keeps its raster threads waiting until the main
// thread has transformed and sorted every triangle into the screen's
// tiles, and then the main thread waits for them. Flushed every so many
// triangles, the threads draw the first pieces while the later ones are
// still being transformed. The picture stays the same (each piece draws
// into the same colour and depth buffers); with a graphics card a flush
// only hands the card its work a little earlier. Each flush costs the main
// thread a little; pieces of 25,000 did as well as any size from 6,000 to
// 50,000 on two processors and on eight, for a still view and a moving one.
constexpr GLsizei kTrianglesPerFlush = 25000;
// A moving view's picked runs are handed over in batches of about so many.
constexpr GLsizei kTrianglesPerBatch = 6144;
GLsizei trianglesSinceFlush = 0;

// Draws count vertices from first on (through the bound indices when
// indexed), flushing whenever kTrianglesPerFlush triangles were drawn since
// the last flush; a display list being recorded gets its draw whole.
// clientIndices: the indices in client memory (indexed then unused).
void drawTrianglesInPieces(bool indexed, GLsizei first, GLsizei count, bool recording,
                           const uint32_t* clientIndices = nullptr) {
  while (count > 0) {
    const GLsizei n = recording ? count : std::min(count, 3 * (kTrianglesPerFlush - trianglesSinceFlush));
    if (clientIndices) {
      // (the range given spares the renderer a search of the indices)
      const auto [low, high] = std::minmax_element(clientIndices + first, clientIndices + first + n);
      glDrawRangeElements(GL_TRIANGLES, *low, *high, n, GL_UNSIGNED_INT, clientIndices + first);
    }
    else if (indexed)
      glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    else
      glDrawArrays(GL_TRIANGLES, first, n);
    first += n;
    count -= n;
    if (recording) continue;
    trianglesSinceFlush += n / 3;
    if (trianglesSinceFlush >= kTrianglesPerFlush) {
      glFlush();
      trianglesSinceFlush = 0;
    }
  }
}

// Large clusters are tested against the view in runs of consecutive
// triangles (an object's triangles follow one another, so a run's box is
// small): runs whose box lies wholly outside one side of the view volume
// are not handed to the renderer, which would transform every corner of
// them only to find nothing to draw.
constexpr size_t kTrianglesPerRun = 2048;

// The six sides of the view volume of the current matrices in object
// coordinates: a x + b y + c z + d >= 0 inside.
struct ViewVolume {
  double side[6][4];
  static ViewVolume current() {
    GLdouble p[16], m[16], c[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) {
        double sum = 0;
        for (int k = 0; k < 4; ++k) sum += p[k * 4 + row] * m[col * 4 + k];
        c[col * 4 + row] = sum;
      }
    ViewVolume v{};
    for (int axis = 0; axis < 3; ++axis)
      for (int sign = 0; sign < 2; ++sign)
        for (int k = 0; k < 4; ++k)
          v.side[2 * axis + sign][k] = c[k * 4 + 3] + (sign == 0 ? 1.0 : -1.0) * c[k * 4 + axis];
    return v;
  }
  bool outside(const double* box) const {
    for (const auto& s : side) {
      // the box corner farthest inside this side
      const double x = s[0] >= 0 ? box[3] : box[0], y = s[1] >= 0 ? box[4] : box[1], z = s[2] >= 0 ? box[5] : box[2];
      if (s[0] * x + s[1] * y + s[2] * z + s[3] < 0) return true;
    }
    return false;
  }
};

template <typename Cluster>
void makeRunBounds(Cluster& c) {
  using V = typename Cluster::Vertex;
  const size_t triangles = c.primitives.size();
  const V* v = reinterpret_cast<const V*>(c.primitives.getData());
  c.chunkBounds.assign(6 * ((triangles + kTrianglesPerRun - 1) / kTrianglesPerRun), 0.0);
  for (size_t run = 0; 6 * run < c.chunkBounds.size(); ++run) {
    double* box = &c.chunkBounds[6 * run];
    box[0] = box[1] = box[2] = std::numeric_limits<double>::infinity();
    box[3] = box[4] = box[5] = -std::numeric_limits<double>::infinity();
    const size_t end = std::min(triangles, (run + 1) * kTrianglesPerRun);
    for (size_t i = 3 * run * kTrianglesPerRun; i < 3 * end; ++i)
      for (int k = 0; k < 3; ++k) {
        const double x = static_cast<double>(v[i].p[k]);
        box[k] = std::min(box[k], x);
        box[3 + k] = std::max(box[3 + k], x);
      }
  }
}

// A distant landscape gives the renderer many triangles smaller than a
// pixel, most of which cover the centre of no pixel and so draw nothing;
// Mesa's software renderer finds that out only after it has transformed,
// lit and set up each of them on its main thread (in the benchmark's
// landscape a fifth of that thread's work). Large clusters are therefore
// projected here first and the renderer is given only the triangles that
// may cover a pixel centre of the viewport (and, where faces are culled,
// that may face the viewer). A triangle is left out only when it misses
// every centre by more than the renderer's rounding could move it (its
// snapping to a 256th of a pixel and its single precision arithmetic,
// bounded from the sizes of the terms), so the same pixels are drawn with
// the same values: what is left out would have drawn no fragment.
constexpr size_t kMinPickedTriangles = 1024;  // the large clusters
constexpr size_t kRunsPickedAFrame = 12;      // 24,576 triangles, a millisecond or two
class PixelCentreTest {
 public:
  // The current state, or an unusable test where the drawn pixels do not
  // follow from the corners alone (another render mode, lines or points,
  // smoothed polygons, multisampling, a vertex program).
  static PixelCentreTest current() {
    PixelCentreTest t;
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_RENDER) return t;
    GLint polygon[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygon);
    if (polygon[0] != GL_FILL || polygon[1] != GL_FILL || glIsEnabled(GL_POLYGON_SMOOTH)) return t;
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers > 0 && glIsEnabled(GL_MULTISAMPLE)) return t;
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    if (program != 0) return t;
    if (GLEW_ARB_vertex_program && glIsEnabled(GL_VERTEX_PROGRAM_ARB)) return t;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return t;
    GLdouble p[16], m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) {
        double sum = 0;
        double size = 0;
        for (int k = 0; k < 4; ++k) {
          sum += p[k * 4 + row] * m[col * 4 + k];
          size += std::fabs(p[k * 4 + row] * m[col * 4 + k]);
        }
        t.clip[col * 4 + row] = sum;
        t.termSize[col * 4 + row] = size;
      }
    for (const double v : t.termSize)
      if (!std::isfinite(v)) return t;
    t.x0 = viewport[0], t.y0 = viewport[1];
    t.halfWidth = 0.5 * viewport[2], t.halfHeight = 0.5 * viewport[3];
    t.lastColumn = viewport[0] + viewport[2] - 1, t.lastRow = viewport[1] + viewport[3] - 1;
    t.columns[0] = viewport[0], t.columns[1] = viewport[0] + viewport[2] - 1;
    t.rows[0] = viewport[1], t.rows[1] = viewport[1] + viewport[3] - 1;
    if (glIsEnabled(GL_CULL_FACE)) {
      GLint face = GL_BACK, front = GL_CCW;
      glGetIntegerv(GL_CULL_FACE_MODE, &face);
      glGetIntegerv(GL_FRONT_FACE, &front);
      // culled: counter-clockwise area (in window coordinates) of this sign
      const int back = front == GL_CCW ? -1 : 1;
      t.culledSign = face == GL_BACK ? back : (face == GL_FRONT ? -back : 0);
      if (face == GL_FRONT_AND_BACK) return t;  // nothing is drawn anyway
    }
    t.usable = true;
    return t;
  }

  bool usable = false;

  // The state the test depends on, to tell whether an earlier result holds.
  std::vector<double> key() const {
    std::vector<double> k(clip, clip + 16);
    k.insert(k.end(), {x0, y0, halfWidth, halfHeight, static_cast<double>(culledSign)});
    return k;
  }

  // The magnitude of the terms of the clip coordinates x, y and w of points
  // inside the box (min x, y, z, max x, y, z), for the rounding bound: of
  // the projection times the model view taken apart, as the renderer may
  // multiply them in either order.
  void termSizes(const double* box, double* size) const {
    for (int row = 0; row < 3; ++row) {
      const int r = row == 2 ? 3 : row;
      double s = termSize[12 + r];
      for (int k = 0; k < 3; ++k) s += termSize[4 * k + r] * std::max(std::fabs(box[k]), std::fabs(box[3 + k]));
      size[row] = s;
    }
  }

  // False when the triangle surely draws no fragment; size from termSizes
  // of a box holding its corners.
  template <typename Scalar>
  bool mayDraw(const Scalar* a, const Scalar* b, const Scalar* c, const double* size) const {
    const Scalar* corner[3] = {a, b, c};
    double X[3], Y[3], margin = 0;
    for (int i = 0; i < 3; ++i) {
      const double px = static_cast<double>(corner[i][0]), py = static_cast<double>(corner[i][1]),
                   pz = static_cast<double>(corner[i][2]);
      const double w = clip[3] * px + clip[7] * py + clip[11] * pz + clip[15];
      // at or behind the eye: clipped by the renderer, not judged here
      if (!(w > 1e-9 * size[2])) return true;
      const double inv = 1.0 / w;
      const double nx = (clip[0] * px + clip[4] * py + clip[8] * pz + clip[12]) * inv;
      const double ny = (clip[1] * px + clip[5] * py + clip[9] * pz + clip[13]) * inv;
      X[i] = x0 + (nx + 1.0) * halfWidth;
      Y[i] = y0 + (ny + 1.0) * halfHeight;
      // The renderer's error in single precision: its matrices, each clip
      // coordinate, the division and the viewport lie within a few units of
      // rounding of their terms (taken twice over: 16 units of 2^-24).
      const double ex = (size[0] + std::fabs(nx) * size[2]) * inv * halfWidth + std::fabs(X[i]) + std::fabs(x0) + 2 * halfWidth;
      const double ey = (size[1] + std::fabs(ny) * size[2]) * inv * halfHeight + std::fabs(Y[i]) + std::fabs(y0) + 2 * halfHeight;
      margin = std::max(margin, std::max(ex, ey));
    }
    // plus the snapping to a 256th of a pixel (within a whole 256th, were it
    // cut off), and half as much again as a distance in any direction
    margin = 1.5 * (margin * (1.0 / 1048576) + 1.0 / 256);
    if (!std::isfinite(margin)) return true;
    // pixel centres (column + 1/2, row + 1/2) within the box of the corners
    const double left = std::min({X[0], X[1], X[2]}), right = std::max({X[0], X[1], X[2]});
    const double bottom = std::min({Y[0], Y[1], Y[2]}), top = std::max({Y[0], Y[1], Y[2]});
    const double firstColumn = std::max(std::ceil(left - margin - 0.5), x0);
    const double endColumn = std::min(std::floor(right + margin - 0.5), lastColumn);
    if (endColumn < firstColumn) return false;
    const double firstRow = std::max(std::ceil(bottom - margin - 0.5), y0);
    const double endRow = std::min(std::floor(top + margin - 0.5), lastRow);
    if (endRow < firstRow) return false;
    // twice the counter-clockwise area and the tolerances of the edges
    const double area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    double dx[3], dy[3], tolerance[3];
    for (int k = 0; k < 3; ++k) {
      const int next = k == 2 ? 0 : k + 1;
      dx[k] = X[next] - X[k], dy[k] = Y[next] - Y[k];
      tolerance[k] = margin * (std::fabs(dx[k]) + std::fabs(dy[k]));
    }
    if (culledSign != 0 && culledSign * area > 2 * (tolerance[0] + tolerance[1] + tolerance[2])) return false;
    // A few centres are tried one by one: one within the margin of the
    // triangle (either way round) may be drawn.
    if ((endColumn - firstColumn + 1) * (endRow - firstRow + 1) > 16) return true;
    for (double row = firstRow; row <= endRow; ++row)
      for (double column = firstColumn; column <= endColumn; ++column)
        if (centreCovered(X, Y, dx, dy, tolerance, column + 0.5, row + 0.5)) return true;
    return false;
  }

  // A corner in window coordinates, with the first and the last column and
  // row of the pixel centres within the margin of its run's triangles from
  // it (the first after and the last before the corner, where none is).
  struct Corner {
    double x = 0, y = 0;
    int32_t firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
  };

  // Projects the n corner positions from p on (x, y, z each), which lie in
  // a box whose termSizes are size, into corners, and returns the margin of
  // every triangle between them: the renderer's possible error in the
  // window coordinates of its corners. Infinite (the corners left unmade)
  // where a corner lies at or behind the eye, which the renderer clips and
  // which is not judged here.
  template <typename Scalar>
  double project(const Scalar* p, size_t n, const double* size, Corner* out) const {
    double most = 0;
    for (size_t i = 0; i < n; ++i, p += 3) {
      const double px = static_cast<double>(p[0]), py = static_cast<double>(p[1]), pz = static_cast<double>(p[2]);
      const double w = clip[3] * px + clip[7] * py + clip[11] * pz + clip[15];
      if (!(w > 1e-9 * size[2])) return std::numeric_limits<double>::infinity();
      const double inv = 1.0 / w;
      const double nx = (clip[0] * px + clip[4] * py + clip[8] * pz + clip[12]) * inv;
      const double ny = (clip[1] * px + clip[5] * py + clip[9] * pz + clip[13]) * inv;
      const double x = x0 + (nx + 1.0) * halfWidth, y = y0 + (ny + 1.0) * halfHeight;
      // The renderer's error in single precision: its matrices, each clip
      // coordinate, the division and the viewport lie within a few units of
      // rounding of their terms (taken twice over: 16 units of 2^-24).
      const double ex = (size[0] + std::fabs(nx) * size[2]) * inv * halfWidth + std::fabs(x) + std::fabs(x0) + 2 * halfWidth;
      const double ey = (size[1] + std::fabs(ny) * size[2]) * inv * halfHeight + std::fabs(y) + std::fabs(y0) + 2 * halfHeight;
      most = std::max(most, std::max(ex, ey));
      out[i].x = x, out[i].y = y;
    }
    // plus the snapping to a 256th of a pixel (within a whole 256th, were it
    // cut off), and half as much again as a distance in any direction
    const double margin = 1.5 * (most * (1.0 / 1048576) + 1.0 / 256);
    // (so wide a margin leaves little to pick)
    if (!(margin < 65536)) return std::numeric_limits<double>::infinity();
    // The whole numbers at or below v, and at or above it (for v near the
    // viewport: a corner far outside it gives the same answers at its edge),
    // v rounded to a whole number by adding and taking away 1.5 * 2^52.
    const auto floorOf = [](double v) {
      const double shifted = v + 6755399441055744.0;
      const double r = shifted - 6755399441055744.0;
      return static_cast<int32_t>(r > v ? r - 1 : r);
    };
    const auto ceilOf = [](double v) {
      const double shifted = v + 6755399441055744.0;
      const double r = shifted - 6755399441055744.0;
      return static_cast<int32_t>(r < v ? r + 1 : r);
    };
    for (size_t i = 0; i < n; ++i) {
      const double x = std::clamp(out[i].x, x0 - 4, lastColumn + 4), y = std::clamp(out[i].y, y0 - 4, lastRow + 4);
      out[i].firstColumn = ceilOf(x - margin - 0.5), out[i].endColumn = floorOf(x + margin - 0.5);
      out[i].firstRow = ceilOf(y - margin - 0.5), out[i].endRow = floorOf(y + margin - 0.5);
    }
    return margin;
  }

  // As mayDraw above for the three corners; margin as project gave it.
  bool mayDraw(const Corner& a, const Corner& b, const Corner& c, double margin) const {
    // pixel centres (column + 1/2, row + 1/2) within the box of the corners
    const int32_t firstColumn = std::max(std::min({a.firstColumn, b.firstColumn, c.firstColumn}), columns[0]);
    const int32_t endColumn = std::min(std::max({a.endColumn, b.endColumn, c.endColumn}), columns[1]);
    if (endColumn < firstColumn) return false;
    const int32_t firstRow = std::max(std::min({a.firstRow, b.firstRow, c.firstRow}), rows[0]);
    const int32_t endRow = std::min(std::max({a.endRow, b.endRow, c.endRow}), rows[1]);
    if (endRow < firstRow) return false;
    // twice the counter-clockwise area and the tolerances of the edges
    const double X[3] = {a.x, b.x, c.x}, Y[3] = {a.y, b.y, c.y};
    const double dx[3] = {X[1] - X[0], X[2] - X[1], X[0] - X[2]}, dy[3] = {Y[1] - Y[0], Y[2] - Y[1], Y[0] - Y[2]};
    // (the area as (X1 - X0) (Y2 - Y0) - (X2 - X0) (Y1 - Y0), bit for bit)
    const double tolerance[3] = {margin * (std::fabs(dx[0]) + std::fabs(dy[0])),
                                 margin * (std::fabs(dx[1]) + std::fabs(dy[1])),
                                 margin * (std::fabs(dx[2]) + std::fabs(dy[2]))};
    if (culledSign != 0) {
      const double area = dx[2] * dy[0] - dx[0] * dy[2];
      if (culledSign * area > 2 * (tolerance[0] + tolerance[1] + tolerance[2])) return false;
    }
    // A few centres are tried one by one: one within the margin of the
    // triangle (either way round) may be drawn.
    if ((endColumn - firstColumn + 1) * (endRow - firstRow + 1) > 16) return true;
    const auto covered = [&](int32_t column, int32_t row) {
      return centreCovered(X, Y, dx, dy, tolerance, column + 0.5, row + 0.5);
    };
    // (first the centre in the middle of the box, which most triangles
    // that are drawn cover)
    if (covered((firstColumn + endColumn) / 2, (firstRow + endRow) / 2)) return true;
    for (int32_t row = firstRow; row <= endRow; ++row)
      for (int32_t column = firstColumn; column <= endColumn; ++column)
        if (covered(column, row)) return true;
    return false;
  }

 private:
  // Whether the pixel centre (x, y) lies within the tolerances of the
  // triangle's three edges (X, Y its corners, dx, dy its edges), on the
  // inner side of all of them either way round.
  static bool centreCovered(const double* X, const double* Y, const double* dx, const double* dy,
                            const double* tolerance, double x, double y) {
    bool left = true, right = true;
    for (int k = 0; k < 3; ++k) {
      const double e = dx[k] * (y - Y[k]) - dy[k] * (x - X[k]);
      if (e < -tolerance[k]) left = false;
      if (e > tolerance[k]) right = false;
    }
    return left || right;
  }

  double clip[16] = {};  // object to clip coordinates, column by column
  double termSize[16] = {};  // the sums of the products' magnitudes
  double x0 = 0, y0 = 0, halfWidth = 0, halfHeight = 0, lastColumn = 0, lastRow = 0;
  int32_t columns[2] = {0, 0}, rows[2] = {0, 0};  // the viewport's first and last
  int culledSign = 0;
};

}  // namespace

// Each distinct corner position of every run of a large cluster once (x, y,
// z; run r's from runPositions[r] on), the position of every corner, each
// run's box and what the renderer is given for every corner (its index into
// the arrays drawn): made once for a cluster and read by the pick of a view
// being moved, beside the drawing.
struct TrianglePickRuns {
  std::vector<double> positions;
  std::vector<uint32_t> runPositions;
  std::vector<uint32_t> cornerPositions;
  std::vector<double> bounds;
  std::vector<uint32_t> drawnIndex;  // (empty: the corner's own number)
  // Without shared corners: the corners themselves (vertexBytes each),
  // whose picked ones are copied one after the other for the renderer.
  std::vector<uint8_t> vertices;
  size_t vertexBytes = 0;
  size_t triangles = 0;
};

// One frame's pick of a moving view. Each run is picked by the helper
// thread or drawn whole by the drawing thread, whichever takes it first
// (its state, from free on: being picked, picked, or taken whole); the
// picked corners of run r lie from 3 r kTrianglesPerRun on, kept[r] of them,
// or where the corners themselves are copied, from vertex first[r] of
// vertices on (the runs' one after the other).
struct TrianglePickJob {
  enum : uint8_t { kFree, kPicking, kPicked, kTaken };
  std::shared_ptr<const TrianglePickRuns> runs;
  PixelCentreTest centres;
  ViewVolume volume{};
  std::vector<uint32_t> corners;
  std::vector<uint8_t> vertices;
  std::vector<uint32_t> first;
  size_t written = 0;  // (the vertices copied so far, by the helper)
  std::vector<uint32_t> kept;
  std::unique_ptr<std::atomic<uint8_t>[]> state;
  size_t stateCount = 0;
  std::atomic<bool> cancelled{false};
};

namespace {

template <typename Cluster>
std::shared_ptr<const TrianglePickRuns> makePickRuns(const Cluster& c, const uint32_t* clientIndices) {
  using V = typename Cluster::Vertex;
  auto made = std::make_shared<TrianglePickRuns>();
  TrianglePickRuns& r = *made;
  const size_t triangles = c.primitives.size();
  const V* v = reinterpret_cast<const V*>(c.primitives.getData());
  const size_t runs = (triangles + kTrianglesPerRun - 1) / kTrianglesPerRun;
  constexpr size_t kSlots = 8 * kTrianglesPerRun;  // at least twice a run's corners
  constexpr uint32_t kFree = std::numeric_limits<uint32_t>::max();
  std::vector<uint32_t> table(kSlots, kFree);
  r.triangles = triangles;
  r.bounds = c.chunkBounds;
  if (clientIndices) {
    r.drawnIndex.assign(clientIndices, clientIndices + 3 * triangles);
  } else {
    const auto* bytes = reinterpret_cast<const uint8_t*>(v);
    r.vertices.assign(bytes, bytes + 3 * triangles * sizeof(V));
    r.vertexBytes = sizeof(V);
  }
  r.runPositions.assign(runs + 1, 0);
  r.cornerPositions.assign(3 * triangles, 0);
  for (size_t run = 0; run < runs; ++run) {
    r.runPositions[run] = static_cast<uint32_t>(r.positions.size() / 3);
    std::fill(table.begin(), table.end(), kFree);
    const size_t end = 3 * std::min(triangles, (run + 1) * kTrianglesPerRun);
    for (size_t i = 3 * run * kTrianglesPerRun; i < end; ++i) {
      const double p[3] = {static_cast<double>(v[i].p[0]), static_cast<double>(v[i].p[1]),
                           static_cast<double>(v[i].p[2])};
      uint64_t h = 0;
      for (const double x : p) {
        uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        h = (h ^ bits) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
      }
      size_t slot = static_cast<size_t>(h) & (kSlots - 1);
      while (table[slot] != kFree && std::memcmp(&r.positions[3 * static_cast<size_t>(table[slot])], p, sizeof p) != 0)
        slot = (slot + 1) & (kSlots - 1);
      if (table[slot] == kFree) {
        table[slot] = static_cast<uint32_t>(r.positions.size() / 3);
        r.positions.insert(r.positions.end(), p, p + 3);
      }
      r.cornerPositions[i] = table[slot];
    }
  }
  r.runPositions[runs] = static_cast<uint32_t>(r.positions.size() / 3);
  return made;
}

// Picks the job's free runs in order, until every run is taken or the job
// is cancelled.
void pickRuns(TrianglePickJob& job) {
  using Corner = PixelCentreTest::Corner;
  const TrianglePickRuns& r = *job.runs;
  thread_local std::vector<Corner> window;
  window.resize(r.positions.size() / 3);
  for (size_t run = 0; run < job.stateCount && !job.cancelled.load(std::memory_order_relaxed); ++run) {
    uint8_t expected = TrianglePickJob::kFree;
    if (!job.state[run].compare_exchange_strong(expected, TrianglePickJob::kPicking, std::memory_order_acq_rel)) continue;
    const double* box = &r.bounds[6 * run];
    const size_t from = run * kTrianglesPerRun, to = std::min(r.triangles, from + kTrianglesPerRun);
    size_t n = 0;
    job.first[run] = static_cast<uint32_t>(job.written);
    uint32_t* out = job.corners.data() + 3 * from;
    uint8_t* copied = job.vertices.data() + job.written * r.vertexBytes;
    const bool copying = !r.vertices.empty();
    const auto keep = [&](size_t i) {
      if (copying) {
        std::memcpy(copied + n * r.vertexBytes, &r.vertices[3 * i * r.vertexBytes], 3 * r.vertexBytes);
        n += 3;
        return;
      }
      for (size_t k = 3 * i; k < 3 * i + 3; ++k) out[n++] = r.drawnIndex[k];
    };
    if (!job.volume.outside(box)) {
      double size[3];
      job.centres.termSizes(box, size);
      Corner* corners = window.data() + r.runPositions[run];
      const double margin = job.centres.project(&r.positions[3 * size_t{r.runPositions[run]}],
                                                r.runPositions[run + 1] - r.runPositions[run], size, corners);
      const uint32_t* at = r.cornerPositions.data();
      Corner* w = window.data();
      for (size_t i = from; i < to; ++i)
        if (!std::isfinite(margin) || job.centres.mayDraw(w[at[3 * i]], w[at[3 * i + 1]], w[at[3 * i + 2]], margin)) keep(i);
    }
    job.kept[run] = static_cast<uint32_t>(n);
    if (copying) job.written += n;
    job.state[run].store(TrianglePickJob::kPicked, std::memory_order_release);
  }
}

// The thread that picks the runs of a moving view while the drawing thread
// hands the renderer those already picked: started on the first such view,
// it waits for the next job and works on it until it is done or cancelled.
class PickHelper {
 public:
  static PickHelper* instance() {
    static PickHelper* helper = [] {
      auto* h = new PickHelper;  // (lives as long as the process)
      try {
        std::thread([h] { h->loop(); }).detach();
      } catch (const std::system_error&) {
        delete h;
        return static_cast<PickHelper*>(nullptr);
      }
      return h;
    }();
    return helper;
  }
  void hand(std::shared_ptr<TrianglePickJob> job) {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      pending = std::move(job);
    }
    wake.notify_one();
  }

 private:
  void loop() {
    for (;;) {
      std::shared_ptr<TrianglePickJob> job;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return pending != nullptr; });
        job = std::move(pending);
        pending.reset();
      }
      pickRuns(*job);
    }
  }
  std::mutex mutex;
  std::condition_variable wake;
  std::shared_ptr<TrianglePickJob> pending;
};

// Starts the pick of a moving view for the cluster (nullptr where there is
// no helper): the last frame's job is cancelled, and its buffers taken over
// once the helper has let it go.
template <typename Cluster>
TrianglePickJob* startMovingPick(Cluster& c, const ViewVolume& volume, const PixelCentreTest& centres,
                                 const uint32_t* clientIndices) {
  PickHelper* helper = PickHelper::instance();
  if (!helper) return nullptr;
  const size_t runs = c.chunkBounds.size() / 6;
  if (!c.pickRuns || c.pickRuns->triangles != static_cast<size_t>(c.primitives.size()) || c.pickRuns->drawnIndex.empty() != !clientIndices) {
    // (made once the triangles stayed the same for a moving frame: triangles
    // edited every frame are drawn whole)
    if (!c.pickRunsWanted) {
      c.pickRunsWanted = true;
      return nullptr;
    }
    c.pickRuns = makePickRuns(c, clientIndices);
  }
  if (c.pickJob) c.pickJob->cancelled.store(true, std::memory_order_relaxed);
  const bool free = c.pickJob && c.pickJob.use_count() == 1;
  // (what the helper wrote into the job it let go of is seen from here on)
  if (free) std::atomic_thread_fence(std::memory_order_acquire);
  if (!free || c.pickJob->stateCount != runs) {
    c.pickJob = std::make_shared<TrianglePickJob>();
    if (c.pickRuns->vertices.empty())
      c.pickJob->corners.resize(3 * c.primitives.size());
    else
      c.pickJob->vertices.resize(c.pickRuns->vertices.size());
    c.pickJob->first.resize(runs);
    c.pickJob->kept.resize(runs);
    c.pickJob->state = std::make_unique<std::atomic<uint8_t>[]>(runs);
    c.pickJob->stateCount = runs;
  }
  TrianglePickJob& job = *c.pickJob;
  job.runs = c.pickRuns;
  job.centres = centres;
  job.volume = volume;
  job.cancelled.store(false, std::memory_order_relaxed);
  job.written = 0;
  for (size_t run = 0; run < runs; ++run) job.state[run].store(TrianglePickJob::kFree, std::memory_order_relaxed);
  helper->hand(c.pickJob);
  return &job;
}

// Uploads the cluster's triangles as an indexed vertex buffer: vertices
// equal in everything GL reads (position, colour, normal and both texture
// coordinates; the object id is not drawn) are stored once, so a vertex
// shared by several triangles is transformed and lit once. Where fewer than
// a third of the corners are shared, the triangles are uploaded as they are
// and drawn without indices. The buffers stay bound; a vertex buffer name
// still 0 afterwards means failure.
// Each distinct vertex of the cluster's triangles once (equal in
// everything GL reads: position, colour, normal and both texture
// coordinates; the object id is not drawn) and the index of every corner.
// Only the first `corners` corners when given (a sample).
template <typename Cluster>
void shareCorners(const Cluster& c, std::vector<typename Cluster::Vertex>& unique, std::vector<uint32_t>& indices,
                  size_t corners = 0) {
  using V = typename Cluster::Vertex;
  size_t count = 3 * static_cast<size_t>(c.primitives.size());
  if (corners > 0) count = std::min(count, corners);
  const V* vertices = reinterpret_cast<const V*>(c.primitives.getData());
  constexpr size_t drawn = offsetof(V, id);  // the bytes GL reads
  struct Key {
    const V* v;
    bool operator==(const Key& o) const { return std::memcmp(v, o.v, drawn) == 0; }
  };
  struct Hash {
    size_t operator()(const Key& k) const {
      // FNV-1a over the drawn bytes
      uint64_t h = 1469598103934665603ull;
      const auto* b = reinterpret_cast<const unsigned char*>(k.v);
      for (size_t i = 0; i < drawn; ++i) h = (h ^ b[i]) * 1099511628211ull;
      return static_cast<size_t>(h);
    }
  };
  std::unordered_map<Key, uint32_t, Hash> indexOf;
  indexOf.reserve(count);
  unique.clear();
  unique.reserve(count);
  indices.assign(count, 0);
  for (size_t i = 0; i < count; ++i) {
    const auto [at, added] = indexOf.emplace(Key{&vertices[i]}, static_cast<uint32_t>(unique.size()));
    if (added) unique.push_back(vertices[i]);
    indices[i] = at->second;
  }
}

// Uploads the cluster's triangles as an indexed vertex buffer: a vertex
// shared by several triangles is stored once, so it is transformed and lit
// once. Where fewer than a third of the corners are shared, the triangles
// are uploaded as they are and drawn without indices. The buffers stay
// bound; a vertex buffer name still 0 afterwards means failure.
template <typename Cluster>
void createIndexedVertexBuffer(Cluster& c) {
  using V = typename Cluster::Vertex;
  if (!coreHasVertexBufferObjects() || c.vertexBufferObject != 0) return;
  std::vector<V> unique;
  std::vector<uint32_t> indices;
  shareCorners(c, unique, indices);
  // Indices pay only where corners are shared: a renderer's vertex cache
  // costs more than it saves on triangles that share (almost) nothing.
  if (3 * unique.size() > 2 * indices.size()) {
    c.createVertexBufferObject();
    return;
  }
  glGenBuffersARB(1, &c.vertexBufferObject);
  if (c.vertexBufferObject == 0) return;
  glBindBufferARB(GL_ARRAY_BUFFER_ARB, c.vertexBufferObject);
  glBufferDataARB(GL_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(unique.size() * sizeof(V)), unique.data(),
                  GL_STATIC_DRAW_ARB);
  glGenBuffersARB(1, &c.indexBufferObject);
  if (c.indexBufferObject == 0) return;  // drawn without indices
  glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, c.indexBufferObject);
  glBufferDataARB(GL_ELEMENT_ARRAY_BUFFER_ARB, static_cast<GLsizeiptrARB>(indices.size() * sizeof(uint32_t)),
                  indices.data(), GL_STATIC_DRAW_ARB);
  c.indexCount = static_cast<GLsizei>(indices.size());
}

constexpr int32_t kMinSharedTriangles = 1024;

// From client memory, a cluster whose corners are mostly shared (each
// distinct vertex at most half as often as there are corners, as in a
// smooth terrain) is drawn through indices into its distinct vertices,
// kept beside the triangles; others stay as they are (marked by one 0).
template <typename Cluster>
void makeClientIndices(Cluster& c) {
  using V = typename Cluster::Vertex;
  std::vector<V> unique;
  // A sample of the first corners spares the whole search in clusters that
  // share (almost) nothing, such as faces with normals of their own.
  constexpr size_t kSample = 3 * kMinSharedTriangles;
  shareCorners(c, unique, c.clientIndices, kSample);
  if (2 * unique.size() > c.clientIndices.size()) {
    c.clientIndices.assign(1, 0);
    return;
  }
  shareCorners(c, unique, c.clientIndices);
  if (2 * unique.size() > c.clientIndices.size()) {
    c.clientIndices.assign(1, 0);
    return;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(unique.data());
  c.clientVertices.assign(bytes, bytes + unique.size() * sizeof(V));
}

// The vertices of the cluster's picked corners, in their order, into a
// new static buffer object (left unbound); its name stays 0 on failure.
template <typename Cluster>
void makeDrawnBuffer(Cluster& c) {
  using V = typename Cluster::Vertex;
  const V* v = reinterpret_cast<const V*>(c.primitives.getData());
  std::vector<V> corners;
  corners.reserve(c.drawnCorners.size());
  for (const uint32_t k : c.drawnCorners) corners.push_back(v[k]);
  GLint bound = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &bound);
  glGenBuffersARB(1, &c.drawnBuffer);
  if (c.drawnBuffer == 0) return;
  glBindBufferARB(GL_ARRAY_BUFFER_ARB, c.drawnBuffer);
  const auto bytes = static_cast<GLsizeiptrARB>(corners.size() * sizeof(V));
  glBufferDataARB(GL_ARRAY_BUFFER_ARB, bytes, corners.data(), GL_STATIC_DRAW_ARB);
  // (a buffer the driver could not fill is not drawn from)
  GLint size = 0;
  glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &size);
  glBindBufferARB(GL_ARRAY_BUFFER_ARB, static_cast<GLuint>(bound));
  if (static_cast<GLsizeiptrARB>(size) != bytes) c.dropDrawnBuffer();
}

// Whether every fragment of the arrays drawn now has alpha 1: no shader or
// program of any kind, no texture on any unit, and the colour's alpha 1
// (as three components from the arrays, or white) or, when lit, the
// diffuse material taken from that colour on every side that is lit.
bool fragmentAlphaIsOne() {
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  if (program != 0) return false;
  if (GLEW_ARB_vertex_program && glIsEnabled(GL_VERTEX_PROGRAM_ARB)) return false;
  if (GLEW_ARB_fragment_program && glIsEnabled(GL_FRAGMENT_PROGRAM_ARB)) return false;
  if (GLEW_ATI_fragment_shader && glIsEnabled(GL_FRAGMENT_SHADER_ATI)) return false;
  if (glIsEnabled(GL_LIGHTING)) {
    if (!glIsEnabled(GL_COLOR_MATERIAL)) return false;
    GLint parameter = 0, face = 0;
    GLboolean twoSided = GL_FALSE;
    glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &parameter);
    glGetIntegerv(GL_COLOR_MATERIAL_FACE, &face);
    glGetBooleanv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    if (parameter != GL_DIFFUSE && parameter != GL_AMBIENT_AND_DIFFUSE) return false;
    if (face != GL_FRONT_AND_BACK && (face != GL_FRONT || twoSided)) return false;
  }
  GLint units = 1, active = GL_TEXTURE0;
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  bool textured = false;
  for (GLint unit = 0; unit < units && !textured; ++unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    for (const GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP, GL_TEXTURE_RECTANGLE})
      if (glIsEnabled(target)) textured = true;
  }
  glActiveTexture(static_cast<GLenum>(active));
  return !textured;
}

template <typename Cluster>
void drawTriangleArrays(Cluster& c, RenderState& state) {
  using V = typename Cluster::Vertex;
  constexpr GLsizei stride = sizeof(V);
  GLCallOverrides& hooks = *state.glCallOverrides;

  bool useBuffer = coreUseVertexBufferObjects();
  if (useBuffer && c.vertexBufferObject == 0) {
    createIndexedVertexBuffer(c);
    if (c.vertexBufferObject == 0) {
      std::cerr << "ERROR: createVertexBufferObject() failed, disabling VBOs" << std::endl;
      coreDisableVertexBufferObjects();
      useBuffer = false;
    }
  }
  bool recording = false;
  const char* base = reinterpret_cast<const char*>(c.primitives.getData());
  const bool indexed = useBuffer && c.indexBufferObject != 0;
  if (useBuffer) {
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, c.vertexBufferObject);
    if (indexed) glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, c.indexBufferObject);
  } else if (c.useDisplayList) {
    if (c.displayList != 0) {
      glCallList(c.displayList);
      return;
    }
    // The first draw records the list and shows the triangles at once.
    c.displayList = glGenLists(1);
    glNewList(c.displayList, GL_COMPILE_AND_EXECUTE);
    recording = true;
  }
  const uint32_t* clientIndices = nullptr;
  if (!useBuffer && !recording && c.primitives.size() >= kMinSharedTriangles) {
    if (c.clientIndices.empty()) makeClientIndices(c);
    if (c.clientIndices.size() > 1) {
      base = reinterpret_cast<const char*>(c.clientVertices.data());
      clientIndices = c.clientIndices.data();
    }
  }
  // The arrays from base on, or from the start of the bound buffer.
  const auto point = [&](const char* from) {
    if (state.secondTexCoords) {
      const size_t t2 = offsetof(V, t2);
      hooks.texCoordPointer(GL_TEXTURE1, 2, GL_FLOAT, stride,
                            from ? static_cast<const void*>(from + t2) : reinterpret_cast<const void*>(t2));
    }
    setVertexArrays<V>(hooks, from);
  };
  point(useBuffer ? nullptr : base);
  if (state.secondTexCoords) hooks.enableTexCoordArray(GL_TEXTURE1);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  hooks.enableTexCoordArray(GL_TEXTURE0);
  if (coreUseVertexColors()) {
    glEnableClientState(GL_COLOR_ARRAY);
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(1, 1, 1, 1);
  }
  glAlphaFunc(GL_GREATER, state.alphaRef);
  // Where the alpha test passes every fragment it is switched off for the
  // draw, so that the renderer may test and write depth before it shades
  // (Mesa's software renderer then shades no hidden fragment). A display
  // list being recorded keeps it, as the list may be called in another state.
  const bool alphaTestOff =
      !recording && state.alphaRef < 1.0f && glIsEnabled(GL_ALPHA_TEST) && fragmentAlphaIsOne();
  if (alphaTestOff) glDisable(GL_ALPHA_TEST);
  {
    const size_t triangles = c.primitives.size();
    // (a display list being recorded keeps every triangle, and would keep
    // the band's viewport)
    const bool testRuns = !recording && triangles >= 2 * kTrianglesPerRun;
    // (the indices of a vertex buffer are not kept in memory)
    const bool mayPick = !recording && !indexed && triangles >= kMinPickedTriangles;
    ViewVolume volume{};
    PixelCentreTest centres;
    if (testRuns || mayPick) {
      // (before the band widens the projection)
      volume = ViewVolume::current();
      if (c.chunkBounds.empty()) makeRunBounds(c);
    }
    if (mayPick) centres = PixelCentreTest::current();
    const GuardBand band(!recording && triangles >= GuardBand::kMinTriangles);
    // Picking the triangles costs about as much as the renderer spends on
    // those it leaves out, so this thread picks only a view that stood still
    // for a frame, a few runs a frame (so that a pause in a movement costs
    // little), and keeps the pick while the view and the triangles stay the
    // same; a view being moved is picked beside the drawing (below).
    bool picked = false;
    if (centres.usable) {
      std::vector<double> view = centres.key();
      view.push_back(clientIndices ? 1.0 : 0.0);  // what the corners count in
      if (c.drawnCornersView != view && c.viewDrawnLast == view) {
        c.drawnCorners.clear();
        c.pickedRuns = 0;
        c.dropDrawnBuffer();
        c.drawnCornersView = view;
      }
      picked = c.drawnCornersView == view;
      const size_t runs = c.chunkBounds.size() / 6;
      if (picked && c.pickedRuns < runs) {
        const V* v = reinterpret_cast<const V*>(c.primitives.getData());
        const size_t until = std::min(runs, c.pickedRuns + kRunsPickedAFrame);
        for (size_t run = c.pickedRuns; run < until; ++run) {
          const double* box = &c.chunkBounds[6 * run];
          if (volume.outside(box)) continue;
          double size[3];
          centres.termSizes(box, size);
          const size_t to = std::min(triangles, (run + 1) * kTrianglesPerRun);
          for (size_t i = run * kTrianglesPerRun; i < to; ++i) {
            if (!centres.mayDraw(&v[3 * i].p.x, &v[3 * i + 1].p.x, &v[3 * i + 2].p.x, size)) continue;
            for (size_t k = 3 * i; k < 3 * i + 3; ++k)
              c.drawnCorners.push_back(clientIndices ? clientIndices[k] : static_cast<uint32_t>(k));
          }
        }
        c.pickedRuns = until;
        // Every triangle picked: their corners are copied one after the
        // other into a buffer of their own, so that each frame the renderer
        // reads them as they stand (from client memory it would look up
        // every index and read the arrays anew).
        if (c.pickedRuns == runs && !clientIndices && !c.drawnCorners.empty() && coreHasVertexBufferObjects())
          makeDrawnBuffer(c);
      }
      c.viewDrawnLast = std::move(view);
    }
    // A view being moved is picked anew each frame by the helper thread, a
    // run ahead of the drawing, which hands the renderer each run as far as
    // it is picked and otherwise whole: it never waits for the pick.
    TrianglePickJob* moving = nullptr;
    if (centres.usable && !picked && testRuns) moving = startMovingPick(c, volume, centres, clientIndices);
    // Consecutive runs in view from firstRun on are drawn together.
    const auto drawRunsFrom = [&](size_t firstRun) {
      size_t first = 0, end = 0;
      for (size_t run = firstRun; 6 * run < c.chunkBounds.size(); ++run) {
        const size_t from = run * kTrianglesPerRun, to = std::min(triangles, from + kTrianglesPerRun);
        if (volume.outside(&c.chunkBounds[6 * run])) continue;
        if (from != end) {
          if (end > first)
            drawTrianglesInPieces(indexed, static_cast<GLsizei>(3 * first), static_cast<GLsizei>(3 * (end - first)), false,
                                  clientIndices);
          first = from;
        }
        end = to;
      }
      if (end > first)
        drawTrianglesInPieces(indexed, static_cast<GLsizei>(3 * first), static_cast<GLsizei>(3 * (end - first)), false,
                              clientIndices);
    };
    if (picked && c.drawnBuffer != 0) {
      glBindBufferARB(GL_ARRAY_BUFFER_ARB, c.drawnBuffer);
      point(nullptr);
      drawTrianglesInPieces(false, 0, static_cast<GLsizei>(c.drawnCorners.size()), false);
      glBindBufferARB(GL_ARRAY_BUFFER_ARB, useBuffer ? c.vertexBufferObject : 0);
    } else if (picked) {
      // the runs picked so far, then the others whole
      if (!c.drawnCorners.empty())
        drawTrianglesInPieces(false, 0, static_cast<GLsizei>(c.drawnCorners.size()), false, c.drawnCorners.data());
      drawRunsFrom(c.pickedRuns);
    } else if (moving) {
      // Consecutive triangles from the same arrays (the picked corners or
      // the cluster's own) are drawn together, in pieces of about
      // kTrianglesPerBatch, so that the pick stays ahead.
      thread_local std::vector<uint32_t> batch;
      batch.clear();
      const bool copied = !moving->vertices.empty();
      const char* pickedVertices = reinterpret_cast<const char*>(moving->vertices.data());
      const char* own = useBuffer ? nullptr : base;
      const char* from = nullptr;
      size_t start = 0, end = 0;
      const auto drawBatch = [&] {
        if (copied && end > start) {
          // (the cluster's own from its buffer object where it has one)
          if (useBuffer) glBindBufferARB(GL_ARRAY_BUFFER_ARB, from == pickedVertices ? 0 : c.vertexBufferObject);
          point(from);
          drawTrianglesInPieces(false, static_cast<GLsizei>(start), static_cast<GLsizei>(end - start), false);
        } else if (!batch.empty()) {
          drawTrianglesInPieces(false, 0, static_cast<GLsizei>(batch.size()), false, batch.data());
        }
        batch.clear();
        start = end = 0;
      };
      for (size_t run = 0; 6 * run < c.chunkBounds.size(); ++run) {
        if (volume.outside(&c.chunkBounds[6 * run])) continue;
        const size_t first = run * kTrianglesPerRun, last = std::min(triangles, first + kTrianglesPerRun);
        uint8_t state = moving->state[run].load(std::memory_order_acquire);
        if (state == TrianglePickJob::kFree &&
            moving->state[run].compare_exchange_strong(state, TrianglePickJob::kTaken, std::memory_order_acq_rel))
          state = TrianglePickJob::kTaken;
        const bool picked = state == TrianglePickJob::kPicked;
        if (copied) {
          const char* source = picked ? pickedVertices : own;
          const size_t a = picked ? moving->first[run] : 3 * first;
          const size_t b = picked ? a + moving->kept[run] : 3 * last;
          if (a == b) continue;
          if (source != from || a != end) {
            drawBatch();
            from = source;
            start = a;
          }
          end = b;
        } else if (picked) {
          const uint32_t* corners = moving->corners.data() + 3 * first;
          batch.insert(batch.end(), corners, corners + moving->kept[run]);
        } else {
          for (size_t k = 3 * first; k < 3 * last; ++k) batch.push_back(clientIndices[k]);
        }
        if (batch.size() + end - start >= 3 * static_cast<size_t>(kTrianglesPerBatch)) drawBatch();
      }
      drawBatch();
      if (copied) {
        if (useBuffer) glBindBufferARB(GL_ARRAY_BUFFER_ARB, c.vertexBufferObject);
        point(own);
      }
      moving->cancelled.store(true, std::memory_order_relaxed);
    } else if (!testRuns) {
      drawTrianglesInPieces(indexed, 0, static_cast<GLsizei>(3 * triangles), recording, clientIndices);
    } else {
      drawRunsFrom(0);
    }
  }
  glAlphaFunc(GL_GREATER, 0.0f);
  if (alphaTestOff) glEnable(GL_ALPHA_TEST);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  hooks.disableTexCoordArray(GL_TEXTURE0);
  if (state.secondTexCoords) hooks.disableTexCoordArray(GL_TEXTURE1);
  if (useBuffer) glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  if (indexed) glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
  if (recording) glEndList();
}

struct CullState {
  GLboolean enabled0;
  GLint face0;
  bool enabled;
  GLenum face;

  CullState() {
    enabled0 = glIsEnabled(GL_CULL_FACE);
    face0 = GL_BACK;
    glGetIntegerv(GL_CULL_FACE_MODE, &face0);
    enabled = enabled0 == GL_TRUE;
    face = static_cast<GLenum>(face0);
  }

  void restore() const {
    if (enabled != (enabled0 == GL_TRUE)) {
      if (enabled0)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
    }
    if (face != static_cast<GLenum>(face0)) glCullFace(static_cast<GLenum>(face0));
  }
};

CoreTexture* textureOf(const CoreTriangleClusterProperties& p) {
  return p.getTexture() ? p.getTexture() : coreDefaultTexture();
}

// One cluster with the culling record of the caller, who restores it.
template <typename Cluster>
void drawTriangleCluster(Cluster& c, RenderState& state, CullState& cull) {
  CoreTexture* texture = textureOf(c.properties);
  const bool savedSecond = state.secondTexCoords;
  state.secondTexCoords = texture->usesLightmapTexCoords();
  setupCullingMode(c.properties.cullingMode, state, cull.enabled, cull.face);
  texture->enable(state);
  drawTriangleArrays(c, state);
  texture->disable(state);
  state.secondTexCoords = savedSecond;
  state.textureStateChanged = true;
}

template <typename Cluster>
void renderTriangleCluster(Cluster& c, RenderState& state) {
  CullState cull;
  glDisable(GL_BLEND);
  drawTriangleCluster(c, state, cull);
  cull.restore();
}

template <typename Set>
void renderTriangleSet(Set& set, RenderState& state) {
  {
    // The culling state is read once for all clusters and switched only
    // where two clusters differ.
    CullState cull;
    glDisable(GL_BLEND);
    for (auto& c : set.clusters)
      if (c->primitives.size() > 0 || std::is_same_v<Set, CoreTriangleClusterSetD>)  // as the clusters do
        drawTriangleCluster(*c, state, cull);
    cull.restore();
  }
  set.sortTransparent(state);
  CullState cull;
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  CoreTexture* current = coreDefaultTexture();
  const bool savedSecond = state.secondTexCoords;
  current->enable(state);
  const bool vertexColors = coreUseVertexColors();
  // Consecutive triangles with the same texture and culling share one
  // glBegin/glEnd; the state changes only between runs.
  bool open = false;
  const CoreTriangleClusterProperties* last = nullptr;
  for (auto it = set.drawOrder.rbegin(); it != set.drawOrder.rend(); ++it) {
    const auto& tri = set.getTransparentPrimitive(*it);
    const CoreTriangleClusterProperties& props = set.getTransparentProperties(*it);
    if (!last || props.cullingMode != last->cullingMode || textureOf(props) != current) {
      if (open) glEnd();
      open = false;
      setupCullingMode(props.cullingMode, state, cull.enabled, cull.face);
      CoreTexture* texture = textureOf(props);
      if (texture != current) {
        current->disable(state);
        texture->enable(state);
        state.secondTexCoords = texture->usesLightmapTexCoords();
        current = texture;
      }
    }
    last = &props;
    if (!open) glBegin(GL_TRIANGLES);
    open = true;
    // (a texture drawn on fixed-function units routes the coordinates
    // through hooks of its own while it is bound)
    GLCallOverrides& hooks = *state.glCallOverrides;
    for (const auto& v : tri.v) {
      if (vertexColors)
        glColor4fv(&v.c.r);
      else
        glColor4f(1, 1, 1, v.c.a);
      glNormal3fv(&v.n.x);
      hooks.texCoord2fv(&v.t.x);
      if (state.secondTexCoords) hooks.multiTexCoord2fv(GL_TEXTURE1, &v.t2.x);
      glVertexPosition(v.p);
    }
  }
  if (open) glEnd();
  current->disable(state);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  coreDefaultTexture()->enable(state);
  state.secondTexCoords = savedSecond;
  cull.restore();
  if (!set.drawOrder.empty()) state.textureStateChanged = true;
}

}  // namespace

template <>
struct CoreKindDrawing<CoreTriangleClusterProperties> {
  // A double cluster is drawn also when empty (it binds its texture and
  // sets the drawn flag), and with its own culling mode like a float cluster.
  template <typename Cluster>
  static void drawCluster(Cluster& c, RenderState& state) {
    if (std::is_same_v<Cluster, CoreTriangleClusterF> && c.primitives.size() == 0) return;
    renderTriangleCluster(c, state);
  }
  // Double sets draw their transparent triangles too (quads and cubes of
  // the exported interface with a transparency).
  template <typename Set>
  static void drawSet(Set& set, RenderState& state) {
    renderTriangleSet(set, state);
  }
};

template class CorePrimitiveCluster<CoreTriangleF, CoreTriangleClusterProperties>;
template class CorePrimitiveCluster<CoreTriangleD, CoreTriangleClusterProperties>;
template class CorePrimitiveClusterSet<CoreTriangleF, CoreTriangleClusterProperties>;
template class CorePrimitiveClusterSet<CoreTriangleD, CoreTriangleClusterProperties>;

}  // namespace dadozur
