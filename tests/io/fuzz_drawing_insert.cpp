// libFuzzer entry: arbitrary bytes as another drawing the document takes
// from: inserted into the document as the library's and the clipboard's
// insertion do it (with the layer walks the screen's start installs), and
// its layer bundles (of a 3D and of a 2D drawing) and storey tables read
// alone, as the layer and storey dialogs import them, and its settings
// taken as a new document takes those of its prototype drawing. What the
// insertion takes in goes through the round trip of a save. The fonts are
// the program's.
#include <filesystem>
#include <vector>

#include "app/ErrorReport.h"
#include "graphics/LayerKernelServices.h"
#include "io/DrawingFileIO.h"
#include "io/Zng2d.h"
#include "io/Zng3d.h"
#include "model/AGeschossTabelle.h"
#include "model/ALayerBuendel.h"
#include "model/ALayerTabelle.h"
#include "model/StoreyTables.h"
#include "store/CadFile.h"
#include "tests/io/DrawingReadDriver.h"
#include "tests/io/DrawingRoundTrip.h"
#include "tests/io/ProgramFonts.h"
#include "tests/io/ProgramReferenceReports.h"

namespace {

void ReadTablesAlone(const std::filesystem::path& path) {
  {
    ALayerTabelle layers;
    LayerBuendelTabelle bundles;
    if (auto file = CadFileOpen(path, 0)) {
      Zng3d reader(file.get());
      reader.ReadLayerBundles(layers, bundles);
    }
  }
  {
    ALayerTabelle layers;
    LayerBuendelTabelle bundles;
    if (auto file = CadFileOpen(path, 0)) {
      Zng2d reader(file.get());
      reader.ReadLayerBundles(layers, bundles);
    }
  }
  std::vector<AGeschossTabelle> tables(static_cast<std::size_t>(kStoreyTableMax));
  int32_t count = 0;
  if (auto file = CadFileOpen(path, 0)) {
    Zng3d reader(file.get());
    reader.ReadStoreys(tables.data(), kStoreyTableMax, count);
  }
  ClearPendingError();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool walks = [] {
    drawingdriver::PrepareOnce();
    drawingdriver::ProgramReferenceReports();
    InstallInsertLayerWalks();
    return true;
  }();
  (void)walks;
  drawingdriver::ProgramFontsForInput();
  const std::filesystem::path in = streamdriver::InputFile(data, size);
  // Every input inserted into a new document, as in a process of its own.
  drawingdriver::ResetDocument();
  DrawingFileResult failure;
  const bool inserted = InsertDrawingFile(in, 1.5, -2.5, 0.5, failure) == 0;
  ClearPendingError();
  if (inserted) drawingdriver::RoundTrip();
  ReadTablesAlone(in);
  drawingdriver::ResetDocument();
  if (auto file = CadFileOpen(in, 0)) {
    try {
      LoadDrawing3d(file.get(), 1);
    } catch (const BinFile::Error&) {
    }
  }
  return 0;
}
