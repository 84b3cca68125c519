#include "app/DebugLog.h"

#include "app/MessageService.h"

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

int DebugMsgBox(const char* format, ...) {
  static char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  BoxRequest req;
  req.kind = BoxKind::Warning;
  req.text = buffer;
  req.caption = "DebugMsg";
  if (MessageService* service = GetMessageService()) return service->ShowBox(req);
  std::fprintf(stderr, "DebugMsg: %s\n", buffer);
  return kBoxOk;
}
