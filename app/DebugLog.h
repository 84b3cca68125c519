#pragma once

#include <cstdio>

// The debug log. Nothing in a normal run opens it, so its lines go nowhere;
// diagnostics and tests may point it at a stream.
void SetDebugLogStream(std::FILE* stream);

// printf-style line to the debug log, flushed at once; 0 when the log is closed.
int DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style warning box with the caption "DebugMsg", for internal consistency messages.
int DebugMsgBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
