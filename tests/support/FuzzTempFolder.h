#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/TempFile.h"

// The folder a fuzz harness writes its inputs into: a TempDir in the base
// folder, else in the temporary folder ($TMPDIR or /tmp), for the whole run.
// A harness without it cannot work: it stops.
inline const std::string& FuzzFolder(const char* name, const char* base = nullptr) {
  static const TempDir folder(name, base ? base : "");
  static const std::string path = folder.Path().empty() ? (std::abort(), std::string()) : folder.Path().string();
  return path;
}
