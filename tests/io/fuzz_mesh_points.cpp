// libFuzzer entry: the mesh point file reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "io/MeshPointFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<double> xyz(3 * 64);
  int32_t count = 0;
  ParseMeshPoints(std::string_view(reinterpret_cast<const char*>(data), size), xyz.data(), 64, count);
  return 0;
}
