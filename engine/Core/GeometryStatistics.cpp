#include "Core/StatsInterface.h"

#include <iomanip>

namespace dadozur {

std::ostream& operator<<(std::ostream& os, const GeometryStatistics& s) {
  const struct {
    const char* name;
    int32_t value;
  } rows[] = {
      {"pointCount", s.pointCount},
      {"lineCount", s.lineCount},
      {"triangleCount", s.triangleCount},
      {"shapeCount", s.shapeCount},
      {"invisiblePointCount", s.invisiblePointCount},
      {"invisibleLineCount", s.invisibleLineCount},
      {"invisibleTriangleCount", s.invisibleTriangleCount},
      {"transparentTriangleCount", s.transparentTriangleCount},
  };
  for (const auto& row : rows)
    if (row.value != 0) os << std::left << std::setw(24) << row.name << std::right << ": " << row.value << '\n';
  return os;
}

}  // namespace dadozur
