#pragma once

#include <cstdint>
#include <ostream>

namespace dadozur {

// Primitive counts added up by clusters, cluster sets, cells and the world.
struct GeometryStatistics {
  int32_t pointCount = 0;
  int32_t lineCount = 0;
  int32_t triangleCount = 0;
  int32_t shapeCount = 0;
  int32_t invisiblePointCount = 0;
  int32_t invisibleLineCount = 0;
  int32_t invisibleTriangleCount = 0;
  int32_t transparentTriangleCount = 0;

  int32_t total() const {
    return pointCount + lineCount + triangleCount + shapeCount + invisiblePointCount + invisibleLineCount +
           invisibleTriangleCount + transparentTriangleCount;
  }
};

// One line per counter that is not 0, label padded to 24 characters.
std::ostream& operator<<(std::ostream& os, const GeometryStatistics& stats);

class StatsInterface {
 public:
  virtual GeometryStatistics& addStatistics(GeometryStatistics& stats) = 0;
  virtual ~StatsInterface() = default;
};

}  // namespace dadozur
