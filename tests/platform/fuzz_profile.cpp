// Settings files of any content: reading never fails, and a key written into
// the file reads back as written.
#include "platform/profile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    char tmpl[] = "/tmp/tirk-fuzz-profile-XXXXXX";
    return std::string(::mkdtemp(tmpl)) + "/fuzz.ini";
  }();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  tirk::platform::ProfileDropCache();
  tirk::platform::ProfileGetString(path, "Allgemein", "Escape", "");
  tirk::platform::ProfileGetInt(path, "Pfade", "Z3D", 0);
  tirk::platform::ProfileGetKeys(path, "Einstellungen");
  tirk::platform::ProfileReadLines(path, 1023);
  if (!tirk::platform::ProfileWriteString(path, "Fz", "key", "v 1")) std::abort();
  tirk::platform::ProfileDropCache();
  if (tirk::platform::ProfileGetString(path, "fz", "KEY", "") != "v 1") std::abort();
  if (!tirk::platform::ProfileWriteString(path, "Fz", std::nullopt, std::nullopt)) std::abort();
  return 0;
}
