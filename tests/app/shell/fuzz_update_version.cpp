// The version of a downloaded setup program read from any bytes: the read
// ends, and a version found has four parts of 16 bits each. What it finds
// is kept in tests/data/app/shell/fuzz_update_version/.
#include "app/shell/UpdateCheck.h"
#include "tests/support/FuzzTempFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      FuzzFolder("tirk-fuzz-update-version", std::filesystem::exists("/dev/shm") ? "/dev/shm" : nullptr) + "/Upd.exe";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  UpdateVersion version;
  if (version.ReadFromFile(path))
    for (const int32_t part : version.part)
      if (part < 0 || part > 0xFFFF) std::abort();
  return 0;
}
