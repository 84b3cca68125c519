#pragma once

// What the DXF benchmarks share: an empty drawing with the line-type table
// for the reader and the writer, and their files in the benchmarks' folder.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/common/BenchKernelDrawing.h"
#include "bench/common/BenchModelRecords.h"
#include "bench/common/BenchStores.h"
#include "io/DrawingFileIO.h"
#include "model/ALayerTabelle.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"

namespace tirk::bench {

inline const KernelDrawingBench kDxfBench{StartModelRecords, {0, 1, 5, 3, 2, 4}, "tirk_bench_dxf_"};

inline constexpr uint32_t kDxfMiB = 1u << 20;

// An empty drawing, document and layer table; the line types once.
inline void StartDxfDrawing() {
  EmptyDrawing(kDxfBench);
  ResetDrawingDocument();
  g_LayerTable.Reset();
  static const bool lineTypes = [] {
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    return true;
  }();
  (void)lineTypes;
}

// A file of this run in the benchmarks' folder.
inline std::filesystem::path DxfBenchFile(const std::string& name) {
  return std::filesystem::path(BenchTempDir()) / ("tirk_bench_dxf_" + std::to_string(getpid()) + name);
}

}  // namespace tirk::bench
