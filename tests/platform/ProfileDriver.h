#pragma once

// Reads a settings file of any content and writes a key into it. Shared by
// the fuzzer and by the unit test that replays what it found: reading never
// fails, and a key written into the file reads back as written.

#include "platform/profile.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace profiledriver {

// False when a write fails or does not read back.
inline bool DriveProfile(const std::string& path, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  tirk::platform::ProfileDropCache();
  tirk::platform::ProfileGetString(path, "Allgemein", "Escape", "");
  tirk::platform::ProfileGetInt(path, "Pfade", "Z3D", 0);
  tirk::platform::ProfileGetKeys(path, "Einstellungen");
  tirk::platform::ProfileReadLines(path, 1023);
  if (!tirk::platform::ProfileWriteString(path, "Fz", "key", "v 1")) return false;
  tirk::platform::ProfileDropCache();
  if (tirk::platform::ProfileGetString(path, "fz", "KEY", "") != "v 1") return false;
  return tirk::platform::ProfileWriteString(path, "Fz", std::nullopt, std::nullopt);
}

}  // namespace profiledriver
