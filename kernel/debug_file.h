#pragma once

#include <cstdint>
#include <string>

// The kernel's debug file (unit 10): a text file in the temporary-files
// folder that exists for the whole program run and is deleted at a normal
// exit. Kernel routines write diagnostic lines to it; nothing is written
// while it is closed.

// "_OUT3", the instance number when it is not 0, ".AUS", in the temporary-files
// folder while that folder is this user's alone, else in the program's
// private folder.
std::string KernelDebugFileName(int32_t instance);
// The name of the debug file (the open one, else this instance's) for the
// kernel's listing variable: ANSI, padded with blanks to the length.
void OUTFILENAME(char* buffer, const int32_t& length);

// Opens the file (truncating what an earlier run left); false when it cannot.
bool W10Open(const std::string& path);
// Closes the file; deleteFile removes it from disk.
void W10Close(bool deleteFile);
bool W10IsOpen();
const std::string& W10Path();

// One line, printf-style; flushed at once.
void W10Line(const char* format, ...) __attribute__((format(printf, 1, 2)));
