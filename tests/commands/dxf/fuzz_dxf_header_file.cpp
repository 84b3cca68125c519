// libFuzzer entry: the DXF header file on arbitrary bytes. A DXF file that
// brings only entities (lines on a layer with a line type, an INSERT of a
// block the header file may define) asks for a header file, and the file
// dialog gives it the input; the header file's sections are read before the
// entities in both passes. The read ends in 0 or 1 as for any DXF file.
#include "DxfReadDriver.h"

#include "app/FileDialog.h"

namespace {

std::filesystem::path g_header;

int32_t ChooseHeader(FileDialogRequest& request) {
  request.folder = g_header.parent_path().string();
  request.fileName = g_header.filename().string();
  return 1;
}

// The file of entities alone.
const std::filesystem::path& EntitiesFile() {
  static const std::filesystem::path path = dxfdriver::FixedFile(
      "tirk-dxf-header-fuzz", "entities.dxf",
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWAND\n6\nSTRICH\n10\n0\n20\n0\n11\n1\n21\n0\n0\nINSERT\n2\nTUER\n"
      "10\n5\n20\n0\n0\nINSERT\n2\n*D1\n10\n0\n20\n5\n70\n2\n44\n3\n0\nENDSEC\n0\nEOF\n");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_header = streamdriver::InputFile(data, size);
  static const FileDialogFn installed = SetFileDialog(ChooseHeader);
  (void)installed;
  dxfdriver::Drive(EntitiesFile());
  return 0;
}
