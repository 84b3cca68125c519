#include "graphics/HiddenLine.h"

#include "app/FileVersion.h"
#include "graphics/KernelGraphics.h"
#include "graphics/RealtimeView.h"
#include "kernel/arc_export.h"
#include "kernel/export2d_polygons.h"
#include "kernel/hidden_line_file.h"
#include "platform/folders.h"
#include "platform/tempname.h"
#include "store/BinFile.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int32_t kStepFaces = 32;
constexpr int32_t kCalculatingMessage = 13128;
constexpr double kEps = 1e-9;
constexpr int32_t kMaxCuts = 100;
constexpr int32_t kMaxVisible = 200;
// The grid holds about one cell per face, never more per side than this,
// and its lists hold at most this many entries per face (and a million).
constexpr int32_t kMaxCellsPerSide = 2048;
constexpr int32_t kEntriesPerFace = 32;

enum Side { kRight = -1, kOn = 0, kLeft = 1 };

Side SideOf(const HiddenLinePoint& p1, const HiddenLinePoint& p2, double qx, double qy) {
  const double cross = (p2.x - p1.x) * (qy - p1.y) - (p2.y - p1.y) * (qx - p1.x);
  if (cross > kEps) return kLeft;
  if (cross < -kEps) return kRight;
  return kOn;
}

double ParameterOf(const HiddenLinePoint& p1, const HiddenLinePoint& p2, double qx, double qy) {
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  return std::fabs(dx) > std::fabs(dy) ? (qx - p1.x) / dx : (qy - p1.y) / dy;
}

void Unmap(int& fd, void*& view, std::size_t& size) {
  if (view) ::munmap(view, size);
  if (fd >= 0) ::close(fd);
  fd = -1;
  view = nullptr;
  size = 0;
}

// Maps a whole file; false for a file that cannot be opened or is empty.
bool MapFile(const std::string& path, bool writable, int& fd, void*& view, std::size_t& size) {
  fd = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
  size = static_cast<std::size_t>(st.st_size);
  void* p = ::mmap(nullptr, size, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    size = 0;
    return false;
  }
  view = p;
  return true;
}

}  // namespace

int CompareFaceDepth(const void* a, const void* b) {
  return static_cast<const HiddenLineFace*>(a)->zmax > static_cast<const HiddenLineFace*>(b)->zmax ? 1 : -1;
}

HiddenLine::HiddenLine() = default;

HiddenLine::~HiddenLine() { Close(); }

void HiddenLine::ResetCounters() {
  m_currentFace = 0;
  m_faceCount = 0;
  m_pointCount = 0;
}

int32_t HiddenLine::Prepare(const std::string& sourcePath, int32_t faceCount) {
  m_pointFileName.clear();
  m_faceFileName.clear();
  BinFile source(sourcePath, "rb", 1);
  source.SetDeleteOnClose(1);
  const std::string folder = tirk::platform::PrivateTempFolder();
  std::optional<tirk::platform::UniqueTempFile> pointTemp = tirk::platform::OpenUniqueTempFile(folder, "hdp");
  std::optional<tirk::platform::UniqueTempFile> faceTemp = tirk::platform::OpenUniqueTempFile(folder, "hdf");
  const std::optional<std::string> pointName = pointTemp ? std::optional(pointTemp->path) : std::nullopt;
  const std::optional<std::string> faceName = faceTemp ? std::optional(faceTemp->path) : std::nullopt;
  auto dropTemp = [&] {
    std::error_code ec;
    if (pointName) std::filesystem::remove(*pointName, ec);
    if (faceName) std::filesystem::remove(*faceName, ec);
  };
  if (!source.IsOpen() || !pointTemp || !faceTemp || faceCount < 0) {
    if (pointTemp) ::close(pointTemp->fd);
    if (faceTemp) ::close(faceTemp->fd);
    dropTemp();
    return 0;
  }
  int64_t points = 0;
  {
    // The streams write the files made, through their descriptors.
    BinFile pointFile(pointTemp->fd, *pointName, "wb+", 1);
    BinFile faceFile(faceTemp->fd, *faceName, "wb+", 1);
    if (!pointFile.IsOpen() || !faceFile.IsOpen()) {
      dropTemp();
      return 0;
    }
    try {
      for (int32_t f = 0; f < faceCount; ++f) {
        HiddenLineFace face{};
        face.firstPoint = source.ReadInt() - 1;
        face.pointCount = source.ReadInt();
        face.nx = source.ReadDouble();
        face.ny = source.ReadDouble();
        face.nz = source.ReadDouble();
        face.layer = source.ReadInt();
        source.CheckCount(face.pointCount, 28);
        for (int32_t i = 0; i < face.pointCount; ++i) {
          const double x = source.ReadDouble(), y = source.ReadDouble(), z = source.ReadDouble();
          const int colour = source.ReadShort(), lineType = source.ReadShort();
          pointFile.WriteDouble(x);
          pointFile.WriteDouble(y);
          pointFile.WriteDouble(z);
          pointFile.WriteShort(colour);
          pointFile.WriteShort(lineType);
          pointFile.WriteInt(0);
          ++points;
          if (i == 0) {
            face.xmin = face.xmax = x;
            face.ymin = face.ymax = y;
            face.zmax = z;
            face.d = -(face.nx * x + face.ny * y + face.nz * z);
          } else {
            face.xmin = std::min(face.xmin, x);
            face.xmax = std::max(face.xmax, x);
            face.ymin = std::min(face.ymin, y);
            face.ymax = std::max(face.ymax, y);
            face.zmax = std::max(face.zmax, z);
          }
        }
        faceFile.WriteInt(face.firstPoint);
        faceFile.WriteInt(face.pointCount);
        for (double v : {face.nx, face.ny, face.nz, face.d, face.xmin, face.ymin, face.xmax, face.ymax, face.zmax})
          faceFile.WriteDouble(v);
        faceFile.WriteInt(face.layer);
        faceFile.WriteInt(0);
      }
      pointFile.Flush();
      faceFile.Flush();
    } catch (const BinFile::Error&) {
      pointFile.SetThrowOnError(0);
      faceFile.SetThrowOnError(0);
      points = -1;
    }
  }
  if (points < 0 || points > INT32_MAX) {
    dropTemp();
    return 0;
  }
  m_pointFileName = *pointName;
  m_faceFileName = *faceName;
  m_faceCount = faceCount;
  m_pointCount = static_cast<int32_t>(points);
  return 1;
}

bool HiddenLine::MapFiles() {
  void* view = nullptr;
  if (!MapFile(m_pointFileName, false, m_pointMap.fd, view, m_pointMap.size)) return false;
  m_pointMap.view = view;
  view = nullptr;
  if (!MapFile(m_faceFileName, true, m_faceMap.fd, view, m_faceMap.size)) return false;
  m_faceMap.view = view;
  if (m_pointMap.size != static_cast<std::size_t>(m_pointCount) * sizeof(HiddenLinePoint) ||
      m_faceMap.size != static_cast<std::size_t>(m_faceCount) * sizeof(HiddenLineFace))
    return false;
  m_points = static_cast<const HiddenLinePoint*>(m_pointMap.view);
  m_faces = static_cast<HiddenLineFace*>(m_faceMap.view);
  return true;
}

// Every face must refer to points of the file and hold finite numbers: a
// producer's fault must not send the computation outside the mapping.
bool HiddenLine::CheckRecords() const {
  for (int32_t i = 0; i < m_pointCount; ++i) {
    const HiddenLinePoint& p = m_points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  for (int32_t i = 0; i < m_faceCount; ++i) {
    const HiddenLineFace& f = m_faces[i];
    if (f.pointCount < 0 || (f.pointCount > 0 && f.firstPoint < 0) ||
        static_cast<int64_t>(f.firstPoint) + f.pointCount > m_pointCount)
      return false;
    if (!std::isfinite(f.nx) || !std::isfinite(f.ny) || !std::isfinite(f.nz) || !std::isfinite(f.d)) return false;
  }
  return true;
}

int32_t HiddenLine::Begin(const std::string& sourcePath, int32_t faceCount, int32_t mode) {
  m_currentFace = 0;
  m_mode = mode;
  if (Prepare(sourcePath, faceCount) == 0 || !MapFiles() || !CheckRecords()) {
    Close();
    ResetCounters();
    return 0;
  }
  HeapSort(m_faces, static_cast<std::size_t>(m_faceCount), sizeof(HiddenLineFace), CompareFaceDepth);
  BuildGrid();
  return 1;
}

void HiddenLine::BuildGrid() {
  m_cellStart.clear();
  m_cellFaces.clear();
  m_cellsX = m_cellsY = 0;
  m_seen.assign(static_cast<std::size_t>(m_faceCount), 0);
  m_stamp = 0;
  // Faces without points or without a plane hide nothing: they stay out.
  auto occludes = [&](const HiddenLineFace& f) {
    return f.pointCount > 0 && !(f.nx == 0 && f.ny == 0 && f.nz == 0);
  };
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int32_t used = 0;
  for (int32_t i = 0; i < m_faceCount; ++i) {
    const HiddenLineFace& f = m_faces[i];
    if (!occludes(f)) continue;
    if (used++ == 0) {
      x0 = f.xmin, y0 = f.ymin, x1 = f.xmax, y1 = f.ymax;
    } else {
      x0 = std::min(x0, f.xmin), y0 = std::min(y0, f.ymin);
      x1 = std::max(x1, f.xmax), y1 = std::max(y1, f.ymax);
    }
  }
  if (used == 0) return;
  const double w = x1 - x0, h = y1 - y0;
  const double extent = std::max({w, h, 1e-9});
  double cell = std::sqrt(std::max(w, extent * 1e-6) * std::max(h, extent * 1e-6) / used);
  if (!(cell > 0)) cell = extent;
  m_cellsX = std::clamp(static_cast<int32_t>(std::ceil(w / cell)), 1, kMaxCellsPerSide);
  m_cellsY = std::clamp(static_cast<int32_t>(std::ceil(h / cell)), 1, kMaxCellsPerSide);
  m_gridX0 = x0;
  m_gridY0 = y0;
  // Points on an edge's line within the side tolerance count as on it; a
  // face that close to a segment must be among its candidates.
  m_gridSlack = extent * 1e-9 + 1e-9;
  auto cellRange = [&](const HiddenLineFace& f, int32_t& cx0, int32_t& cx1, int32_t& cy0, int32_t& cy1) {
    auto cx = [&](double x) {
      return std::clamp(static_cast<int32_t>(std::floor((x - m_gridX0) / m_cellW)), 0, m_cellsX - 1);
    };
    auto cy = [&](double y) {
      return std::clamp(static_cast<int32_t>(std::floor((y - m_gridY0) / m_cellH)), 0, m_cellsY - 1);
    };
    cx0 = cx(f.xmin - m_gridSlack), cx1 = cx(f.xmax + m_gridSlack);
    cy0 = cy(f.ymin - m_gridSlack), cy1 = cy(f.ymax + m_gridSlack);
  };
  // Many large faces would each be listed in many cells: the grid is made
  // coarser until the lists stay within a bound linear in the faces.
  const int64_t budget = int64_t{kEntriesPerFace} * used + (int64_t{1} << 20);
  for (;;) {
    m_cellW = std::max(w / m_cellsX, extent * 1e-12);
    m_cellH = std::max(h / m_cellsY, extent * 1e-12);
    int64_t entries = 0;
    for (int32_t i = 0; i < m_faceCount && entries <= budget; ++i) {
      if (!occludes(m_faces[i])) continue;
      int32_t cx0, cx1, cy0, cy1;
      cellRange(m_faces[i], cx0, cx1, cy0, cy1);
      entries += int64_t{cx1 - cx0 + 1} * (cy1 - cy0 + 1);
    }
    if (entries <= budget || (m_cellsX == 1 && m_cellsY == 1)) break;
    m_cellsX = std::max(1, m_cellsX / 2);
    m_cellsY = std::max(1, m_cellsY / 2);
  }
  const std::size_t cells = static_cast<std::size_t>(m_cellsX) * static_cast<std::size_t>(m_cellsY);
  m_cellStart.assign(cells + 1, 0);
  for (int32_t i = 0; i < m_faceCount; ++i) {
    if (!occludes(m_faces[i])) continue;
    int32_t cx0, cx1, cy0, cy1;
    cellRange(m_faces[i], cx0, cx1, cy0, cy1);
    for (int32_t y = cy0; y <= cy1; ++y)
      for (int32_t x = cx0; x <= cx1; ++x) ++m_cellStart[static_cast<std::size_t>(y) * m_cellsX + x + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) m_cellStart[c + 1] += m_cellStart[c];
  m_cellFaces.resize(static_cast<std::size_t>(m_cellStart[cells]));
  std::vector<int32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
  for (int32_t i = 0; i < m_faceCount; ++i) {
    if (!occludes(m_faces[i])) continue;
    int32_t cx0, cx1, cy0, cy1;
    cellRange(m_faces[i], cx0, cx1, cy0, cy1);
    for (int32_t y = cy0; y <= cy1; ++y)
      for (int32_t x = cx0; x <= cx1; ++x) m_cellFaces[fill[static_cast<std::size_t>(y) * m_cellsX + x]++] = i;
  }
}

// The faces other than c whose boxes meet the edge and whose zmax is not
// below it, in the order of a walk from the front (descending index).
void HiddenLine::CollectCandidates(int32_t c, const HiddenLinePoint& p1, const HiddenLinePoint& p2) {
  m_candidates.clear();
  if (m_cellsX == 0) return;
  if (++m_stamp == 0) {
    std::fill(m_seen.begin(), m_seen.end(), 0);
    m_stamp = 1;
  }
  const double exmin = std::min(p1.x, p2.x), exmax = std::max(p1.x, p2.x);
  const double eymin = std::min(p1.y, p2.y), eymax = std::max(p1.y, p2.y);
  const double zlow = std::min(p1.z, p2.z);
  auto cx = [&](double x) {
    return std::clamp(static_cast<int32_t>(std::floor((x - m_gridX0) / m_cellW)), 0, m_cellsX - 1);
  };
  auto cy = [&](double y) {
    return std::clamp(static_cast<int32_t>(std::floor((y - m_gridY0) / m_cellH)), 0, m_cellsY - 1);
  };
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const int32_t col0 = cx(exmin - m_gridSlack), col1 = cx(exmax + m_gridSlack);
  for (int32_t col = col0; col <= col1; ++col) {
    // The stretch of the segment inside this column of cells.
    double ylo = eymin, yhi = eymax;
    if (std::fabs(dx) > 0 && col0 != col1) {
      const double xa = std::max(exmin, m_gridX0 + col * m_cellW - m_gridSlack);
      const double xb = std::min(exmax, m_gridX0 + (col + 1) * m_cellW + m_gridSlack);
      const double ya = p1.y + (xa - p1.x) / dx * dy, yb = p1.y + (xb - p1.x) / dx * dy;
      ylo = std::max(eymin, std::min(ya, yb));
      yhi = std::min(eymax, std::max(ya, yb));
    }
    const int32_t row0 = cy(ylo - m_gridSlack), row1 = cy(yhi + m_gridSlack);
    for (int32_t row = row0; row <= row1; ++row) {
      const std::size_t cell = static_cast<std::size_t>(row) * m_cellsX + col;
      for (int32_t e = m_cellStart[cell]; e < m_cellStart[cell + 1]; ++e) {
        const int32_t j = m_cellFaces[static_cast<std::size_t>(e)];
        if (m_seen[static_cast<std::size_t>(j)] == m_stamp) continue;
        m_seen[static_cast<std::size_t>(j)] = m_stamp;
        const HiddenLineFace& f = m_faces[j];
        if (j == c || zlow > f.zmax) continue;
        if (exmin > f.xmax || f.xmin > exmax || eymin > f.ymax || f.ymin > eymax) continue;
        m_candidates.push_back(j);
      }
    }
  }
  std::sort(m_candidates.begin(), m_candidates.end(), std::greater<int32_t>());
}

int32_t HiddenLine::ProcessFaces(int32_t n) {
  const int32_t end = std::min(m_currentFace + n, m_faceCount);
  for (; m_currentFace < end; ++m_currentFace) {
    const HiddenLineFace& face = m_faces[m_currentFace];
    for (int32_t k = face.firstPoint; k < face.firstPoint + face.pointCount - 1; ++k)
      ProcessEdge(m_currentFace, face, k);
  }
  return 1;
}

void HiddenLine::ProcessEdge(int32_t c, const HiddenLineFace& face, int32_t k) {
  const HiddenLinePoint& p1 = m_points[k];
  const HiddenLinePoint& p2 = m_points[k + 1];
  if (p1.colour < 1) return;
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  if (dx * dx + dy * dy < 1e-24) return;
  Cover(c, p1, p2);
  const int32_t colour = p1.colour, lineType = p1.lineType, copy = 1;
  GRFARBE(colour, copy, lineType);
  for (int32_t i = 0; i + 1 < m_visibleCount; i += 2) {
    const double ax = p1.x + m_visible[i] * dx, ay = p1.y + m_visible[i] * dy;
    const double bx = p1.x + m_visible[i + 1] * dx, by = p1.y + m_visible[i + 1] * dy;
    GRLINIE(ax, ay, bx, by);
    if (m_mode == 2) Export2D().ZNGLINIE(ax, ay, bx, by, face.layer, colour, lineType);
  }
}

int32_t HiddenLine::VisibleParts(const HiddenLinePoint& a, const HiddenLinePoint& b, double* parts,
                                 int32_t capacity) {
  // Faces in the stretch's own plane come before it: they leave it visible.
  Cover(m_faceCount, a, b);
  const int32_t n = std::min(m_visibleCount, capacity - capacity % 2);
  std::copy(m_visible, m_visible + n, parts);
  return n;
}

void HiddenLine::Cover(int32_t c, const HiddenLinePoint& p1, const HiddenLinePoint& p2) {
  m_visible[0] = 0;
  m_visible[1] = 1;
  m_visibleCount = 2;
  CollectCandidates(c, p1, p2);
  for (int32_t j : m_candidates) {
    const HiddenLineFace& occ = m_faces[j];
    m_plane[0] = occ.nx, m_plane[1] = occ.ny, m_plane[2] = occ.nz, m_plane[3] = occ.d;
    m_f = occ.nx * p1.x + occ.ny * p1.y + occ.nz * p1.z + occ.d;
    m_g = occ.nx * p2.x + occ.ny * p2.y + occ.nz * p2.z + occ.d;
    if (std::fabs(m_f) <= kEps && std::fabs(m_g) <= kEps) {
      // Of two coplanar faces sharing an edge, the later one draws it.
      m_f = m_g = 0;
      if (j > c) CollectOverlaps(occ, p1, p2);
      if (m_visibleCount == 0) break;
      continue;
    }
    if (m_f >= 0 && m_g >= 0) continue;
    m_t = (m_f <= 0 && m_g <= 0) ? 1.0 : -m_f / (m_g - m_f);
    CollectOverlaps(occ, p1, p2);
    if (m_visibleCount == 0) break;
    CollectCrossings(occ, p1, p2);
    if (m_cutCount > 0) SubtractCovered(p1, p2);
    if (m_visibleCount == 0) break;
  }
}

void HiddenLine::OutputArcs() {
  std::vector<HiddenLineArc> arcs;
  arcs.swap(HiddenLineArcs());
  if (arcs.empty()) return;
  if (m_mode == 2) EXPBOGRES();
  for (const HiddenLineArc& a : arcs) HDLBOG4P(a.figure, a.layer, m_mode, *this);
  if (m_mode == 2) EXPBOGFLUSH();
}

void HiddenLine::SortCuts() {
  if (m_cutCount == 1) m_cutCount = 0;
  if (m_cutCount >= 2) std::sort(m_cuts, m_cuts + m_cutCount);
}

void HiddenLine::CollectOverlaps(const HiddenLineFace& occ, const HiddenLinePoint& p1, const HiddenLinePoint& p2) {
  m_cutCount = 0;
  for (int32_t k = occ.firstPoint + 1; k < occ.firstPoint + occ.pointCount; ++k) {
    const HiddenLinePoint& a = m_points[k - 1];
    const HiddenLinePoint& b = m_points[k];
    if (a.colour < 0) continue;
    if (SideOf(p1, p2, a.x, a.y) == kOn && SideOf(p1, p2, b.x, b.y) == kOn) {
      m_cuts[m_cutCount++] = ParameterOf(p1, p2, a.x, a.y);
      m_cuts[m_cutCount++] = ParameterOf(p1, p2, b.x, b.y);
      if (m_cutCount >= kMaxCuts - 1) break;
    }
  }
  SortCuts();
  if (m_cutCount > 0) SubtractCovered(p1, p2);
}

void HiddenLine::CollectCrossings(const HiddenLineFace& occ, const HiddenLinePoint& p1, const HiddenLinePoint& p2) {
  m_cutCount = 0;
  if (occ.pointCount <= 0) return;
  const int32_t first = occ.firstPoint, last = occ.firstPoint + occ.pointCount - 1;
  int32_t contourStart = first;
  // A point on the edge's line counts as left where sides are compared.
  auto leftOrRight = [](Side s) { return s == kOn ? kLeft : s; };
  Side prev = SideOf(p1, p2, m_points[first].x, m_points[first].y);
  for (int32_t k = first + 1; k <= last && m_cutCount < kMaxCuts; ++k) {
    const HiddenLinePoint& r = m_points[k - 1];
    const HiddenLinePoint& q = m_points[k];
    const Side side = SideOf(p1, p2, q.x, q.y);
    if (r.colour < 0) {
      contourStart = k;
    } else if (prev != kOn && side != kOn && prev != side) {
      const double f1 = (p1.x - q.x) * (r.y - q.y) - (p1.y - q.y) * (r.x - q.x);
      const double f2 = (p2.x - q.x) * (r.y - q.y) - (p2.y - q.y) * (r.x - q.x);
      m_cuts[m_cutCount++] = f1 / (f1 - f2);
    } else if (side == kOn) {
      // The successor closes the contour at its start when this point is
      // the contour's closing copy; past the face's end it is the first point.
      int32_t next = q.colour == -1 ? contourStart + 1 : k + 1;
      if (next > last) next = first;
      const Side succ = SideOf(p1, p2, m_points[next].x, m_points[next].y);
      if (leftOrRight(prev) != leftOrRight(succ)) m_cuts[m_cutCount++] = ParameterOf(p1, p2, q.x, q.y);
    }
    prev = side;
  }
  SortCuts();
}

void HiddenLine::SubtractCovered(const HiddenLinePoint& p1, const HiddenLinePoint& p2) {
  const int32_t m = m_cutCount;
  if (m < 2) return;
  const int32_t pairEnd = m & ~1;  // cut pairs at even indexes below the last value
  int32_t firstPair = 0, lastPair = pairEnd;
  if (m_f < 0 && m_g > 0) {
    // The edge comes out of the plane at t: only what lies before t is behind.
    if (m_cuts[0] >= m_t) return;
    if (m_cuts[m - 1] > m_t) {
      for (int32_t i = pairEnd - 2; i >= 0; i -= 2) {
        if (m_cuts[i] < m_t) {
          m_cuts[i + 1] = std::min(m_cuts[i + 1], m_t);
          lastPair = i + 2;
          break;
        }
      }
    }
  } else if (m_f > 0 && m_g < 0) {
    // The edge goes behind the plane at t.
    if (m_t >= m_cuts[m - 1]) return;
    if (m_t > m_cuts[0]) {
      firstPair = pairEnd;
      for (int32_t i = 0; i < pairEnd; i += 2) {
        if (m_cuts[i + 1] > m_t) {
          m_cuts[i] = std::max(m_cuts[i], m_t);
          firstPair = i;
          break;
        }
      }
    }
  }
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double w = 1e-12 / (dx * dx + dy * dy);
  const int32_t oldCount = m_visibleCount;
  std::copy(m_visible, m_visible + oldCount, m_oldVisible);
  m_visibleCount = 0;
  auto keep = [&](double a, double b) {
    if (b - a > w && m_visibleCount < kMaxVisible - 1) {
      m_visible[m_visibleCount++] = a;
      m_visible[m_visibleCount++] = b;
    }
  };
  int32_t ci = firstPair;
  for (int32_t v = 0; v + 1 < oldCount; v += 2) {
    double a = m_oldVisible[v];
    const double b = m_oldVisible[v + 1];
    for (;;) {
      if (ci >= lastPair) {
        keep(a, b);
        break;
      }
      const double c0 = m_cuts[ci], c1 = m_cuts[ci + 1];
      if (c1 <= a) {
        ci += 2;
        continue;
      }
      if (c0 >= b) {
        keep(a, b);
        break;
      }
      if (c0 <= a) {
        if (c1 < b) {
          a = c1;
          ci += 2;
          continue;
        }
        break;  // covered entirely
      }
      keep(a, c0);
      if (c1 >= b) break;
      a = c1;
      ci += 2;
    }
  }
}

int32_t HiddenLine::Step() {
  if (m_faceCount <= 0) {
    OutputArcs();
    Close();
    ResetCounters();
    return 100;
  }
  ProcessFaces(kStepFaces);
  if (m_currentFace < m_faceCount) return static_cast<int32_t>(int64_t{m_currentFace} * 100 / m_faceCount);
  OutputArcs();
  Close();
  ResetCounters();
  return 100;
}

int32_t HiddenLine::Abort() {
  HiddenLineArcs().clear();
  Close();
  ResetCounters();
  return 0;
}

int32_t HiddenLine::Run(const std::string& sourcePath, int32_t faceCount, int32_t mode) {
  if (Begin(sourcePath, faceCount, mode) == 0) return 0;
  RealtimeProgress& progress = GetRealtimeProgress();
  progress.Open(kCalculatingMessage);
  int32_t result = 0, shown = -1;
  while (progress.KeepGoing()) {
    ProcessFaces(kStepFaces);
    if (m_currentFace >= m_faceCount) {
      result = 1;
      break;
    }
    const int32_t percent = static_cast<int32_t>(int64_t{m_currentFace} * 100 / m_faceCount);
    if (percent >= 100) {
      result = 1;
      break;
    }
    if (percent != shown) progress.Show(shown = percent);
  }
  progress.Close();
  if (result == 1)
    OutputArcs();
  else
    HiddenLineArcs().clear();
  Close();
  ResetCounters();
  return result;
}

void HiddenLine::Close() {
  auto release = [](Mapping& map, std::string& name) {
    Unmap(map.fd, map.view, map.size);
    if (!name.empty()) ::unlink(name.c_str());
    name.clear();
  };
  release(m_faceMap, m_faceFileName);
  release(m_pointMap, m_pointFileName);
  m_points = nullptr;
  m_faces = nullptr;
  m_cellStart.clear();
  m_cellFaces.clear();
  m_cellsX = m_cellsY = 0;
}

void RunHiddenLine(const int32_t& mode, const std::string& sourcePath, const int32_t& faceCount, int32_t& error) {
  error = 1;
  HiddenLine hiddenLine;
  if (hiddenLine.Run(sourcePath, faceCount, mode) == 1) error = 0;
}
