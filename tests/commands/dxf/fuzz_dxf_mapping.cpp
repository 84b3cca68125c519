// libFuzzer entry: the DXF import mapping file ("dxf3d.set") on arbitrary
// bytes, read by the import of a small DXF file that uses line types, text
// styles and colours. The mapping never refuses an import: the read ends in
// 0, and every element it made has a colour and a line type the program
// knows.
#include "DxfReadDriver.h"

#include "kernel/copy_move.h"
#include "kernel/line_types.h"

namespace {

// The DXF file the mapping is read for.
const std::filesystem::path& DxfFile() {
  static const std::filesystem::path path = dxfdriver::FixedFile(
      "tirk-dxf-mapping-fuzz", "mapped.dxf",
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nSTRICH\n49\n1\n49\n-0.5\n0\nLTYPE\n2\nDASHED\n"
      "0\nENDTAB\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWAND\n62\n3\n6\nSTRICH\n0\nENDTAB\n0\nTABLE\n2\nSTYLE\n0\n"
      "STYLE\n2\nSTANDARD\n0\nSTYLE\n2\nARIAL\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWAND\n"
      "62\n1\n6\nDASHED\n10\n0\n20\n0\n11\n1\n21\n0\n0\nLINE\n8\nWAND\n62\n200\n6\nSTRICH\n10\n0\n20\n1\n11\n1\n"
      "21\n1\n0\nLINE\n8\nWAND\n10\n0\n20\n2\n11\n1\n21\n2\n0\nTEXT\n7\nARIAL\n1\nText\n10\n0\n20\n0\n40\n1\n0\n"
      "ENDSEC\n0\nEOF\n");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path mapping = streamdriver::InputFile(data, size);
  drawingdriver::PrepareOnce();
  ResetDrawingDocument();
  g_LayerTable.Reset();
  ClearPendingError();
  const int result = DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(DxfFile().string()),
                                       tirk::platform::Utf8ToUtf16(mapping.string()), 1.0);
  if (result != 0) std::abort();
  const int32_t lineTypes = GetLinienMusterCount();
  for (const auto& [pen, lt] : dxfdriver::LinePens()) {
    // By layer (-1) or a colour and a line type of the program.
    if (!(pen == -1 || (pen >= 1 && pen <= 255))) std::abort();
    if (!(lt == -1 || (lt >= 1 && lt <= lineTypes))) std::abort();
  }
  int32_t made = SETOBJLIS(0);
  LOESOBJLIS(made);
  return 0;
}
