#pragma once

#include <cstdint>
#include <string>

// The kernel's debug file (unit 10): a text file in the temporary-files
// folder that exists for the whole program run and is deleted at a normal
// exit. Kernel routines write diagnostic lines to it; nothing is written
// while it is closed.

// "_OUT3", the instance number when it is not 0, ".AUS", in the temporary-files folder.
std::string KernelDebugFileName(int32_t instance);

// Opens the file (truncating what an earlier run left); false when it cannot.
bool W10Open(const std::string& path);
// Closes the file; deleteFile removes it from disk.
void W10Close(bool deleteFile);
bool W10IsOpen();
const std::string& W10Path();

// One line, printf-style; flushed at once.
void W10Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
