#pragma once
// The drawing file of the open benchmarks: n walls, each a box of 8 points,
// 12 edges and 6 faces with one opening (a void of the same build), on a
// grid of 200 walls a row.
#include <cstdint>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "bench/common/BenchKernelDrawing.h"
#include "io/DrawingFileIO.h"
#include "io/Zng3d.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/module_body.h"
#include "store/CadFile.h"

namespace tirk::bench {

// n walls with an opening each, added to the drawing's element list.
inline void AddBenchWalls(const KernelDrawingBench& b, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const double x = (i % 200) * 3.0, y = (i / 200) * 2.0;
    int32_t figures = 0, faces[6];
    Box(x, y, figures, faces);
    WallFields w;
    w.layer = 0;
    w.material = 4;
    for (int k = 0; k < 6; ++k) w.faces[k] = LISPUSH(0, faces[b.wallFaceOrder[k]]);
    w.edges[8] = figures;
    const int32_t wall = Records().putWall(w);
    int32_t openingFigures = 0, openingFaces[6];
    Box(x + 0.5, y, openingFigures, openingFaces);
    DELLIS(openingFigures);
    int32_t areas = 0;
    for (int k = 5; k >= 0; --k) areas = LISPUSH(areas, openingFaces[k]);
    int32_t record = 0, opening = 0;
    LEERNEU(areas, wall, record);
    NEWOBJ(opening, 2, 4, 1, record);
    PUTATT(wall, 6, LISPUSH(0, opening));
    ADDOBJ(wall);
  }
}

// n walls with an opening each, as the drawing's element list.
inline void BuildBenchWalls(const KernelDrawingBench& b, int32_t n) {
  EmptyDrawing(b);
  ResetDrawingDocument();
  AddBenchWalls(b, n);
}

// Writes the drawing of n walls to path, built in stores roomy enough for
// it, and syncs it to the disk, so that the page cache can let its pages go
// (a cold read drops them).
inline void WriteBenchWallFile(const KernelDrawingBench& b, int32_t n, const std::filesystem::path& path) {
  EmptyDrawing(b);
  RestartBenchStores(64u << 20, 1024u << 20);
  BuildBenchWalls(b, n);
  {
    CadFile file(path, "wb");
    SaveDrawing3d(&file);
  }
  if (const int fd = open(path.c_str(), O_RDONLY); fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// Asks the system to drop the file's pages from the page cache.
inline void DropFromPageCache(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  close(fd);
}

// The share of the file's pages in the page cache now.
inline double CachedShare(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return 1;
  double cached = 1;
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size > 0) {
    if (void* map = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0); map != MAP_FAILED) {
      const long page = sysconf(_SC_PAGESIZE);
      std::vector<unsigned char> resident(static_cast<std::size_t>((size + page - 1) / page));
      if (mincore(map, static_cast<std::size_t>(size), resident.data()) == 0) {
        std::size_t held = 0;
        for (unsigned char r : resident) held += r & 1;
        cached = double(held) / double(resident.size());
      }
      munmap(map, static_cast<std::size_t>(size));
    }
  }
  close(fd);
  return cached;
}

}  // namespace tirk::bench
