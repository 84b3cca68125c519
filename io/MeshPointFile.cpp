#include "io/MeshPointFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool Separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r'; }

// The numbers of one line; false when the line holds anything else, or not
// three or four numbers.
bool ParseLine(std::string_view line, double (&v)[4], int& n) {
  n = 0;
  size_t i = 0;
  while (i < line.size()) {
    if (Separator(line[i])) {
      ++i;
      continue;
    }
    if (n == 4) return false;
    const char* first = line.data() + i;
    const char* end = line.data() + line.size();
    if (*first == '+') ++first;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, end, value);
    if (ec != std::errc() || !std::isfinite(value)) return false;
    if (ptr != end && !Separator(*ptr)) return false;
    v[n++] = value;
    i = static_cast<size_t>(ptr - line.data());
  }
  return n == 0 || n == 3 || n == 4;
}

}  // namespace

int32_t ParseMeshPoints(std::string_view text, double* xyz, int32_t capacity, int32_t& count) {
  count = 0;
  int32_t read = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    const std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    if (!line.empty() && line[0] == '#') continue;
    double v[4] = {};
    int n = 0;
    if (!ParseLine(line, v, n)) return kMeshFileUnknownType;
    if (n == 0) continue;
    if (read >= capacity) return kMeshFileTooManyPoints;
    const double* p = n == 4 ? v + 1 : v;
    for (int k = 0; k < 3; ++k) xyz[3 * static_cast<size_t>(read) + static_cast<size_t>(k)] = p[k];
    ++read;
  }
  count = read;
  return 0;
}

int32_t ReadMeshPointFile(const std::filesystem::path& path, double* xyz, int32_t capacity, int32_t& count) {
  count = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return kMeshFileCannotOpen;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return kMeshFileCannotRead;
  return ParseMeshPoints(text, xyz, capacity, count);
}
