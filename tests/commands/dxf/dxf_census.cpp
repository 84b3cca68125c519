// dxf_census FILE.dxf: reads the file through the program's DXF import into
// an empty drawing and prints what it made (DxfCensus.h); the pending
// message of a failed read goes to the error output, and the exit code is 1.
// dxf_census --write FILE.3d OUT.dxf: writes the drawing through the DXF
// export. dxf_census --layers FILE.dxf: the census by layer
// (DxfCensus::LayerText), placed symbols through their symbols.
// dxf_census --again FILE.dxf OUT.dxf: the census, and what the import made
// written through the DXF export.
#include "DxfCensus.h"
#include "DxfTestEnv.h"

#include "app/ErrorReport.h"
#include "commands/dxf/DxfInput.h"
#include "graphics/ScreenKernelServices.h"
#include "graphics/ScreenStartup.h"
#include "io/DrawingFileIO.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string g_in, g_out;
bool g_write = false;
bool g_layers = false;
int g_exit = 0;

class DxfCensusRun : public DxfTest {};

TEST_F(DxfCensusRun, Run) {
  if (g_write) {
    const DrawingFileResult opened = OpenDrawingFile(g_in);
    if (!opened) {
      std::fprintf(stderr, "%s: not read (code %d)\n", g_in.c_str(), opened.code);
      g_exit = 1;
      return;
    }
    // The kernel services of the program, which measure the header's extents.
    InitScreenKinds();
    ScreenKernelServices screen;
    SetKernelServices(&screen);
    const int32_t result = WriteDxf(std::fopen(g_out.c_str(), "wb"), GETOBJLIS(), 1);
    SetKernelServices(&services_);
    if (result != kDxfWriteOk) {
      std::fprintf(stderr, "%s: not written (%d)\n", g_out.c_str(), result);
      g_exit = 1;
    }
    return;
  }
  ClearPendingError();
  const int result = DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(g_in), u"", 1.0);
  if (GetPendingErrorId() != 0) {
    std::string text;
    const PendingMessage& m = GetPendingMessage();
    FormatErrorMessage(text, m.id, m.value, m.text);
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  if (result != 0) {
    g_exit = 1;
    return;
  }
  if (!g_out.empty()) {
    // Read and written again: the drawing the import made, as DXF.
    InitScreenKinds();
    ScreenKernelServices screen;
    SetKernelServices(&screen);
    const int32_t written = WriteDxf(std::fopen(g_out.c_str(), "wb"), GETOBJLIS(), 1);
    SetKernelServices(&services_);
    if (written != kDxfWriteOk) {
      std::fprintf(stderr, "%s: not written (%d)\n", g_out.c_str(), written);
      g_exit = 1;
    }
  }
  DxfCensus census;
  if (g_layers) {
    census.TakeLayers(GETOBJLIS());
    std::fputs(census.LayerText().c_str(), stdout);
    return;
  }
  census.Take(GETOBJLIS());
  census.TakeSymbols();
  std::fputs(census.Text().c_str(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write") {
    g_write = true;
    g_in = argv[2];
    g_out = argv[3];
  } else if (argc == 4 && std::string(argv[1]) == "--again") {
    g_in = argv[2];
    g_out = argv[3];
  } else if (argc == 3 && std::string(argv[1]) == "--layers") {
    g_layers = true;
    g_in = argv[2];
  } else if (argc == 2) {
    g_in = argv[1];
  } else {
    std::fprintf(stderr, "dxf_census [--layers] FILE.dxf | dxf_census --again FILE.dxf OUT.dxf | dxf_census --write FILE.3d OUT.dxf\n");
    return 2;
  }
  int gargc = 1;
  char* gargv[] = {argv[0], nullptr};
  ::testing::InitGoogleTest(&gargc, gargv);
  // Only the census goes to the output.
  auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
  delete listeners.Release(listeners.default_result_printer());
  if (RUN_ALL_TESTS() != 0) return 1;
  return g_exit;
}
