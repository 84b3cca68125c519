#include "app/DebugLog.h"

#include <cstdarg>

namespace {
std::FILE* g_debugLog = nullptr;
}  // namespace

void SetDebugLogStream(std::FILE* stream) { g_debugLog = stream; }

int DebugLog(const char* format, ...) {
  if (!g_debugLog) return 0;
  va_list args;
  va_start(args, format);
  int n = std::vfprintf(g_debugLog, format, args);
  va_end(args);
  std::fflush(g_debugLog);
  return n;
}
