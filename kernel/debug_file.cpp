#include "kernel/debug_file.h"

#include "app/PathTable.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::FILE* g_w10 = nullptr;
std::string g_w10Path;

}  // namespace

std::string KernelDebugFileName(int32_t instance) {
  std::string name = "_OUT3";
  if (instance != 0) name += std::to_string(instance);
  name += ".AUS";
  return MakePfadFileName(kPfadTemp, name);
}

bool W10Open(const std::string& path) {
  W10Close(false);
  g_w10 = std::fopen(path.c_str(), "w");
  if (!g_w10) return false;
  g_w10Path = path;
  return true;
}

void W10Close(bool deleteFile) {
  if (g_w10) {
    std::fclose(g_w10);
    g_w10 = nullptr;
    if (deleteFile) std::remove(g_w10Path.c_str());
  }
}

bool W10IsOpen() { return g_w10 != nullptr; }
const std::string& W10Path() { return g_w10Path; }

void W10Line(const char* format, ...) {
  if (!g_w10) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(g_w10, format, args);
  va_end(args);
  std::fputc('\n', g_w10);
  std::fflush(g_w10);
}
