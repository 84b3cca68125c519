#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// The program's own mesh importer: the points of an XYZ file (one point a
// line: x, y and z, or a point number followed by x, y and z; separated by
// blanks, tabs, commas or semicolons; numbers in the C locale; empty lines
// and lines starting with '#' are skipped) into an array of x, y, z.

// Results besides 0, as message numbers of the mesh messages (10000 + n).
inline constexpr int32_t kMeshFileUnknownType = 83;  // not a mesh file, or a damaged one
inline constexpr int32_t kMeshFileTooManyPoints = 84;
inline constexpr int32_t kMeshFileCannotOpen = 91;  // with the path: "Fehler beim Öffnen der Datei %s"
inline constexpr int32_t kMeshFileCannotRead = 92;  // with the path: "Fehler beim Lesen der Datei %s"

// Reads the points of the text into xyz (room for capacity points, three
// doubles each); count = the points read. 0, or a result above: then count
// is 0. Works in one pass over the text.
int32_t ParseMeshPoints(std::string_view text, double* xyz, int32_t capacity, int32_t& count);

// The same for a file; a file that cannot be opened or read says so, so
// that a missing file is not taken for one of unknown type.
int32_t ReadMeshPointFile(const std::filesystem::path& path, double* xyz, int32_t capacity, int32_t& count);
