#pragma once

// What the DXF benchmarks share: an empty drawing with the line-type table
// for the reader and the writer, and their files in the benchmarks' folder.

#include <unistd.h>

#include <cstdlib>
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
  return std::filesystem::path(BenchRunDir()) / ("tirk_bench_dxf" + name);
}

// The DXF file of 50 MB that ezdxf writes (lines, 3D faces and lightweight
// polylines on ten layers) under the benchmarks' file `name`; empty when
// Python or ezdxf is missing.
inline std::filesystem::path MakeBigDxfFile(const std::string& name) {
  const std::filesystem::path p = DxfBenchFile(name);
  const std::string command = "/usr/bin/python3 '" TIRK_SOURCE_DIR "/tests/commands/dxf/make_dxf_samples.py' --big '" +
                              p.string() + "' 50";
  return std::system(command.c_str()) == 0 ? p : std::filesystem::path();
}

}  // namespace tirk::bench
