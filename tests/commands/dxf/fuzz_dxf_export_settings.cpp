// libFuzzer entry: the DXF export settings file ("3ddxf.set") on arbitrary
// bytes. What it gives the export stays what a DXF file can carry: DXF
// colours 1 to 256, and line-type and style names of 1 to 31 characters
// without blanks, which the export writes as group values.
#include <cstdlib>
#include <string>

#include "commands/dxf/DxfExport.h"
#include "commands/dxf/DxfExportSettings.h"
#include "styles/LTypDxf.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"
#include "tests/store/StreamDriver.h"

namespace {

bool CarriedName(const std::u16string& name) {
  if (name.empty() || name.size() > 31) return false;
  for (char16_t c : name)
    if (c == u' ' || c == u'\n' || c == u'\r' || c == u'\0') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool lineTypes = [] {
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    return true;
  }();
  (void)lineTypes;
  const std::filesystem::path path = streamdriver::InputFile(data, size);
  DxfExportState state;
  for (int i = 0; i < 256; ++i) state.colourMap[i] = static_cast<int16_t>(i);
  for (auto& n : state.styleNames) n = u"STANDARD";
  LTypDxfNamesInit();
  ReadDxfExportSettingsFile(path.string(), state);
  for (int i = 1; i < 256; ++i)
    if (state.colourMap[i] < 1 || state.colourMap[i] > 256) std::abort();
  for (const auto& n : state.styleNames)
    if (!CarriedName(n)) std::abort();
  for (int32_t n = 1; n <= GetLTypTable().count; ++n)
    if (!CarriedName(LTypDxfName(n))) std::abort();
  return 0;
}
