#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The work-time log: while it is switched on ([Allgemein] Tirkzeit of the
// shared settings, or the variable TIRKZEIT), each working period on a named
// drawing is appended as one 56-byte record to "<name>.ABZ" in the folder of
// the paths' key ABZ. Nothing in the program reads the files back.

// Appends the period from start to end (seconds since 1970) for the
// drawing; nothing for an unnamed drawing, a start of 0 or with the log off.
// No failure is reported: false only tells a test that nothing was written.
bool WriteWorkTimeLog(const std::string& drawingPath, int64_t start, int64_t end);

// The log file of a drawing: the ABZ folder and the drawing's name without
// folder and extension, with ".ABZ".
std::string WorkTimeLogPath(const std::string& drawingPath);
