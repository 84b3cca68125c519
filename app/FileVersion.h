#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// Version numbers of program files (major, minor, build, revision). Files
// here carry no version resource; the one file that has a version is the
// running program itself, whose version is the program's own.
inline constexpr int32_t kProgramVersionWords[4] = {24, 0, 0, 0};

// All four -1 first; the version when the file has one. Always 0.
int GetFileVersion(const std::filesystem::path& path, int32_t& major, int32_t& minor, int32_t& build,
                   int32_t& revision);
// The given outputs (null skipped) 0 first; the version when the file has one. Always 0.
int GetFileVersionWords(const std::filesystem::path& path, int32_t* major, int32_t* minor, int32_t* build,
                        int32_t* revision);
// "%d.%d.%d.%d" into text when the file has a version; text untouched otherwise.
void FormatFileVersion(const std::filesystem::path& path, std::string& text);
// The running program's version as major x 1,000,000 + minor x 10,000 +
// build x 100 + revision (the drawing files record it).
int32_t ProgramVersionNumber();

// Guards the floating-point control word around calls that may change it:
// only the Windows 95 family needed that, so here the guard is never active.
class FpuGuard {
 public:
  FpuGuard() = default;
  ~FpuGuard() { Restore(); }
  FpuGuard(const FpuGuard&) = delete;
  FpuGuard& operator=(const FpuGuard&) = delete;
  int32_t Restore() { return m_saved; }
  bool Active() const { return m_active != 0; }

 private:
  int32_t m_saved = 0;
  int32_t m_active = 0;
};

// Sorts n elements of size bytes at base into ascending order of compare
// (negative, zero, positive for two element addresses) in place, by the heap
// sort whose walk fixes the order of equal elements.
void HeapSort(void* base, std::size_t n, std::size_t size, int (*compare)(const void*, const void*));
