#pragma once

// Reads a file through the DXF import into an empty drawing, as the import
// would. Shared by the fuzzer and the tests that replay what it found: every
// file ends in a result of 0 or 1, never in a crash, a fatal store error or
// work beyond the file's size.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/ErrorReport.h"
#include "commands/dxf/DxfInput.h"
#include "kernel/copy_move.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/AoPoly.h"
#include "model/FigureKernel.h"
#include "tests/support/FuzzTempFolder.h"
#include "tests/support/DocumentParameters.h"
#include "model/ALayerTabelle.h"
#include "params/ParamRegistry.h"
#include "params/RegisterParameters.h"
#include "platform/codepage.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/io/DrawingRoundTrip.h"
#include "commands/dxf/DxfExport.h"
#include "tests/commands/dxf/DxfCensus.h"

namespace dxfdriver {

[[noreturn]] inline void DxfTripBroken(const char* what, int code) {
  std::fprintf(stderr, "DXF round trip: %s (%d)\n", what, code);
  std::abort();
}

// The document's drawing written as a DXF file and read back into an empty
// drawing, which then holds it; what the read back made, as the census
// counts it.
inline std::string DxfTrip(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) std::abort();
  if (const int32_t written = WriteDxf(f, GETOBJLIS(), 1); written != kDxfWriteOk)
    DxfTripBroken("the export failed", written);
  ResetDrawingDocument();
  g_LayerTable.Reset();
  ClearPendingError();
  if (const int back = DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(file.string()), u"", 1.0); back != 0)
    DxfTripBroken("the exported file does not read back", GetPendingErrorId());
  DxfCensus census;
  census.Take(GETOBJLIS());
  census.TakeSymbols();
  return census.Text();
}

// The DXF round trip: the drawing exported and read back three times; the
// program reads every file it exports, and the third trip makes what the
// second made. The trips run with a document's parameters, the layers
// written by their descriptions, which the import makes of the DXF names:
// by number (the default) a layer comes back under the number the import
// gives it, which need not be the one it was written with. The first trip
// may still rename layers: a description that is no DXF name, or whose
// DXF name another layer took, goes out under the layer's number, and a
// name of digits comes back from the next export with a leading "_".
inline void DxfRoundTrip() {
  const std::filesystem::path folder(
      FuzzFolder("tirk-stream-fuzz", std::filesystem::exists("/dev/shm") ? "/dev/shm" : nullptr));
  ParamTable* const previous = SetCurrentParamTable(DocumentParameters());
  SetParInt(5624, 2);
  if (ParInt(5624, 1) != 2) std::abort();
  DxfTrip(folder / "trip_a.dxf");
  const std::string second = DxfTrip(folder / "trip_b.dxf");
  const std::string third = DxfTrip(folder / "trip_c.dxf");
  SetCurrentParamTable(previous);
  if (second != third) {
    std::fprintf(stderr, "second:\n%s\nthird:\n%s", second.c_str(), third.c_str());
    DxfTripBroken("the third trip differs from the second", 0);
  }
}

// With roundTrip, a drawing the read made goes through the round trip of a
// save and through that of a DXF export first.
inline int Drive(const std::filesystem::path& path, bool roundTrip = false) {
  drawingdriver::PrepareOnce();
  ResetDrawingDocument();
  g_LayerTable.Reset();
  ClearPendingError();
  const int result = DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(path.string()), u"", 1.0);
  if (result != 0 && result != 1) std::abort();
  // A failed read says why.
  if (result == 1 && GetPendingErrorId() == 0) std::abort();
  if (roundTrip && result == 0) {
    drawingdriver::RoundTrip();
    DxfRoundTrip();
  }
  // What the read made can be deleted again, element by element.
  int32_t made = SETOBJLIS(0);
  LOESOBJLIS(made);
  return result;
}

// Pen and line type of the first figure of every polygon of the drawing, in
// list order.
inline std::vector<std::pair<int32_t, int32_t>> LinePens() {
  std::vector<std::pair<int32_t, int32_t>> pens;
  for (int32_t cursor = GETOBJLIS(), obj = 0; LISNEXT(cursor, obj) != 0;) {
    int32_t cls = 0, type = 0, act = 0, rec = 0;
    GETOBJ(obj, cls, type, act, rec);
    if (cls != 2 || type != 5) continue;
    int32_t layer = 0, figures = 0, view = 0, extra = 0;
    GETPOLY(rec, layer, figures, view, extra);
    const int32_t figure = LISVAL(figures);
    int32_t fc = 0, ft = 0, fa = 0, fr = 0;
    GETOBJ(figure, fc, ft, fa, fr);
    int32_t subtype = ft, pen = 0, lt = 0, flag = 0, p[8] = {}, count = 0;
    GETFIG(subtype, pen, lt, flag, p, 0, figure, count);
    pens.emplace_back(pen, lt);
  }
  return pens;
}

// A file of the text in the fuzz folder of that name, for the inputs a
// harness reads beside it (written by the first call of each harness).
inline std::filesystem::path FixedFile(const char* folder, const char* name, const char* text) {
  const std::filesystem::path path = std::filesystem::path(FuzzFolder(folder)) / name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fputs(text, f);
  std::fclose(f);
  return path;
}

}  // namespace dxfdriver
