#include "app/film/FindPovRay.h"

#include "app/Settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace {
constexpr const char* kPovRayProgram = "povray";
}  // namespace

bool IsExecutableFile(const std::string& path) {
  struct stat s {};
  return !path.empty() && ::stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string FindOnSearchPath(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view rest(path);
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    // An empty entry would name the current folder: never searched.
    if (!folder.empty() && folder.front() == '/') {
      const std::string candidate = std::string(folder) + "/" + name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

std::string PovRayNamedInMessages(const std::string& found) { return found.empty() ? kPovRayProgram : found; }

std::string FindPovRay() {
  const std::string configured = IniReadString("Einstellungen", "PovRay", "");
  if (!configured.empty()) return configured;
  return FindOnSearchPath(kPovRayProgram);
}
