#pragma once

// What differs between the six instances of the cluster and cluster-set
// templates: element names, message prefixes, the statistics counter, and
// which operations have a meaning for the kind. One row a kind.

#include "Core/CoreVertex.h"
#include "Core/StatsInterface.h"

#include <iostream>

namespace dadozur {

struct CoreKindRow {
  bool isTriangle;
  const char* clusterElement;
  const char* setElement;
  const char* primitiveElement;
  const char* warningPrefix;
  // Where an allocation failure is reported: the source, and its line for
  // the float and for the double instance.
  const char* sourceFile;
  int sourceLineF;
  int sourceLineD;
  int32_t GeometryStatistics::*counter;
};

// clang-format off
inline constexpr CoreKindRow kPointKind{false, "pointCluster", "pointClusterSet", "point",
    "CorePointClusterF::initFromXml() ", "Core/CorePointData", 135, 157, &GeometryStatistics::pointCount};
inline constexpr CoreKindRow kLineKind{false, "lineCluster", "lineClusterSet", "line",
    "CoreLineClusterF::initFromXml() ", "Core/CoreLineData", 145, 167, &GeometryStatistics::lineCount};
inline constexpr CoreKindRow kTriangleKind{true, "triangleCluster", "triangleClusterSet", "triangle",
    "CoreTriangleClusterF::initFromXml() ", "Core/CoreTriangleData", 231, 253, &GeometryStatistics::triangleCount};
// clang-format on

// A kind's row as compile-time members, for the precision of its vertices.
template <const CoreKindRow& row, typename Vertex>
struct CoreKindOf {
  static constexpr bool isTriangle = row.isTriangle;
  static constexpr const char* clusterElement = row.clusterElement;
  static constexpr const char* setElement = row.setElement;
  static constexpr const char* primitiveElement = row.primitiveElement;
  static constexpr const char* warningPrefix = row.warningPrefix;
  static constexpr const char* sourceFile = row.sourceFile;
  static constexpr int sourceLine = sizeof(typename Vertex::scalar_type) == 4 ? row.sourceLineF : row.sourceLineD;
  static int32_t& count(GeometryStatistics& s) { return s.*row.counter; }

  static void unspecialized(const char* signature) {
    std::cerr << signature << "ERROR: unspecialized template method called!" << std::endl;
  }
};

template <typename P>
struct CoreKind;

template <typename Vertex, typename PosVec>
struct CoreKind<CorePointT<Vertex, PosVec>> : CoreKindOf<kPointKind, Vertex> {};

template <typename Vertex, typename PosVec>
struct CoreKind<CoreLineT<Vertex, PosVec>> : CoreKindOf<kLineKind, Vertex> {};

template <typename Vertex, typename PosVec>
struct CoreKind<CoreTriangleT<Vertex, PosVec>> : CoreKindOf<kTriangleKind, Vertex> {};

}  // namespace dadozur
