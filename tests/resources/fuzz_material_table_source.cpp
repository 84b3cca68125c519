// libFuzzer entry: arbitrary bytes as the readable source of the material
// table file; a source that reads gives a table of whole blocks, one per
// material, behind its header. What it finds is kept in
// tests/data/resources/fuzz_material_table_source/.
#include "resources/mtsgen/MaterialTableSource.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes, error;
  if (!tirk::mtsgen::MaterialTableFromSource(std::string_view(reinterpret_cast<const char*>(data), size), bytes,
                                             error)) {
    if (error.empty() || !bytes.empty()) std::abort();
    return 0;
  }
  int32_t count = 0;
  if (bytes.size() < 1024 || bytes.size() % 1024 != 0 || bytes.compare(0, 4, "MTS ") != 0) std::abort();
  std::memcpy(&count, bytes.data() + 8, 4);
  if (count < 0 || bytes.size() != (static_cast<std::size_t>(count) + 1) * 1024) std::abort();
  return 0;
}
